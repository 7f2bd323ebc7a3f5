#pragma once
// Where a segment lies along its wire.
//
// A place along a wire is a fraction of its length from its first end. A segment stands at its
// centre: segment s of N at (s - 0.5) / N. Every reader and writer of a place (the pages, the
// file readers, the real-wire build, the holder of places, both engines) goes through this
// pair, so a place written by one is read as the same segment by every other. A place exactly
// on the boundary of two segments lies in the later one; the holder never holds such a place
// (it holds segment centres), and mirrors a place before it reads its segment, so a record
// given on a tag and the same on tag 0 land alike.
#include <cstdint>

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

// How a load's range follows a renumbering: a lumped load (an impedance on each segment) keeps
// each of its loads where it sat; a distributed load (per length) keeps its extent along the
// wires.
enum class RangeKind { Lumped, Distributed };
RangeKind RangeKindOf(const ANTCARD& load);

}  // namespace vorlix
