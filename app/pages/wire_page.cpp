// The wire page: the selected wire of the wire list edited in place in Cartesian or polar
// form, with spin buttons, OK and Reset, radius and conductor. Every accepted change makes
// earlier results stale at once and sets the model's modified flag; a change that is reset,
// undone or typed back gives the flag back as it was when the wire was chosen. A text that is
// no number, or the value a box already holds, changes nothing. Controls written by the page
// itself raise no edit.
#include "app/pages/wire_page.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <cmath>
#include <cstring>
#include <functional>

#include "app/shared/page_widgets.h"
#include "app/shared/refill_scope.h"
#include "model/document/document.h"
#include "model/editing/wire_editor.h"
#include "model/records/antdef.h"
#include "model/records/job_settings.h"
#include "model/text/length_units.h"
#include "model/text/number_format.h"
#include "model/wires/real_wires.h"
#include "platform/core/number_text.h"
#include "platform/gui/check_list.h"
#include "platform/gui/numeric_edit.h"
#include "platform/gui/qt_text.h"
#include "platform/gui/up_down_pair.h"
#include "views/antenna_view_geometry.h"

namespace vorlix {
namespace {

constexpr int kLengthTag = 7;
constexpr int kAzimuthTag = 8;
constexpr int kZenithTag = 9;
constexpr int kRadiusTag = 21;

// Decimals of coordinates and lengths written after an edit, by display unit.
constexpr int kCoordinateDecimals[] = {3, 5, 2, 1};
constexpr int kLengthDecimals[] = {4, 6, 3, 2};

double SmallestLengthStep(const DisplayUnit& unit) { return unit.LengthUnit == kUnitFeet ? 0.00001 : 0.0001; }

QString Fixed(double value, int decimals) { return Text(FormatText("%.*f", decimals, value)); }

// The card field of coordinate edit tag 1..6 (X1, X2, Y1, Y2, Z1, Z2).
double& CoordinateField(ANTCARD& card, int tag) {
  double* const fields[] = {&card.F1, &card.F4, &card.F2, &card.F5, &card.F3, &card.F6};
  return *fields[tag - 1];
}

// The radius in the unit's fixed form: millimetres in the metre unit.
QString FixedRadiusText(double shown, const DisplayUnit& unit) {
  switch (unit.LengthUnit) {
    case kUnitMetres:
      return Text(FloatToTextDigits(shown, 3));
    case kUnitWavelengths:
      return SmallLengthText(shown, 3);
    case kUnitFeet:
      return Fixed(shown, 5);
    default:
      return Fixed(shown, 4);
  }
}

// The radius box: the radius as the model holds it, in the unit; a taper-set reference as
// its number. A radius far from any wire's (one a deck gave, which the model check refuses)
// takes the exponent form: its fixed digits would run past the box or read 0.
QString RadiusText(double radius, bool reference_when_zero, const DisplayUnit& unit) {
  if (radius < 0.0 || (radius == 0.0 && reference_when_zero))
    return QString::number(static_cast<long long>(std::trunc(1000.0 * radius)));
  const double shown =
      unit.LengthUnit == kUnitMetres ? ConvertRadiusUnits(1000.0 * radius, unit) : MetresToUnits(radius, unit);
  constexpr double kLongestFixed = 1e6;  // from here on the fixed form has more digits than the box shows
  if (std::fabs(shown) >= kLongestFixed) return Text(FloatToTextExp(shown));
  const QString fixed = FixedRadiusText(shown, unit);
  return shown != 0.0 && fixed.toDouble() == 0.0 ? Text(FloatToTextExp(shown)) : fixed;
}

// The radius box is read-only: a click asks for the radius dialog.
class ClickFilter final : public QObject {
 public:
  ClickFilter(QObject* parent, std::function<void()> on_click) : QObject(parent), on_click_(std::move(on_click)) {}
  // A filter sees the clicks of a disabled widget too (the window is locked during an engine
  // call): they do nothing.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QWidget*>(watched)->isEnabled()) on_click_();
    return false;
  }

 private:
  std::function<void()> on_click_;
};

}  // namespace

