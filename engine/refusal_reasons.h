#pragma once
// The reason a preparation gives when it refuses a model, in the program's words: the
// engine's own text where its message table has one, the wire, source or load named as its
// list shows it (a wire by its tag, "W003"; a source or load by its row from 1, "S1", "L2"),
// and plain words where the engine has no text or only one of its inner workings.
#include <string>

#include "mininec/mininec_refusal.h"
#include "model/records/antdef.h"
#include "model/wires/real_wires.h"
#include "nec2/solver/prepare_refusal.h"

namespace vorlix {

inline constexpr const char* kNoWiresReason = "The model has no wires.";
// A wire of radius 0 is no conductor (its "Conductor" box cannot be ticked), nor is a wire
// whose box is not ticked.
inline constexpr const char* kNoConductorReason =
    "No wire is a conductor: every wire has radius 0 or its \"Conductor\" box unticked.";
inline constexpr const char* kNoSourceReason = "The model has no source.";
inline constexpr const char* kNoActiveSourceReason = "No source is ticked in the list of sources.";
inline constexpr const char* kZeroLengthReason = "Wire %d has zero length";

// The reason of a refused MININEC preparation of model (the caller's, with its real wires).
std::string MininecRefusalReason(const MininecRefusal& refusal, const ANTDEF& model, const CRealWires& realWires);
// The reason of a refused NEC-2 preparation of model (its real wires, when given, name the
// wire that reaches lowest).
std::string NecRefusalReason(const nec_refusal& refusal, const ANTDEF& model, const CRealWires* realWires);
// MININEC's reason for a prepared model whose lowest point (the stored lowest Z, added
// height included) lies below the ground it chooses.
std::string MininecUnderGroundReason(const ANTDEF& model, const CRealWires& realWires);

}  // namespace vorlix
