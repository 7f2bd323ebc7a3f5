/*
 * A non-modal, always-on-top editor for one straight wire of the model. SetWire must load an
 * element before the first show. copy_ then holds the card as loaded (LoadedWire), as being edited
 * (EditedWire) and as it was on entering the Connect page (ConnectPageWire). Each edit
 * (coordinates, length and angles, or connection to another real wire's end) changes EditedWire,
 * then Recompute and ShowValues refresh the other boxes, copy the wire into a private list of real
 * wires and redraw. guard_ stops the edit handlers while the code writes box texts. On OK,
 * StoreFields checks and collects the cards to write. done reports the outcome through host_ and
 * deletes the dialog.
 */
#include "app/dialogs/wire_ed_form.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <utility>

#include "app/shared/page_widgets.h"
#include "model/text/length_units.h"
#include "model/text/number_format.h"
#include "model/text/number_input.h"
#include "platform/core/ini_file.h"
#include "platform/core/number_text.h"
#include "platform/gui/message_boxes.h"
#include "platform/gui/numeric_edit.h"
#include "platform/gui/qt_text.h"
#include "platform/gui/up_down_pair.h"

namespace vorlix {
namespace {

// Keys in this section: Left and Top.
constexpr const char* kSection = "WireEdit";
// Tags: 1..6 are the coordinate edits, 7..9 are length, azimuth and zenith. tag - 1 indexes
// steps_.
constexpr int kLengthTag = 7;
constexpr int kAzimuthTag = 8;
constexpr int kZenithTag = 9;
constexpr int kAllEdits = 0;  // ShowValues: no edit is the source, all are written

// Indexed by Unit(), in the order of UnitCB's items: Meter, Lambda, Feet, Inch.
constexpr int kCoordinateDecimals[] = {3, 5, 2, 1};  // by display unit
constexpr const char* kLengthUnitTexts[] = {"m", "lw", "f", "i"};
constexpr const char* kRadiusUnitTexts[] = {"mm", "lw", "f", "i"};

// The card field of coordinate edit tag 1..6 (X1, X2, Y1, Y2, Z1, Z2).
double& CoordinateField(ANTCARD& card, int tag) {
  // Odd tags are end 1 (F1..F3) and even tags are end 2 (F4..F6). Example: tag 4 (Y2) gives F5.
  double* const fields[] = {&card.F1, &card.F4, &card.F2, &card.F5, &card.F3, &card.F6};
  return *fields[tag - 1];
}

WirePoint End(const ANTCARD& card, int end) {
  // 1 gives end 1; any other value gives end 2.
  return end == 1 ? WirePoint{card.F1, card.F2, card.F3} : WirePoint{card.F4, card.F5, card.F6};
}
void SetEnd(ANTCARD& card, int end, const WirePoint& p) {
  if (end == 1) {
    card.F1 = p.X, card.F2 = p.Y, card.F3 = p.Z;
  } else {
    card.F4 = p.X, card.F5 = p.Y, card.F6 = p.Z;
  }
}
WirePoint RealEnd(const REALWIRE& wire, int end) { return end == 1 ? wire.End1() : wire.End2(); }

// -1, 0 or 1.
int Sign(double v) { return (v > 0.0) - (v < 0.0); }

NumericEdit* MakeEdit(QWidget* parent, const char* name, NumericEdit::Keys keys) {
  auto* edit = new NumericEdit(keys, parent);
  edit->setObjectName(name);
  edit->setMinimumWidth(70);
  return edit;
}
UpDownPair* MakeArrows(QWidget* parent, const char* name) {
  auto* arrows = new UpDownPair(parent);
  arrows->setObjectName(name);
  return arrows;
}
// Button ids run 0.. in the order of `items`; `checked` must be one of them.
QButtonGroup* MakeChoice(QWidget* parent, QBoxLayout* layout, const QStringList& items, int checked, const char* name) {
  auto* group = new QButtonGroup(parent);
  group->setObjectName(name);
  for (int i = 0; i < items.size(); ++i) {
    auto* button = new QRadioButton(items[i], parent);
    button->setObjectName(QString("%1_%2").arg(name).arg(i));
    group->addButton(button, i);
    layout->addWidget(button);
  }
  group->button(checked)->setChecked(true);
  return group;
}

}  // namespace

// Read through unit_ on each call, so a unit changed in the main window shows here at the next
// refresh.
int TWireEdForm::Unit() const { return unit_().LengthUnit; }

TWireEdForm::TWireEdForm(QWidget* parent, const QString& font_family, int font_offset, QString settings_file,
                         const ANTDEF& model, const CRealWires& wires, std::function<DisplayUnit()> unit, Host host)
    : DialogBase(parent, "Wire definition", font_family, font_offset),
      settings_file_(std::move(settings_file)),
      model_(model),
      model_wires_(wires),
      wires_(std::make_unique<CRealWires>(wires)),
      unit_(std::move(unit)),
      host_(std::move(host)) {
  setObjectName("TWireEdForm");
  // Non-modal: the main window stays usable, which is why results go back through host_ callbacks
  // rather than exec().
  setModal(false);
  setWindowFlag(Qt::WindowStaysOnTopHint, true);
  // No ends are dragged until FindConnections runs on the first show.
  copy_.ClearConnections();
  CreateControls();
  ScaleToScreen();
  // Placed after ScaleToScreen, because the final size() is used to keep the window on the screen.
  ReadPlace();
}

void TWireEdForm::CreateControls() {
  PageControl1 = new QTabWidget(this);
  PageControl1->setObjectName("PageControl1");
  PageControl1->addTab(CreateDecartPage(), "Decart");
  PageControl1->addTab(CreatePolarPage(), "Polar");
  PageControl1->addTab(CreateConnectPage(), "Connect");
  connect(PageControl1, &QTabWidget::currentChanged, this, [this](int index) { PageControl1Change(index); });

  auto* below = new QGridLayout;
  below->addWidget(new QLabel("R", this), 0, 0);
  EditR = MakeEdit(this, "EditR", NumericEdit::Keys::Signed);
  below->addWidget(EditR, 0, 1);
  Label15 = new QLabel(this);
  Label15->setObjectName("Label15");
  below->addWidget(Label15, 0, 2);
  below->addWidget(new QLabel("Seg", this), 0, 3);
  // Segmentation is automatic: the count follows the wire's length after OK, as with every
  // other edit of a wire, so it is shown, not typed.
  EditSeg = new QLineEdit(this);
  EditSeg->setObjectName("EditSeg");
  EditSeg->setReadOnly(true);
  EditSeg->setEnabled(false);
  EditSeg->setMaximumWidth(60);
  below->addWidget(EditSeg, 0, 4);
  UnitCB = new QComboBox(this);
  UnitCB->setObjectName("UnitCB");
  // The item order makes each index equal its unit code.
  for (const char* unit : {"Meter", "Lambda", "Feet", "Inch"}) UnitCB->addItem(unit);
  below->addWidget(UnitCB, 0, 5);
  ChkChen = new QCheckBox("Keep connected", this);
  ChkChen->setObjectName("ChkChen");
  ChkChen->setChecked(true);
  below->addWidget(ChkChen, 1, 0, 1, 3);
  Button1 = new QPushButton("E1 <--> E2", this);
  Button1->setObjectName("Button1");
  Button1->setAutoDefault(false);
  below->addWidget(Button1, 1, 3, 1, 3);
  connect(EditR, &NumericEdit::ValueEdited, this, [this](double value) { EditRChange(value); });
  connect(UnitCB, &QComboBox::activated, this, [this] { UnitCBChange(); });
  connect(ChkChen, &QCheckBox::clicked, this, [this] {
    // Only switching it on refreshes the display; CopyIntoRealWire then drags the connected ends
    // along.
    if (ChkChen->isChecked()) ShowValues(kAllEdits);
  });
  connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });

  // Reset puts the wire and the view back to how they were loaded.
  InitBtn = Buttons()->addButton("Reset", QDialogButtonBox::ResetRole);
  InitBtn->setObjectName("InitBtn");
  InitBtn->setAutoDefault(false);
  Buttons()->button(QDialogButtonBox::Ok)->setObjectName("OKBtn");
  Buttons()->button(QDialogButtonBox::Ok)->setDefault(true);
  Buttons()->button(QDialogButtonBox::Cancel)->setObjectName("CancelBtn");
  connect(InitBtn, &QPushButton::clicked, this, [this] { InitBtnClick(); });

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(PageControl1);
  layout->addLayout(below);
  layout->addWidget(Buttons());
}