WirePage::WirePage(Document& document, bool& refilling, QWidget* parent)
    : QWidget(parent), document_(document), Refilling(refilling) {
  const PageColumn column = MakePageColumn(this, "WrsLB");
  QVBoxLayout* layout = column.layout;
  WrsLB = column.list;
  connect(WrsLB, &CheckListBox::Clicked, this, [this] { WrsLBClick(true); });
  connect(WrsLB, &CheckListBox::ClickCheck, this, [this](int row) { WrsLBClickCheck(row); });

  // Cartesian panel: both ends, one row per axis, each edit with its spin buttons.
  DecPan = new QWidget(this);
  DecPan->setObjectName("DecPan");
  auto* grid = MakePanelGrid(DecPan);
  grid->addWidget(new QLabel("End 1", DecPan), 0, 1);
  grid->addWidget(new QLabel("End 2", DecPan), 0, 3);
  const char* const axes[] = {"X", "Y", "Z"};
  const char* const edit_names[] = {"X1Ed", "X2Ed", "Y1Ed", "Y2Ed", "Z1Ed", "Z2Ed"};
  const char* const updown_names[] = {"X1UD", "X2UD", "Y1UD", "Y2UD", "Z1UD", "Z2UD"};
  const char* const both_names[] = {"XGChB", "YGChB", "ZGChB"};
  for (int axis = 0; axis < 3; ++axis) {
    grid->addWidget(new QLabel(axes[axis], DecPan), axis + 1, 0);
    for (int end = 0; end < 2; ++end) {
      const int tag = 2 * axis + end + 1;
      NumericEdit* edit = MakePageEdit(DecPan, edit_names[tag - 1], tag, NumericEdit::Keys::Signed);
      UpDownPair* spin = MakePageArrows(DecPan, updown_names[tag - 1]);
      CoordinateEds[static_cast<std::size_t>(tag - 1)] = edit;
      CoordinateUDs[static_cast<std::size_t>(tag - 1)] = spin;
      grid->addWidget(edit, axis + 1, 1 + 2 * end);
      grid->addWidget(spin, axis + 1, 2 + 2 * end);
      connect(edit, &NumericEdit::ValueEdited, this, [this, tag](double value) { X1EdChange(tag, value); });
      connect(edit, &NumericEdit::StepChosen, this, [this, tag](double step) {
        CoordinateSteps[static_cast<std::size_t>(tag - 1)] =
            LimitedArrowStep(step, SmallestLengthStep(document_.ShownUnit()));
      });
      connect(spin, &UpDownPair::Stepped, this, [this, tag](int direction) { X1UDChangingEx(tag, direction); });
    }
    auto* both = new QCheckBox(DecPan);
    both->setObjectName(both_names[axis]);
    both->setToolTip("Both ends");
    BothEndsChBs[static_cast<std::size_t>(axis)] = both;
    grid->addWidget(both, axis + 1, 5);
  }

  // Polar panel: length and the two angles, with the point that stays.
  PolarPan = new QWidget(this);
  PolarPan->setObjectName("PolarPan");
  auto* polar = MakePanelGrid(PolarPan);
  auto* keep_box = new QGroupBox("Keep point", PolarPan);
  auto* keep_layout = new QHBoxLayout(keep_box);
  KeepRG = new QButtonGroup(keep_box);
  const char* const keep_items[] = {"Start", "End", "Mid"};
  for (int i = 0; i < 3; ++i) {
    auto* button = new QRadioButton(keep_items[i], keep_box);
    KeepRG->addButton(button, i);
    keep_layout->addWidget(button);
  }
  KeepRG->button(ANTDEF::kKeepMiddle)->setChecked(true);
  polar->addWidget(keep_box, 0, 0, 1, 3);
  LengEd = MakePageEdit(PolarPan, "LengEd", kLengthTag, NumericEdit::Keys::Unsigned);
  AzEd = MakePageEdit(PolarPan, "AzEd", kAzimuthTag, NumericEdit::Keys::Signed);
  ElevEd = MakePageEdit(PolarPan, "ElevEd", kZenithTag, NumericEdit::Keys::Signed);
  // "Elevation" is the angle from the zenith, unlike the elevations of the patterns: the
  // boxes say so where the user types.
  AzEd->setToolTip("Azimuth: the angle from +X towards +Y, in degrees");
  ElevEd->setToolTip("Angle from +Z (the zenith), in degrees: 90 for a horizontal wire, 0 for a vertical one");
  LengUD = MakePageArrows(PolarPan, "LengUD");
  AzUD = MakePageArrows(PolarPan, "AzUD");
  ElevUD = MakePageArrows(PolarPan, "ElevUD");
  const char* const polar_labels[] = {"Length", "Azimith", "Elevation"};
  NumericEdit* const polar_edits[] = {LengEd, AzEd, ElevEd};
  UpDownPair* const polar_spins[] = {LengUD, AzUD, ElevUD};
  for (int i = 0; i < 3; ++i) {
    const int tag = kLengthTag + i;
    polar->addWidget(new QLabel(polar_labels[i], PolarPan), i + 1, 0);
    polar->addWidget(polar_edits[i], i + 1, 1);
    polar->addWidget(polar_spins[i], i + 1, 2);
    connect(polar_edits[i], &NumericEdit::StepChosen, this, [this, tag](double step) {
      PolarSteps[static_cast<std::size_t>(tag - kLengthTag)] =
          LimitedArrowStep(step, tag == kLengthTag ? SmallestLengthStep(document_.ShownUnit()) : 0.1);
    });
  }
  connect(LengEd, &NumericEdit::ValueEdited, this, [this](double value) { LengEdChange(value); });
  connect(AzEd, &NumericEdit::ValueEdited, this, [this](double) { AzEdChange(kAzimuthTag); });
  connect(ElevEd, &NumericEdit::ValueEdited, this, [this](double) { AzEdChange(kZenithTag); });
  connect(LengUD, &UpDownPair::Stepped, this, [this](int direction) { LengUDChangingEx(direction); });
  connect(AzUD, &UpDownPair::Stepped, this, [this](int direction) { AzUDChangingEx(kAzimuthTag, direction); });
  connect(ElevUD, &UpDownPair::Stepped, this, [this](int direction) { AzUDChangingEx(kZenithTag, direction); });
  PolarPan->hide();

  // The controls both panels share.
  auto* shared = new QWidget(this);
  auto* row = MakePanelGrid(shared);
  DecartRB = new QRadioButton("Decart", shared);
  PolarRB = new QRadioButton("Polar", shared);
  DecartRB->setObjectName("DecartRB");
  PolarRB->setObjectName("PolarRB");
  DecartRB->setChecked(true);
  connect(DecartRB, &QRadioButton::clicked, this, [this] { DecartRBClick(1); });
  connect(PolarRB, &QRadioButton::clicked, this, [this] { DecartRBClick(2); });
  RadEd = new QLineEdit(shared);
  RadEd->setObjectName("RadEd");
  RadEd->setReadOnly(true);
  RadEd->setToolTip("Click for change");
  RadEd->installEventFilter(new ClickFilter(RadEd, [this] { emit RadiusClicked(); }));
  SegEd = new QLineEdit(shared);
  SegEd->setObjectName("SegEd");
  SegEd->setEnabled(false);
  SegEd->setMaximumWidth(60);
  WrEnbCB = new QCheckBox("Conductor", shared);
  WrEnbCB->setObjectName("WrEnbCB");
  connect(WrEnbCB, &QCheckBox::clicked, this, [this] { WrEnbCBClick(); });
  ChkWith = new QCheckBox("Keep connect.", shared);
  ChkWith->setObjectName("ChkWith");
  OKEdBtn = new QPushButton("OK", shared);
  CancEdBtn = new QPushButton("Reset", shared);
  OKEdBtn->setObjectName("OKEdBtn");
  CancEdBtn->setObjectName("CancEdBtn");
  OKEdBtn->setEnabled(false);
  CancEdBtn->setEnabled(false);
  connect(OKEdBtn, &QPushButton::clicked, this, [this] { OKEdBtnClick(); });
  connect(CancEdBtn, &QPushButton::clicked, this, [this] { CancEdBtnClick(); });
  row->addWidget(DecartRB, 0, 0);
  row->addWidget(PolarRB, 0, 1);
  row->addWidget(new QLabel("Radius", shared), 0, 2);
  row->addWidget(RadEd, 0, 3);
  row->addWidget(new QLabel("Segments", shared), 1, 2);
  row->addWidget(SegEd, 1, 3);
  row->addWidget(WrEnbCB, 1, 0, 1, 2);
  row->addWidget(ChkWith, 2, 0, 1, 2);
  row->addWidget(OKEdBtn, 2, 2);
  row->addWidget(CancEdBtn, 2, 3);

  layout->addWidget(DecPan);
  layout->addWidget(PolarPan);
  layout->addWidget(shared);
  // Nothing is chosen yet, and the window is still building its pages: only the page's own
  // controls follow, the window's commands are enabled once it has made them.
  EnableWireControls();
}

