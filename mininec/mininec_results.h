#pragma once
// What the solved pulse currents give the user: source voltages, currents, impedances,
// SWR and the input power, and the current distribution in the results store.
#include "mininec/mininec_state.h"
#include "model/records/antdef.h"
#include "model/results/result_records.h"
#include "platform/core/host.h"

namespace vorlix {

// Fills the 64 source records of summary (disabled sources stay zero), the input power
// of the state and the row of the first enabled source in results; logs "Z%d = %s Ohm"
// per source. NoImpedance when a source current is zero or a value is not finite;
// NoInputPower when the total input power is not above 0 or not finite (a load of
// negative resistance can feed more power in than the sources do): no gain can be given.
enum class SourceResultsOutcome { Done, NoImpedance, NoInputPower };
SourceResultsOutcome ComputeSourceResults(MininecState& state, const ANTDEF& model, CalcSummary& summary,
                                          CResult& results, const EngineHost& host);

// The current flowing at end 1 (atEnd2 false) or end 2 of wire w, whose pulse at that end
// is pulse (1-based, 0 none) with connection code code; met tells whether other wires
// meet there.
struct JunctionFlow {
  ComplexF Current;
  bool Met = false;
};
JunctionFlow JunctionCurrent(const MininecState& state, int pulse, int w, int code, bool atEnd2);

// Stores the pulse currents of every wire into the results store, with the junction
// currents at the wire ends, and gives each magnitude the sign of its dominant part.
void StoreCurrents(const MininecState& state, const ANTDEF& model, CResult& results);

}  // namespace vorlix
