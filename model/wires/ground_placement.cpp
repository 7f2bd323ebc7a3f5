/*
 * Finds the lowest end of the enabled real wires, raises it by the added height, and stores that
 * height and whether it touches z = 0 in the model, where ReachesBelowGround reads them.
 */
#include "model/wires/ground_placement.h"

#include <algorithm>

namespace vorlix {

GroundPlacement PlacementOf(const CRealWires& realWires, double addedHeight) {
  GroundPlacement placement;
  double lowest = 0.0;
  const int count = realWires.UsedWireCount();
  for (int i = 0; i < count; ++i) {
    const REALWIRE& wire = realWires.Wires[static_cast<std::size_t>(i)];
    if (wire.Enabled != 1) continue;  // as the engines take it: not calculated
    const double z = std::min(wire.Z1, wire.Z2);
    // The first enabled wire always sets lowest. On a tie, the earlier wire is kept.
    if (placement.Wire < 0 || z < lowest) {
      placement.Wire = i;
      lowest = z;
    }
  }
  // With no enabled wire, LowestZ stays kNoCalculatedWireZ and Grounded stays false.
  if (placement.Wire < 0) return placement;
  placement.LowestZ = lowest + addedHeight;
  // The test is exact equality: a lowest end at -2 m with 2 m added counts as grounded, but 0.001
  // m does not.
  placement.Grounded = placement.LowestZ == 0.0;
  return placement;
}

void PlaceOnGround(ANTDEF& model, const CRealWires& realWires) {
  const GroundPlacement placement = PlacementOf(realWires, model.Env.AntHeight);
  model.LowestZ = placement.LowestZ;
  model.GroundedWire = placement.Grounded ? 1 : 0;
}

bool ReachesBelowGround(const ANTDEF& model) {
  return model.LowestZ < 0.0 && model.Env.GroundType != GroundType::FreeSpace;
}

}  // namespace vorlix