void WirePage::FillList() {
  const ANTDEF& model = document_.TheAntDef();
  WrsLB->clear();
  CheckedWireCount = 0;
  CheckBytes.fill(0);
  std::vector<std::int32_t> checked_tags;
  const int elements = model.UsedElementCount();
  for (int i = 0; i < elements; ++i) {
    const ANTCARD& element = model.Elements[static_cast<std::size_t>(i)];
    // The stored check mark shows; only the first items have check bytes.
    const bool checked = model.IsWireLike(i) && element.I4 != 0;
    WrsLB->AddItem(Text(ANTDEF::CardCaption(element, document_.ShownUnit())), checked);
    if (i < kElementCheckByteCount) CheckBytes[static_cast<std::size_t>(i)] = checked ? 1 : 0;
    if (checked) {
      ++CheckedWireCount;
      checked_tags.push_back(element.I1);
    }
  }
  // The copies of a checked wire are drawn checked with it.
  if (!checked_tags.empty())
    MarkRealWires([&checked_tags](CRealWires& wires) {
      for (const std::int32_t tag : checked_tags) SetRealWireChecked(wires, tag, 1);
    });
}

void WirePage::MarkRealWires(const std::function<void(CRealWires&)>& mark) {
  document_.Change(ModelChange::kMarks, [&mark](ANTDEF&, CRealWires& wires) { mark(wires); });
}