QWidget* TWireEdForm::CreateDecartPage() {
  auto* page = new QWidget;
  auto* grid = new QGridLayout(page);
  const char* const names[] = {"EditX1", "EditX2", "EditY1", "EditY2", "EditZ1", "EditZ2"};
  const char* const labels[] = {"X1", "X2", "Y1", "Y2", "Z1", "Z2"};
  const char* const both[] = {"XCb", "YCb", "ZCb"};
  for (int tag = 1; tag <= 6; ++tag) {
    // Three rows of X, Y, Z with end 1 on the left and end 2 on the right. Example: tag 3 (Y1)
    // goes in row 1 column 0, tag 4 (Y2) in row 1 column 3, each followed by its edit and arrows.
    const int row = (tag - 1) / 2;
    const int column = 3 * ((tag - 1) % 2);
    NumericEdit* edit = MakeEdit(page, names[tag - 1], NumericEdit::Keys::Signed);
    UpDownPair* arrows = MakeArrows(page, QString("UpDown%1").arg(tag).toLatin1().constData());
    CoordinateEdits[static_cast<std::size_t>(tag - 1)] = edit;
    grid->addWidget(new QLabel(labels[tag - 1], page), row, column);
    grid->addWidget(edit, row, column + 1);
    grid->addWidget(arrows, row, column + 2);
    // Each lambda captures its own tag, so one handler serves all six edits.
    connect(edit, &NumericEdit::ValueEdited, this, [this, tag](double value) { EditX1Change(tag, value); });
    connect(edit, &NumericEdit::StepChosen, this, [this, tag](double step) { StepChosen(tag, step); });
    connect(arrows, &UpDownPair::Stepped, this, [this, tag](int direction) { UpDown1ChangingEx(tag, direction); });
  }
  // The box for an axis sits in that axis's row. Its index (tag - 1) / 2 is what UpDown1ChangingEx
  // reads.
  for (int axis = 0; axis < 3; ++axis) {
    auto* box = new QCheckBox(page);
    box->setObjectName(both[axis]);
    box->setToolTip("Both ends");
    BothEndBoxes[static_cast<std::size_t>(axis)] = box;
    grid->addWidget(box, axis, 6);
  }
  return page;
}

