#pragma once
// The settings a model holds that the chosen engine does not calculate: MININEC's wires are
// ideal conductors, it has no surface patches and its grounds end at "Mininec"; NEC-2 takes only
// the first ground medium and no radial screen, and calculates a model on the ground plane
// (GroundedWire) over the "Mininec" ground.
#include <string>

#include "model/records/antdef.h"
#include "model/records/materials.h"
#include "model/results/result_records.h"

namespace vorlix {

// The memo lines (one per setting, joined by new lines) naming what a run of `engine` leaves
// out of `model`, a model readied for the run (its ground contact placed); empty when it
// calculates every setting the model holds.
std::string IgnoredSettingsLine(EngineKind engine, const ANTDEF& model, const UserMaterial& user);

}  // namespace vorlix
