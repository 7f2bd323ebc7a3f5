#pragma once
// Where a segment lies along its wire, and where a range of segments goes when its wires are
// segmented again.
//
// A place along a wire is a fraction of its length from its first end. A segment stands at its
// centre: segment s of N at (s - 0.5) / N. Every reader of a place (the pages, the real-wire
// build, the holder of places on tag 0, both engines) goes through this pair, so a place written
// by one is read as the same segment by every other.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "model/records/antcard.h"

namespace vorlix {

// The centre of segment `segment` (from 1) of a wire of `segmentCount` segments.
double SegmentPlace(int segment, int segmentCount);

// The segment (1..N) a place lies in (the later of two at a boundary); 0 when N is 0.
int SegmentAt(double place, int segmentCount);

// A range of segments counted through a list of wires in order (from 1).
struct SegmentRange {
  std::int64_t First = 0;
  std::int64_t Last = 0;

  bool operator==(const SegmentRange&) const = default;
};

// One wire of the counting, before and after a new segmentation.
struct CountedWire {
  int Before = 0;
  int After = 0;
};

// How a load's range follows a new segmentation: a lumped load (an impedance on each segment)
// keeps the number of segments it loads, so its total impedance stays; a distributed load (per
// length) keeps its extent along the wires.
enum class RangeKind { Lumped, Distributed };
RangeKind RangeKindOf(const ANTCARD& load);

// The range after a new segmentation of the wires it is counted through. A lumped range keeps
// its count about the place of its old middle (a single segment stays single), within the wires
// it covered; a distributed one keeps its ends' places; a range of whole wires covers the same
// wires whole. A range the counting does not hold comes back as it was.
SegmentRange RangeAfterSegmentation(RangeKind kind, SegmentRange before, std::span<const CountedWire> wires);

// The ranges a new segmentation moved, said once in the memo.
class MovedRanges {
 public:
  // Load `index` (from 0), counted on `tag` (0: the model's segments).
  void Add(int index, std::int32_t tag, SegmentRange before, SegmentRange after);
  // Why a record could not keep its place, said with them.
  void AddRefusal(std::string refusal);
  // The ranges and refusals of another change of the same command.
  void Append(const MovedRanges& other);
  bool Empty() const { return moved_.empty() && refusals_.empty(); }
  // "Segmented again, the load ranges keep their total impedance (lumped) or their length
  // along the wire (per metre): load 1 on segments 36 to 39 of the model (before 10 to 13); …"
  std::string Line() const;

 private:
  struct Moved {
    int Index;
    std::int32_t Tag;
    SegmentRange Before;
    SegmentRange After;
  };
  std::vector<Moved> moved_;
  std::vector<std::string> refusals_;
};

}  // namespace vorlix
