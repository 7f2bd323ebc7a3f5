// The sources page: the selected source moved to another wire or segment, its voltage set
// as magnitude and phase or as real and imaginary part. The page writes into the source
// record at once; every change sets the modified flag and makes earlier results stale, and
// an input that leaves the record as it was (a number limited back to the wire the source
// is on, a value typed again) does neither.
#include "app/pages/source_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>
#include <numbers>

#include "app/shared/page_widgets.h"
#include "app/shared/refill_scope.h"
#include "model/document/document.h"
#include "model/records/antdef.h"
#include "model/text/number_format.h"
#include "model/wires/real_wires.h"
#include "model/wires/record_place.h"
#include "model/wires/segment_places.h"
#include "platform/gui/check_list.h"
#include "platform/gui/qt_text.h"

namespace vorlix {
namespace {

// The constructor builds the list column and a panel of wire, segment and voltage controls, and
// connects each control's signal to a handler. ShowSourcePage fills the panel from the source
// under the list's current item inside a RefillScope, and the handlers that check Refilling return
// at once while that scope is open. FillList rebuilds the list and keeps its index only while that
// index is still in range. Edit handlers build a changed copy of the ANTCARD and hand it to
// StoreSource, and arrow handlers write the stepped number into their box and then call the
// matching edit handler, so typing and stepping pass the same checks.
constexpr int kMagnitudeTag = 1;
constexpr int kPhaseTag = 2;
constexpr int kRealTag = 3;
constexpr int kImaginaryTag = 4;
// Indexed by tag - 1 (magnitude, phase, real, imaginary): the smallest step LimitedArrowStep is
// given for a step chosen on that tag's edit.
constexpr double kSmallestSourceSteps[] = {0.001, 0.1, 0.001, 0.001};
// One degree in radians: the phase box holds degrees, so it is multiplied by this before cos and
// sin and divided by it after atan2, e.g. 90 * kDegree = pi / 2.
constexpr double kDegree = std::numbers::pi / 180.0;
constexpr const char* kNoPositionText = "Position";  // the position label while no source is shown

// "-0.0" never shows: a rounded zero is written as zero.
QString Text3(double value) { return Text(FloatToText3(value)); }

}  // namespace

// The panel's kind box and the SRBtn button are created disabled, and nothing here enables them;
// only the list, the wire and segment boxes and the four value boxes reach handlers.
SourcePage::SourcePage(Document& document, QWidget* parent) : QWidget(parent), document_(document) {
  const PageColumn column = MakePageColumn(this, "SourceLB");
  QVBoxLayout* layout = column.layout;
  SourceLB = column.list;
  connect(SourceLB, &CheckListBox::Clicked, this, [this] { SourceLBClick(); });
  connect(SourceLB, &CheckListBox::ClickCheck, this, [this](int) { SourceLBClickCheck(); });

  SrcPan = new QWidget(this);
  SrcPan->setObjectName("SrcPan");
  auto* grid = MakePanelGrid(SrcPan);
  auto* kind = new QComboBox(SrcPan);
  kind->setObjectName("SrcCB");
  kind->addItems({"Voltage source", "Incident plane wave lin.", "Incident plane wave r el.",
                  "Incident plane wave l el.", "Elementary current source", "Voltage source (cuur-sloup-discont.)"});
  kind->setEnabled(false);
  grid->addWidget(kind, 0, 0, 1, 4);

  grid->addWidget(new QLabel("Wire", SrcPan), 1, 0);
  SposLb = new QLabel(kNoPositionText, SrcPan);
  SposLb->setObjectName("SposLb");
  grid->addWidget(SposLb, 1, 2);
  SwrEd = MakePageEdit(SrcPan, "SwrEd", 0, NumericEdit::Keys::Digits);
  SposEd = MakePageEdit(SrcPan, "SposEd", 0, NumericEdit::Keys::Digits);
  UpDownPair* wire_arrows = MakePageArrows(SrcPan, "SwrUD");
  UpDownPair* position_arrows = MakePageArrows(SrcPan, "SposUD");
  grid->addWidget(SwrEd, 2, 0);
  grid->addWidget(wire_arrows, 2, 1);
  grid->addWidget(SposEd, 2, 2);
  grid->addWidget(position_arrows, 2, 3);
  // A wire or segment number is taken when the edit ends: the shorter numbers typed on the way
  // would each move the source.
  for (NumericEdit* edit : {SwrEd, SposEd}) edit->SetTakesValueWhenEditEnds(true);
  connect(SwrEd, &NumericEdit::ValueEdited, this, [this] { SwrEdChange(); });
  connect(SposEd, &NumericEdit::ValueEdited, this, [this] { SposEdChange(); });
  connect(wire_arrows, &UpDownPair::Stepped, this, [this](int direction) { SwrUDChangingEx(direction); });
  connect(position_arrows, &UpDownPair::Stepped, this, [this](int direction) { SposUDChangingEx(direction); });
  const PlaceNoteBox note = MakePlaceNote(SrcPan, "SplaceLb", 2);
  SplaceLb = note.label;
  grid->addWidget(note.area, 7, 0, 1, 4);

  const char* const labels[] = {"E", "Phase", "E real", "E imag"};
  const char* const edits[] = {"EvEd", "EfiEd", "EreEd", "EimEd"};
  const char* const arrows[] = {"SevUD", "SfiUD", "EreUD", "EimUD"};
  for (int tag = 1; tag <= 4; ++tag) {
    // The four value labels form a 2 x 2 block with their edits one row below and arrows beside
    // them: tag 1 goes to row 3 column 0, tag 2 to row 3 column 2, tag 3 to row 5 column 0, tag 4
    // to row 5 column 2.
    const int row = 3 + 2 * ((tag - 1) / 2);
    const int column = 2 * ((tag - 1) % 2);
    grid->addWidget(new QLabel(labels[tag - 1], SrcPan), row, column);
    NumericEdit* edit = MakePageEdit(SrcPan, edits[tag - 1], tag, NumericEdit::Keys::Signed);
    UpDownPair* spin = MakePageArrows(SrcPan, arrows[tag - 1]);
    SourceValueEds[static_cast<std::size_t>(tag - 1)] = edit;
    grid->addWidget(edit, row + 1, column);
    grid->addWidget(spin, row + 1, column + 1);
    connect(edit, &NumericEdit::ValueEdited, this, [this, tag](double) { EvEdChange(tag); });
    // A step chosen on an edit replaces that tag's arrow step in SourceSteps, which
    // SevUDChangingEx adds or subtracts.
    connect(edit, &NumericEdit::StepChosen, this, [this, tag](double step) {
      SourceSteps[static_cast<std::size_t>(tag - 1)] = LimitedArrowStep(step, kSmallestSourceSteps[tag - 1]);
    });
    connect(spin, &UpDownPair::Stepped, this, [this, tag](int direction) { SevUDChangingEx(tag, direction); });
  }
  auto* hidden = new QPushButton("S", SrcPan);
  hidden->setObjectName("SRBtn");
  hidden->setEnabled(false);
  hidden->hide();
  layout->addWidget(SrcPan);
  // The panel stays disabled until ShowSourcePage finds at least one source.
  SrcPan->setEnabled(false);
}

void SourcePage::ShowSourcePage() {
  const RefillScope refill(Refilling);
  const ANTDEF& model = document_.TheAntDef();
  // With no sources every box is emptied and the position label returns to its plain caption, so
  // nothing of an earlier model stays visible.
  if (model.SourceCount <= 0) {
    SrcPan->setEnabled(false);
    for (NumericEdit* edit : {SwrEd, SposEd}) edit->SetValueText("");
    for (NumericEdit* edit : SourceValueEds) edit->SetValueText("");
    SposLb->setText(kNoPositionText);
    SplaceLb->clear();
    return;
  }
  // With sources present but no list item chosen, the first source is chosen.
  if (SourceLB->ItemIndex() < 0) SourceLB->SetItemIndex(0);
  SrcPan->setEnabled(true);
  // The index is clamped to below both SourceCount and kSourceCapacity, so a count larger than the
  // array never reads past Sources.
  const int i = std::clamp(SourceLB->ItemIndex(), 0, std::min(model.SourceCount, kSourceCapacity) - 1);
  const ANTCARD& source = model.Sources[static_cast<std::size_t>(i)];
  SwrEd->SetValueText(QString::number(source.I2));
  SourceValueEds[kRealTag - 1]->SetValueText(Text3(source.F1));
  SourceValueEds[kImaginaryTag - 1]->SetValueText(Text3(source.F2));
  // Magnitude and phase are derived from the stored real and imaginary parts: F1 = 0, F2 = 1 shows
  // E = 1 and phase 90.0.
  SourceValueEds[kMagnitudeTag - 1]->SetValueText(Text3(std::hypot(source.F1, source.F2)));
  SourceValueEds[kPhaseTag - 1]->SetValueText(Text(FloatToText1(std::atan2(source.F2, source.F1) / kDegree)));
  SposEd->SetValueText(QString::number(source.I3));
  ShowPlace(PlaceOf(document_.TheRealWires(), SourceReference(source)));
}

// The note label is always rewritten; the position label changes only when the place is found on a
// wire with segments, otherwise it keeps its earlier text.
void SourcePage::ShowPlace(const RecordPlace& place) {
  SplaceLb->setText(PlaceNote(document_.TheRealWires(), place));
  if (!place.Found()) return;
  const SegmentSpan at = place.First();
  const int segments = document_.TheRealWires().Wires[static_cast<std::size_t>(at.RealWire)].Segments;
  if (segments > 0) SposLb->setText(SegmentPositionText(at.First, segments));
}

void SourcePage::SourceLBClick() {
  const ANTDEF& model = document_.TheAntDef();
  if (model.SourceCount > 0 && SourceLB->ItemIndex() < 0) SourceLB->SetItemIndex(0);
  // SelectedSource is taken after an empty choice has been set to the first source, and ItemChosen
  // is sent only once the panel shows that source.
  SelectedSource = SourceLB->ItemIndex();
  ShowSourcePage();
  emit ItemChosen();
}

void SourcePage::SourceLBClickCheck() {
  const int i = SelectedSourceIndex();
  if (i < 0) return;
  ANTCARD source = document_.TheAntDef().Sources[static_cast<std::size_t>(i)];
  // The check mark becomes Flag 1 or 0; StoreSource drops it when the flag already had that value.
  source.Flag = SourceLB->Checked(i) ? 1 : 0;
  StoreSource(i, source);
}

void SourcePage::ForgetChoice() {
  SelectedSource = -1;
  SourceLB->SetItemIndex(-1);
}

void SourcePage::FillList() {
  const ANTDEF& model = document_.TheAntDef();
  const RefillScope refill(Refilling);
  // The index is kept across the refill and restored only while it is below the new count: index 3
  // with three sources now becomes -1.
  const int source_index = SourceLB->ItemIndex();
  SourceLB->clear();
  for (int i = 0; i < std::clamp(model.SourceCount, 0, kSourceCapacity); ++i) {
    const ANTCARD& source = model.Sources[static_cast<std::size_t>(i)];
    SourceLB->AddItem(QString("S%1    Ere = %2  Eim = %3")
                          .arg(i + 1)
                          .arg(Text(FloatToTextDigits(source.F1, 2)))
                          .arg(Text(FloatToTextDigits(source.F2, 2))),
                      source.Flag != 0);
  }
  SourceLB->SetItemIndex(source_index < SourceLB->count() ? source_index : -1);
}

void SourcePage::ShowChosen() {
  ShowSourcePage();
  // ShowSourcePage can move an empty choice to the first source, so SelectedSource is read after
  // it.
  SelectedSource = SourceLB->ItemIndex();
}

int SourcePage::SelectedSourceIndex() const {
  const int i = SourceLB->ItemIndex();
  // Returns -1 for no item and for an item at or above SourceCount or kSourceCapacity, so callers
  // can index Sources directly.
  return i >= 0 && i < std::min(document_.TheAntDef().SourceCount, kSourceCapacity) ? i : -1;
}

void SourcePage::StoreSource(int i, const ANTCARD& source, ModelChangeKinds more) {
  // An unchanged card returns before Document::Change, so nothing is recorded.
  if (SameCard(source, document_.TheAntDef().Sources[static_cast<std::size_t>(i)])) return;
  // Every stored source is a typed record change; `more` adds further kinds, such as kGeometry
  // when the source moves to another wire.
  document_.Change(ModelChange::kRecords | ModelChange::kTyped | more, [i, &source](ANTDEF& model, CRealWires& wires) {
    model.Sources[static_cast<std::size_t>(i)] = source;
    MapSourcePoint(wires, i, source);  // the view marks the source where it now is
  });
}

void SourcePage::SwrEdChange() {
  if (Refilling || SwrEd->text().isEmpty()) return;
  const ANTDEF& model = document_.TheAntDef();
  const int i = SelectedSourceIndex();
  // A wire number means nothing without elements, so it is ignored then.
  if (i < 0 || model.ElementCount <= 0) return;
  const std::optional<int> typed = BoxInteger(SwrEd);
  if (!typed) return;
  ANTCARD source = model.Sources[static_cast<std::size_t>(i)];
  // A non-empty refusal text means the number cannot take the source: the box shows it and the
  // source stays where it is.
  if (const QString refusal = WireNumberRefusal(document_.TheRealWires(), *typed, "the source", source.I2);
      !refusal.isEmpty()) {
    SwrEd->Refuse(refusal);
    return;
  }
  const std::optional<NumberedWireChoice> wire = ChooseNumberedWire(document_.TheRealWires(), *typed);
  if (!wire) return;
  const RefillScope refill(Refilling);
  // The wire the source is on already (a number limited back to it, or typed again): it
  // stays where it is on that wire.
  if ((wire->kind == CardKind::GW || wire->kind == CardKind::GA || wire->kind == CardKind::GH) && wire->segments > 0 &&
      wire->tag != source.I2) {
    // The source moves to the middle segment of its new wire, n / 2 + 1: 9 segments give segment
    // 5, 10 segments give segment 6.
    const int n = wire->segments;
    source.I2 = wire->tag;
    source.I3 = n / 2 + 1;
    source.F7 = SegmentPlace(source.I3, n);  // both engines feed the same segment
    SposEd->SetValueText(QString::number(source.I3));
    SposLb->setText(SegmentPositionText(source.I3, n));
    SourceLB->SetItemText(i, QString("S%1    V = %2  dg = %3")
                                 .arg(i + 1)
                                 .arg(Text(FloatToTextDigits(source.F1, 2)))
                                 .arg(Text(FloatToTextDigits(source.F2, 1))));
    StoreSource(i, source, ModelChange::kGeometry);  // on another wire: the real wires are built again
  }
}

void SourcePage::SwrUDChangingEx(int direction) {
  // Any direction other than up or down is ignored.
  if (direction != UpDownPair::kUp && direction != UpDownPair::kDown) return;
  const std::optional<int> typed = BoxInteger(SwrEd);
  if (!typed) return;
  // Only the box text changes here; SwrEdChange then checks the stepped number and moves the
  // source.
  const int w = SteppedWireNumber(document_.TheRealWires(), *typed, direction);
  SwrEd->SetValueText(QString::number(w));
  SwrEdChange();
}

void SourcePage::SposEdChange() {
  const ANTDEF& model = document_.TheAntDef();
  if (Refilling || SposEd->text().isEmpty() || model.SourceCount <= 0) return;
  const int i = SelectedSourceIndex();
  if (i < 0) return;
  // Tag 0 is handled apart: TakesModelSegment checks the number against the model's segments and
  // may refuse it, and the position label is set through ShowPlace.
  if (model.Sources[static_cast<std::size_t>(i)].I2 == 0) {
    // On tag 0 the box counts the model's segments.
    ANTCARD source = model.Sources[static_cast<std::size_t>(i)];
    // An empty or unreadable box counts as segment 1.
    const int s = BoxInteger(SposEd).value_or(1);
    if (!TakesModelSegment(*SposEd, document_.TheRealWires(), s, "the source", source.I3)) return;
    source.I3 = s;
    StoreSource(i, source);
    ShowPlace(PlaceOf(document_.TheRealWires(), SourceReference(source)));
    return;
  }
  const std::optional<NumberedWireChoice> wire =
      ChooseNumberedWire(document_.TheRealWires(), BoxInteger(SwrEd).value_or(1));
  if (!wire || wire->segments <= 0) return;
  const int n = wire->segments;
  const int s = BoxInteger(SposEd).value_or(1);
  ANTCARD source = model.Sources[static_cast<std::size_t>(i)];
  // A segment outside 1..n is refused and I3 stays: on a wire of 7 segments, typing 8 keeps the
  // old segment.
  if (s < 1 || s > n) {
    SposEd->Refuse(SegmentNumberRefusal(wire->number, n, "the source", source.I3));
    return;
  }
  source.I3 = s;
  // F7 is set from the same segment number and count as I3, so the two stay in step.
  source.F7 = SegmentPlace(s, n);
  SposLb->setText(SegmentPositionText(s, n));
  StoreSource(i, source);
}

void SourcePage::SposUDChangingEx(int direction) {
  if (Refilling || (direction != UpDownPair::kUp && direction != UpDownPair::kDown)) return;
  const ANTDEF& model = document_.TheAntDef();
  const int i = SelectedSourceIndex();
  const std::optional<NumberedWireChoice> wire =
      ChooseNumberedWire(document_.TheRealWires(), BoxInteger(SwrEd).value_or(1));
  if (i < 0 || !wire) return;
  const ANTCARD& source = model.Sources[static_cast<std::size_t>(i)];
  // Stepping wraps or stops within the model's segment count on tag 0 and within the chosen wire's
  // segments otherwise.
  const int segments = source.I2 == 0 ? static_cast<int>(CalculatedSegments(document_.TheRealWires())) : wire->segments;
  const int s = SteppedSegment(source.I3, direction, segments);
  SposEd->SetValueText(QString::number(s));
  SposEdChange();
}

void SourcePage::EvEdChange(int tag) {
  if (Refilling) return;
  const int i = SelectedSourceIndex();
  if (i < 0) return;
  // The scope is held while the other pair's boxes are written, so any path back into EvEdChange
  // stops at its Refilling check.
  const RefillScope refill(Refilling);
  ANTCARD source = document_.TheAntDef().Sources[static_cast<std::size_t>(i)];
  auto value = [this](int t) { return SourceValueEds[static_cast<std::size_t>(t - 1)]->Value(); };
  bool stored = false;
  // Magnitude or phase edits recompute the real and imaginary parts, e.g. E = 2 and phase 60 give
  // F1 = 1.000 and F2 = 1.732; both boxes of the pair must hold a number, or nothing is stored.
  if (tag == kMagnitudeTag || tag == kPhaseTag) {
    const std::optional<double> e = value(kMagnitudeTag);
    const std::optional<double> phi = value(kPhaseTag);
    if (e && phi) {
      source.F1 = *e * std::cos(*phi * kDegree);
      source.F2 = *e * std::sin(*phi * kDegree);
      SourceValueEds[kRealTag - 1]->SetValueText(Text3(source.F1));
      SourceValueEds[kImaginaryTag - 1]->SetValueText(Text3(source.F2));
      stored = true;
    }
  } else {
    const std::optional<double> re = value(kRealTag);
    const std::optional<double> im = value(kImaginaryTag);
    if (re && im) {
      source.F1 = *re;
      source.F2 = *im;
      SourceValueEds[kMagnitudeTag - 1]->SetValueText(Text3(std::hypot(*re, *im)));
      SourceValueEds[kPhaseTag - 1]->SetValueText(Text(FloatToText1(std::atan2(*im, *re) / kDegree)));
      stored = true;
    }
  }
  if (stored) {
    SourceLB->SetItemText(i, QString("S%1  Ere = %2  Eim = %3")
                                 .arg(i + 1)
                                 .arg(Text(FloatToTextDigits(source.F1, 2)))
                                 .arg(Text(FloatToTextDigits(source.F2, 2))));
    StoreSource(i, source);
  }
}

void SourcePage::SevUDChangingEx(int tag, int direction) {
  // Only up or down on tags 1 to 4 act, and only with a list item chosen.
  if ((direction != UpDownPair::kUp && direction != UpDownPair::kDown) || tag < 1 || tag > 4) return;
  if (SourceLB->ItemIndex() < 0) return;
  NumericEdit* edit = SourceValueEds[static_cast<std::size_t>(tag - 1)];
  const std::optional<double> old_value = edit->Value();
  if (!old_value) return;
  // The new value is the box's value plus or minus that tag's step; an unreadable box does
  // nothing.
  double v = *old_value + (direction == UpDownPair::kUp ? 1.0 : -1.0) * SourceSteps[static_cast<std::size_t>(tag - 1)];
  if (tag == kPhaseTag) {
    // The phase is wrapped once by a full turn: 355 + 10 = 365 becomes 5, and -355 - 10 = -365
    // becomes -5.
    if (v >= 360.0) v -= 360.0;
    if (v <= -360.0) v += 360.0;
  }
  // The phase is written with one decimal like ShowSourcePage writes it, the other values through
  // Text3, before EvEdChange reads them back.
  edit->SetValueText(tag == kPhaseTag ? Text(FloatToText1(v)) : Text3(v));
  EvEdChange(tag);
}

}  // namespace vorlix