void WirePage::CheckRange(int from, int to, bool check) {
  const ANTDEF& model = document_.TheAntDef();
  const int elements = std::min(model.UsedElementCount(), static_cast<int>(WrsLB->count()));
  const int low = std::clamp(std::min(from, to), 0, elements);
  const int high = std::clamp(std::max(from, to), -1, elements - 1);
  for (int i = low; i <= high; ++i) {
    if (check && !model.IsWireLike(i)) continue;
    if (check && !WrsLB->Checked(i)) ++CheckedWireCount;
    WrsLB->SetChecked(i, check);
    if (i < kElementCheckByteCount) CheckBytes[static_cast<std::size_t>(i)] = check ? 1 : 0;
  }
  // The stored marks follow the list; the real wires are built again with them.
  document_.Change(ModelChange::kMarks | ModelChange::kRealWires, [&](ANTDEF& edited) {
    for (int i = low; i <= high; ++i) {
      if (check && !edited.IsWireLike(i)) continue;
      edited.Elements[static_cast<std::size_t>(i)].I4 = check ? 1 : 0;
    }
  });
  if (!check) RecountChecks();
  std::vector<std::int32_t> checked_tags;
  for (int i = 0; i < std::min(elements, kElementCheckByteCount); ++i)
    if (model.IsWireLike(i) && WrsLB->Checked(i))
      checked_tags.push_back(model.Elements[static_cast<std::size_t>(i)].I1);
  MarkRealWires([&checked_tags](CRealWires& wires) {
    for (const std::int32_t tag : checked_tags) SetRealWireChecked(wires, tag, 1);
  });
}

void WirePage::RecountChecks() {
  CheckedWireCount = 0;
  for (int i = 0; i < WrsLB->count(); ++i) CheckedWireCount += WrsLB->Checked(i) ? 1 : 0;
}

void WirePage::ShowRadius() {
  const ANTCARD& card = document_.TheAntDef().Elements[static_cast<std::size_t>(SelectedWire - 1)];
  // The box shows what the dialog left: a taper set by its number, no radius as "0.0".
  const double radius = card.F7;
  if (radius > 0.0)
    RadEd->setText(RadiusText(radius, false, document_.ShownUnit()));
  else if (radius == 0.0)
    RadEd->setText("0.0");
  else
    RadEd->setText(QString::number(static_cast<long long>(std::trunc(-1000.0 * radius))));
  WrEnbCB->setChecked(card.Flag != 0);
  SetWirePageEnabled();
}

bool WirePage::SelectedStraightWire() const {
  const ANTDEF& model = document_.TheAntDef();
  const int k = SelectedWire - 1;
  return k >= 0 && k < model.UsedElementCount() && model.Elements[static_cast<std::size_t>(k)].Kind == CardKind::GW;
}

void WirePage::SetWirePageEnabled() {
  EnableWireControls();
  emit SelectionChanged();
}

