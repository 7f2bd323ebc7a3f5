#pragma once
// Why a model that reaches below its ground is not calculated, in the words both engines'
// refusals and the stack dialog give.
#include <string>

#include "model/records/antdef.h"
#include "model/wires/real_wires.h"

namespace vorlix {

// For a placed model that reaches below its ground (ReachesBelowGround): the wire that reaches
// lowest and how far, without an engine's words.
std::string BelowGroundReason(const ANTDEF& model, const CRealWires& realWires);

}  // namespace vorlix
