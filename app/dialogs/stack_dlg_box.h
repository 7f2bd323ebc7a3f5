#pragma once
// "Stack": how many copies of the antenna stand side by side (along Y) and one above the
// other (along Z), their spacings, and how the stack sits vertically on the basic antenna.
// The input is checked against the stack's limits, against overlapping copies and against a
// stack that reaches below the ground; the dialog stays open with the user's values until it
// passes or is cancelled. The caller stores the settings (Store) and does what the chosen
// button asks.
#include <QString>
#include <functional>
#include <optional>

#include "model/text/length_units.h"
#include "platform/gui/dialog_base.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vorlix {

struct ANTDEF;
class CRealWires;

class TStackDlgBox final : public DialogBase {
  Q_OBJECT

 public:
  // What the dialog was left with.
  static constexpr int kCancelled = 0;
  static constexpr int kMakeStack = 1;
  static constexpr int kNewDescription = 1024;  // store, then make a new model of all wires

  // Why a copy of the model holding the stack as set cannot stand over its ground (it reaches
  // below it); empty when it stands.
  using GroundCheck = std::function<QString(const ANTDEF& stacked)>;

  // The model and its real wires are read when the dialog is built and when it checks; the
  // fields read expressions with the constants of the job settings.
  TStackDlgBox(QWidget* parent, const QString& font_family, int font_offset, const ANTDEF& model,
               const CRealWires& real_wires, const DisplayUnit& unit, GroundCheck ground_check);

  // Runs the dialog until its input passes the checks or the user cancels.
  int Execute();
  // The checked settings into the model (after Execute returned a result other than 0).
  void Store(ANTDEF& model) const;

  // Largest minus smallest Z (vertical) and Y (horizontal) over the antenna's wires, m.
  struct Extent {
    double vertical = 0.0;
    double horizontal = 0.0;
  };
  Extent AntennaExtent() const;

 protected:
  bool StoreFields() override;

 private:
  void HWChange();
  void VWChange();
  void SpacingTyped(QLineEdit* typed, QLineEdit* other, double& spacing, double& other_spacing);
  void CBSameClick();
  void CBRmdSelClick();
  void ShowSpacingUnits();
  void UpdateNewButton();
  void WriteSpacings();
  // A count field read as the nearest whole number to its absolute value; nothing (after a
  // message naming it) when it is no expression or not above 0.
  std::optional<int> ReadCount(QComboBox* box, const QString& name);
  bool CheckSpacing(QLineEdit* field, const QString& name, double metres);
  // The settings with these counts into model.
  void StoreCounts(ANTDEF& model, int horizontal, int vertical) const;
  // The ground check of a copy of the model with a stack of these counts as the dialog sets it.
  QString BelowGround(int horizontal, int vertical) const;

  const ANTDEF& model_;
  const CRealWires& real_wires_;
  const DisplayUnit unit_;
  const GroundCheck ground_check_;   // the dialog is modal: the unit means the same while it is open
  double wavelength_ = 1.0;          // m, at the model's design frequency
  double horizontal_spacing_ = 0.0;  // m
  double vertical_spacing_ = 0.0;    // m
  bool in_wavelengths_ = true;
  bool ready_ = false;            // while clear the spacing and unit handlers do nothing
  bool new_description_ = false;  // the dialog is being left through AntNewBtn
  int result_ = kCancelled;
  int horizontal_count_ = 1;
  int vertical_count_ = 1;

  QComboBox* HC = nullptr;
  QComboBox* VC = nullptr;
  QLineEdit* HW = nullptr;
  QLineEdit* VW = nullptr;
  QLabel* LHW = nullptr;
  QLabel* LVW = nullptr;
  QCheckBox* CBSame = nullptr;
  QCheckBox* CBRmdSel = nullptr;
  QButtonGroup* VT = nullptr;
  QPushButton* AntNewBtn = nullptr;
};

}  // namespace vorlix
