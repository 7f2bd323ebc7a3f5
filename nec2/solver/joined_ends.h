#pragma once
// The segment ends a completed NEC-2 structure joins at one end of a segment, for the notes
// on sources, loads and junctions the method cannot be trusted with.
#include <string>
#include <utility>
#include <vector>

#include "nec2/geometry/c_geometry.h"

namespace vorlix {

// A segment end: the segment (from 1) and -1 for end 1, +1 for end 2.
using segment_end = std::pair<int, int>;

// The ends joined at end `end` of segment s, s's own first, then as the chain of links runs on
// from it (the structure's junction list); s's own alone where the end is free, on the ground or
// at a patch.
std::vector<segment_end> joined_ends(const c_geometry& g, int s, int end);

// The reason for refusing a structure whose connection search would join ends one beside the
// next (c_geometry::chained_junction): the wires of the chain's widest step by their tags, how
// far apart its ends lie and what to change.
std::string end_chain_text(const c_geometry& g, const c_geometry::end_chain& chain);

}  // namespace vorlix
