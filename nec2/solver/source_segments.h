#pragma once
// The segments the model's sources lie on, as the NEC-2 structure cuts and joins them, for
// the notes on sources NEC-2 cannot be trusted with (model/wires/source_joins.h).
#include <vector>

#include "model/records/antdef.h"
#include "model/wires/source_joins.h"

namespace vorlix {

class c_geometry;

// The segment of each enabled source of the model in a completed structure, in the order of
// the source list, each source numbered by its place in that list; a source that names no
// segment of the structure is left out.
std::vector<SourceSegment> source_segments(const c_geometry& g, const ANTDEF& model);

}  // namespace vorlix
