#pragma once
// The junctions of three wires or more of a completed NEC-2 structure, for the note on wires
// meeting there at angles NEC-2 cannot take (model/wires/junction_angles.h).
#include <vector>

#include "model/wires/junction_angles.h"

namespace vorlix {

class c_geometry;

// Each junction of three segment ends or more, in the order of its lowest segment, with its
// members as the wire list numbers their wires, each told apart by the real wire that made it,
// in metres.
std::vector<Junction> structure_junctions(const c_geometry& g);

}  // namespace vorlix