// The panels and buttons act only on a selected straight wire: with none there is nothing
// to write a coordinate into.
void WirePage::EnableWireControls() {
  const bool wire = SelectedStraightWire();
  DecPan->setEnabled(wire);
  PolarPan->setEnabled(wire);
  RadEd->setEnabled(wire);
  // A wire without radius cannot be a conductor: its box is not offered.
  WrEnbCB->setEnabled(wire && document_.TheAntDef().Elements[static_cast<std::size_t>(SelectedWire - 1)].F7 != 0.0);
  OKEdBtn->setEnabled(wire && WireEditPending);
  CancEdBtn->setEnabled(wire && WireEditPending);
}

void WirePage::WrsLBClick(bool from_list) {
  if (Refilling) return;
  if (WireEditPending) OKEdBtnClick();
  const RefillScope refill(Refilling);
  const ANTDEF& model = document_.TheAntDef();
  const int i = WrsLB->ItemIndex();
  if (i < 0 || i >= model.UsedElementCount() || !model.IsWireLike(i)) {
    SelectedWire = 0;
    ShowSelectedWire();
  } else {
    SelectedWire = i + 1;
    ShowSelectedWire();
    document_.BeginWireEdit(i);  // the wires touching it and its backup, for the edit that may follow
    document_.TakeEditStart();   // what a typed change is measured against: the edit above is confirmed
    if (from_list) emit TagPicked(model.Elements[static_cast<std::size_t>(i)].I1);
    TaperLength = model.TaperCoveredLength(i);
  }
  SetWirePageEnabled();
  emit SelectionChanged();
  emit WireChosen();
}

void WirePage::WrsLBClickCheck(int row) {
  if (Refilling) return;
  const ANTDEF& model = document_.TheAntDef();
  const int elements = model.UsedElementCount();
  if (row < 0 || row >= elements) return;
  const ANTCARD& element = model.Elements[static_cast<std::size_t>(row)];
  const bool checked = WrsLB->Checked(row);
  if (model.IsWireLike(row)) {
    if (row < kElementCheckByteCount) CheckBytes[static_cast<std::size_t>(row)] = checked ? 1 : 0;
    CheckedWireCount += checked ? 1 : -1;
    // The stored check mark: unticked again, the model is as it was.
    document_.Change(ModelChange::kMarks | ModelChange::kTyped, [row, checked](ANTDEF& edited, CRealWires& wires) {
      ANTCARD& card = edited.Elements[static_cast<std::size_t>(row)];
      card.I4 = checked ? 1 : 0;
      SetRealWireChecked(wires, card.I1, card.I4);
    });
  } else if (element.Kind == CardKind::GM) {
    // A move or copy card marks the wires it copies: those before it back to its first tag.
    const int first_tag = static_cast<int>(element.F7);
    for (int i = 0; i < WrsLB->count(); ++i) WrsLB->SetChecked(i, false);
    int group = 0;
    for (int i = 0; i < row; ++i) group += model.Elements[static_cast<std::size_t>(i)].Kind == CardKind::GM ? 1 : 0;
    WrsLB->SetChecked(row, checked);
    for (int i = row - 1; i >= 0; --i) {
      if (!model.IsWireLike(i)) continue;
      WrsLB->SetChecked(i, checked);
      if (model.Elements[static_cast<std::size_t>(i)].I1 == first_tag) break;
    }
    MarkRealWires([group, checked](CRealWires& wires) {  // marks of the view only
      CheckOriginalWires(wires, 0);
      SetGroupChecked(wires, group, checked ? 1 : 0);
    });
  }
}

