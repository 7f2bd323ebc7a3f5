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

// Where the model stands as it is calculated: its lowest point is the real wires' lowest z
// plus the added height, and a wire touching the ground plane there (z = 0) gives NEC-2's
// ground contact. The one rule of both, for the document and the calculation.
void PlaceOnGround(ANTDEF& model, const CRealWires& realWires);
// The same for an added height the model does not hold yet: whether the model would touch
// the ground plane.
bool TouchesGroundPlane(const CRealWires& realWires, double addedHeight);

// Readies model for a calculation from realWires:
//   - Rebuilt: the model's wires are put in calculation order (a wire that ends on the ground
//     plane is turned to start there) and realWires are built from it;
//   - the model is placed on the ground (PlaceOnGround);
//   - a model without a calculation frequency is calculated at its design frequency.
void PrepareModelForCalculation(ANTDEF& model, CRealWires& realWires, RealWiresForRun realWiresForRun);

// Builds the stack that the model's counts ask for into the run's copy of the model, as the
// text reader builds it: the GM cards and the sources and loads repeated on every copy, with
// the tag step of the copies realWires show; then realWires are built again from it (the
// same wires, now with the copies' sources and loads). realWires are those BuildRealWires
// made from model. Nothing to do for a model without stack or one that holds its copies;
// false, and nothing changed, when the copies do not fit the model's lists.
bool StackForCalculation(ANTDEF& model, CRealWires& realWires);

}  // namespace vorlix
