#pragma once
// Small builders the editing pages share: a named number edit with its tag and an arrow
// pair, and the limits an arrow step chosen by the caret is held to.
#include <QString>
#include <algorithm>
#include <cstring>
#include <optional>

class QGridLayout;
class QLabel;
class QVBoxLayout;
class QWidget;

#include "model/records/antcard.h"
#include "platform/gui/numeric_edit.h"
#include "platform/gui/up_down_pair.h"

namespace vorlix {

class CheckListBox;
class CRealWires;
struct RecordPlace;

// The tabs of the editing pages (0 is the calculation page).
inline constexpr int kWiresTab = 1;
inline constexpr int kSourcesTab = 2;
inline constexpr int kLoadsTab = 3;
inline constexpr int kLinesTab = 4;

// The column of an editing page: its list (named `list_name`) on top, taking the height the
// panels added below it leave.
struct PageColumn {
  QVBoxLayout* layout;
  CheckListBox* list;
};
PageColumn MakePageColumn(QWidget* page, const char* list_name);
// The grid of a page's panel: no margins, the pages' spacing.
QGridLayout* MakePanelGrid(QWidget* panel);

NumericEdit* MakePageEdit(QWidget* parent, const char* name, int tag, NumericEdit::Keys keys);
UpDownPair* MakePageArrows(QWidget* parent, const char* name);

// A caret step limited to at most 10 and at least the edit's smallest step.
inline double LimitedArrowStep(double step, double smallest) { return std::clamp(step, smallest, 10.0); }

// A whole number in a box; nothing when it holds none.
std::optional<int> BoxInteger(const NumericEdit* edit);

// The real wire of a 1-based wire number of the sources, loads and lines pages: the number
// limited to 1..count of the numbered wires, and the real wire's index. Nothing when the
// model has no numbered wire.
struct NumberedWireChoice {
  int number = 0;
  int real = -1;
  int segments = 0;
  int tag = 0;
  int kind = 0;
};
std::optional<NumberedWireChoice> ChooseNumberedWire(const CRealWires& wires, int number);

// Why a wire or segment box refuses a typed number: the range it takes and where `item`
// ("the source") stays. Empty when the wire number is one of the model's.
QString WireNumberRefusal(const CRealWires& wires, int typed, const char* item, int kept);
QString SegmentNumberRefusal(int wire, int segments, const char* item, int kept);

// The wire number an arrow press of direction (UpDownPair::kUp or kDown) makes of typed:
// one up or down, held to 1..count of the numbered wires.
int SteppedWireNumber(const CRealWires& wires, int typed, int direction);
// The segment an arrow press of direction makes of segment: one up or down, held to
// 1..segments (1 when the wire has none).
int SteppedSegment(int segment, int direction, int segments);

// Whether an edit left a record byte for byte as it was (the modified flag follows real
// changes only; a value typed again is none).
inline bool SameCard(const ANTCARD& a, const ANTCARD& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// A small length (a radius) in a display unit with enough decimals to show it: at least
// `decimals`, and as many as 4 significant digits need ("0.00004717" for 1 mm in wavelengths
// at 14.15 MHz); trailing zeros removed, one digit kept after the point.
QString SmallLengthText(double value, int decimals);

// "Pos = 50.0%": where the centre of segment (1-based) of a wire of segments lies.
QString SegmentPositionText(int segment, int segments);

// The note under a record's wire and segment boxes (record_place.h): what wire 0 means where
// the record is on it ("Wire 0 counts the model's segments: segment 17 of the model (wire 2,
// segment 6)", "Wire 0, segments 0: all wires"), and where a record that sits on no segment
// would be ("Not calculated: on wire 7, which the model does not have"). Empty for a record
// on the segments of its wire.
QString PlaceNote(const CRealWires& wires, const RecordPlace& place);
// A label for such a note, named `name`, wrapped, in a box of fixed height with room for
// `lines` lines (a longer note scrolls in it): a note that comes or goes while a record is
// filled in moves none of the boxes around it, so the next click lands where it was aimed.
// The page lays out `area`.
struct PlaceNoteBox {
  QWidget* area;
  QLabel* label;
};
PlaceNoteBox MakePlaceNote(QWidget* parent, const char* name, int lines);
// A segment box on tag 0: true when `segment` is one of the model's calculated segments;
// otherwise the box refuses it, saying the model's segments and that `item` stays on `kept`.
bool TakesModelSegment(NumericEdit& box, const CRealWires& wires, int segment, const char* item, int kept);

// The load types in the order of the type box (the index is the load's I1).
inline constexpr const char* kLoadTypeNames[] = {"RLC ser", "RLC par",    "RLC/m ser", "RLC/m par",
                                                 "R + jX",  "Conductiv.", "S",         "Coax tr."};
// "L3  R + jX": the list item of load index (0-based) of the type.
QString LoadCaption(int index, int type);

}  // namespace vorlix