QWidget* TWireEdForm::CreatePolarPage() {
  auto* page = new QWidget;
  auto* grid = new QGridLayout(page);
  auto* keep = new QGroupBox("Keep point", page);
  auto* keep_layout = new QHBoxLayout(keep);
  // Ids 0, 1, 2 stand for E1, E2 and the middle. KeepPointFor's results and BaseSel->checkedId()
  // are used directly as these ids.
  BaseSel = MakeChoice(keep, keep_layout, {"E1", "E2", "M"}, ANTDEF::kKeepMiddle, "BaseSel");
  grid->addWidget(keep, 0, 0, 1, 4);
  EditLen = MakeEdit(page, "EditLen", NumericEdit::Keys::Unsigned);
  EditHDeg = MakeEdit(page, "EditHDeg", NumericEdit::Keys::Signed);
  EditVDeg = MakeEdit(page, "EditVDeg", NumericEdit::Keys::Signed);
  Label19 = new QLabel(page);
  Label19->setObjectName("Label19");
  const char* const captions[] = {"Length", "Azimuth angle", "Zenith angle"};
  NumericEdit* const edits[] = {EditLen, EditHDeg, EditVDeg};
  QLabel* const units[] = {Label19, new QLabel("deg", page), new QLabel("deg", page)};
  for (int i = 0; i < 3; ++i) {
    const int tag = kLengthTag + i;
    UpDownPair* arrows = MakeArrows(page, QString("UpDown%1").arg(tag).toLatin1().constData());
    grid->addWidget(new QLabel(captions[i], page), i + 1, 0);
    grid->addWidget(edits[i], i + 1, 1);
    grid->addWidget(arrows, i + 1, 2);
    grid->addWidget(units[i], i + 1, 3);
    connect(edits[i], &NumericEdit::StepChosen, this, [this, tag](double step) { StepChosen(tag, step); });
    // The length arrows get their own handler, which never goes below the taper-set length; the
    // angle arrows wrap around 360.
    if (tag == kLengthTag) {
      connect(arrows, &UpDownPair::Stepped, this, [this](int direction) { UpDown7ChangingEx(direction); });
    } else {
      connect(arrows, &UpDownPair::Stepped, this, [this, tag](int direction) { UpDown8ChangingEx(tag, direction); });
    }
  }
  connect(EditLen, &NumericEdit::ValueEdited, this, [this](double value) { EditLenChange(value); });
  connect(EditHDeg, &NumericEdit::ValueEdited, this, [this](double value) { EditDegChange(kAzimuthTag, value); });
  connect(EditVDeg, &NumericEdit::ValueEdited, this, [this](double value) { EditDegChange(kZenithTag, value); });
  return page;
}

QWidget* TWireEdForm::CreateConnectPage() {
  auto* page = new QWidget;
  auto* grid = new QGridLayout(page);
  const char* const edit_names[] = {"Edit1", "Edit2"};
  const char* const group_names[] = {"RG1", "RG2"};
  const char* const captions[] = {"E1 to wire", "E2 to wire"};
  for (int end = 1; end <= 2; ++end) {
    const auto i = static_cast<std::size_t>(end - 1);
    auto* box = new QGroupBox(captions[i], page);
    auto* row = new QHBoxLayout(box);
    NumericEdit* edit = MakeEdit(box, edit_names[i], NumericEdit::Keys::Digits);
    UpDownPair* arrows = MakeArrows(box, end == 1 ? "UpDown10" : "UpDown11");
    row->addWidget(edit);
    row->addWidget(arrows);
    ConnectEdits[i] = edit;
    // Each group starts on its own end: E1's group on E1, E2's group on E2.
    ConnectEnds[i] = MakeChoice(box, row, {"E1", "E2"}, end - 1, group_names[i]);
    grid->addWidget(box, end - 1, 0);
    // Typing a number and choosing the other wire's end both re-apply the connection.
    connect(edit, &NumericEdit::ValueEdited, this, [this, end] { EditConnectChange(end); });
    connect(ConnectEnds[i], &QButtonGroup::idClicked, this, [this, end] { EditConnectChange(end); });
    connect(arrows, &UpDownPair::Stepped, this, [this, end](int direction) { UpDownConnect(end, direction); });
  }
  return page;
}

// --- loading and showing ---

