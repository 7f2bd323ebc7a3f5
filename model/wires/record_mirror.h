#pragma once
// What a wire turned end for end does to the records on it: each keeps its physical place,
// so its segments and position are counted from the other end.
#include <cstdint>

#include "model/records/antcard.h"

namespace vorlix {

// Segment s of a wire of n segments counted from the other end; unknown counts and segments
// stay.
std::int32_t MirroredSegment(std::int32_t s, std::int32_t n);

// A position along the wire in 1/10000 from the other end; 0 (not placed) stays.
std::int32_t MirroredPosition(std::int32_t position);

// A source or load (isLoad) on a turned wire of `segments` segments: its segment or range and
// its position fraction.
void MirrorOnWire(ANTCARD& record, std::int32_t segments, bool isLoad);

}  // namespace vorlix
