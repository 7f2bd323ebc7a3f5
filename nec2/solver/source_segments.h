#pragma once
// The segments the model's sources and lumped loads lie on, as the NEC-2 structure cuts and
// joins them, for the notes on sources and loads NEC-2 cannot be trusted with
// (model/wires/source_joins.h, model/wires/load_joins.h, model/wires/high_impedance_loads.h).
#include <span>
#include <vector>

#include "model/wires/load_joins.h"
#include "model/wires/source_joins.h"

namespace vorlix {

class c_geometry;
class nec_context;

// A source the preparation placed: its number in the source list (from 1) and the
// structure's segment (from 1) it drives.
struct placed_source {
  int source = 0;
  int segment = 0;
};

// The segment of each placed source in a completed structure, in the order given.
std::vector<SourceSegment> source_segments(const c_geometry& g, std::span<const placed_source> placed);

// A lumped load the preparation placed on one segment: its number in the load list (from 1)
// and the structure's segment (from 1).
struct placed_load {
  int load = 0;
  int segment = 0;
};

// The segment of each placed load in a completed structure, with the stretch of segments of
// its length about it and the impedance of the loads on it at the frequency of the context's
// last solution, in the order given.
std::vector<LoadSegment> load_segments(const nec_context& c, std::span<const placed_load> placed);

}  // namespace vorlix
