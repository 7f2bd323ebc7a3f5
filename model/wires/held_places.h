#pragma once
// Records on tag 0 (an absolute segment number, record_place.h) held by their place on the
// antenna across a step that renumbers segments: a new segmentation, a wire turned to start
// at the ground. Each is held as the real wire it lies on and its segments there, and its
// absolute numbers are written again from that place once the step is done, by the rules a
// record on the wire's tag follows through the same step. So a record on tag 0 keeps its
// wire and its position along it as a record on a tag does.
#include <string>
#include <vector>

#include "model/records/antdef.h"
#include "model/wires/real_wires.h"
#include "model/wires/record_place.h"
#include "model/wires/segment_places.h"

namespace vorlix {

class HeldAbsolutePlaces {
 public:
  // Reads where every record on tag 0 that names segments lies on the model's wires now (a
  // load on every wire, or a record whose segments are not there, is not held).
  explicit HeldAbsolutePlaces(const ANTDEF& model);

  bool Empty() const { return held_.empty(); }

  // After the step, on the same wires in the same order: writes each held record's segment
  // numbers (and its position) again from its place; a range of segments segmented again follows
  // RangeAfterSegmentation, and is named in `moved` when its segments changed. Returns why a
  // record cannot keep its place as one range of segments, naming it; that record then keeps
  // its numbers.
  [[nodiscard]] std::string WriteBack(ANTDEF& model, MovedRanges* moved = nullptr) const;

 private:
  enum class List { Source, Load, Line, SecondTwoPort };
  struct Held {
    List list = List::Source;
    int index = 0;
    int end = 0;  // the end of a line or network
    ANTCARD record;
    std::vector<SegmentSpan> spans;
  };
  std::vector<Held> held_;
  std::vector<REALWIRE> before_;  // the antenna's real wires as the step found them
};

// Turns the wires that end on the ground plane to start there (ANTDEF::ReverseWires); a
// record on tag 0 keeps its place, its segments then counted from the turned wire's other
// end. Returns why a record on tag 0 could not keep its place, naming it; the model is then
// left as it was, no wire turned.
[[nodiscard]] std::string TurnGroundedWires(ANTDEF& model);

}  // namespace vorlix
