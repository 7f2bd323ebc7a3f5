#pragma once
// Segment positions of the model's wires and the end marker of taper sets.
//
// Positions along a wire are fractions of its length; segment i (1-based) of a wire
// with N segments stands at i / (N + 1).
#include <cstdint>
#include <vector>

namespace vorlix {

struct ANTDEF;

// The marker that ends the step list of a taper set (a length of 0 ends it as well).
inline constexpr double kTaperEndMarker = 99999.9;

// The segment (1..N) nearest to a position fraction; 0 only when N is 0.
int NearestSegment(double fraction, int segmentCount);

// What ANTDEF::AutoSegment decides: the segment count of every GW wire and the segment every
// source, load and two-port end lies on. The real wires carry it (their segments and marks):
// a change that leaves it equal leaves them as they were.
std::vector<std::int32_t> SegmentationOf(const ANTDEF& model);

}  // namespace vorlix
