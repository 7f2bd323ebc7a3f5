/*
 * Tests the wire editor's geometry helpers and its connection tracking. They cover reading a
 * wire's length, azimuth and zenith and writing them back, and changing a length while one end
 * stays put. They also cover finding the real wires that share an end with an edited wire and
 * dragging those ends along, finding a wire that lies along two points, and summing a taper set's
 * steps. FindConnectedWires must run before MoveConnectedEnds, which reads the Connections list it
 * filled.
 */
#include "model/editing/wire_editor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace vorlix {
namespace {

// Only F1..F6, the two end coordinates, are set on the GW card.
ANTCARD Segment(double x1, double y1, double z1, double x2, double y2, double z2) {
  ANTCARD card;
  card.Kind = CardKind::GW;
  card.F1 = x1, card.F2 = y1, card.F3 = z1, card.F4 = x2, card.F5 = y2, card.F6 = z2;
  return card;
}

REALWIRE Real(double x1, double y1, double z1, double x2, double y2, double z2) {
  REALWIRE wire;
  wire.X1 = x1, wire.Y1 = y1, wire.Z1 = z1, wire.X2 = x2, wire.Y2 = y2, wire.Z2 = z2;
  return wire;
}

TEST(WireEditor, LengthAzimuthZenith) {
  struct Case {
    ANTCARD wire;
    double length, azimuth, zenith;
  };
  const Case cases[] = {
      {Segment(0, 0, 0, 1, 1, 0), std::sqrt(2.0), 45.0, 90.0},
      {Segment(0, 0, 0, 0, 0, 3), 3.0, 0.0, 0.0},
      {Segment(1, 1, 1, 1, 0, 0), std::sqrt(2.0), -90.0, 135.0},
      {Segment(2, 2, 2, 2, 2, 2), 0.0, 0.0, 0.0},
  };
  for (const Case& c : cases) {
    double length = -1, azimuth = -1, zenith = -1;
    // For example, (0,0,0)-(1,1,0) has no z change, so zenith is 90, and azimuth is 45.
    // (1,1,1)-(1,0,0) steps by (0,-1,-1), giving azimuth -90 and zenith 135. A zero-length wire
    // reads as all zeros.
    CWRED::WireLengthAzZenith(length, azimuth, zenith, c.wire);
    EXPECT_NEAR(length, c.length, 1e-12);
    EXPECT_NEAR(azimuth, c.azimuth, 1e-12);
    EXPECT_NEAR(zenith, c.zenith, 1e-12);
    // Setting the wire from what was read gives the same wire back.
    if (c.length > 0.0) {
      ANTCARD again = c.wire;
      // Skipped for zero length, whose direction is undefined; end 1 stays fixed, so only F4..F6
      // are compared.
      ASSERT_TRUE(CWRED::SetWirePolar(length, again, azimuth, zenith, ANTDEF::kKeepEnd1));
      EXPECT_NEAR(again.F4, c.wire.F4, 1e-12);
      EXPECT_NEAR(again.F5, c.wire.F5, 1e-12);
      EXPECT_NEAR(again.F6, c.wire.F6, 1e-12);
    }
  }
  ANTCARD wire = Segment(0, 0, 0, 2, 0, 0);
  // End 2 stays at x=2, so shortening to 1 moves end 1 to x=1; a zero length is refused.
  ASSERT_TRUE(CWRED::SetWireLength(wire, 1.0, ANTDEF::kKeepEnd2));
  EXPECT_DOUBLE_EQ(wire.F1, 1.0);
  EXPECT_FALSE(CWRED::SetWireLength(wire, 0.0, ANTDEF::kKeepEnd2));
}

TEST(WireEditor, ConnectedRealWiresAreFoundAndDragged) {
  std::vector<REALWIRE> wires = {
      Real(5, 5, 5, 6, 6, 6),  // 0: apart
      Real(0, 0, 0, 1, 0, 0),  // 1: the edited wire
      Real(7, 7, 7, 8, 8, 8),  // 2
      Real(3, 0, 0, 1, 0, 0),  // 3: touches its end 2 with its end 2
      Real(2, 2, 2, 0, 0, 0),  // 4: touches its end 1 with its end 2
  };
  CWRED editor;
  editor.FindConnectedWires(1, static_cast<int>(wires.size()), wires);
  ASSERT_EQ(editor.ConnectionCount, 2);
  // Entries hold 1-based wire numbers, negative here for the wire meeting the edited wire's end 2;
  // End is that wire's touching end.
  EXPECT_EQ(editor.Connections[0].Wire, -4);
  EXPECT_EQ(editor.Connections[0].End, 2);
  EXPECT_EQ(editor.Connections[1].Wire, 5);  // end 1 touches end 2 of real wire 4
  EXPECT_EQ(editor.Connections[1].End, 2);

  // The edited wire rises by 1 in z; only the ends recorded as connected follow it.
  wires[1] = Real(0, 0, 1, 1, 0, 1);
  editor.MoveConnectedEnds(1, static_cast<int>(wires.size()), wires);
  EXPECT_EQ(wires[3].Z2, 1.0);
  EXPECT_EQ(wires[3].X2, 1.0);
  EXPECT_EQ(wires[4].Z2, 1.0);
  EXPECT_EQ(wires[4].X1, 2.0);
  EXPECT_EQ(wires[0].Z1, 5.0);

  // Only the first count wires take part.
  editor.FindConnectedWires(1, 4, wires);
  // A count of 4 leaves out index 4, so only one connection remains.
  EXPECT_EQ(editor.ConnectionCount, 1);
  editor.ClearConnections();
  EXPECT_EQ(editor.ConnectionCount, 0);
  // Clearing also zeroes the entries, not just the count.
  EXPECT_EQ(editor.Connections[0].Wire, 0);
}

TEST(WireEditor, CoincidentWireAndExactPoints) {
  const std::vector<REALWIRE> wires = {Real(0, 0, 0, 1, 0, 0), Real(1, 0, 0, 0, 0, 0), Real(0, 0, 0, 1, 0, 0)};
  const WirePoint a{0, 0, 0}, b{1, 0, 0};
  // The edited index is skipped; a reversed copy still matches, and -1 means none found.
  EXPECT_EQ(CWRED::FindCoincidentWire(0, 3, a, b, 0.001, wires), 1);  // opposite order
  EXPECT_EQ(CWRED::FindCoincidentWire(1, 3, b, a, 0.001, wires), 0);
  EXPECT_EQ(CWRED::FindCoincidentWire(0, 1, a, b, 0.001, wires), -1);
  // Along a part of a wire, within the edited wire's radius of its axis; not beyond it.
  EXPECT_EQ(CWRED::FindCoincidentWire(-1, 3, WirePoint{0.5, 0.0005, 0}, WirePoint{2, 0.0005, 0}, 0.001, wires), 0);
  EXPECT_EQ(CWRED::FindCoincidentWire(-1, 3, WirePoint{0.5, 0.01, 0}, WirePoint{2, 0.01, 0}, 0.001, wires), -1);
  // Sharing only an end point is not lying along the wire.
  EXPECT_EQ(CWRED::FindCoincidentWire(-1, 3, WirePoint{1, 0, 0}, WirePoint{2, 0, 0}, 0.001, wires), -1);
  EXPECT_TRUE(CWRED::PointsEqual(a, WirePoint{0, 0, 0}));
  // Points compare exactly, with no tolerance.
  EXPECT_FALSE(CWRED::PointsEqual(a, WirePoint{0, 0, 1e-300}));
  EXPECT_DOUBLE_EQ(CWRED::AngleDeg(-1.0, 0.0), 180.0);
}

TEST(WireEditor, TaperSetLength) {
  auto model = std::make_unique<ANTDEF>();
  model->ElementCount = 1;
  model->Elements[0] = Segment(0, 0, 0, 0, 0, 1);  // shorter than the set: the set is summed anyway
  model->Elements[0].F7 = -0.002;
  model->TaperSetCount = 2;
  // A set is found by Id equal to the element's F7, here -0.002.
  model->TaperSets[1].Id = -0.002;
  model->TaperSets[1].Lengths = {0.5, 0.3, 0.2, 99999.9, 7, 7, 7, 7, 7, 7};
  // 99999.9 ends the steps; Mode changes the total from 1.5 to 1.0.
  EXPECT_DOUBLE_EQ(CWRED::TaperSetLength(*model, 0), 1.5);
  model->TaperSets[1].Mode = 1;
  EXPECT_DOUBLE_EQ(CWRED::TaperSetLength(*model, 0), 1.0);
  model->TaperSets[1].Lengths = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1};  // no end mark: 10 steps
  EXPECT_DOUBLE_EQ(CWRED::TaperSetLength(*model, 0), 10.0);
  model->TaperSets[1].Lengths[0] = 99999.9;
  // An end mark first gives no length.
  EXPECT_DOUBLE_EQ(CWRED::TaperSetLength(*model, 0), 0.0);
  model->Elements[0].F7 = -0.003;  // no such set
  // No set matching F7, or an element index past ElementCount, gives 0.
  EXPECT_DOUBLE_EQ(CWRED::TaperSetLength(*model, 0), 0.0);
  EXPECT_DOUBLE_EQ(CWRED::TaperSetLength(*model, 1), 0.0);
}

}  // namespace
}  // namespace vorlix
