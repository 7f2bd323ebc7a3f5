#pragma once
// Lumped loads of the MININEC engine: their impedance at the run frequency and the pulse
// that carries them. Loads enter the matrix diagonal (see mininec_solution.h).
#include <complex>

#include "mininec/mininec_refusal.h"
#include "mininec/mininec_state.h"
#include "model/records/antdef.h"
#include "model/wires/real_wires.h"
#include "platform/core/host.h"

namespace vorlix {

// Builds the engine's load table from the model's loads (only when its loads flag is set),
// each on the segments record_place.h finds for it in the real wires the working model was
// built from; a lumped load on a range of segments loads each of them. False after a
// logged error: an active load that lands on no pulse (also described in refusal when one
// is given).
bool SetupLoads(MininecState& state, const ANTDEF& model, const CRealWires& realWires, const EngineHost& host,
                MininecRefusal* refusal = nullptr);

// The impedance a load puts in series with its pulse at angular frequency omega.
std::complex<float> LoadImpedance(const MininecLoad& load, float omega);

}  // namespace vorlix