// An arc or helix is not edited here: its boxes show it as drawn, from its first point to its
// last, with its wire radius, its segments and the conductor it is (the panels stay off).
bool WirePage::ShowArcOrHelix() {
  const ANTDEF& model = document_.TheAntDef();
  const int k = SelectedWire - 1;
  if (WrsLB->ItemIndex() < 0 || k < 0 || k >= model.UsedElementCount()) return false;
  const ANTCARD& card = model.Elements[static_cast<std::size_t>(k)];
  if (card.Kind != CardKind::GA && card.Kind != CardKind::GH) return false;
  const CRealWires& wires = document_.TheRealWires();
  const int first = k > 0 ? wires.ElementWireEnd[static_cast<std::size_t>(k - 1)] : 0;
  const int end = wires.ElementWireEnd[static_cast<std::size_t>(k)];
  if (end <= first || end > wires.Count) return false;
  ANTCARD ends;
  const REALWIRE& start = wires.Wires[static_cast<std::size_t>(first)];
  const REALWIRE& last = wires.Wires[static_cast<std::size_t>(end - 1)];
  ends.F1 = start.X1, ends.F2 = start.Y1, ends.F3 = start.Z1;
  ends.F4 = last.X2, ends.F5 = last.Y2, ends.F6 = last.Z2;
  const DisplayUnit unit = document_.ShownUnit();
  for (int tag = 1; tag <= 6; ++tag)
    CoordinateEds[static_cast<std::size_t>(tag - 1)]->SetValueText(
        Text(FloatToTextDigits(MetresToUnits(CoordinateField(ends, tag), unit), 3)));
  CWRED::WireLengthAzZenith(WireLength, WireAzimuth, WireZenith, ends);
  LengEd->SetValueText(Text(FloatToTextDigits(MetresToUnits(WireLength, unit), 4)));
  AzEd->SetValueText(Text(FloatToTextDigits(WireAzimuth, 1)));
  ElevEd->SetValueText(Text(FloatToTextDigits(WireZenith, 1)));
  RadEd->setText(RadiusText(start.Radius, true, unit));
  WrEnbCB->setChecked(start.Enabled != 0);
  SegEd->setText(QString::number(card.I2));
  return true;
}

void WirePage::ShowSelectedWire() {
  const RefillScope refill(Refilling);
  if (ShowArcOrHelix()) return;
  if (!SelectedStraightWire() || WrsLB->ItemIndex() < 0) {
    for (NumericEdit* edit : CoordinateEds) edit->SetValueText("");
    for (NumericEdit* edit : {LengEd, AzEd, ElevEd}) edit->SetValueText("");
    RadEd->clear();
    SegEd->clear();
    WrEnbCB->setChecked(false);
  } else {
    const ANTCARD& card = document_.TheAntDef().Elements[static_cast<std::size_t>(SelectedWire - 1)];
    ANTCARD copy = card;
    const DisplayUnit unit = document_.ShownUnit();
    for (int tag = 1; tag <= 6; ++tag)
      CoordinateEds[static_cast<std::size_t>(tag - 1)]->SetValueText(
          Text(FloatToTextDigits(MetresToUnits(CoordinateField(copy, tag), unit), 3)));
    CWRED::WireLengthAzZenith(WireLength, WireAzimuth, WireZenith, card);
    LengEd->SetValueText(Text(FloatToTextDigits(MetresToUnits(WireLength, unit), 4)));
    AzEd->SetValueText(Text(FloatToTextDigits(WireAzimuth, 1)));
    ElevEd->SetValueText(Text(FloatToTextDigits(WireZenith, 1)));
    RadEd->setText(RadiusText(card.F7, true, unit));
    WrEnbCB->setChecked(card.Flag != 0);
    SegEd->setText(QString::number(card.I2));
  }
}

void WirePage::ShowInUnit() {
  const ANTDEF& model = document_.TheAntDef();
  const DisplayUnit unit = document_.ShownUnit();
  const int items = std::min(WrsLB->count(), model.UsedElementCount());
  for (int i = 0; i < items; ++i)
    WrsLB->SetItemText(i, Text(ANTDEF::CardCaption(model.Elements[static_cast<std::size_t>(i)], unit)));
  ShowSelectedWire();
}

void WirePage::RefreshSelectedCaption() {
  if (!SelectedStraightWire()) return;
  const int k = SelectedWire - 1;
  WrsLB->SetItemText(
      k, Text(ANTDEF::CardCaption(document_.TheAntDef().Elements[static_cast<std::size_t>(k)], document_.ShownUnit())));
}

bool WirePage::NoWireToEdit() {
  if (SelectedStraightWire()) return false;
  ShowSelectedWire();
  return true;
}

const ANTCARD& WirePage::SelectedCard() const {
  return document_.TheAntDef().Elements[static_cast<std::size_t>(SelectedWire - 1)];
}

void WirePage::EditSelectedWire(int source_tag, const std::function<void(ANTCARD&)>& edit) {
  const int k = SelectedWire - 1;
  const bool drag = ChkWith->isChecked();
  WireEditPending = true;
  document_.Change(ModelChange::kRecords | ModelChange::kRealWires | ModelChange::kTyped, [&](ANTDEF& model) {
    edit(model.Elements[static_cast<std::size_t>(k)]);
    if (drag) model.DragConnectedEnds(k);
    model.AutoSegment();  // after the drag: a wire that followed is segmented for its new length
  });
  RefreshSelectedCaption();
  SelectedWireChanged(source_tag);
}

