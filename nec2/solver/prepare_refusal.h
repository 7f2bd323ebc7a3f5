#pragma once
// Why a NEC-2 preparation refused the model: the failing step and the record of the model
// it concerns, so that a caller can name it to the user. The lines are the driver's own.
#include <string>
#include <utility>
#include <vector>

#include "model/records/antdef.h"
#include "nec2/geometry/engine_error.h"

namespace vorlix {

class c_geometry;

enum class nec_refusal_kind {
  none,
  bad_frequency,   // the calculation frequency is outside the range of a run (the line names it)
  no_elements,     // the model has no element at all (no line)
  geometry,        // the structure could not be built (record, element)
  zero_length,     // the structure could not be built: a wire has no length (record, element)
  chained_ends,    // the structure could not be built: ends would be joined in a chain (the line names the wires)
  coincident,      // two wires lie in one place (the line names both)
  segment_length,  // a wire's segments are far longer or shorter than the method allows (the line names it)
  below_ground,    // the antenna reaches below a ground
  ground,          // the ground has no finite complex permittivity
  excitation,      // a source is no voltage source (item)
  source,          // a source was refused (record, item)
  no_source,       // no source is enabled (no line)
  load,            // a load was refused (record, item)
  two_port,        // a transmission line or network was refused (record, item)
  failure,         // the engine's exception or a lack of memory
};

struct nec_refusal {
  nec_refusal() = default;
  nec_refusal(nec_refusal_kind kind, std::vector<std::string> lines, const EngineErrorRecord& record = {},
              int item = -1)
      : kind(kind), record(record), item(item), lines(std::move(lines)) {}

  nec_refusal_kind kind = nec_refusal_kind::none;
  EngineErrorRecord record;        // of a geometry, source, load or two-port failure
  int element = -1;                // 0-based element of the model a geometry failure concerns; -1 unknown
  int item = -1;                   // 0-based source, load or two-port record
  std::vector<std::string> lines;  // the lines the driver wrote for it
};

// The element of the model whose structure the failure record of a geometry build names
// (by segment, tag or element index), -1 when the record names none.
int element_of_geometry_failure(const ANTDEF& model, const c_geometry& geometry, const EngineErrorRecord& record);

}  // namespace vorlix
