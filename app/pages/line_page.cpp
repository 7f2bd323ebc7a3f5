// The transmission-line and network page: both ends' wires and segments and the values of
// the selected line or network. Every change sets the modified flag and makes earlier
// results stale (an input that leaves the record as it was does neither); an end keeps the
// centre of its segment as its position, however the segment was chosen, so a new
// segmentation leaves it on that segment.
#include "app/pages/line_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QVBoxLayout>
#include <cmath>

#include "app/shared/page_widgets.h"
#include "app/shared/refill_scope.h"
#include "model/document/document.h"
#include "model/records/antdef.h"
#include "model/text/number_format.h"
#include "model/wires/real_wires.h"
#include "model/wires/record_place.h"
#include "model/wires/segment_places.h"
#include "platform/core/number_text.h"
#include "platform/gui/check_list.h"
#include "platform/gui/number_drop_down.h"
#include "platform/gui/qt_text.h"

namespace vorlix {
namespace {

// Ticking "short" writes this value as the end's real admittance with an imaginary part of 0, and
// ShowLinePage ticks "short" only when the record holds exactly this pair, so any other real value
// shows as an ordinary admittance.
constexpr double kShortAdmittance = 1e12;  // S: a short circuit across the end
// The length is the fifth line value: LineField stores it in F2, its edit takes no sign, and it is
// laid out on its own row below Z0 rather than in the admittance grid.
constexpr int kLengthTag = 5;
// Shown at start and again by ShowNoLine whenever no line is chosen.
constexpr const char* kStartZ0 = "50";  // Ohm, the impedance the box offers first

// Up to 15 significant digits with no trailing zeros, so 50 shows as "50" and 0.1 as "0.1".
QString General(double value) { return Text(FormatText("%.15g", value)); }

// The record fields of end 0 or 1: tag, segment, position.
std::int32_t& EndTag(ANTCARD& card, int end) { return end == 0 ? card.I1 : card.I3; }
// Each helper returns a reference into the card, so callers write the record through it: end 0
// uses I1, I2, I5 and end 1 uses I3, I4, I6.
std::int32_t& EndSegment(ANTCARD& card, int end) { return end == 0 ? card.I2 : card.I4; }
std::int32_t& EndPosition(ANTCARD& card, int end) { return end == 0 ? card.I5 : card.I6; }

// The centre of segment s of n in 1/10000 of the wire.
std::int32_t CentrePosition(int s, int n) {
  // The fraction SegmentPlace gives is scaled by 10000 and rounded to the nearest integer, so a
  // place of 0.25 is stored as 2500.
  return static_cast<std::int32_t>(std::lround(SegmentPlace(s, n) * 10000.0));
}

// The line value tags 1..5 store F3, F4, F5, F6 and F2.
double& LineField(ANTCARD& card, int tag) {
  // Tags 2*end+1 and 2*end+2 are one end's real and imaginary admittance: tag 1 is F3 and tag 2 is
  // F4 for E1, tags 3 and 4 are F5 and F6 for E2, and tag 5, the length, is F2. Every caller
  // passes a tag from 1 to 5.
  double* const fields[] = {&card.F3, &card.F4, &card.F5, &card.F6, &card.F2};
  return *fields[tag - 1];
}
// Network tags 1 to 6 map in order onto F1 to F6, which are the real and imaginary parts of Y11,
// Y12 and Y22.
double& NetworkField(ANTCARD& card, int tag) {
  double* const fields[] = {&card.F1, &card.F2, &card.F3, &card.F4, &card.F5, &card.F6};
  return *fields[tag - 1];
}

}  // namespace

// Both panels are built the same way. End indices 0 and 1 belong to the line panel and 2 and 3 to
// the network panel, and every handler maps an index back to the record's end with end % 2.
LinePage::LinePage(Document& document, QWidget* parent) : QWidget(parent), document_(document) {
  const PageColumn column = MakePageColumn(this, "NTTLLB");
  QVBoxLayout* layout = column.layout;
  NTTLLB = column.list;
  // A click on a caption chooses the record, and a click on its tick mark or unmarks it for
  // calculation.
  connect(NTTLLB, &CheckListBox::Clicked, this, [this] { NTTLLBClick(); });
  connect(NTTLLB, &CheckListBox::ClickCheck, this, [this](int) { NTTLLBClickCheck(); });

  auto* line = new QGroupBox("Transmission line", this);
  auto* network = new QGroupBox("Net work", this);
  TLPan = line;
  NTPan = network;
  TLPan->setObjectName("TLPan");
  NTPan->setObjectName("NTPan");
  const char* const wire_names[] = {"TLEn1Wr", "TLEn2Wr", "NTEn1Wr", "NTEn2Wr"};
  const char* const wire_arrows[] = {"TLEn1WrUD", "TLEn2WrUD", "NTEn1WrUD", "NTEn2WrUD"};
  const char* const seg_names[] = {"TLEn1Seg", "TLEn2Seg", "NTEn1Seg", "NTEn2Seg"};
  const char* const seg_arrows[] = {"TLEn1SegUD", "TLEn2SegUD", "NtEn1SegUD", "NtEn2SegUD"};
  // The line grid is filled first and then the network grid; the end rows (E1/E2 headers, wire,
  // seg.) are shared between them.
  std::array<QGridLayout*, 2> grids{new QGridLayout(line), new QGridLayout(network)};
  for (int panel = 0; panel < 2; ++panel) {
    QGridLayout* grid = grids[static_cast<std::size_t>(panel)];
    QWidget* parent = panel == 0 ? line : network;
    grid->setContentsMargins(2, 2, 2, 2);
    grid->setSpacing(2);
    grid->addWidget(new QLabel("E1", parent), 0, 1);
    grid->addWidget(new QLabel("E2", parent), 0, 3);
    grid->addWidget(new QLabel("wire", parent), 1, 0);
    grid->addWidget(new QLabel("seg.", parent), 2, 0);
    for (int side = 0; side < 2; ++side) {
      // For example, panel 1 with side 1 gives end 3, the network's E2, which indexes the name
      // tables and the edit arrays.
      const int end = 2 * panel + side;
      NumericEdit* wire = MakePageEdit(parent, wire_names[end], end, NumericEdit::Keys::Digits);
      NumericEdit* seg = MakePageEdit(parent, seg_names[end], end, NumericEdit::Keys::Digits);
      UpDownPair* wire_spin = MakePageArrows(parent, wire_arrows[end]);
      UpDownPair* seg_spin = MakePageArrows(parent, seg_arrows[end]);
      TwoPortWireEds[static_cast<std::size_t>(end)] = wire;
      TwoPortSegEds[static_cast<std::size_t>(end)] = seg;
      // E1's edits sit in column 1 with their arrows in column 2, and E2's sit in columns 3 and 4.
      grid->addWidget(wire, 1, 1 + 2 * side);
      grid->addWidget(wire_spin, 1, 2 + 2 * side);
      grid->addWidget(seg, 2, 1 + 2 * side);
      grid->addWidget(seg_spin, 2, 2 + 2 * side);
      // A wire or segment number is taken when the edit ends: the shorter numbers typed on the
      // way would each move the end.
      wire->SetTakesValueWhenEditEnds(true);
      seg->SetTakesValueWhenEditEnds(true);
      // The lambdas capture `end`, so all four wire edits share one handler, and likewise the four
      // segment edits.
      connect(wire, &NumericEdit::ValueEdited, this, [this, end] { NTEn1WrChange(end); });
      connect(seg, &NumericEdit::ValueEdited, this, [this, end] { NTEn1SegChange(end); });
      connect(wire_spin, &UpDownPair::Stepped, this, [this, end](int d) { NTEn1WrUDChangingEx(end, d); });
      connect(seg_spin, &UpDownPair::Stepped, this, [this, end](int d) { TLEn1SegUDChangingEx(end, d); });
    }
  }

  // Line: shunt admittances at both ends, "short", Z0, "Cross", length.
  QGridLayout* grid = grids[0];
  grid->addWidget(new QLabel("Shunt admitance", line), 3, 0, 1, 5);
  grid->addWidget(new QLabel("real", line), 4, 0);
  grid->addWidget(new QLabel("img.", line), 5, 0);
  const char* const line_edits[] = {"TLEn1Y11re", "TLEn1Y11im", "TLEn2Y22re", "TLEn2Y22im", "TLLenEd"};
  const char* const line_arrows[] = {"TLY11reUD", "TLY11imUD", "TLY22reUD", "TLY22imUD", "TLLenUD"};
  // The admittances take a sign; the length takes none.
  for (int tag = 1; tag <= 5; ++tag) {
    NumericEdit* edit = MakePageEdit(line, line_edits[tag - 1], tag,
                                     tag == kLengthTag ? NumericEdit::Keys::Unsigned : NumericEdit::Keys::Signed);
    UpDownPair* spin = MakePageArrows(line, line_arrows[tag - 1]);
    LineValueEds[static_cast<std::size_t>(tag - 1)] = edit;
    LineValueUDs[static_cast<std::size_t>(tag - 1)] = spin;
    // Tags 1 to 4 form a 2×2 block: tag 1 at row 4, column 1; tag 2 at row 5, column 1; tag 3 at
    // row 4, column 3; tag 4 at row 5, column 3. So each column is one end and each row is real or
    // imaginary. The length edit is placed further down.
    if (tag < kLengthTag) {
      grid->addWidget(edit, 4 + (tag - 1) % 2, 1 + 2 * ((tag - 1) / 2));
      grid->addWidget(spin, 4 + (tag - 1) % 2, 2 + 2 * ((tag - 1) / 2));
    }
    connect(edit, &NumericEdit::ValueEdited, this, [this, tag](double) { TLEn1Y11reChange(tag); });
    connect(edit, &NumericEdit::StepChosen, this,
            [this, tag](double step) { LineSteps[static_cast<std::size_t>(tag - 1)] = std::min(step, 10.0); });
    connect(spin, &UpDownPair::Stepped, this, [this, tag](int d) { TLY11reUDChangingEx(tag, d); });
  }
  const char* const short_names[] = {"TLEn1XCb", "TLEn2XCb"};
  for (int end = 0; end < 2; ++end) {
    auto* box = new QCheckBox("short", line);
    box->setObjectName(short_names[end]);
    ShortCBs[static_cast<std::size_t>(end)] = box;
    grid->addWidget(box, 6, 1 + 2 * end, 1, 2);
    connect(box, &QCheckBox::clicked, this, [this, end] { TLEn1XCbClick(end); });
  }
  grid->addWidget(new QLabel("Z0  ", line), 7, 0);
  TLZ0CB = new QComboBox(line);
  TLZ0CB->setObjectName("TLZ0CB");
  TLZ0CB->setEditable(true);
  // The combo box's own line edit is a signed NumericEdit, so a "-" can be typed, which
  // TLZ0CBChange turns into a change of crossing.
  Z0Edit = new NumericEdit(NumericEdit::Keys::Signed, TLZ0CB);
  // A Z0 the line cannot take gives way to the line's own at any end of the edit (Enter, Tab,
  // a click elsewhere), with the note that says why.
  Z0Edit->SetRestoresValueInUse(true);
  TLZ0CB->setLineEdit(Z0Edit);
  MakeNumberDropDown(TLZ0CB, NumericEdit::Keys::Signed);
  TLZ0CB->addItems({"12.5", "25", "37.5", "50", "75", "112", "200", "300", "400", "600"});
  TLZ0CB->setEditText(kStartZ0);
  grid->addWidget(TLZ0CB, 7, 1);
  // Typing a number and picking a list item both go through TLZ0CBChange, which reads the combo
  // box's current text.
  connect(Z0Edit, &NumericEdit::ValueEdited, this, [this](double) { TLZ0CBChange(); });
  connect(TLZ0CB, &QComboBox::activated, this, [this] { TLZ0CBChange(); });
  OnEditEnded(TLZ0CB, this, [this] { ShowHeldZ0(); });
  TLX = new QCheckBox("Cross", line);
  TLX->setObjectName("TLX");
  grid->addWidget(TLX, 7, 3, 1, 2);
  connect(TLX, &QCheckBox::clicked, this, [this] { TLXClick(); });
  LineValueEds[kLengthTag - 1]->SetKeyNote("a line's length is 0 or more (0: the distance between its ends)");
  grid->addWidget(new QLabel("Length", line), 8, 0);
  grid->addWidget(LineValueEds[kLengthTag - 1], 8, 1);
  grid->addWidget(LineValueUDs[kLengthTag - 1], 8, 2);

  // Network: the admittance matrix terms.
  grid = grids[1];
  grid->addWidget(new QLabel("real", network), 3, 1);
  grid->addWidget(new QLabel("image", network), 3, 3);
  const char* const rows[] = {"Y11", "Y12", "Y22"};
  const char* const network_edits[] = {"Y11reEd", "Y11imEd", "Y12reEd", "Y12imEd", "Y22reEd", "Y22imEd"};
  const char* const network_arrows[] = {"Y11reUD", "Y11imUD", "Y12reUD", "Y12imUD", "Y22reUD", "Y22imUD"};
  for (int tag = 1; tag <= 6; ++tag) {
    // Tags 1 and 2 go to row 4 (Y11), 3 and 4 to row 5 (Y12), and 5 and 6 to row 6 (Y22). Odd
    // tags, the real parts, go in column 1 and even tags in column 3.
    const int row = 4 + (tag - 1) / 2;
    // The row label is added once, with the real part of each row.
    if (tag % 2 == 1) grid->addWidget(new QLabel(rows[(tag - 1) / 2], network), row, 0);
    NumericEdit* edit = MakePageEdit(network, network_edits[tag - 1], tag,
                                     tag == 1 ? NumericEdit::Keys::Signed : NumericEdit::Keys::Unsigned);
    UpDownPair* spin = MakePageArrows(network, network_arrows[tag - 1]);
    NetworkValueEds[static_cast<std::size_t>(tag - 1)] = edit;
    grid->addWidget(edit, row, 1 + 2 * ((tag - 1) % 2));
    grid->addWidget(spin, row, 2 + 2 * ((tag - 1) % 2));
    connect(edit, &NumericEdit::ValueEdited, this, [this, tag](double) { Y11reEdChange(tag); });
    connect(edit, &NumericEdit::StepChosen, this,
            [this, tag](double step) { NetworkSteps[static_cast<std::size_t>(tag - 1)] = std::min(step, 10.0); });
    connect(spin, &UpDownPair::Stepped, this, [this, tag](int d) { Y11reUDChangingEx(tag, d); });
  }
  auto* set = new QPushButton("Set", network);
  set->setObjectName("NTBtn");
  set->setEnabled(false);
  grid->addWidget(set, 7, 3, 1, 2);

  layout->addWidget(TLPan);
  layout->addWidget(NTPan);
  // Room for why a record is not ticked and the notes of both ends.
  const PlaceNoteBox note = MakePlaceNote(this, "NTTLPlaceLb", 4);
  NTTLPlaceLb = note.label;
  layout->addWidget(note.area);
  // The page starts as ShowNoLine leaves it: the line panel shown, the network panel hidden, and
  // both disabled until NTTLLBClick enables the one for the chosen record.
  NTPan->hide();
  TLPan->setEnabled(false);
  NTPan->setEnabled(false);
}

// Clears both the stored choice and the list's marked row, so the next ShowChosen shows no line.
void LinePage::ForgetChoice() {
  SelectedTwoPort = -1;
  NTTLLB->SetItemIndex(-1);
}

// Refilling is set for the whole rebuild, so handlers reached by the list's changes return at
// once. The chosen row is read before clear() and restored only if the new list still has that
// many rows; otherwise it is set to -1.
void LinePage::FillList() {
  const ANTDEF& model = document_.TheAntDef();
  const RefillScope refill(Refilling);
  const int line_index = NTTLLB->ItemIndex();
  NTTLLB->clear();
  // A negative count gives an empty list, and a count above the capacity lists only kLineCapacity
  // records.
  for (int i = 0; i < std::clamp(model.LineCount, 0, kLineCapacity); ++i) {
    const ANTCARD& line = model.Lines[static_cast<std::size_t>(i)];
    // The caption is the kind and the record's index, for example "NT3" for a network at index 3;
    // the tick mirrors Flag.
    NTTLLB->AddItem(QString("%1%2").arg(line.Kind == CardKind::NT ? "NT" : "TL").arg(i), line.Flag != 0);
  }
  NTTLLB->SetItemIndex(line_index < NTTLLB->count() ? line_index : -1);
}

// With no list row chosen, the index is -1 and ShowLinePage falls through to ShowNoLine.
void LinePage::ShowChosen() {
  SelectedTwoPort = NTTLLB->ItemIndex();
  ShowLinePage(SelectedTwoPort);
}

// The list row counts only when it names an existing record below both LineCount and the capacity.
int LinePage::SelectedLineIndex() const {
  const int i = NTTLLB->ItemIndex();
  return i >= 0 && i < std::min(document_.TheAntDef().LineCount, kLineCapacity) ? i : -1;
}

// When the new card matches the stored record, the early return skips the change, so neither the
// modified flag nor the results are touched. Every real change is recorded as typed, plus whatever
// `more` adds (kGeometry when an end moves).
void LinePage::StoreLine(int i, const ANTCARD& card, ModelChangeKinds more) {
  if (SameCard(card, document_.TheAntDef().Lines[static_cast<std::size_t>(i)])) return;
  document_.Change(ModelChange::kRecords | ModelChange::kTyped | more,
                   [i, &card](ANTDEF& model) { model.Lines[static_cast<std::size_t>(i)] = card; });
}

// Only the panel matching the record's kind is made visible and enabled. The other panel is hidden
// but keeps its enabled state.
void LinePage::NTTLLBClick() {
  const int i = SelectedLineIndex();
  if (i < 0) return;
  SelectedTwoPort = i;
  const bool network = document_.TheAntDef().Lines[static_cast<std::size_t>(i)].Kind == CardKind::NT;
  TLPan->setVisible(!network);
  NTPan->setVisible(network);
  (network ? NTPan : TLPan)->setEnabled(true);
  ShowLinePage(i);
  emit ItemChosen();
}

// A shorted end's two admittance edits and their arrows are greyed: end 0 greys tags 1 and 2, end
// 1 greys tags 3 and 4.
void LinePage::ShowShortState(int end) {
  const bool shorted = ShortCBs[static_cast<std::size_t>(end)]->isChecked();
  for (int tag : {2 * end + 1, 2 * end + 2}) {
    LineValueEds[static_cast<std::size_t>(tag - 1)]->setEnabled(!shorted);
    LineValueUDs[static_cast<std::size_t>(tag - 1)]->setEnabled(!shorted);
  }
}

// Refilling stays set while the boxes are filled, so their ValueEdited handlers write nothing back
// to the record.
void LinePage::ShowLinePage(int index) {
  const RefillScope refill(Refilling);
  if (index < 0 || index >= std::min(document_.TheAntDef().LineCount, kLineCapacity)) {
    ShowNoLine();
    return;
  }
  // Copied because EndTag, LineField and the other helpers take a non-const card.
  ANTCARD card = document_.TheAntDef().Lines[static_cast<std::size_t>(index)];  // read through the field helpers
  // A network's ends use edit indices 2 and 3, a line's use 0 and 1.
  const int first = card.Kind == CardKind::NT ? 2 : 0;
  for (int end = 0; end < 2; ++end) {
    TwoPortWireEds[static_cast<std::size_t>(first + end)]->SetValueText(QString::number(EndTag(card, end)));
    TwoPortSegEds[static_cast<std::size_t>(first + end)]->SetValueText(QString::number(EndSegment(card, end)));
  }
  // The refused tick's reason is kept only while the same record is shown again; showing any other
  // record forgets it.
  if (index != RefusedTick) RefusedTick = -1;
  ShowPlaceNote(card, index == RefusedTick ? UncalculableReason(index, card) : QString());
  if (card.Kind == CardKind::NT) {
    for (int tag = 1; tag <= 6; ++tag)
      NetworkValueEds[static_cast<std::size_t>(tag - 1)]->SetValueText(General(NetworkField(card, tag)));
  } else {
    // F1 holds Z0 with the crossing in its sign. For example, an F1 of -75 shows "75" with "Cross"
    // ticked.
    Z0Edit->SetValueText(General(std::abs(card.F1)));
    TLX->setChecked(card.F1 < 0.0);
    // The length is shown without its sign, from F2.
    LineValueEds[kLengthTag - 1]->SetValueText(General(std::abs(card.F2)));
    for (int tag = 1; tag <= 4; ++tag)
      LineValueEds[static_cast<std::size_t>(tag - 1)]->SetValueText(Text(FloatToTextSci(LineField(card, tag))));
    // "short" shows what the record holds.
    for (int end = 0; end < 2; ++end) {
      ShortCBs[static_cast<std::size_t>(end)]->setChecked(LineField(card, 2 * end + 1) == kShortAdmittance &&
                                                          LineField(card, 2 * end + 2) == 0.0);
      ShowShortState(end);
    }
  }
}

// With no line or network chosen nothing of one shown before stays: the line panel as it
// was built, empty and disabled.
void LinePage::ShowNoLine() {
  // Resets every control the constructor set up, including the Z0 text, "Cross" and both "short"
  // boxes, and clears RefusedTick so no old reason carries over.
  TLPan->show();
  NTPan->hide();
  TLPan->setEnabled(false);
  NTPan->setEnabled(false);
  for (NumericEdit* box : TwoPortWireEds) box->SetValueText("");
  for (NumericEdit* box : TwoPortSegEds) box->SetValueText("");
  for (NumericEdit* box : LineValueEds) box->SetValueText("");
  for (NumericEdit* box : NetworkValueEds) box->SetValueText("");
  NTTLPlaceLb->clear();
  RefusedTick = -1;
  TLZ0CB->setEditText(kStartZ0);
  TLX->setChecked(false);
  for (int end = 0; end < 2; ++end) {
    ShortCBs[static_cast<std::size_t>(end)]->setChecked(false);
    ShowShortState(end);
  }
}

// The note is `why` first, then one "E1: ..." or "E2: ..." line for each end whose note is not
// empty, joined with line breaks.
void LinePage::ShowPlaceNote(const ANTCARD& card, const QString& why) {
  QStringList lines;
  if (!why.isEmpty()) lines << why;
  for (int end = 0; end < 2; ++end) {
    const QString note =
        PlaceNote(document_.TheRealWires(), PlaceOf(document_.TheRealWires(), TwoPortEndReference(card, end)));
    if (!note.isEmpty()) lines << QString("E%1: %2").arg(end + 1).arg(note);
  }
  NTTLPlaceLb->setText(lines.join('\n'));
}

// A line or network between two ends of one segment, or with an end on no segment, cannot be
// calculated.
QString LinePage::UncalculableReason(int index, const ANTCARD& card) const {
  // Each end is checked before the two are compared. The loop stops at the first end not found on
  // any segment, so only one reason is ever returned.
  const CRealWires& wires = document_.TheRealWires();
  const RecordPlace ends[] = {PlaceOf(wires, TwoPortEndReference(card, 0)),
                              PlaceOf(wires, TwoPortEndReference(card, 1))};
  const QString name = QString("%1%2").arg(card.Kind == CardKind::NT ? "NT" : "TL").arg(index);
  QString why;
  for (int end = 0; end < 2 && why.isEmpty(); ++end)
    if (!ends[end].Found())
      why = QString("%1 is not calculated: its end E%2 is on %3.")
                .arg(name)
                .arg(end + 1)
                .arg(QString::fromStdString(PlaceText(wires, ends[end])));
  // This runs only when both ends were found: it compares the first segment span of each, so two
  // ends on the same span give the "both its ends" reason.
  if (why.isEmpty() && ends[0].First() == ends[1].First())
    why = QString("%1 is not calculated: both its ends are on %2.")
              .arg(name)
              .arg(QString::fromStdString(PlaceText(wires, ends[0])));
  return why;
}

// With a reason, the flag is cleared in both the card and the list, and the index is kept in
// RefusedTick so the reason stays shown. This also runs after an end moves, so moving an end onto
// its partner's segment unmarks a ticked record.
void LinePage::DropCoincidentMark(int index, ANTCARD& card) {
  const QString why = UncalculableReason(index, card);
  if (why.isEmpty()) {
    ShowPlaceNote(card);
    return;
  }
  RefusedTick = index;
  card.Flag = 0;
  NTTLLB->SetChecked(index, false);
  ShowPlaceNote(card, why);
}

// The flag is taken from the tick, but DropCoincidentMark may clear it again, so the signal is
// sent only when the stored card still has its flag set.
void LinePage::NTTLLBClickCheck() {
  const int i = SelectedLineIndex();
  if (i < 0) return;
  ANTCARD card = document_.TheAntDef().Lines[static_cast<std::size_t>(i)];
  card.Flag = NTTLLB->Checked(i) ? 1 : 0;
  DropCoincidentMark(i, card);
  StoreLine(i, card);
  if (card.Flag != 0) emit LineMarkedForCalculation();
}

// Nothing is done while refilling, when the box is empty, or when the model has no elements. A
// wire number WireNumberRefusal rejects is refused in the box, and the record keeps its end.
void LinePage::NTEn1WrChange(int end) {
  NumericEdit* box = TwoPortWireEds[static_cast<std::size_t>(end)];
  if (Refilling || box->text().isEmpty()) return;
  const int i = SelectedLineIndex();
  if (i < 0 || document_.TheAntDef().ElementCount <= 0) return;
  const std::optional<int> typed = BoxInteger(box);
  if (!typed) return;
  ANTCARD card = document_.TheAntDef().Lines[static_cast<std::size_t>(i)];
  // Edit indices 2 and 3 (network) and 0 and 1 (line) all map to record ends 0 and 1.
  const int e = end % 2;
  if (const QString refusal = WireNumberRefusal(document_.TheRealWires(), *typed, "the end", EndTag(card, e));
      !refusal.isEmpty()) {
    box->Refuse(refusal);
    return;
  }
  const std::optional<NumberedWireChoice> wire = ChooseNumberedWire(document_.TheRealWires(), *typed);
  if (!wire) return;
  // Held until the handler returns, so setting the segment box below does not run NTEn1SegChange
  // with a half-updated record.
  const RefillScope refill(Refilling);
  // The wire the end is on already (a number limited back to it, or typed again): the end
  // stays on its segment.
  ModelChangeKinds moved = 0;
  // Only a GW, GA or GH wire with segments, and a tag other than the end's current one, moves the
  // end. It goes to segment n/2 + 1 (7 segments give 4, 8 give 5) at that segment's centre. Any
  // other choice leaves the end where it was but still rechecks the mark and stores.
  if ((wire->kind == CardKind::GW || wire->kind == CardKind::GA || wire->kind == CardKind::GH) && wire->segments > 0 &&
      wire->tag != EndTag(card, e)) {
    EndTag(card, e) = wire->tag;
    EndSegment(card, e) = wire->segments / 2 + 1;
    EndPosition(card, e) = CentrePosition(EndSegment(card, e), wire->segments);
    TwoPortSegEds[static_cast<std::size_t>(end)]->SetValueText(QString::number(EndSegment(card, e)));
    moved = ModelChange::kGeometry;  // the end sits on another wire: the real wires are built again
  }
  DropCoincidentMark(i, card);
  StoreLine(i, card, moved);
}

// Other directions are ignored. The stepped number is written into the box and handled exactly
// like a typed one, refusals included.
void LinePage::NTEn1WrUDChangingEx(int end, int direction) {
  if (direction != UpDownPair::kUp && direction != UpDownPair::kDown) return;
  NumericEdit* box = TwoPortWireEds[static_cast<std::size_t>(end)];
  const std::optional<int> typed = BoxInteger(box);
  if (!typed) return;
  const int w = SteppedWireNumber(document_.TheRealWires(), *typed, direction);
  box->SetValueText(QString::number(w));
  NTEn1WrChange(end);
}

// TakesModelSegment decides whether s is accepted (and refuses it in the box otherwise). The box
// is then updated under Refilling so NTEn1SegChange does not run again.
void LinePage::StoreModelSegment(int i, int end, int s) {
  ANTCARD card = document_.TheAntDef().Lines[static_cast<std::size_t>(i)];
  NumericEdit* box = TwoPortSegEds[static_cast<std::size_t>(end)];
  if (!TakesModelSegment(*box, document_.TheRealWires(), s, "the end", EndSegment(card, end % 2))) return;
  {
    const RefillScope refill(Refilling);
    box->SetValueText(QString::number(s));
  }
  EndSegment(card, end % 2) = s;
  // A tag-0 end stores position 0, and the real-wire build fills in the place.
  EndPosition(card, end % 2) = 0;  // the real-wire build places it
  StoreLine(i, card, ModelChange::kGeometry);
  // Read back from the document so the note shows what was actually stored.
  ShowPlaceNote(document_.TheAntDef().Lines[static_cast<std::size_t>(i)]);
}

// A tag-0 end goes to StoreModelSegment. Otherwise the wire comes from the wire box, not from the
// record, and an unreadable box counts as 1.
void LinePage::NTEn1SegChange(int end) {
  NumericEdit* box = TwoPortSegEds[static_cast<std::size_t>(end)];
  if (Refilling || box->text().isEmpty()) return;
  const int i = SelectedLineIndex();
  if (i < 0) return;
  if (TwoPortEndReference(document_.TheAntDef().Lines[static_cast<std::size_t>(i)], end % 2).Tag == 0) {
    StoreModelSegment(i, end, BoxInteger(box).value_or(1));
    return;
  }
  const std::optional<NumberedWireChoice> wire = ChooseNumberedWire(
      document_.TheRealWires(), BoxInteger(TwoPortWireEds[static_cast<std::size_t>(end)]).value_or(1));
  if (!wire || wire->segments <= 0) return;
  const int n = wire->segments;
  const int s = BoxInteger(box).value_or(1);
  ANTCARD card = document_.TheAntDef().Lines[static_cast<std::size_t>(i)];
  // Only 1 to n is accepted. With n = 9, typing 10 is refused and the record keeps its segment;
  // typing 3 moves the end to the centre of segment 3.
  if (s < 1 || s > n) {
    box->Refuse(SegmentNumberRefusal(wire->number, n, "the end", EndSegment(card, end % 2)));
    return;
  }
  EndSegment(card, end % 2) = s;
  EndPosition(card, end % 2) = CentrePosition(s, n);
  StoreLine(i, card, ModelChange::kGeometry);
}

// The step starts from the record's segment, not the box text. A tag-0 end steps within the
// model's calculated segments, and any other end steps within the segments of the wire named in
// the wire box.
void LinePage::TLEn1SegUDChangingEx(int end, int direction) {
  if (direction != UpDownPair::kUp && direction != UpDownPair::kDown) return;
  const int i = SelectedLineIndex();
  if (i >= 0) {
    ANTCARD card = document_.TheAntDef().Lines[static_cast<std::size_t>(i)];
    if (EndTag(card, end % 2) == 0) {
      StoreModelSegment(i, end,
                        SteppedSegment(EndSegment(card, end % 2), direction,
                                       static_cast<int>(CalculatedSegments(document_.TheRealWires()))));
      return;
    }
  }
  const std::optional<NumberedWireChoice> wire = ChooseNumberedWire(
      document_.TheRealWires(), BoxInteger(TwoPortWireEds[static_cast<std::size_t>(end)]).value_or(1));
  if (i < 0 || !wire || wire->segments <= 0) return;
  ANTCARD card = document_.TheAntDef().Lines[static_cast<std::size_t>(i)];
  const int s = SteppedSegment(EndSegment(card, end % 2), direction, wire->segments);
  {
    // Scoped so that only the box update runs with Refilling set; StoreLine below does not check
    // it.
    const RefillScope refill(Refilling);
    TwoPortSegEds[static_cast<std::size_t>(end)]->SetValueText(QString::number(s));
  }
  EndSegment(card, end % 2) = s;
  EndPosition(card, end % 2) = CentrePosition(s, wire->segments);
  StoreLine(i, card, ModelChange::kGeometry);
}

// Edits made while refilling, with no record chosen, or with an unreadable value are ignored.
// Nothing here bounds the value; the only lower limits are the ones applied when stepping.
void LinePage::StoreTwoPortValue(bool network, int tag) {
  if (Refilling) return;
  const int i = SelectedLineIndex();
  if (i < 0) return;
  // Both arrays are indexed by tag - 1, and the network flag picks which array.
  NumericEdit* edit = (network ? NetworkValueEds.data() : LineValueEds.data())[tag - 1];
  const std::optional<double> value = edit->Value();
  if (!value) return;
  ANTCARD card = document_.TheAntDef().Lines[static_cast<std::size_t>(i)];
  (network ? NetworkField(card, tag) : LineField(card, tag)) = *value;
  StoreLine(i, card);
}

// The step is added or subtracted, then the result is written into the box and stored as if typed.
// For example, 0.05 stepped down by 0.1 gives -0.05, which becomes 0 for tag 1 and stays -0.05 for
// tag 2.
void LinePage::StepTwoPortValue(bool network, int tag, int direction) {
  if (direction != UpDownPair::kUp && direction != UpDownPair::kDown) return;
  NumericEdit* edit = (network ? NetworkValueEds.data() : LineValueEds.data())[tag - 1];
  const std::optional<double> old_value = edit->Value();
  if (!old_value || SelectedLineIndex() < 0) return;
  const double step = (network ? NetworkSteps.data() : LineSteps.data())[tag - 1];
  double v = *old_value + (direction == UpDownPair::kUp ? 1.0 : -1.0) * step;
  // A line's real admittances and its length do not go below zero; network terms may.
  const bool real_or_length = !network && (tag == 1 || tag == 3 || tag == kLengthTag);
  if (real_or_length && v <= 0.0) v = 0.0;
  // The length is written with 3 digits and all other values with 4.
  edit->SetValueText(Text(FloatToTextDigits(v, !network && tag == kLengthTag ? 3 : 4)));
  StoreTwoPortValue(network, tag);
}

void LinePage::TLEn1Y11reChange(int tag) { StoreTwoPortValue(false, tag); }
void LinePage::TLY11reUDChangingEx(int tag, int direction) { StepTwoPortValue(false, tag, direction); }
void LinePage::Y11reEdChange(int tag) { StoreTwoPortValue(true, tag); }
void LinePage::Y11reUDChangingEx(int tag, int direction) { StepTwoPortValue(true, tag, direction); }

// Uses the combo box's current text so typed and picked values are handled alike; unreadable text
// changes nothing.
void LinePage::TLZ0CBChange() {
  if (Refilling) return;
  const int i = SelectedLineIndex();
  if (i < 0) return;
  const std::optional<double> z = NumericEdit::ReadNumber(TLZ0CB->currentText());
  if (!z) return;
  // A line without impedance has no admittance either: no engine can calculate it.
  if (*z == 0.0) {
    Z0Edit->Refuse("Z0 must be above 0 Ohm (\"Cross\" or a \"-\" crosses the line); the line keeps its Z0.");
    return;
  }
  ANTCARD card = document_.TheAntDef().Lines[static_cast<std::size_t>(i)];
  // The stored sign combines the typed sign with "Cross". With "Cross" ticked, typing -75 stores
  // 75, so the line is no longer crossed.
  card.F1 = TLX->isChecked() ? -*z : *z;
  StoreLine(i, card);
}

// A Z0 typed with a sign turns the line's crossing: when the edit ends, Z0 and "Cross" show
// the record.
void LinePage::ShowHeldZ0() {
  const int i = SelectedLineIndex();
  if (i < 0) return;
  const ANTCARD& card = document_.TheAntDef().Lines[static_cast<std::size_t>(i)];
  if (card.Kind == CardKind::NT) return;
  // A number equal to |F1| keeps its typed form, so "75.0" stays as typed. Text that cannot be
  // read as a number is replaced.
  if (NumericEdit::ReadNumber(TLZ0CB->currentText()) != std::abs(card.F1))
    Z0Edit->SetValueText(General(std::abs(card.F1)));
  // Brings "Cross" in line with the sign that TLZ0CBChange stored.
  TLX->setChecked(card.F1 < 0.0);
}

void LinePage::TLXClick() {
  const int i = SelectedLineIndex();
  if (i < 0) return;
  ANTCARD card = document_.TheAntDef().Lines[static_cast<std::size_t>(i)];
  // Only the sign of F1 changes; its magnitude (Z0) is kept.
  card.F1 = TLX->isChecked() ? -std::abs(card.F1) : std::abs(card.F1);
  StoreLine(i, card);
}

void LinePage::TLEn1XCbClick(int end) {
  const int i = SelectedLineIndex();
  if (i < 0) return;
  ANTCARD card = document_.TheAntDef().Lines[static_cast<std::size_t>(i)];
  const bool shorted = ShortCBs[static_cast<std::size_t>(end)]->isChecked();
  // Ticking writes kShortAdmittance as the real part. Unticking writes 0, so the admittance the
  // end had before the short is not restored, and the imaginary part is always set to 0.
  LineField(card, 2 * end + 1) = shorted ? kShortAdmittance : 0.0;
  LineField(card, 2 * end + 2) = 0.0;
  {
    // In the form the page shows the record in.
    const RefillScope refill(Refilling);
    for (int tag : {2 * end + 1, 2 * end + 2})
      LineValueEds[static_cast<std::size_t>(tag - 1)]->SetValueText(Text(FloatToTextSci(LineField(card, tag))));
  }
  // Greys or frees this end's admittance boxes after they show the new values, and only then is
  // the record stored.
  ShowShortState(end);
  StoreLine(i, card);
}

}  // namespace vorlix