int TWireEdForm::KeepPointFor(const ANTCARD& w) {
  const double e1[] = {w.F2, w.F3, w.F1};  // checked in the order Y, Z, X
  const double e2[] = {w.F5, w.F6, w.F4};
  for (int a = 0; a < 3; ++a)
    if (Sign(e1[a]) * Sign(e2[a]) < 0) return ANTDEF::kKeepMiddle;
  for (int a = 0; a < 3; ++a)
    if (e1[a] == 0.0 && e2[a] != 0.0) return ANTDEF::kKeepEnd1;
  for (int a = 0; a < 3; ++a)
    if (e2[a] == 0.0 && e1[a] != 0.0) return ANTDEF::kKeepEnd2;
  // With no such axis (all one side, or both ends at 0 on each axis), end 1 is kept.
  return ANTDEF::kKeepEnd1;
}

bool TWireEdForm::SetWire(int e) {
  // An element with no tag loads nothing and returns false, leaving the earlier wire in place.
  const std::optional<WireByTag> key = TagOfElement(model_, e);
  if (!key) return false;
  key_ = *key;
  const ANTCARD& card = model_.Elements[static_cast<std::size_t>(e)];
  // All three copies start as the model's card.
  copy_.EditedWire = copy_.LoadedWire = copy_.ConnectPageWire = card;
  ends_exchanged_ = false;
  // The taper-set length is the floor that UpDown7ChangingEx keeps the length above.
  taper_length_ = CWRED::TaperSetLength(model_, e);
  const int real = RealWireOfTag(*wires_, key_);
  // A wire moved by a move card has its real wire elsewhere: the view then keeps it there.
  live_view_ = real >= 0 && CWRED::PointsEqual(wires_->Wires[static_cast<std::size_t>(real)].End1(), End(card, 1)) &&
               CWRED::PointsEqual(wires_->Wires[static_cast<std::size_t>(real)].End2(), End(card, 2));
  // -1 when no real wire carries this tag.
  copy_.WireIndex = real;
  return true;
}

void TWireEdForm::showEvent(QShowEvent* event) {
  DialogBase::showEvent(event);
  // std::exchange returns the old flag, so this setup runs only on the first show.
  if (std::exchange(shown_once_, true)) return;
  FindConnections();
  Recompute();
  // guard_ is held while the keep point and unit are set, so no edit handler runs.
  guard_ = true;
  BaseSel->button(KeepPointFor(copy_.LoadedWire))->setChecked(true);
  UnitCB->setCurrentIndex(Unit());
  guard_ = false;
  // The real-wire number, as the Connect page counts; a wire a move card placed elsewhere
  // has none of its own, and shows its element number.
  const int number = WireNumber() > 0 ? WireNumber() : ElementOfTag(model_, key_) + 1;
  setWindowTitle(QString("Wire definition - wire No %1").arg(number));
  Label19->setText(kLengthUnitTexts[Unit()]);
  ShowValues(kAllEdits);
  PageControl1->setCurrentIndex(kDecartPage);
  // The state is saved here so the first visit to the Connect page has a value to restore later.
  keep_connected_saved_ = ChkChen->isChecked();
}

// When the view is not live, -1 is returned: nothing is copied into wires_, and the searches get
// -1 as the wire's own index.
int TWireEdForm::RealIndex() const { return live_view_ ? RealWireOfTag(*wires_, key_) : -1; }

// Must follow every change to EditedWire's ends, because ShowValues shows these members.
void TWireEdForm::Recompute() { CWRED::WireLengthAzZenith(length_, azimuth_, zenith_, copy_.EditedWire); }

QString TWireEdForm::LengthText(double metres) const {
  // The number of decimals depends on the unit, e.g. three in metres.
  return Text(FloatToTextDigits(MetresToUnits(metres, unit_()), kCoordinateDecimals[Unit()]));
}

void TWireEdForm::ShowRadius() {
  const double radius = copy_.EditedWire.F7;
  // A negative radius names a taper set. It is shown times 1000, truncated, so -0.002 shows as -2,
  // which EditRChange turns back into -0.002.
  if (radius < 0.0) {
    EditR->SetValueText(QString::number(static_cast<long long>(std::trunc(1000.0 * radius))));
    Label15->clear();
    return;
  }
  // A positive radius in millimetres, converted for the current unit. The metre unit gets
  // six-digit text, the others three places.
  const double shown = ConvertRadiusUnits(1000.0 * radius, unit_());
  EditR->SetValueText(Unit() == kUnitMetres ? Text(FloatToText6(shown)) : SmallLengthText(shown, 3));
  Label15->setText(kRadiusUnitTexts[Unit()]);
}

void TWireEdForm::ShowValues(int source_tag) {
  // guard_ makes any edit handler reached by these writes return at once.
  guard_ = true;
  for (int tag = 1; tag <= 6; ++tag) {
    // The box being typed in is skipped, so its text is not rewritten while the user is editing
    // it.
    if (tag == source_tag) continue;
    CoordinateEdits[static_cast<std::size_t>(tag - 1)]->SetValueText(
        LengthText(CoordinateField(copy_.EditedWire, tag)));
  }
  if (source_tag != kLengthTag) EditLen->SetValueText(LengthText(length_));
  // Both angles are skipped when either is the source, because EditDegChange reads the other angle
  // back from its box.
  if (source_tag != kAzimuthTag && source_tag != kZenithTag) {
    EditHDeg->SetValueText(Text(FormatText("%.1f", azimuth_)));
    EditVDeg->SetValueText(Text(FormatText("%.1f", zenith_)));
  }
  ShowRadius();
  EditSeg->setText(QString::number(copy_.EditedWire.I2));
  // The boxes are written first, then the view gets the new ends and is redrawn.
  CopyIntoRealWire();
  if (host_.draw_direct) host_.draw_direct();
  guard_ = false;
}