void WirePage::X1EdChange(int tag, double value) {
  if (Refilling || NoWireToEdit()) return;
  const double metres = UnitsToMetres(value, document_.ShownUnit());
  ANTCARD card = SelectedCard();
  if (CoordinateField(card, tag) == metres) return;  // the value it holds: no edit
  EditSelectedWire(tag, [tag, metres](ANTCARD& edited) { CoordinateField(edited, tag) = metres; });
}

void WirePage::LengEdChange(double value) {
  if (Refilling || NoWireToEdit()) return;
  ANTCARD card = SelectedCard();
  if (!ANTDEF::SetWireLength(card, UnitsToMetres(value, document_.ShownUnit()), KeepRG->checkedId())) {
    LengEd->Refuse("a wire's length is above 0; the wire keeps its length.");
    return;
  }
  if (SameCard(SelectedCard(), card)) return;
  EditSelectedWire(kLengthTag, [&card](ANTCARD& edited) { edited = card; });
}

void WirePage::AzEdChange(int tag) {
  if (Refilling || NoWireToEdit()) return;
  const std::optional<double> azimuth = AzEd->Value();
  const std::optional<double> zenith = ElevEd->Value();
  if (!azimuth || !zenith) return;
  WireAzimuth = *azimuth;
  WireZenith = *zenith;
  WireLength = document_.TheAntDef().WireLength(SelectedWire - 1);
  ANTCARD card = SelectedCard();
  if (!ANTDEF::SetWirePolar(WireLength, card, WireAzimuth, WireZenith, KeepRG->checkedId()) ||
      SameCard(SelectedCard(), card))
    return;
  EditSelectedWire(tag, [&card](ANTCARD& edited) { edited = card; });
}

void WirePage::WriteWireFields(int source_tag) {
  const ANTCARD& card = document_.TheAntDef().Elements[static_cast<std::size_t>(SelectedWire - 1)];
  ANTCARD copy = card;
  const DisplayUnit unit = document_.ShownUnit();
  for (int tag = 1; tag <= 6; ++tag) {
    if (tag == source_tag) continue;
    CoordinateEds[static_cast<std::size_t>(tag - 1)]->SetValueText(
        Text(FloatToTextDigits(MetresToUnits(CoordinateField(copy, tag), unit), kCoordinateDecimals[unit.LengthUnit])));
  }
  if (source_tag != kLengthTag)
    LengEd->SetValueText(Text(FloatToTextDigits(MetresToUnits(WireLength, unit), kLengthDecimals[unit.LengthUnit])));
  if (source_tag != kAzimuthTag && source_tag != kZenithTag) {
    AzEd->SetValueText(Fixed(WireAzimuth, 1));
    ElevEd->SetValueText(Fixed(WireZenith, 1));
  }
  if (source_tag != kRadiusTag) RadEd->setText(RadiusText(card.F7, false, unit));
  SegEd->setText(QString::number(card.I2));
}

void WirePage::SelectedWireChanged(int source_tag) {
  {
    const RefillScope refill(Refilling);
    CWRED::WireLengthAzZenith(WireLength, WireAzimuth, WireZenith, SelectedCard());
    WriteWireFields(source_tag);
  }
  SetWirePageEnabled();
}

void WirePage::X1UDChangingEx(int tag, int direction) {
  if ((direction != UpDownPair::kUp && direction != UpDownPair::kDown) || tag < 1 || tag > 6) return;
  if (!SelectedStraightWire()) return;
  const double step = (direction == UpDownPair::kUp ? 1.0 : -1.0) * CoordinateSteps[static_cast<std::size_t>(tag - 1)];
  NumericEdit* own = CoordinateEds[static_cast<std::size_t>(tag - 1)];
  const std::optional<double> value = own->Value();
  if (!value) return;
  if (BothEndsChBs[static_cast<std::size_t>((tag - 1) / 2)]->isChecked()) {
    const int other_tag = tag % 2 == 1 ? tag + 1 : tag - 1;
    NumericEdit* other = CoordinateEds[static_cast<std::size_t>(other_tag - 1)];
    if (const std::optional<double> other_value = other->Value()) {
      other->SetValueText(Fixed(*other_value + step, 4));
      X1EdChange(other_tag, *other_value + step);
    }
  }
  own->SetValueText(Fixed(*value + step, 4));
  X1EdChange(tag, *value + step);
}

