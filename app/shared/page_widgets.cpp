/*
 * Builds the small widgets the editing pages share and checks typed wire and segment numbers
 * against the model's wires. Each builder creates its widgets as children of the given parent and
 * names them, so Qt's parent ownership frees them. ChooseNumberedWire maps a 1-based wire number
 * to its 0-based real wire. The refusal and stepping helpers keep boxes within the ranges the
 * model has.
 */
#include "app/shared/page_widgets.h"

#include <QGridLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "model/text/number_format.h"
#include "model/wires/real_wires.h"
#include "model/wires/record_place.h"
#include "model/wires/segment_places.h"
#include "platform/gui/check_list.h"

namespace vorlix {

PageColumn MakePageColumn(QWidget* page, const char* list_name) {
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(2, 2, 2, 2);
  layout->setSpacing(2);
  auto* list = new CheckListBox(page);
  list->setObjectName(list_name);
  layout->addWidget(list, 1);
  return {layout, list};
}

QGridLayout* MakePanelGrid(QWidget* panel) {
  auto* grid = new QGridLayout(panel);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setSpacing(2);
  return grid;
}

NumericEdit* MakePageEdit(QWidget* parent, const char* name, int tag, NumericEdit::Keys keys) {
  auto* edit = new NumericEdit(keys, parent);
  edit->setObjectName(name);
  edit->setProperty("tag", tag);
  edit->SetRestoresValueInUse(true);  // a page's value takes effect as it is typed
  edit->setMinimumWidth(60);
  return edit;
}

QString SmallLengthText(double value, int decimals) {
  constexpr int kSignificantDigits = 4;
  constexpr int kMostDecimals = 15;  // a double's digits: below them only noise
  // Infinity and NaN skip the log10 below and keep Qt's own text.
  if (!std::isfinite(value)) return QString::number(value);
  int shown = decimals;
  // Zero keeps just `decimals`, since log10(0) has no finite value.
  if (value != 0.0)
    shown = std::max(decimals, kSignificantDigits - 1 - static_cast<int>(std::floor(std::log10(std::fabs(value)))));
  // Example: 0.00004717 with decimals 2 gives floor(log10) = -5, so shown = 3 + 5 = 8 and the text
  // is "0.00004717". For 2.5 with decimals 3, shown = 3 and "2.500" is trimmed to "2.5".
  QString text = QString::number(value, 'f', std::clamp(shown, 1, kMostDecimals));
  while (text.endsWith('0') && !text.endsWith(".0")) text.chop(1);
  return text == "-0.0" ? QString("0.0") : text;
}

UpDownPair* MakePageArrows(QWidget* parent, const char* name) {
  auto* arrows = new UpDownPair(parent);
  arrows->setObjectName(name);
  return arrows;
}

std::optional<int> BoxInteger(const NumericEdit* edit) {
  const std::optional<double> value = edit->Value();
  // Fractions are refused, and so are values beyond 1e9, which keeps the cast to int inside int's
  // range.
  if (!value || *value != std::trunc(*value) || std::abs(*value) > 1e9) return std::nullopt;
  return static_cast<int>(*value);
}

std::optional<NumberedWireChoice> ChooseNumberedWire(const CRealWires& wires, int number) {
  // Taking the smaller of the count field and the vector size means an inflated count never reads
  // past the vector.
  const int count = std::min(wires.NumberedWireCount, static_cast<int>(wires.NumberedWires.size()));
  if (count <= 0) return std::nullopt;
  NumberedWireChoice choice;
  // An out-of-range number is pulled in rather than refused: 0 becomes 1, and 9 with 5 numbered
  // wires becomes 5.
  choice.number = std::clamp(number, 1, count);
  // RealWire is 1-based, so 1 is subtracted to give an index into Wires.
  choice.real = wires.NumberedWires[static_cast<std::size_t>(choice.number - 1)].RealWire - 1;
  // A numbered wire pointing outside the real wires yields nothing rather than a bad index.
  if (choice.real < 0 || choice.real >= std::min(wires.Count, static_cast<int>(wires.Wires.size())))
    return std::nullopt;
  const REALWIRE& wire = wires.Wires[static_cast<std::size_t>(choice.real)];
  choice.segments = wire.Segments;
  choice.tag = wire.Tag;
  choice.kind = wire.Kind;
  return choice;
}

QString WireNumberRefusal(const CRealWires& wires, int typed, const char* item, int kept) {
  const int count = std::min(wires.NumberedWireCount, static_cast<int>(wires.NumberedWires.size()));
  if (typed >= 1 && typed <= count) return {};
  return QString("the wires are numbered 1 to %1; %2 stays on wire %3.").arg(count).arg(item).arg(kept);
}

QString SegmentNumberRefusal(int wire, int segments, const char* item, int kept) {
  return QString("wire %1 has segments 1 to %2; %3 stays on segment %4.").arg(wire).arg(segments).arg(item).arg(kept);
}

int SteppedWireNumber(const CRealWires& wires, int typed, int direction) {
  // Any direction other than kUp steps down. With 3 wires, typed 3 plus up stays 3. With no
  // numbered wires the upper bound is 1, so the result is 1.
  return std::min(std::max(typed + (direction == UpDownPair::kUp ? 1 : -1), 1), std::max(wires.NumberedWireCount, 1));
}

int SteppedSegment(int segment, int direction, int segments) {
  // The upper limit is applied before the lower one, so a wire with 0 segments still gives 1.
  return std::max(std::min(segment + (direction == UpDownPair::kUp ? 1 : -1), segments), 1);
}

QString LoadCaption(int index, int type) {
  // A type outside the table leaves the caption with just "L<n>".
  const QString name = type >= 0 && type < static_cast<int>(std::size(kLoadTypeNames)) ? kLoadTypeNames[type] : "";
  return QString("L%1  %2").arg(index + 1).arg(name);
}

QString SegmentPositionText(int segment, int segments) {
  return "Pos = " + QString::fromStdString(FloatToText1(SegmentPlace(segment, segments) * 100.0)) + "%";
}

QString PlaceNote(const CRealWires& wires, const RecordPlace& place) {
  const QString where = QString::fromStdString(PlaceText(wires, place));
  // An unfound place is reported before the absolute check, so it always gets a note.
  if (!place.Found()) return "Not calculated: on " + where;
  if (!place.Absolute()) return {};
  if (place.EveryWire) return "Wire 0, segments 0: " + where;
  return "Wire 0 counts the model's segments: " + where;
}

PlaceNoteBox MakePlaceNote(QWidget* parent, const char* name, int lines) {
  auto* area = new QScrollArea(parent);
  area->setObjectName(QString(name) + "Area");
  area->setFrameShape(QFrame::NoFrame);
  area->setWidgetResizable(true);
  area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  area->viewport()->setBackgroundRole(QPalette::Window);
  auto* note = new QLabel(area);
  note->setObjectName(name);
  note->setWordWrap(true);
  note->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  area->setWidget(note);
  // The height is `lines` line spacings plus the label's margin above and below.
  area->setFixedHeight(lines * note->fontMetrics().lineSpacing() + 2 * note->margin());
  area->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  return {area, note};
}

bool TakesModelSegment(NumericEdit& box, const CRealWires& wires, int segment, const char* item, int kept) {
  // A segment number counts only when it lies in 1 to the model's calculated segments; with no
  // segments every number is refused.
  const long long segments = CalculatedSegments(wires);
  if (segment >= 1 && segment <= segments) return true;
  box.Refuse(QString("the model has segments 1 to %1; %2 stays on segment %3.").arg(segments).arg(item).arg(kept));
  return false;
}

}  // namespace vorlix