void TWireEdForm::CopyIntoRealWire() {
  const int real = RealIndex();
  // Without a live view, the private wire list is left as it is.
  if (real < 0) return;
  REALWIRE& wire = wires_->Wires[static_cast<std::size_t>(real)];
  const ANTCARD& c = copy_.EditedWire;
  wire.X1 = c.F1, wire.Y1 = c.F2, wire.Z1 = c.F3;
  wire.X2 = c.F4, wire.Y2 = c.F5, wire.Z2 = c.F6;
  // Only ends that will be written on OK are dragged along (see FindConnections).
  if (ChkChen->isChecked()) copy_.MoveConnectedEnds(real, wires_->Count, wires_->Wires);
  if (host_.show_overlay) host_.show_overlay(wires_.get());
}

void TWireEdForm::ShowModelWires() {
  *wires_ = model_wires_;
  if (host_.show_overlay) host_.show_overlay(nullptr);
}

// The touching ends of straight wires of the model; pieces of arcs and helices and copies
// cannot follow into the model, so they are not dragged in the view either.
void TWireEdForm::FindConnections() {
  // The search finds ends touching the wire. Connection.Wire is signed and 1-based, so abs() - 1
  // gives the real-wire index. Only wires with a tag are kept, compacted in place.
  copy_.FindConnectedWires(RealIndex(), wires_->Count, wires_->Wires);
  int kept = 0;
  for (int c = 0; c < copy_.ConnectionCount; ++c) {
    const WireConnection connection = copy_.Connections[static_cast<std::size_t>(c)];
    if (TagOfRealWire(*wires_, std::abs(connection.Wire) - 1))
      copy_.Connections[static_cast<std::size_t>(kept++)] = connection;
  }
  copy_.ConnectionCount = kept;
}

// --- edits ---

void TWireEdForm::EditX1Change(int tag, double value) {
  if (guard_) return;
  // The typed value is in the display unit and stored in metres. ShowValues then skips the typed
  // box.
  CoordinateField(copy_.EditedWire, tag) = UnitsToMetres(value, unit_());
  Recompute();
  ShowValues(tag);
}

void TWireEdForm::EditLenChange(double value) {
  if (guard_) return;
  // When SetWireLength refuses, nothing changes and the box keeps its text. The kept point is the
  // one chosen in BaseSel.
  if (!CWRED::SetWireLength(copy_.EditedWire, UnitsToMetres(value, unit_()), BaseSel->checkedId())) return;
  Recompute();
  ShowValues(kLengthTag);
}

// The typed angle stays as typed: only the other values are rewritten.
void TWireEdForm::EditDegChange(int tag, double value) {
  if (guard_) return;
  // The angle not being typed is read from its box; if that box can't be read, nothing changes.
  const std::optional<double> azimuth = tag == kAzimuthTag ? std::optional<double>(value) : EditHDeg->Value();
  const std::optional<double> zenith = tag == kZenithTag ? std::optional<double>(value) : EditVDeg->Value();
  if (!azimuth || !zenith) return;
  // The length stays length_. Only the ends move, around the kept point.
  if (!CWRED::SetWirePolar(length_, copy_.EditedWire, *azimuth, *zenith, BaseSel->checkedId())) return;
  // The angles are taken as typed instead of being recomputed from the new ends, so Recompute is
  // not called here.
  azimuth_ = *azimuth;
  zenith_ = *zenith;
  ShowValues(tag);
}

// A positive radius in the box's unit (millimetres in the metre unit); zero or negative
// names a taper set (-1 is set 1).
void TWireEdForm::EditRChange(double value) {
  if (guard_) return;
  // Example: in the metre unit a typed 2 means 2 mm and stores 0.002. A typed -1 stores -0.001,
  // naming set 1. Nothing is redrawn, because the ends don't change.
  if (value > 0.0)
    copy_.EditedWire.F7 = Unit() == kUnitMetres ? value * 0.001 : UnitsToMetres(value, unit_());
  else
    copy_.EditedWire.F7 = value * 0.001;
}

void TWireEdForm::UnitCBChange() {
  // The unit is the window's: chosen there, it is shown here as the window has it.
  if (host_.unit_chosen) host_.unit_chosen(std::clamp(UnitCB->currentIndex(), 0, 3));
  Label19->setText(kLengthUnitTexts[Unit()]);
  ShowValues(kAllEdits);
}

// --- spin buttons: steps in the display unit, chosen by the caret ---

void TWireEdForm::StepChosen(int tag, double step) {
  // Steps come from the caret position and are clamped between a per-tag smallest value and 10.
  // Example: in metres a coordinate step of 0.00001 becomes 0.0001.
  double smallest = 0.01;  // angles
  if (tag <= 6) smallest = Unit() == kUnitMetres ? 0.0001 : 0.00001;
  if (tag == kLengthTag) smallest = Unit() == kUnitMetres ? 0.00001 : 0.000001;
  steps_[static_cast<std::size_t>(tag - 1)] = std::clamp(step, smallest, 10.0);
}

