// Where the model stands as it is calculated: the lowest point of the calculated wires with the
// added height, the wire it lies on and the ground contact.
#include "model/wires/ground_placement.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace vorlix {
namespace {

// Builds a GW real wire with ends at heights z1 and z2. Enabled is 1 only when calculated is true,
// so a case can add a wire that the placement must pass over.
REALWIRE PlacedWire(double z1, double z2, bool calculated = true) {
  REALWIRE wire;
  wire.Kind = CardKind::GW;
  wire.Z1 = z1;
  wire.Z2 = z2;
  wire.X2 = 1.0;
  wire.Enabled = calculated ? 1 : 0;
  return wire;
}

TEST(GroundPlacement, TheCalculatedWiresAndTheAddedHeightDecide) {
  const struct {
    const char* what;
    std::vector<REALWIRE> wires;
    double added_height;
    double lowest_z;
    int wire;
    // Wire is the index of the real wire holding the lowest point, or -1 when no wire is
    // calculated. In "on the ground plane" the lowest end, 1 m on wire 1, plus -1 m of added
    // height gives 0, so Grounded is true.
    bool grounded;
  } cases[] = {
      {"the lowest end of all", {PlacedWire(3, 5), PlacedWire(2, 9)}, 0.0, 2.0, 1, false},
      {"raised by the added height", {PlacedWire(0, 5)}, 10.0, 10.0, 0, false},
      {"a wire not calculated 2 m under the ground",
       {PlacedWire(0, 0), PlacedWire(-12, -12, false)},
       10.0,
       10.0,
       0,
       false},
      {"on the ground plane", {PlacedWire(4, 4), PlacedWire(1, 6)}, -1.0, 0.0, 1, true},
      {"under the ground", {PlacedWire(4, 4), PlacedWire(-1, 6)}, 0.0, -1.0, 1, false},
      {"no wire calculated", {PlacedWire(0, 0, false)}, 0.0, kNoCalculatedWireZ, -1, false},
      {"no wire", {}, 0.0, kNoCalculatedWireZ, -1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto wires = std::make_unique<CRealWires>();
    // Appending through Count++ leaves Count equal to the case's wire count.
    for (const REALWIRE& wire : c.wires) wires->Wires[static_cast<std::size_t>(wires->Count++)] = wire;
    const GroundPlacement placement = PlacementOf(*wires, c.added_height);
    EXPECT_DOUBLE_EQ(placement.LowestZ, c.lowest_z);
    EXPECT_EQ(placement.Wire, c.wire);
    EXPECT_EQ(placement.Grounded, c.grounded);

    auto model = std::make_unique<ANTDEF>();
    model->Env.AntHeight = c.added_height;
    // GroundedWire starts at 1, so the 0 cases show PlaceOnGround clears it rather than leaving it
    // set.
    model->GroundedWire = 1;
    PlaceOnGround(*model, *wires);
    EXPECT_DOUBLE_EQ(model->LowestZ, c.lowest_z);
    EXPECT_EQ(model->GroundedWire, c.grounded ? 1 : 0);
  }
}

}  // namespace
}  // namespace vorlix
