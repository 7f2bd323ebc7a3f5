#pragma once
// The segments of a completed NEC-2 structure as pieces it joins only at their ends, for the
// note on wires that touch without a junction (model/wires/unjoined_wires.h), and the segment
// ends it joined to patches, for the note on sources at open ends (model/wires/open_end_sources.h).
#include <vector>

#include "model/wires/real_wires.h"
#include "model/wires/unjoined_wires.h"

namespace vorlix {

class c_geometry;

// Each segment in the model's coordinates (the added height taken off), named by its wire as
// the wire list numbers it.
std::vector<JoinedPiece> structure_pieces(const c_geometry& g, double added_height);

// The segment ends the connection search joined to a patch centre, in the model's coordinates.
std::vector<WirePoint> patch_joined_ends(const c_geometry& g, double added_height);

}  // namespace vorlix