void TWireEdForm::UpDown1ChangingEx(int tag, int direction) {
  if (direction != UpDownPair::kUp && direction != UpDownPair::kDown) return;
  const double step =
      UnitsToMetres((direction == UpDownPair::kUp ? 1.0 : -1.0) * steps_[static_cast<std::size_t>(tag - 1)], unit_());
  CoordinateField(copy_.EditedWire, tag) += step;
  // With the axis's Both box checked, the partner end moves too: an odd tag moves tag + 1 and an
  // even tag moves tag - 1. Example: Z1 (tag 5) also moves Z2 (tag 6).
  if (BothEndBoxes[static_cast<std::size_t>((tag - 1) / 2)]->isChecked())
    CoordinateField(copy_.EditedWire, tag % 2 == 1 ? tag + 1 : tag - 1) += step;
  Recompute();
  ShowValues(kAllEdits);
}

void TWireEdForm::UpDown7ChangingEx(int direction) {
  if (direction != UpDownPair::kUp && direction != UpDownPair::kDown) return;
  const std::optional<double> old_value = EditLen->Value();
  if (!old_value) return;
  const double v = *old_value + (direction == UpDownPair::kUp ? 1.0 : -1.0) * steps_[kLengthTag - 1];
  const double taper = MetresToUnits(taper_length_, unit_());
  // The length can't go below the taper-set length. Example: taper 2, length 2.1, step 0.5 down
  // gives v = 1.6, so 2 is used. With no taper set (0), a v of 0 or below keeps the old length.
  const double value = v > taper ? v : (taper_length_ != 0.0 ? taper : *old_value);
  // Also catches an old value that was not above 0.
  if (!(value > 0.0)) return;
  // The box gets the stepped value before the length is applied through the usual handler.
  EditLen->SetValueText(Text(FormatText("%.5f", value)));
  EditLenChange(value);
}

void TWireEdForm::UpDown8ChangingEx(int tag, int direction) {
  if (direction != UpDownPair::kUp && direction != UpDownPair::kDown) return;
  NumericEdit* edit = tag == kAzimuthTag ? EditHDeg : EditVDeg;
  const std::optional<double> old_value = edit->Value();
  if (!old_value) return;
  double v = *old_value + (direction == UpDownPair::kUp ? 1.0 : -1.0) * steps_[static_cast<std::size_t>(tag - 1)];
  // Wraps into -360..360. Example: 359.5 + 1 gives 0.5, and -360 gives 0.
  if (v >= 360.0) v -= 360.0;
  if (v <= -360.0) v += 360.0;
  edit->SetValueText(Text(FormatText("%.1f", v)));
  EditDegChange(tag, v);
}

// --- the Connect page ---

void TWireEdForm::PageControl1Change(int index) {
  if (index == kConnectPage) {
    // Keep connected is saved, then switched off and disabled while on this page, so a connected
    // move doesn't drag other wires.
    keep_connected_saved_ = ChkChen->isChecked();
    ChkChen->setChecked(false);
    ChkChen->setEnabled(false);
    // A snapshot, so choosing the wire's own number puts an end back here.
    copy_.ConnectPageWire = copy_.EditedWire;
    guard_ = true;
    for (int end = 1; end <= 2; ++end) {
      // Both boxes show the wire's own number and its own end as the starting choice.
      ConnectEdits[static_cast<std::size_t>(end - 1)]->SetValueText(QString::number(WireNumber()));
      ConnectEnds[static_cast<std::size_t>(end - 1)]->button(end - 1)->setChecked(true);
      MarkClash(end);
    }
    guard_ = false;
    return;
  }
  ChkChen->setEnabled(true);
  // Leaving the page restores the saved state, and connections are re-found from where the ends
  // now are.
  ChkChen->setChecked(keep_connected_saved_);
  if (ChkChen->isChecked()) FindConnections();
}

// Moves the end to the chosen end of real wire `number` (1-based; the wire's own number puts
// the end back where it was when the page was opened).
void TWireEdForm::ApplyConnection(int end, int number) {
  const int own = WireNumber();
  // A wire with no real number of its own can only go back to its snapshot.
  if (number == own || own <= 0) {
    SetEnd(copy_.EditedWire, end, End(copy_.ConnectPageWire, end));
  } else {
    const REALWIRE& wire = wires_->Wires[static_cast<std::size_t>(number - 1)];
    // checkedId() 0 or 1 chooses end 1 or end 2 of the other wire.
    SetEnd(copy_.EditedWire, end, RealEnd(wire, ConnectEnds[static_cast<std::size_t>(end - 1)]->checkedId() + 1));
  }
}