void WirePage::LengUDChangingEx(int direction) {
  if (direction != UpDownPair::kUp && direction != UpDownPair::kDown) return;
  if (!SelectedStraightWire()) return;
  const std::optional<double> old_value = LengEd->Value();
  if (!old_value) return;
  const double v = *old_value + (direction == UpDownPair::kUp ? 1.0 : -1.0) * PolarSteps[0];
  const DisplayUnit unit = document_.ShownUnit();
  const double taper = MetresToUnits(TaperLength, unit);
  const double value = v > taper ? v : (TaperLength != 0.0 ? taper : *old_value);
  if (!(value > 0.0)) return;
  LengEd->SetValueText(Fixed(value, kLengthDecimals[unit.LengthUnit]));
  LengEdChange(value);
}

void WirePage::AzUDChangingEx(int tag, int direction) {
  if (direction != UpDownPair::kUp && direction != UpDownPair::kDown) return;
  if (!SelectedStraightWire()) return;
  NumericEdit* edit = tag == kAzimuthTag ? AzEd : ElevEd;
  const std::optional<double> old_value = edit->Value();
  if (!old_value) return;
  double v = *old_value + (direction == UpDownPair::kUp ? 1.0 : -1.0) * PolarSteps[static_cast<std::size_t>(tag - 7)];
  if (v >= 360.0) v -= 360.0;
  if (v <= -360.0) v += 360.0;
  (tag == kAzimuthTag ? WireAzimuth : WireZenith) = v;
  edit->SetValueText(Fixed(v, 1));
  AzEdChange(tag);
}

void WirePage::OKEdBtnClick() {
  if (!WireEditPending) return;  // nothing to confirm: the model stays as it was
  const ANTDEF& model = document_.TheAntDef();
  const int wire_index = WrsLB->ItemIndex();
  const int elements = model.UsedElementCount();
  for (int c = 0; c < std::clamp(model.ConnectionCount, 0, kConnectionCapacity); ++c) {
    const int e = std::abs(model.Connections[static_cast<std::size_t>(c)].Wire) - 1;
    if (e >= 0 && e < elements)
      WrsLB->SetItemText(e,
                         Text(ANTDEF::CardCaption(model.Elements[static_cast<std::size_t>(e)], document_.ShownUnit())));
  }
  WireEditPending = false;
  // The confirmed wire takes its place among the real wires: one that now ends on the ground
  // is turned to start there.
  document_.Change(ModelChange::kGeometry, [](ANTDEF&) {});
  WrsLB->SetItemIndex(wire_index);
  SetWirePageEnabled();
  WrsLBClick(false);  // a new backup of the wire as it now is
}

void WirePage::CancEdBtnClick() {
  if (!SelectedStraightWire() || !WireEditPending) return;
  const int k = SelectedWire - 1;
  WireEditPending = false;
  // The backup goes back with the ends that followed it; the flag is the one it had then.
  document_.Change(ModelChange::kRecords | ModelChange::kRealWires | ModelChange::kTyped, [k](ANTDEF& model) {
    model.RestoreWire(k);
    model.AutoSegment();
  });
  RefreshSelectedCaption();
  ShowSelectedWire();
  SetWirePageEnabled();
}

void WirePage::WrEnbCBClick() {
  if (Refilling || NoWireToEdit()) return;
  const int k = SelectedWire - 1;
  const std::int32_t flag = WrEnbCB->isChecked() ? 1 : 0;
  WireEditPending = true;
  // The wire leaves or joins the counting of the segments: the real wires are built again, and
  // the records on the wires after it keep their places at the document's gate.
  document_.Change(ModelChange::kRecords | ModelChange::kTyped | ModelChange::kRealWires,
                   [k, flag](ANTDEF& model) { model.Elements[static_cast<std::size_t>(k)].Flag = flag; });
  SetWirePageEnabled();
}

void WirePage::DecartRBClick(int tag) {
  WirePageMode = std::clamp(tag - 1, 0, 1);
  DecPan->setVisible(WirePageMode == 0);
  PolarPan->setVisible(WirePageMode == 1);
}

}  // namespace vorlix
