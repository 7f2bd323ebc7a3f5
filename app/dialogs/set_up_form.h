#pragma once
// "SetUpForm": the program's options. The rear ranges of the front-to-back ratio, the SWR
// reference impedance Z0 (with the jX of a hairpin match worked out on request), the current
// direction shown in the view, the far-field elevation over free space, the maximum number
// of pulses and the size of the dialogs' font. The caller applies the values after OK.
#include <cstdint>

#include "model/text/length_units.h"
#include "platform/gui/dialog_base.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace vorlix {

// What the dialog shows and the user may change.
struct SetupValues {
  std::int32_t FrontBackRanges = 0;  // the model's packed word: azimuth low 16 bits, vertical high
  float Z0R = 50.0f;                 // ohm, the model's SWR reference
  float Z0jX = 0.0f;
  int CurDir = 0;        // 1: the view shows the current direction
  int FixFreeAngle = 1;  // 0: far-field elevation at the maximum over free space, 1: fixed at 0 degrees
  int MaxPulses = 1024;
  int FontOffset = 1;  // added to 10 for the dialogs' font size
};

class TSetUpForm final : public DialogBase {
  Q_OBJECT

 public:
  // The fields read expressions with the constants of the job settings.
  TSetUpForm(QWidget* parent, const QString& font_family, const SetupValues& values, const DisplayUnit& unit);

  // True after OK, when Values() holds what the user set; false after Cancel.
  bool Execute();
  const SetupValues& Values() const { return values_; }

 protected:
  bool StoreFields() override;

 private:
  void FntSpBtClick();
  void EditFontChange();
  void AutojXClick();
  // The offset typed in "Size" when it is a valid one, else the offset the dialog started with.
  int ChosenFontOffset() const;

  SetupValues values_;
  const DisplayUnit unit_;  // the dialog is modal: the unit means the same while it is open
  QLineEdit* EEditFBR = nullptr;
  QLineEdit* EEditFBRV = nullptr;
  QComboBox* EEditRO = nullptr;
  QLineEdit* EditJXO = nullptr;
  QPushButton* AutojX = nullptr;
  QCheckBox* CurDirCB = nullptr;
  QButtonGroup* FreeAngleRG = nullptr;
  QComboBox* EditPls = nullptr;
  QComboBox* EditFont = nullptr;
  QPushButton* FntSpBt = nullptr;
};

}  // namespace vorlix
