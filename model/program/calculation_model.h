#pragma once
// The model as a calculation takes it: the one readying of a model for a run, which Start, its
// model check and every program without a window call, so that all of them calculate the same
// model.
#include <string>

#include "model/records/antdef.h"
#include "model/results/result_records.h"
#include "model/wires/real_wires.h"

namespace vorlix {

// Where the real wires of a calculation come from.
enum class RealWiresForRun {
  AsBuilt,  // built from the model by its last change (the document's)
  Rebuilt,  // built again from the model here
};

// Readies model, a copy for one run, and its realWires:
//   - Rebuilt: the model's wires are put in calculation order (a wire that ends on the ground
//     plane is turned to start there) and realWires are built from it;
//   - the stack: its copies are built into the model by the plan realWires drew it with
//     (BuildStackIntoModel), and realWires again from it (the same wires, now with the
//     copies' sources and loads as records of their own);
//   - the model is placed on the ground (PlaceOnGround);
//   - a model without a calculation frequency is calculated at its design frequency.
// Returns why the model cannot be run, empty when it is ready; refused, the model may be
// partly readied and is for no run.
[[nodiscard]] std::string ReadyModelForRun(ANTDEF& model, CRealWires& realWires, RealWiresForRun realWiresForRun);

// Why `engine` calculates the model over another ground than the model's own.
enum class GroundSubstitution {
  None,           // over the model's own ground
  NoRealGround,   // MININEC has no real ground ("Real fast", "Real S/N"): its "Mininec" ground
  GroundContact,  // NEC-2 with a model on the ground plane (its ground contact, PlaceOnGround):
                  // a real ground as the "Mininec" ground, the kind that takes a ground contact
};
GroundSubstitution GroundSubstituted(EngineKind engine, const ANTDEF& model);

// The ground `engine` calculates the model over: the model's own, or the "Mininec" ground where
// GroundSubstituted gives a reason. The model keeps its ground.
int GroundCalculated(EngineKind engine, const ANTDEF& model);

}  // namespace vorlix