void TWireEdForm::EditConnectChange(int end) {
  if (guard_) return;
  NumericEdit* edit = ConnectEdits[static_cast<std::size_t>(end - 1)];
  const std::optional<double> typed = edit->Value();
  const int count = wires_->UsedWireCount();
  if (!typed || count <= 0) return;
  // A number names one of the real wires: others are limited to them and the box says so.
  const int number = static_cast<int>(std::clamp(*typed, 1.0, static_cast<double>(count)));
  if (number != *typed) {
    guard_ = true;
    edit->SetValueText(QString::number(number));
    guard_ = false;
  }
  ApplyConnection(end, number);
  Recompute();
  ShowValues(kAllEdits);
  MarkClash(end);
}

void TWireEdForm::UpDownConnect(int end, int direction) {
  if (direction != UpDownPair::kUp && direction != UpDownPair::kDown) return;
  NumericEdit* edit = ConnectEdits[static_cast<std::size_t>(end - 1)];
  const int count = wires_->UsedWireCount();
  const std::optional<double> typed = edit->Value();
  if (!typed || count <= 0) return;
  // A 0-based index of the number in the box, within the list.
  const int start = std::clamp(static_cast<int>(*typed), 1, count) - 1;
  const int step = direction == UpDownPair::kUp ? 1 : -1;
  int i = start;
  // Walks to the next wire whose end gives neither a collapsed wire nor a copy of another;
  // leaving the list returns to where the walk began.
  for (;;) {
    i += step;
    if (i < 0 || i >= count) {
      i = start;
      // The starting wire is applied again, undoing the last wire tried.
      ApplyConnection(end, i + 1);
      break;
    }
    // Each wire tried is applied first, so the checks below see the ends it would give.
    ApplyConnection(end, i + 1);
    const ANTCARD& c = copy_.EditedWire;
    const bool collapsed = CWRED::PointsEqual(End(c, 1), End(c, 2));
    if (!collapsed && CWRED::FindCoincidentWire(RealIndex(), count, End(c, 1), End(c, 2), c.F7, wires_->Wires) < 0)
      break;
  }
  guard_ = true;
  edit->SetValueText(QString::number(i + 1));
  guard_ = false;
  Recompute();
  ShowValues(kAllEdits);
  MarkClash(end);
}

// Red: the wire now collapses to a point or lies on another wire; OK will refuse it.
void TWireEdForm::MarkClash(int end) {
  const ANTCARD& c = copy_.EditedWire;
  const bool clash =
      CWRED::PointsEqual(End(c, 1), End(c, 2)) ||
      CWRED::FindCoincidentWire(RealIndex(), wires_->Count, End(c, 1), End(c, 2), c.F7, wires_->Wires) >= 0;
  NumericEdit* edit = ConnectEdits[static_cast<std::size_t>(end - 1)];
  // The dynamic property lets styles and tests see the clash as well as the colour.
  edit->setProperty("clash", clash);
  QPalette colours = edit->palette();
  // A clash-free box goes back to the default base colour.
  colours.setColor(QPalette::Base, clash ? QColor(Qt::red) : QPalette().color(QPalette::Base));
  edit->setPalette(colours);
}

// --- buttons and closing ---

void TWireEdForm::InitBtnClick() {
  // ends_exchanged_ is cleared too, because the loaded card has the original end order.
  copy_.EditedWire = copy_.LoadedWire;
  ends_exchanged_ = false;
  copy_.ConnectPageWire = copy_.EditedWire;
  ShowModelWires();  // every real wire back where the model has it
  Recompute();
  guard_ = true;
  for (int end = 1; end <= 2; ++end) {
    ConnectEdits[static_cast<std::size_t>(end - 1)]->SetValueText(QString::number(WireNumber()));
    MarkClash(end);
  }
  guard_ = false;
  // Connections are searched again from the restored positions.
  FindConnections();
  ShowValues(kAllEdits);
}

void TWireEdForm::Button1Click() {
  ANTCARD& c = copy_.EditedWire;
  const WirePoint first = End(c, 1);
  SetEnd(c, 1, End(c, 2));
  SetEnd(c, 2, first);
  // Toggled, so two swaps report no exchange. The flag only counts when the edit is written.
  ends_exchanged_ = !ends_exchanged_;
  // The swapped ends are copied first, so the connection search sees the new end order.
  CopyIntoRealWire();
  FindConnections();
  Recompute();
  ShowValues(kAllEdits);
}

bool TWireEdForm::StillMatchesModel() const {
  const int e = ElementOfTag(model_, key_);
  if (e < 0) return false;
  const ANTCARD& card = model_.Elements[static_cast<std::size_t>(e)];
  const ANTCARD& loaded = copy_.LoadedWire;
  // The model's element must still exist with the loaded ends and radius.
  return CWRED::PointsEqual(End(card, 1), End(loaded, 1)) && CWRED::PointsEqual(End(card, 2), End(loaded, 2)) &&
         card.F7 == loaded.F7;
}

