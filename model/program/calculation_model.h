#pragma once
// The model as a calculation takes it: the steps Start takes before it hands the model to an
// engine, so that the window and a program without one calculate the same model.
#include "model/records/antdef.h"
#include "model/wires/real_wires.h"

namespace vorlix {

// Where the real wires of a calculation come from.
enum class RealWiresForRun {
  AsBuilt,  // the model's real wires as its last edit built them
  Rebuilt,  // built again from the model
};

// Readies model for a calculation from realWires:
//   - Rebuilt: the model's wires are put in calculation order (a wire that ends on the ground
//     plane is turned to start there) and realWires are built from it;
//   - the model's stored lowest point is the real wires' lowest z plus the added height;
//   - a wire on the ground plane (that point at z = 0) takes NEC-2's ground contact;
//   - a model without a calculation frequency is calculated at its design frequency;
//   - the model counts as calculated as it stands (its mark to calculate again is cleared).
void PrepareModelForCalculation(ANTDEF& model, CRealWires& realWires, RealWiresForRun realWiresForRun);

}  // namespace vorlix
