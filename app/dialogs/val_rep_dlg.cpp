/*
 * A dialog for a coordinate search-and-replace. It collects the value to find, the value to put in
 * its place, the axes to search and whether mirrored values follow. On OK, StoreFields reads both
 * values as expressions in the display unit and bounds them by the coordinate range converted to
 * that unit. It turns the radio choice into per-axis flags and fills replacement_, which the
 * caller reads after OK.
 */
#include "app/dialogs/val_rep_dlg.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "app/dialogs/dialog_fields.h"
#include "model/text/length_units.h"

namespace vorlix {

namespace {
// Kept in metres and converted to the display unit on each check.
constexpr double kMaxCoordMetres = 1e6;  // the coordinate range the model files keep
}  // namespace

TValRepDlg::TValRepDlg(QWidget* parent, const QString& font_family, int font_offset, const DisplayUnit& unit)
    : DialogBase(parent, "Search and replace", font_family, font_offset), unit_(unit) {
  setObjectName("TValRepDlg");
  auto* layout = new QGridLayout(this);
  EditOld = new QLineEdit(this);
  EditOld->setObjectName("EditOld");
  EditNew = new QLineEdit(this);
  EditNew->setObjectName("EditNew");
  // Both edits get the same typing behaviour.
  for (QLineEdit* edit : {EditOld, EditNew}) CommaToPointWhileTyping(edit);
  layout->addWidget(new QLabel("Value to search", this), 0, 0);
  layout->addWidget(EditOld, 0, 1);
  layout->addWidget(new QLabel("Value to replace", this), 1, 0);
  layout->addWidget(EditNew, 1, 1);

  auto* group = new QGroupBox("Coordinates to search", this);
  group->setObjectName("RepSel");
  auto* columns = new QGridLayout(group);
  RepSel = new QButtonGroup(this);
  const char* const items[] = {"All", "only X", "only Y", "only Z"};
  // Button ids 0..3 follow the items, so checkedId() gives 0 for all axes, or 1, 2, 3 for X, Y, Z.
  for (int i = 0; i < 4; ++i) {
    auto* item = new QRadioButton(items[i], group);
    RepSel->addButton(item, i);
    // i % 2 picks the row and i / 2 the column: "All" at row 0 column 0, "only X" at row 1 column
    // 0, "only Y" at row 0 column 1, "only Z" at row 1 column 1.
    columns->addWidget(item, i % 2, i / 2);  // two columns, filled top to bottom
  }
  // "All" starts checked, so some button is always chosen once the user has seen the dialog.
  RepSel->button(0)->setChecked(true);
  layout->addWidget(group, 2, 0, 1, 2);

  InvSel = new QCheckBox("Also replace mirror's coordinates", this);
  InvSel->setObjectName("InvSel");
  InvSel->setChecked(true);
  layout->addWidget(InvSel, 3, 0, 1, 2);
  layout->setRowStretch(4, 1);  // a larger screen's extra height stays below the choices
  layout->addWidget(Buttons(), 5, 0, 1, 2);
  ScaleToScreen();
}

bool TValRepDlg::StoreFields() {
  // The bound is the same distance expressed in the unit the user types in.
  const double limit = MetresToUnits(kMaxCoordMetres, unit_);
  const std::optional<double> old_value =
      CheckField(EditOld, "Value to search", ExpressionValue(EditOld->text(), unit_), -limit, limit);
  if (!old_value) return false;
  const std::optional<double> new_value =
      CheckField(EditNew, "Value to replace", ExpressionValue(EditNew->text(), unit_), -limit, limit);
  // The second value is read only when the first has passed, so one message is shown at a time.
  if (!new_value) return false;
  const int axis = RepSel->checkedId();
  // replacement_ is filled only after both values pass.
  replacement_.old_value = *old_value;
  replacement_.new_value = *new_value;
  // An id of 0 or below sets all three flags. Example: id 2 gives {false, true, false}, so only Y
  // coordinates are searched.
  replacement_.axes = WireAxes{axis <= 0 || axis == 1, axis <= 0 || axis == 2, axis <= 0 || axis == 3};
  replacement_.mirrored = InvSel->isChecked();
  return true;
}

}  // namespace vorlix
