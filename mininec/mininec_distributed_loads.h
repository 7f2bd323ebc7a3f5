#pragma once
// Loads spread along wires: series or parallel R, L and C per metre, and a finite wire
// conductivity as the wire's internal impedance. The pulse basis holds a pulse's current
// constant over its two half-segments, so the voltage such a load drops over a pulse is its
// impedance per metre times the part of the pulse it covers: a term of the matrix diagonal,
// added as a lumped load of that pulse.
#include <string>
#include <vector>

#include "mininec/mininec_state.h"
#include "model/records/antdef.h"
#include "model/wires/record_place.h"

namespace vorlix {

// Whether a load of this type lies along its wires rather than at a point.
bool IsDistributedLoadType(int type);

// The lumped loads, one per pulse it covers, that the distributed load card amounts to at
// the state's frequency, over the segments of its place (record_place.h; the working
// model's elements are the real wires it was placed in); or why the load has no meaning: a
// conductivity outside the range a run takes (WireConductivityFault), or on a wire it covers
// too thin for it (ThinWireFault).
struct DistributedLoad {
  std::vector<MininecLoad> Pulses;
  std::string Fault;  // not empty: no pulses
};
DistributedLoad DistributedLoadPulses(const MininecState& state, const ANTDEF& model, const ANTCARD& card,
                                      const RecordPlace& place);

}  // namespace vorlix
