#pragma once
// The segments the chosen engine divides the wires into, for the view's "Segments" marks:
// NEC-2 divides each real wire evenly by its segment count (each piece of an arc or helix,
// each piece of a taper wire by its own count); MININEC grades its calculation wires, finer
// at the wire ends, and its current pulses sit on the junctions of their segments.
#include <vector>

#include "model/records/antdef.h"
#include "model/wires/real_wires.h"

namespace vorlix {

// One segment as the view marks it: its two ends.
struct SegmentMark {
  WirePoint End1;
  WirePoint End2;
};

// The segments of the enabled real wires, at most kSegmentMarkCapacity of them.
std::vector<SegmentMark> EngineSegments(const ANTDEF& model, const CRealWires& realWires, bool mininec);

inline constexpr int kSegmentMarkCapacity = 100000;

}  // namespace vorlix