bool TWireEdForm::StoreFields() {
  if (!StillMatchesModel()) {
    // Another command changed or removed the wire meanwhile: the copy no longer fits it.
    ShowInfoBox(this, "The wire was changed outside this dialog; its edits are not written.");
    // Drop ends the dialog and reports Dropped, not Cancelled.
    Drop();
    return false;
  }
  const ANTCARD& c = copy_.EditedWire;
  const ANTCARD& loaded = copy_.LoadedWire;
  const bool moved = !CWRED::PointsEqual(End(c, 1), End(loaded, 1)) || !CWRED::PointsEqual(End(c, 2), End(loaded, 2));
  // OK with nothing changed leaves written_ false, so done reports Confirmed.
  if (!moved && c.F7 == loaded.F7) return true;  // nothing changed: the model and its results stay
  if (CWRED::PointsEqual(End(c, 1), End(c, 2))) {
    RefuseField(nullptr, "The wire has no length: its two ends are the same point.");
    return false;
  }
  const int real = RealIndex();
  const int count = wires_->UsedWireCount();
  // Searched among the used wires, skipping the wire's own index.
  if (const int other = CWRED::FindCoincidentWire(real, count, End(c, 1), End(c, 2), c.F7, wires_->Wires); other >= 0) {
    RefuseField(nullptr, QString("The wire would lie on wire %1.").arg(other + 1));
    return false;
  }
  // A radius of 0 is refused. A negative one must name a taper set the model has.
  if (c.F7 == 0.0 || (c.F7 < 0.0 && model_.FindTaperSet(c.F7) == nullptr)) {
    RefuseField(EditR, "The radius must be above 0, or name a taper wire set that exists.");
    return false;
  }
  // The touching ends the view dragged along go into their wires too; none may collapse.
  const bool dragged = ChkChen->isChecked() && real >= 0;
  if (dragged) {
    for (int k = 0; k < copy_.ConnectionCount; ++k) {
      const int r = std::abs(copy_.Connections[static_cast<std::size_t>(k)].Wire) - 1;
      const REALWIRE& wire = wires_->Wires[static_cast<std::size_t>(r)];
      if (CWRED::PointsEqual(wire.End1(), wire.End2())) {
        RefuseField(nullptr, QString("Wire %1 would have no length.").arg(r + 1));
        return false;
      }
    }
  }
  const int e = ElementOfTag(model_, key_);
  // The first request for an element copies its model card into written_cards_; later ones return
  // that entry. So the wire's own card and dragged ends of the same element combine.
  const auto card_to_write = [this](int element) -> ANTCARD& {
    return written_cards_.try_emplace(element, model_.Elements[static_cast<std::size_t>(element)]).first->second;
  };
  // Cleared on each OK that reaches this point, so an earlier failed attempt leaves nothing
  // behind.
  written_cards_.clear();
  ANTCARD& card = card_to_write(e);
  card.F1 = c.F1, card.F2 = c.F2, card.F3 = c.F3;
  card.F4 = c.F4, card.F5 = c.F5, card.F6 = c.F6;
  card.F7 = c.F7;
  if (dragged) {
    for (int k = 0; k < copy_.ConnectionCount; ++k) {
      const WireConnection connection = copy_.Connections[static_cast<std::size_t>(k)];
      const int r = std::abs(connection.Wire) - 1;
      // FindConnections kept only wires with a tag, so the dereference always has a value.
      // Elements no longer found are skipped.
      const int other = ElementOfTag(model_, *TagOfRealWire(*wires_, r));
      if (other < 0) continue;
      // The connected end takes the place the view moved it to.
      SetEnd(card_to_write(other), connection.End, RealEnd(wires_->Wires[static_cast<std::size_t>(r)], connection.End));
    }
  }
  written_ = true;
  return true;
}

void TWireEdForm::Drop() {
  // Set before reject(), so done skips the host's refusal and reports Dropped.
  dropped_ = true;
  reject();
}

void TWireEdForm::done(int result) {
  // During an engine call the dialog stays: closing rebuilds what the engine may be using.
  if (!dropped_ && host_.refuse && host_.refuse()) return;
  WritePlace();
  DialogBase::done(result);
  // Outcome: Dropped; or, on OK, Written when cards were collected and Confirmed when nothing
  // changed; otherwise Cancelled.
  Outcome outcome = Outcome::Cancelled;
  if (dropped_)
    outcome = Outcome::Dropped;
  else if (result == QDialog::Accepted)
    outcome = written_ ? Outcome::Written : Outcome::Confirmed;
  const bool written = outcome == Outcome::Written;
  if (host_.closed)
    host_.closed(outcome, written ? written_cards_ : WrittenCards{},
                 written && ends_exchanged_ ? ElementOfTag(model_, key_) : -1);
  // The dialog deletes itself after reporting, so nothing may use it after the closed callback.
  deleteLater();
}

// The stored place is kept on the screen: a stale or hand-edited file cannot lose the dialog.
void TWireEdForm::ReadPlace() {
  const IniFile ini(settings_file_.toStdString());
  // Only the place is stored; the size comes from ScaleToScreen.
  move(PlaceOnScreen(QPoint(ini.ReadInteger(kSection, "Left", 0), ini.ReadInteger(kSection, "Top", 0)), size()));
}

void TWireEdForm::WritePlace() const {
  IniFile ini(settings_file_.toStdString());
  ini.WriteInteger(kSection, "Left", pos().x());
  ini.WriteInteger(kSection, "Top", pos().y());
  // A settings file that cannot be written only loses the dialog's place; the main window
  // reports unwritable settings when it closes.
  static_cast<void>(ini.UpdateFile());
}

}  // namespace vorlix
