#pragma once
// "Wire scale": rescales the straight wires from the model's design frequency to a new
// one. The new frequency and the multiplier (old frequency / new frequency) are kept in
// step while either is typed; OK multiplies the chosen coordinates and, if asked, the radii.
#include <optional>

#include "model/editing/wire_coordinate_edits.h"
#include "model/text/length_units.h"
#include "platform/gui/dialog_base.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

namespace vorlix {

class TWireScaleDlg final : public DialogBase {
  Q_OBJECT

 public:
  // The fields read expressions with the constants of the job settings.
  TWireScaleDlg(QWidget* parent, const QString& font_family, int font_offset, const DisplayUnit& unit);

  // Runs the dialog for the model's design frequency. The scaling the user confirmed, or
  // nothing for Cancel, a multiplier of 1 or nothing chosen to scale.
  std::optional<WireScaling> Execute(const ANTDEF& model);

 protected:
  bool StoreFields() override;

 private:
  void TFreqChange();
  void TSCChange();
  // A valid typed value above 0 that differs from the current one is taken; the other value
  // follows and its box is rewritten (which: as ShowValues).
  void TakeTypedValue(const QString& text, double& typed, double& other, int which);
  // Writes the texts: the old frequency always, the new frequency unless which is 0, the
  // multiplier unless which is 1 (-1: both). The change handlers rest meanwhile.
  void ShowValues(int which);

  const DisplayUnit unit_;  // the dialog is modal: the unit means the same while it is open
  double old_frequency_ = 0.0;
  double new_frequency_ = 14.05;
  double multiplier_ = 1.0;
  bool ready_ = false;
  bool multiplier_typed_last_ = false;  // which box a refusal on OK names first
  QLabel* DFreq = nullptr;
  QComboBox* TFreq = nullptr;
  QLineEdit* TSC = nullptr;
  QCheckBox* WireXSW = nullptr;
  QCheckBox* WireYSW = nullptr;
  QCheckBox* WireZSW = nullptr;
  QCheckBox* WireRSW = nullptr;
};

}  // namespace vorlix
