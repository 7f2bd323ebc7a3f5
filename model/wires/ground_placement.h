#pragma once
// Where the model stands as it is calculated: the lowest point of the wires the engines
// calculate, raised by the added height, and whether it lies on the ground plane (z = 0), where
// NEC-2 joins the wire to the ground. A wire that is not calculated ("Conductor" unticked)
// decides nothing. The one rule for the document, the readying for a run, both engines'
// preparations (through the model's lowest Z and ground contact), their refusals and the
// ground the calculation control offers.
#include "model/records/antdef.h"
#include "model/wires/real_wires.h"

namespace vorlix {

// The lowest point when no wire is calculated: far above any ground.
inline constexpr double kNoCalculatedWireZ = 100000.0;

struct GroundPlacement {
  double LowestZ = kNoCalculatedWireZ;  // m, the added height included
  int Wire = -1;                        // the real wire it lies on (0-based), -1 when none is calculated
  bool Grounded = false;                // the lowest point lies on the ground plane
};

// The placement of the real wires raised by addedHeight.
GroundPlacement PlacementOf(const CRealWires& realWires, double addedHeight);

// The model's lowest Z and ground contact from the real wires built from it, with its added
// height.
void PlaceOnGround(ANTDEF& model, const CRealWires& realWires);

// The placed model reaches below the ground it stands over (free space has none): such a
// model is not calculated.
bool ReachesBelowGround(const ANTDEF& model);

}  // namespace vorlix
