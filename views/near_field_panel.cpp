// The coordinates panel: the grid's nine boxes with their keys, caret steps and arrows,
// the axis check, the power box and OK.
#include <QComboBox>
#include <QFrame>
#include <QMouseEvent>
#include <QPushButton>
#include <QSpinBox>
#include <cmath>

#include "model/results/near_field_data.h"
#include "platform/core/number_text.h"
#include "platform/gui/message_boxes.h"
#include "platform/gui/numeric_edit.h"
#include "views/near_field_boxes.h"
#include "views/near_field_window.h"

namespace vorlix {
namespace {

// Tags: starts 1-3, stops 4-6, steps 7-9, each X, Y, Z.
int AxisOf(int tag) { return (tag - 1) % 3; }

QString NumberText(double value) { return QString::fromStdString(ShortestNumberText(value)); }

// Points start, stop and count at one axis of the given grid (0 X, 1 Y, 2 Z), so callers read and
// write each axis with the same code.
void GridAxis(NearFieldRequest& grid, int axis, double*& start, double*& stop, std::int32_t*& count) {
  start = axis == 0 ? &grid.XStart : axis == 1 ? &grid.YStart : &grid.ZStart;
  stop = axis == 0 ? &grid.XStop : axis == 1 ? &grid.YStop : &grid.ZStop;
  count = axis == 0 ? &grid.XCount : axis == 1 ? &grid.YCount : &grid.ZCount;
}

// Compares only starts, stops and counts, exactly. A request that differs in anything else counts
// as the same grid.
bool SameGrid(const NearFieldRequest& a, const NearFieldRequest& b) {
  return a.XStart == b.XStart && a.XStop == b.XStop && a.XCount == b.XCount && a.YStart == b.YStart &&
         a.YStop == b.YStop && a.YCount == b.YCount && a.ZStart == b.ZStart && a.ZStop == b.ZStop &&
         a.ZCount == b.ZCount;
}

}  // namespace

// The steps boxes show count minus one, so a stored count of 11 shows as 10.
void TNrFieldForm::ShowGridInBoxes() {
  NearFieldRequest grid = data_.StoredGrid;
  for (int axis = 0; axis < 3; ++axis) {
    double *start, *stop;
    std::int32_t* count;
    GridAxis(grid, axis, start, stop, count);
    GridBox(axis + 1)->setText(NumberText(*start));
    GridBox(axis + 4)->setText(NumberText(*stop));
    GridBox(axis + 7)->setText(QString::number(*count - 1));
  }
}

// Calculate stays disabled while the panel is open; OkSetBtnClick decides whether it comes back.
void TNrFieldForm::Set1Click() {
  ShowGridInBoxes();
  SetCoordPan->show();
  SetCoordPan->raise();
  CalcBtn->setEnabled(false);
}

// An axis is written only after all three of its boxes pass. An earlier axis may already be
// written when a later one fails, so callers pass a copy. Steps must lie in 0 to
// kNearFieldMaxCount - 1, and the count stored is steps + 1.
bool TNrFieldForm::ReadBoxes(NearFieldRequest& grid) {
  for (int axis = 0; axis < 3; ++axis) {
    double *start, *stop;
    std::int32_t* count;
    GridAxis(grid, axis, start, stop, count);
    const std::optional<double> a = ParseDoubleText(GridBox(axis + 1)->text().toStdString());
    const std::optional<double> b = ParseDoubleText(GridBox(axis + 4)->text().toStdString());
    const std::optional<long long> steps = ParseIntegerText(GridBox(axis + 7)->text().toStdString());
    // Checked in the order start, stop, steps; only the first bad box is reported and focused.
    for (const auto& [ok, tag] :
         {std::pair{a && std::isfinite(*a), axis + 1}, std::pair{b && std::isfinite(*b), axis + 4},
          std::pair{steps && *steps >= 0 && *steps < kNearFieldMaxCount, axis + 7}}) {
      if (ok) continue;
      ShowErrorBox(this, QString("'%1' is not a valid %2.")
                             .arg(GridBox(tag)->text(), tag > 6 ? "number of steps (0 ... 100)" : "number"));
      GridBox(tag)->setFocus();
      return false;
    }
    *start = *a;
    *stop = *b;
    *count = static_cast<std::int32_t>(*steps + 1);
  }
  return true;
}

bool TNrFieldForm::ReadPower(double& power) {
  const std::optional<double> value = PowerInBox();
  if (!value) {
    ShowErrorBox(this, PowerRefusal());
    return false;
  }
  power = *value;
  return true;
}

// Zero, negative, infinite, NaN and unparsable text all give no value.
std::optional<double> TNrFieldForm::PowerInBox() const {
  const std::optional<double> value = ParseDoubleText(PowerCB->currentText().toStdString());
  if (!value || !(*value > 0.0) || !std::isfinite(*value)) return std::nullopt;
  return value;
}

QString TNrFieldForm::PowerRefusal() const {
  return QString("'%1' is not a valid power: give a positive number of watts.").arg(PowerCB->currentText());
}

// Colours the axis's three boxes red and disables OK while AxisUsable refuses their combination.
// The check needs all three boxes to parse; otherwise colours and OK keep their state.
void TNrFieldForm::StartXEdChange(int tag) {
  const int axis = AxisOf(tag);
  const QString text = GridBox(tag)->text();
  // A refused edit is no value: the box shows the one before it when the edit ends.
  if (text.isEmpty() || text == "-" || GridBox(tag)->Invalid()) return;
  const std::optional<double> start = ParseDoubleText(GridBox(axis + 1)->text().toStdString());
  const std::optional<double> stop = ParseDoubleText(GridBox(axis + 4)->text().toStdString());
  const std::optional<long long> steps = ParseIntegerText(GridBox(axis + 7)->text().toStdString());
  if (!start || !stop || !steps) return;
  const bool usable = AxisUsable(*start, *stop, static_cast<int>(*steps));
  for (int t : {axis + 1, axis + 4, axis + 7}) GridBox(t)->setStyleSheet(usable ? "" : "color: red;");
  OkSetBtn->setEnabled(usable);
}

void TNrFieldForm::StartXUDChangingEx(int tag, bool up) {
  const std::optional<double> value = GridBox(tag)->Value();  // none for a refused edit
  if (!value) return;
  // The step is the one StartBoxMouseDown recorded from where the caret was clicked. Only tags 1
  // to 6 record one (see eventFilter), so the steps boxes use StepsXUDChangingEx instead.
  const double step = updown_steps_[tag - 1];
  GridBox(tag)->setText(NumberText(*value + (up ? step : -step)));
}

void TNrFieldForm::StepsXUDChangingEx(int tag, bool up) {
  const std::optional<long long> value =
      GridBox(tag)->Invalid() ? std::nullopt : ParseIntegerText(GridBox(tag)->text().toStdString());
  if (!value) return;
  // A steps value above 100 is cut to 100 before it is stepped.
  GridBox(tag)->setText(QString::number(StepStepsBox(static_cast<int>(std::min<long long>(*value, 100)), up)));
}

void TNrFieldForm::StartBoxMouseDown(int tag) {
  NumericEdit* box = GridBox(tag);
  if (box->text().isEmpty()) return;
  updown_steps_[tag - 1] = CaretPlaceStep(box->text().toStdString(), box->cursorPosition());
}

// Nothing changes until the boxes, the grid size and the power have all passed. A new grid frees
// the computed arrays and enables Calculate. The same grid with a new power rescales whatever
// field is held.
void TNrFieldForm::OkSetBtnClick() {
  NearFieldViewData& data = data_;
  NearFieldRequest grid = data.StoredGrid;
  if (!ReadBoxes(grid)) return;
  for (int axis = 0; axis < 3; ++axis) {
    double *start, *stop;
    std::int32_t* count;
    GridAxis(grid, axis, start, stop, count);
    // An unusable axis leaves the panel open with Calculate disabled and reports nothing further.
    if (!AxisUsable(*start, *stop, *count - 1)) {
      CalcBtn->setEnabled(false);
      return;
    }
  }
  if (const std::optional<std::string> too_large = CheckNearFieldGrid(grid)) {
    ShowErrorBox(this, QString::fromStdString(*too_large));
    return;
  }
  double power = 0.0;
  if (!ReadPower(power)) return;
  if (!SameGrid(grid, data.StoredGrid)) {
    data.StoredGrid = grid;
    FreeNearFieldArrays(data);
    SetCoordPan->hide();
    FielRGClick();
    CalcBtn->setEnabled(true);
    return;
  }
  SetCoordPan->hide();
  // Calculate stays enabled unless both the electric and the magnetic field are held.
  CalcBtn->setEnabled(!(data.Electric && data.Magnetic));
  if ((data.Electric || data.Magnetic) && power != data.ScaledPower) {
    if (const std::optional<std::string> refused = RescaleNearFieldToPower(data, power))
      ShowErrorBox(this, QString::fromStdString(*refused));
    ShowDisplayed();
  }
  RedrawField();
}

}  // namespace vorlix
