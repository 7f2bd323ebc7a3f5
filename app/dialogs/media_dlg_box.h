#pragma once
// "Real ground setup": the ground media of the model's environment block (constants,
// boundaries, heights), the kind of boundary and the screen of wire radials. Works on a
// copy; the model changes only through Result() after OK.
#include "model/records/envdef.h"
#include "model/text/length_units.h"
#include "platform/gui/dialog_base.h"

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;

namespace vorlix {

class StringGrid;

class TMediaDlgBox final : public DialogBase {
  Q_OBJECT

 public:
  // The fields read expressions with the constants of the job settings.
  TMediaDlgBox(QWidget* parent, const QString& font_family, int font_offset, const ENVDEF& environment,
               const DisplayUnit& unit);

  // The edited block; meaningful after the dialog closed with OK.
  const ENVDEF& Result() const { return env_; }
  int MediaCount() const { return media_count_; }

 protected:
  bool StoreFields() override;

 private:
  enum Column { kNumber, kDielectric, kConductivity, kCoord, kHeight, kColumnCount };

  void FillGrid();
  void FillRow(int row, const GroundMedium& medium);
  void GridCellChanged(int row, int column);
  void FixFirstRow();
  void K1Click();  // "Delete"
  void K2Click();  // "Add"
  void UpdateControls();
  bool IsNextRow(int row) const { return row == media_count_; }
  const char* CoordHeading() const;  // the fourth column: radial (R) or linear (X) boundaries

  ENVDEF env_;
  const DisplayUnit unit_;  // the dialog is modal: the unit means the same while it is open
  int media_count_ = 1;
  // The first medium's conductivity was typed last in the table, not in "Cond (S/m)".
  bool conductivity_typed_in_grid_ = false;
  QLineEdit* CondEd = nullptr;
  QLineEdit* DielEd = nullptr;
  StringGrid* Grid = nullptr;
  QCheckBox* GScrFlag = nullptr;
  QLabel* RadCntLabel = nullptr;
  QLineEdit* RadCnt = nullptr;
  QLabel* RadRLabel = nullptr;
  QLineEdit* RadR = nullptr;
  QAction* DeleteAction = nullptr;
  QAction* AddAction = nullptr;
};

}  // namespace vorlix
