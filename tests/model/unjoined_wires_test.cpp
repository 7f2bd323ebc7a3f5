// Wires that touch where the engines do not join them, found among the pieces an engine joins
// only at their ends (NEC-2's segments, MININEC's wires), and the lines that name them.
#include "model/wires/unjoined_wires.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace vorlix {
namespace {

using Point = std::array<double, 3>;

// Wire `wire` from a to b cut into `count` equal pieces of radius 1 mm.
void AddCutWire(std::vector<JoinedPiece>& pieces, int wire, Point a, Point b, int count = 1) {
  for (int k = 0; k < count; ++k) {
    const auto at = [&](int i) {
      const double t = static_cast<double>(i) / count;
      return Point{a[0] + t * (b[0] - a[0]), a[1] + t * (b[1] - a[1]), a[2] + t * (b[2] - a[2])};
    };
    pieces.push_back({wire, at(k), at(k + 1), 0.001});
  }
}

// The 10 m wire at 10 m height with a second wire given by `second`.
std::vector<JoinedPiece> TenMetreWireWith(int segments, Point from, Point to, int secondSegments = 5) {
  std::vector<JoinedPiece> pieces;
  AddCutWire(pieces, 1, {-5, 0, 10}, {5, 0, 10}, segments);
  AddCutWire(pieces, 2, from, to, secondSegments);
  return pieces;
}

TEST(UnjoinedWires, TouchesAwayFromTheEndsOfAPieceAreFoundAndJoinedEndsAreNot) {
  const struct {
    const char* name;
    std::vector<JoinedPiece> pieces;
    std::vector<UnjoinedTouch> touches;
  } cases[] = {
      // The wire hanging from the middle of the 10 m wire's middle segment, and from the
      // 10 m wire as one piece (MININEC's wire), and at its seventh segment's start.
      {"end on the middle of a segment", TenMetreWireWith(11, {0, 0, 10}, {0, 0, 5}), {{2, 1, {0, 0, 10}, false}}},
      {"end on the middle of a one-piece wire",
       TenMetreWireWith(1, {0, 0, 5}, {0, 0, 10}),
       {{2, 1, {0, 0, 10}, false}}},
      {"end where two segments meet", TenMetreWireWith(10, {0, 0, 10}, {0, 0, 5}), {}},
      {"end 1 cm off the wire", TenMetreWireWith(11, {0, 0, 9.99}, {0, 0, 5}), {}},
      {"end within the radius of the wire",
       TenMetreWireWith(11, {0, 0.0009, 10}, {0, 0, 5}),
       {{2, 1, {0, 0, 10}, false}}},
      {"end 2 mm from the wire's end", TenMetreWireWith(11, {4.998, 0, 10}, {4.998, 0, 5}), {}},
      {"crossing at the middles", TenMetreWireWith(11, {0, -5, 10}, {0, 5, 10}, 11), {{1, 2, {0, 0, 10}, true}}},
      // Wire 2's fifth and sixth segments meet on the middle of wire 1: the two go on through it.
      {"crossing where two segments of one wire meet",
       TenMetreWireWith(11, {0, -5, 10}, {0, 5, 10}, 10),
       {{1, 2, {0, 0, 10}, true}}},
      {"crossing 1 cm apart", TenMetreWireWith(11, {0, -5, 10.01}, {0, 5, 10.01}, 11), {}},
      {"ends meeting at an angle", TenMetreWireWith(11, {5, 0, 10}, {5, 0, 5}), {}},
      {"going on in line", TenMetreWireWith(11, {5, 0, 10}, {9, 0, 10}), {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<UnjoinedTouch> touches = UnjoinedTouches(c.pieces);
    ASSERT_EQ(touches.size(), c.touches.size());
    for (std::size_t k = 0; k < touches.size(); ++k) {
      EXPECT_EQ(touches[k].Wire, c.touches[k].Wire);
      EXPECT_EQ(touches[k].Other, c.touches[k].Other);
      EXPECT_EQ(touches[k].Crossing, c.touches[k].Crossing);
      for (std::size_t axis = 0; axis < 3; ++axis) EXPECT_NEAR(touches[k].Point[axis], c.touches[k].Point[axis], 1e-9);
    }
  }
}

// A hub of 1000 radials of two segments each, and one wire passing through the hub's radials,
// which it crosses each away from their ends: the radials touch only where they are joined.
TEST(UnjoinedWires, AHubOfRadialsTouchesOnlyAWireThatCrossesThem) {
  std::vector<JoinedPiece> pieces;
  constexpr int kRadials = 1000;
  for (int r = 0; r < kRadials; ++r) {
    const double angle = 2.0 * std::numbers::pi * r / kRadials;
    AddCutWire(pieces, r + 1, {0, 0, 0}, {5 * std::cos(angle), 5 * std::sin(angle), 0}, 2);
  }
  EXPECT_TRUE(UnjoinedTouches(pieces).empty());
  // A ring of radius 4 m around the hub in 1000 pieces, each crossing one radial at its middle.
  for (int r = 0; r < kRadials; ++r) {
    const double a = 2.0 * std::numbers::pi * (r - 0.5) / kRadials, b = 2.0 * std::numbers::pi * (r + 0.5) / kRadials;
    const double reach = 4.0 / std::cos(std::numbers::pi / kRadials);  // the chord's middle at 4 m
    pieces.push_back({kRadials + 1,
                      {reach * std::cos(a), reach * std::sin(a), 0},
                      {reach * std::cos(b), reach * std::sin(b), 0},
                      0.001});
  }
  const std::vector<UnjoinedTouch> touches = UnjoinedTouches(pieces);
  ASSERT_EQ(touches.size(), static_cast<std::size_t>(kRadials));
  EXPECT_EQ(touches.front().Wire, 1);
  EXPECT_EQ(touches.front().Other, kRadials + 1);
  EXPECT_TRUE(touches.front().Crossing);
  EXPECT_NEAR(touches.front().Point[0], 4.0, 1e-9);
}

TEST(UnjoinedWires, TheLinesNameTheWiresThePointAndTheCut) {
  const std::vector<UnjoinedTouch> touches = {{2, 1, {0, 0, 10}, false}, {1, 3, {0.25, -1.5, 7.125}, true}};
  EXPECT_EQ(UnjoinedTouchLines(touches),
            (std::vector<std::string>{
                "Wires 2 and 1 touch without a junction: wire 2 ends at (0, 0, 10) m on wire 1 away from its ends, and "
                "the calculation takes the two apart; to join them, cut wire 1 in two at that point.",
                "Wires 1 and 3 touch without a junction: they cross at (0.25, -1.5, 7.125) m, and the calculation "
                "takes the two apart; to join them, cut both wires in two at that point."}));
  // Beyond the first five, one line says how many more there are.
  const std::vector<UnjoinedTouch> many(kShownUnjoinedTouches + 3, touches.front());
  const std::vector<std::string> lines = UnjoinedTouchLines(many);
  ASSERT_EQ(lines.size(), kShownUnjoinedTouches + 1);
  EXPECT_EQ(lines.back(), "Wires touch without a junction at 3 more points.");
}

}  // namespace
}  // namespace vorlix
