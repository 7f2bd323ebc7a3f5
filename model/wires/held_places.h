#pragma once
// Records on tag 0 (an absolute segment number, record_place.h) held by their place on the
// antenna across a change that renumbers segments: a new segmentation, a wire turned end for
// end, wires added or deleted before it, a scale or a move. The document holds them at its one
// gate (Document::Change), so no command takes a hold of its own. Each is held as the wires it
// lies on, each wire keyed by the element that made it and its place among that element's real
// wires, with the wire's ends and segment count; once the change is done its absolute numbers
// are written again from that place, by the rules a record on the wire's tag follows through
// the same change. So a record on tag 0 keeps its wire and its position along it as a record on
// a tag does, and goes with its wire when the wire is deleted.
#include <span>
#include <string>
#include <vector>

#include "model/records/antdef.h"
#include "model/wires/real_wires.h"
#include "model/wires/record_place.h"
#include "model/wires/segment_places.h"

namespace vorlix {

class HeldAbsolutePlaces {
 public:
  // Reads where every record on tag 0 that names segments lies on `wires`, the real wires the
  // model was built into (nothing is built; a load on every wire, or a record whose segments
  // are not there, is not held).
  HeldAbsolutePlaces(const ANTDEF& model, const CRealWires& wires);

  bool Empty() const { return held_.empty(); }

  struct Outcome {
    // Why a record cannot keep its place as one range of segments, naming it; that record
    // keeps its numbers.
    std::string refusal;
    // The records that went with their deleted wires, or could not follow theirs.
    std::vector<std::string> notes;
  };
  // After the change: `wires` are the model's elements carried out as the change left them
  // (ExpandElements); model.ElementMoves say which element each held wire's element became.
  // Writes each held record's segment numbers (and its position) again from its place. A load's
  // range on wires segmented again (none moved, added or deleted) follows RangeAfterSegmentation,
  // and is named in `moved` when its segments changed.
  [[nodiscard]] Outcome WriteBack(ANTDEF& model, const CRealWires& wires, MovedRanges* moved = nullptr) const;

 private:
  enum class List { Source, Load, Line, SecondTwoPort };
  // A wire a record lay on, as the hold found it.
  struct HeldWire {
    int element = -1;  // the element whose carrying out made it
    int piece = 0;     // its place among that element's real wires
    std::int32_t tag = 0;
    WirePoint end1;
    WirePoint end2;
    int segments = 0;
  };
  struct Held {
    List list = List::Source;
    int index = 0;
    int end = 0;  // the end of a line or network
    ANTCARD record;
    std::vector<SegmentSpan> spans;
    std::vector<HeldWire> wires;  // the wire of each span
  };
  std::vector<Held> held_;
  std::vector<int> before_counts_;  // the segments of each of the antenna's real wires as held
};

// The element `element` is after `moves` (-1: deleted).
int MovedElement(int element, std::span<const ElementMove> moves);

// Turns the wires that end on the ground plane to start there (ANTDEF::ReverseWires); a
// record on tag 0 keeps its place, its segments then counted from the turned wire's other
// end. Asks first whether a wire turns; builds no real wires. Returns why a record on tag 0
// could not keep its place, naming it; the model is then left as it was, no wire turned.
[[nodiscard]] std::string TurnGroundedWires(ANTDEF& model);

// ANTDEF::AutoSegment of a model outside the document (one a file gives, segmented again as it
// is read): its records on tag 0 keep their places as the document's gate keeps them.
int AutoSegmentHoldingPlaces(ANTDEF& model, SegmentedWires which = SegmentedWires::Every);

}  // namespace vorlix
