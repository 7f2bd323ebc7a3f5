#pragma once
// The segments of a completed NEC-2 structure as pieces it joins only at their ends, for the
// note on wires that touch without a junction (model/wires/unjoined_wires.h).
#include <vector>

#include "model/wires/unjoined_wires.h"

namespace vorlix {

class c_geometry;

// Each segment in the model's coordinates (the added height taken off), named by its wire as
// the wire list numbers it.
std::vector<JoinedPiece> structure_pieces(const c_geometry& g, double added_height);

}  // namespace vorlix
