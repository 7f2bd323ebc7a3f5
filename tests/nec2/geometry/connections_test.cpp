#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <numbers>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "nec2/geometry/c_geometry.h"
#include "structure_fixture.h"

namespace vorlix {
namespace {

using namespace structure_test;

struct link_case {
  std::string name;
  std::vector<ANTCARD> records;
  bool ground;
  std::vector<std::array<int, 2>> links;  // end 1, end 2 per segment
};

TEST(ConnectionLinks, LinkTablesOfSmallStructures) {
  const std::vector<link_case> cases = {
      {"straight wire", {wire(1, 3, 0, 0, 0, 3, 0, 0)}, false, {{0, 2}, {1, 3}, {2, 0}}},
      {"two wires meeting end 1 to end 1",
       {wire(1, 2, 0, 0, 0, -2, 0, 0), wire(2, 2, 0, 0, 0, 2, 0, 0)},
       false,
       {{-3, 2}, {1, 0}, {-1, 4}, {3, 0}}},
      {"two wires meeting end 2 to end 2",
       {wire(1, 1, -1, 0, 0, 0, 0, 0), wire(2, 1, 1, 0, 0, 0, 0, 0)},
       false,
       {{0, -2}, {0, -1}}},
      {"T junction",
       {wire(1, 1, -1, 0, 0, 0, 0, 0), wire(2, 1, 0, 0, 0, 1, 0, 0), wire(3, 1, 0, 0, 0, 0, 0, 1)},
       false,
       {{0, 2}, {-3, 0}, {1, 0}}},
      {"vertical wire on the ground", {wire(1, 2, 0, 0, 0, 0, 0, 2)}, true, {{1, 2}, {1, 0}}},
      {"wire end just below the ground within the tolerance", {wire(1, 1, 0, 0, -0.0001, 0, 0, 10)}, true, {{1, 0}}},
      {"square loop closing on itself",
       {wire(1, 1, 0, 0, 0, 1, 0, 0), wire(2, 1, 1, 0, 0, 1, 1, 0), wire(3, 1, 1, 1, 0, 0, 1, 0),
        wire(4, 1, 0, 1, 0, 0, 0, 0)},
       false,
       {{4, 2}, {1, 3}, {2, 4}, {3, 1}}},
  };
  for (const link_case& c : cases) {
    structure s;
    if (c.ground) s.model->Env.GroundType = 1;
    for (const ANTCARD& record : c.records) s.add(record);
    ASSERT_GE(s.build(), 0) << c.name;
    const c_geometry& g = s.geometry();
    ASSERT_EQ(g.segment_count, static_cast<int>(c.links.size())) << c.name;
    for (int i = 0; i < g.segment_count; ++i) {
      EXPECT_EQ(g.end1_link[i], c.links[i][0]) << c.name << " segment " << i + 1;
      EXPECT_EQ(g.end2_link[i], c.links[i][1]) << c.name << " segment " << i + 1;
    }
  }
}

// A step of radius between segments that continue one another (within 20 degrees of a
// straight line, as tubes of a tapered element) is what the NEC-2 method mishandles; wires
// that meet at an angle, that do not touch, or touch only the ground may differ freely.
TEST(ConnectionLinks, RadiusStepsBetweenSegmentsThatContinueOneAnother) {
  const double bend10 = 2.0 * std::cos(10.0 * std::numbers::pi / 180.0);
  const double rise10 = 2.0 * std::sin(10.0 * std::numbers::pi / 180.0);
  const double bend30 = 2.0 * std::cos(30.0 * std::numbers::pi / 180.0);
  const double rise30 = 2.0 * std::sin(30.0 * std::numbers::pi / 180.0);
  const struct {
    const char* name;
    std::vector<ANTCARD> records;
    bool step;
  } cases[] = {
      {"uniform wire", {wire(1, 5, 0, 0, 0, 5, 0, 0)}, false},
      {"thick and thin wire end to end",
       {wire(1, 2, 0, 0, 0, 2, 0, 0, 0.002), wire(2, 2, 2, 0, 0, 4, 0, 0, 0.001)},
       true},
      {"thick and thin wire end 2 to end 2 in a line",
       {wire(1, 2, 0, 0, 0, 2, 0, 0, 0.002), wire(2, 2, 4, 0, 0, 2, 0, 0, 0.001)},
       true},
      {"thin wire bent 10 degrees from a thick one",
       {wire(1, 2, 0, 0, 0, 2, 0, 0, 0.002), wire(2, 2, 2, 0, 0, 2 + bend10, 0, rise10, 0.001)},
       true},
      {"thin wire bent 30 degrees from a thick one",
       {wire(1, 2, 0, 0, 0, 2, 0, 0, 0.002), wire(2, 2, 2, 0, 0, 2 + bend30, 0, rise30, 0.001)},
       false},
      {"thin wire at a right angle to a thick one",
       {wire(1, 2, 0, 0, 0, 2, 0, 0, 0.002), wire(2, 2, 2, 0, 0, 2, 0, 2, 0.001)},
       false},
      {"thin radials at the base of a thick radiator",
       {wire(1, 3, 0, 0, 3, 0, 0, 8, 0.002), wire(2, 3, 0, 0, 3, 5, 0, 3), wire(3, 3, 0, 0, 3, 0, 5, 3),
        wire(4, 3, 0, 0, 3, -5, 0, 3), wire(5, 3, 0, 0, 3, 0, -5, 3)},
       false},
      // The tube's two parts are not neighbours in the junction's chain of links.
      {"thick tube going on as a thin one where two thin wires branch off",
       {wire(1, 2, -2, 0, 0, 0, 0, 0, 0.002), wire(2, 2, 0, 0, 0, 0, 2, 0), wire(3, 2, 0, 0, 0, 2, 0, 0),
        wire(4, 2, 0, 0, 0, 0, -2, 0)},
       true},
      {"thick and thin wire apart", {wire(1, 2, 0, 0, 0, 2, 0, 0, 0.002), wire(2, 2, 3, 0, 0, 5, 0, 0, 0.001)}, false},
      {"equal wires joined, moved and copied",
       {wire(1, 2, 0, 0, 0, 2, 0, 0), wire(2, 2, 2, 0, 0, 4, 0, 0), card(CardKind::GM, 2, 3, {0, 0, 30, 0, 0, 1, 0})},
       false},
      {"radius graded along a wire",
       {wire(1, 4, 0, 0, 0, 4, 0, 0, 0.0), card(CardKind::GC, 0, 0, {1.0, 0.001, 0.002})},
       true},
  };
  for (const auto& c : cases) {
    structure s;
    for (const ANTCARD& record : c.records) s.add(record);
    ASSERT_GE(s.build(), 0) << c.name;
    EXPECT_EQ(s.geometry().has_radius_step(), c.step) << c.name;
  }
}

// The search over every pair of a junction's members, as the check once made it.
bool EveryPairRadiusStep(const c_geometry& g) {
  const double straight = std::cos(20.0 * std::numbers::pi / 180.0);
  for (const std::vector<int>& members : g.junctions)
    for (std::size_t a = 0; a < members.size(); ++a)
      for (std::size_t b = a + 1; b < members.size(); ++b) {
        const int i = std::abs(members[a]) - 1, j = std::abs(members[b]) - 1;
        const double si = members[a] < 0 ? 1.0 : -1.0, sj = members[b] < 0 ? 1.0 : -1.0;
        const double dot =
            si * sj *
            (g.seg_dir_x[i] * g.seg_dir_x[j] + g.seg_dir_y[i] * g.seg_dir_y[j] + g.seg_dir_z[i] * g.seg_dir_z[j]);
        const double ri = g.seg_radius[i], rj = g.seg_radius[j];
        if (dot <= -straight && std::fabs(ri - rj) > 1e-9 * std::max(std::fabs(ri), std::fabs(rj))) return true;
      }
  return false;
}

// Hubs of radials of several radii, spread, on one side only, about the bound of 20 degrees
// from opposite, with radii that differ by less than the rounding, and with a mast: the check
// finds a step exactly where the search over every pair does.
TEST(ConnectionLinks, RadiusStepsOfAHubAreThoseOfEveryPair) {
  std::mt19937_64 random(5);
  std::normal_distribution<double> normal;
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  const auto sphere = [&] {
    std::array<double, 3> d{normal(random), normal(random), normal(random)};
    const double norm = std::hypot(d[0], d[1], d[2]);
    return std::array<double, 3>{d[0] / norm, d[1] / norm, d[2] / norm};
  };
  struct hub {
    std::string name;
    std::vector<std::array<double, 3>> directions;
    std::vector<double> radii;
  };
  std::vector<hub> hubs;
  for (int count : {2, 3, 40, 200}) {
    hub spread{"spread, " + std::to_string(count), {}, {}}, upper{"upper half, " + std::to_string(count), {}, {}};
    for (int k = 0; k < count; ++k) {
      spread.directions.push_back(sphere());
      spread.radii.push_back(k % 3 ? 0.001 : 0.002);
      std::array<double, 3> d = sphere();
      d[2] = std::fabs(d[2]) + 0.2;
      upper.directions.push_back(d);
      upper.radii.push_back(0.001 * (1 + k % 4));
    }
    hubs.push_back(spread);
    hubs.push_back(upper);
  }
  // Pairs 160 degrees apart and a little more or less, the one nearly opposite the other along
  // an axis (where cubes of too short a side part them), in planes turned about that axis.
  for (double degrees : {159.9999, 160.0001})
    for (int k = 0; k < 30; ++k) {
      const double half = degrees * std::numbers::pi / 360.0, phi = 0.3 * (unit(random) - 0.5);
      const double turn = 2.0 * std::numbers::pi * unit(random);
      const std::array<double, 3> axis{std::cos(phi), std::sin(phi), 0.0};
      const std::array<double, 3> across{-std::sin(phi) * std::cos(turn), std::cos(phi) * std::cos(turn),
                                         std::sin(turn)};
      hub pair{"a pair " + std::to_string(degrees) + " degrees apart, " + std::to_string(k), {}, {0.001, 0.002}};
      for (double side : {1.0, -1.0}) {
        std::array<double, 3> d{};
        for (int c = 0; c < 3; ++c) d[(c + k) % 3] = std::cos(half) * axis[c] + side * std::sin(half) * across[c];
        pair.directions.push_back(d);
      }
      hubs.push_back(pair);
    }
  hub mast{"equal radials and a thick mast", {}, {}}, through{"equal radials and a thick wire down", {}, {}};
  for (int k = 0; k < 120; ++k) {
    const double turn = 2.0 * std::numbers::pi * k / 120;
    for (hub* h : {&mast, &through}) {
      h->directions.push_back({std::cos(turn), std::sin(turn), 0.0});
      h->radii.push_back(0.001);
    }
  }
  mast.directions.push_back({0, 0, 1});
  mast.radii.push_back(0.005);
  through.directions.push_back({0, 0, -1});
  through.radii.push_back(0.003);
  through.directions.push_back({0.05, 0, 0.99875});
  through.radii.push_back(0.005);
  hubs.push_back(mast);
  hubs.push_back(through);
  hubs.push_back(
      {"opposite radii within the rounding", {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}}, {0.001, 0.001 * (1 + 1e-12), 0.002}});
  hubs.push_back(
      {"opposite radii beyond the rounding", {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}}, {0.001, 0.001 * (1 + 1e-8), 0.002}});

  int steps = 0;
  for (const hub& h : hubs) {
    SCOPED_TRACE(h.name);
    structure s;
    for (std::size_t k = 0; k < h.directions.size(); ++k) {
      const auto& d = h.directions[k];
      // Radials of 1 to 1.5 m from (0, 0, 5), every other one drawn towards the hub.
      const double length = 1.0 + 0.1 * static_cast<double>(k % 6);
      const double x = length * d[0], y = length * d[1], z = 5.0 + length * d[2];
      const int tag = static_cast<int>(k) + 1;
      s.add(k % 2 ? wire(tag, 1, x, y, z, 0, 0, 5, h.radii[k % h.radii.size()])
                  : wire(tag, 1, 0, 0, 5, x, y, z, h.radii[k % h.radii.size()]));
    }
    ASSERT_GE(s.build(), 0);
    const bool expected = EveryPairRadiusStep(s.geometry());
    EXPECT_EQ(s.geometry().has_radius_step(), expected);
    steps += expected ? 1 : 0;
  }
  // Both answers come up, often.
  EXPECT_GT(steps, 10);
  EXPECT_LT(steps, static_cast<int>(hubs.size()) - 10);
}

// Beside one long segment, the ends of many short ones link as they do alone: the long
// segment's tolerance (a thousandth of its length, 1 m) reaches far past the short ends,
// theirs does not reach it; and the long one, 1.5 m from the nearest, stays free.
TEST(ConnectionLinks, ShortSegmentsBesideALongOneLinkAsAlone) {
  structure s;
  s.add(wire(1, 901, 0, -5, 10, 0, 5, 10));
  s.add(wire(2, 1, 1.5, -500, 10, 1.5, 500, 10));
  ASSERT_GE(s.build(), 0);
  const c_geometry& g = s.geometry();
  EXPECT_EQ(g.end1_link[0], 0);
  EXPECT_EQ(g.end2_link[900], 0);
  for (int i = 1; i < 901; ++i) {
    EXPECT_EQ(g.end1_link[i], i) << i;  // end 2 of the segment before
    EXPECT_EQ(g.end2_link[i - 1], i + 1) << i;
  }
  EXPECT_EQ(g.end1_link[901], 0);
  EXPECT_EQ(g.end2_link[901], 0);
}

// Wires in one place: both ends alike (the junction search has closed them exactly) in
// either order, whatever their segment counts, or one along a part of the other, found from
// the first later wire; not wires that meet, cross, or run beside one another.
TEST(ConnectionLinks, CoincidentWiresAfterCompletion) {
  const ANTCARD dipole = wire(1, 9, 0, 0, -10, 0, 0, 10);
  const struct {
    const char* name;
    std::vector<ANTCARD> records;
    std::optional<CoincidentPair> pair;  // first segments (0-based) of the later and the earlier wire
  } cases[] = {
      {"the same wire twice", {dipole, wire(2, 9, 0, 0, -10, 0, 0, 10)}, CoincidentPair{9, 0}},
      {"reversed, with other segment counts", {dipole, wire(2, 4, 0, 0, 10, 0, 0, -10)}, CoincidentPair{9, 0}},
      {"copied in place and both moved",
       {dipole, card(CardKind::GM, 1, 1, {0, 0, 0, 0, 0, 0, 0}), card(CardKind::GM, 0, 0, {10, 20, 30, 1.5, 2.5, 3.5})},
       CoincidentPair{9, 0}},
      {"ends a ten-thousandth of a segment apart, which the junctions close",
       {dipole, wire(2, 9, 0, 0, -10 + 2.2e-4, 0, 0, 10 - 2.2e-4)},
       CoincidentPair{9, 0}},
      {"along two wires of one tag that go on from one another",
       {wire(1, 5, 0, 0, -10, 0, 0, 0), wire(1, 5, 0, 0, 0, 0, 0, 10), wire(2, 9, 0, 0, -10, 0, 0, 10)},
       CoincidentPair{10, 0}},
      {"the third on the first", {dipole, wire(2, 9, 1, 0, -10, 1, 0, 10), dipole}, CoincidentPair{18, 0}},
      {"on a part of it", {dipole, wire(2, 1, 0, 0, -10.0 / 9, 0, 0, 10.0 / 9)}, CoincidentPair{9, 0, false}},
      {"reaching beyond its end", {dipole, wire(2, 9, 0, 0, 5, 0, 0, 20)}, CoincidentPair{9, 0, false}},
      {"beside it", {dipole, wire(2, 9, 0.01, 0, -10, 0.01, 0, 10)}, std::nullopt},
      {"crossing it", {dipole, wire(2, 2, -1, 0, 0, 1, 0, 0)}, std::nullopt},
      {"going on from it", {dipole, wire(2, 9, 0, 0, 10, 0, 0, 30)}, std::nullopt},
      {"bent back on itself at an angle", {wire(1, 4, 0, 0, 0, 0, 0, 4), wire(1, 4, 0, 0, 4, 3, 0, 0)}, std::nullopt},
  };
  for (const auto& c : cases) {
    structure s;
    for (const ANTCARD& record : c.records) s.add(record);
    ASSERT_GE(s.build(), 0) << c.name;
    EXPECT_EQ(s.geometry().coincident_wires, c.pair) << c.name;
  }
}

TEST(ConnectionLinks, GroundedEndIsPutExactlyOnTheGround) {
  structure s;
  s.model->Env.GroundType = 3;
  s.add(wire(1, 1, 0, 0, -0.0001, 0, 0, 10));
  ASSERT_GE(s.build(), 0);
  const c_geometry& g = s.geometry();
  EXPECT_DOUBLE_EQ(2 * g.seg_z[0] - g.seg_z2[0], 0.0);  // end 1 from centre and end 2
}

TEST(ConnectionLinks, GroundErrors) {
  structure below, flat;
  below.model->Env.GroundType = 1;
  below.add(wire(1, 2, 0, 0, 1, 0, 0, 5)).add(wire(2, 1, 3, 0, -0.02, 3, 0, 10));
  EXPECT_LT(below.build(), 0);
  EXPECT_EQ(below.error_triple(), (std::array<int, 3>{9, 14, 3}));
  flat.model->Env.GroundType = 1;
  flat.add(wire(1, 2, 0, 0, 0, 2, 0, 0));
  EXPECT_LT(flat.build(), 0);
  EXPECT_EQ(flat.error_triple(), (std::array<int, 3>{9, 15, 1}));
}

TEST(ConnectionLinks, JunctionOfSmallMismatchesIsClosedAtTheMean) {
  structure s;
  s.add(wire(1, 1, -1, 0, 0, 0, 0, 0)).add(wire(2, 1, 0.0003, 0, 0, 1, 0, 0)).add(wire(3, 1, 0, 0.0003, 0, 0, 1, 0));
  ASSERT_GE(s.build(), 0);
  const c_geometry& g = s.geometry();
  const double x[] = {g.seg_x2[0], 2 * g.seg_x[1] - g.seg_x2[1], 2 * g.seg_x[2] - g.seg_x2[2]};
  const double y[] = {g.seg_y2[0], 2 * g.seg_y[1] - g.seg_y2[1], 2 * g.seg_y[2] - g.seg_y2[2]};
  for (int k = 0; k < 3; ++k) {
    EXPECT_NEAR(x[k], 0.0001, 1e-15) << k;
    EXPECT_NEAR(y[k], 0.0001, 1e-15) << k;
  }
}

TEST(ConnectionLinks, HubOfManyWiresIsOneJunctionAtTheMeanOfItsEnds) {
  // Radials of two segments whose inner ends miss the hub by up to 0.1 mm (a tolerance is 1 mm),
  // one of them given the other way round, and a wire elsewhere numbered among them.
  constexpr int kRadials = 400;
  structure s;
  double mean_x = 0.0;
  for (int k = 0; k < kRadials; ++k) {
    const double angle = 2.0 * std::numbers::pi * k / kRadials, miss = 1e-4 * std::sin(7.0 * k);
    const double x = 4.0 * std::cos(angle), y = 4.0 * std::sin(angle);
    if (k == 5)
      s.add(wire(k + 1, 2, x, y, 10, miss, 0, 10, 1e-4));
    else
      s.add(wire(k + 1, 2, miss, 0, 10, x, y, 10, 1e-4));
    mean_x += miss / kRadials;
    if (k == 200) s.add(wire(1000, 1, 0, 50, 0, 0, 51, 0));
  }
  ASSERT_GE(s.build(), 0);
  c_geometry& g = s.geometry();
  // The hub ends: end 1 of each radial's first segment, end 2 of the reversed one's second.
  std::vector<int> hub;  // signed as the junction lists its members
  for (int i = 0; i < g.segment_count; ++i) {
    const double x = g.seg_x[i] - (g.seg_x2[i] - g.seg_x[i]), y = g.seg_y[i] - (g.seg_y2[i] - g.seg_y[i]);
    if (std::hypot(x, y) < 0.01) hub.push_back(-(i + 1));
    if (std::hypot(g.seg_x2[i], g.seg_y2[i]) < 0.01) hub.push_back(i + 1);
  }
  ASSERT_EQ(hub.size(), static_cast<std::size_t>(kRadials));
  // Every end of the hub at one point, the mean of where they were.
  const double x0 = g.seg_x2[std::abs(hub[5]) - 1];
  EXPECT_NEAR(x0, mean_x, 1e-15);
  for (const int member : hub) {
    const int k = std::abs(member) - 1;
    const double x = member > 0 ? g.seg_x2[k] : 2 * g.seg_x[k] - g.seg_x2[k];
    EXPECT_NEAR(x, x0, 1e-15) << member;
  }
  // A basis function of a hub segment reaches every other radial there.
  EXPECT_EQ(g.max_junction, kRadials + 1);  // the other hub segments, the segment's neighbour, itself
  g.scale_to_frequency(29.98);
  for (const int member : {hub.front(), hub[5], hub.back()}) {
    ASSERT_EQ(g.segment_basis(std::abs(member), 1), 0);
    EXPECT_EQ(g.basis_count, kRadials + 1) << member;
    ASSERT_EQ(g.junction_basis(std::abs(member)), 0);
    EXPECT_EQ(g.basis_count, kRadials + 1) << member;
  }
}

TEST(ConnectionLinks, OneSidedMatchIsMadeMutual) {
  // Segment 1 (1 m, tolerance 1 mm) sees end 1 of segment 2 (0.1 m, tolerance 0.1 mm),
  // which does not see it back.
  structure s;
  s.add(wire(1, 1, -1, 0, 0, 0, 0, 0)).add(wire(2, 1, 0.0008, 0, 0, 0.1008, 0, 0));
  ASSERT_GE(s.build(), 0);
  const c_geometry& g = s.geometry();
  EXPECT_EQ(g.end2_link[0], 2);
  EXPECT_EQ(g.end1_link[1], 1);
  EXPECT_NEAR(g.seg_x2[0], 0.0004, 1e-15);
}

TEST(ConnectionLinks, ChainThatDoesNotReturnIsAConnectionError) {
  // End 2 of segment 1 sees end 1 of segment 2; segments 2 and 3 see only each other.
  // Walking from segment 1 would circle between 2 and 3 for ever.
  structure s;
  s.add(wire(1, 1, -1, 0, 0, 0, 0, 0))
      .add(wire(2, 1, 0.0008, 0, 0, 0.5008, 0, 0))
      .add(wire(3, 1, 0.0008, 0.0002, 0, 0.0008, 0.3002, 0));
  EXPECT_LT(s.build(), 0);
  EXPECT_EQ(s.error_triple(), (std::array<int, 3>{0, 18, 1}));
}

// Ends a little less than a joining distance apart, one beside the next along a row, are
// joined each to the next; no one of them lies within a joining distance of all the others,
// so they are no junction (closing it would pull the ends of the row to its middle): the
// search fails, naming the chain. The same ends closer together are one junction.
TEST(ConnectionLinks, EndsJoinedOneBesideTheNextAreAChainNotAJunction) {
  // Five wires fanning out from a row of ends 0.9 mm apart; each wire is 1 to 1.4 m long, so
  // its joining distance is 1 to 1.4 mm.
  const auto fan = [](double step) {
    structure s;
    for (int k = 0; k < 5; ++k) s.add(wire(k + 1, 1, 0.5 * k - 1.0, -1.0, 0, step * k, 0, 0));
    return s;
  };
  structure row = fan(0.0009);
  EXPECT_LT(row.build(), 0);
  EXPECT_EQ(row.error_triple(), (std::array<int, 3>{0, 41, 1}));
  const std::optional<c_geometry::end_chain>& chain = row.geometry().chained_junction;
  ASSERT_TRUE(chain.has_value());
  EXPECT_EQ(chain->ends, 5);
  EXPECT_EQ(std::abs(chain->first - chain->second), 1);  // next to each other
  EXPECT_NEAR(chain->gap, 0.0009, 1e-12);
  const auto reach = [](int segment) {
    const int k = segment - 1;
    return 0.001 * std::hypot(0.5 * k - 1.0 - 0.0009 * k, 1.0);
  };
  EXPECT_NEAR(chain->reach, std::max(reach(chain->first), reach(chain->second)), 1e-15);
  EXPECT_NEAR(chain->spread, 0.0036, 1e-12);

  structure close = fan(0.0003);
  ASSERT_GE(close.build(), 0);
  EXPECT_FALSE(close.geometry().chained_junction.has_value());
  ASSERT_EQ(close.geometry().junctions.size(), 1u);
  EXPECT_EQ(close.geometry().junctions[0].size(), 5u);
}

TEST(ConnectionLinks, NearMissTJunctionsTerminateValidOrRefused) {
  // Three wires of different segment lengths whose ends miss each other by less than a
  // millimetre, in every order of numbering.
  const double lengths[][3] = {{1, 0.5, 0.3}, {0.3, 0.5, 1}, {0.5, 1, 0.3}, {2, 0.2, 0.9}};
  const double misses[][2] = {{0.0008, 0.0002}, {0.0004, 0.0004}, {0.0009, 0.00005}, {0.0001, 0.0006}};
  int refused = 0, valid = 0;
  for (const auto& length : lengths) {
    for (const auto& miss : misses) {
      structure s;
      s.add(wire(1, 1, -length[0], 0, 0, 0, 0, 0))
          .add(wire(2, 1, miss[0], 0, 0, miss[0] + length[1], 0, 0))
          .add(wire(3, 1, miss[0], miss[1], 0, miss[0], miss[1] + length[2], 0));
      const int result = s.build();
      if (result < 0) {
        EXPECT_EQ(s.context->engine_error.code, 18);
        ++refused;
        continue;
      }
      c_geometry& g = s.geometry();
      g.scale_to_frequency(29.98);
      for (int i = 1; i <= g.segment_count; ++i) {
        EXPECT_EQ(g.segment_basis(i, 1), 0);
        EXPECT_EQ(g.junction_basis(i), 0);
      }
      ++valid;
    }
  }
  EXPECT_GT(refused, 0);  // the table holds both outcomes
  EXPECT_GT(valid, 0);
}

TEST(ConnectionLinks, SymmetryChecksOfTheSearch) {
  structure s;
  s.add(wire(1, 2, 0, 0, 1, 2, 0, 1)).add(card(CardKind::GX, 10, 1));  // mirror in z = 0
  ASSERT_GE(s.build(), 0);
  c_geometry& g = s.geometry();
  EXPECT_EQ(g.symmetry, 2);
  EXPECT_EQ(g.sym_segment_count, 2);
  // Over ground the mirror in z = 0 cannot be used: the cell becomes the whole structure.
  EXPECT_GE(g.connect_segments(-1), 0);
  EXPECT_EQ(g.sym_segment_count, 4);
  EXPECT_EQ(g.symmetry, 0);

  g.symmetry = 2;
  g.sym_segment_count = 3;
  EXPECT_LT(g.connect_segments(-1), 0);
  EXPECT_EQ(s.error_triple(), (std::array<int, 3>{0, 13, 6}));

  g.symmetry = 0;
  g.sym_segment_count = 2;
  EXPECT_LT(g.connect_segments(0), 0);
  EXPECT_EQ(s.error_triple(), (std::array<int, 3>{0, 17, 2}));
}

TEST(ConnectionLinks, SegmentNumberOfATagAndPosition) {
  structure s;
  s.add(wire(4, 2, 0, 0, 0, 2, 0, 0)).add(wire(5, 3, 0, 0, 1, 3, 0, 1)).add(wire(6, 2, 0, 0, 2, 2, 0, 2));
  ASSERT_GE(s.build(), 0);
  const c_geometry& g = s.geometry();
  EXPECT_EQ(g.segment_number(5, 2), 4);
  EXPECT_EQ(g.segment_number(0, 7), 7);
  EXPECT_LT(g.segment_number(5, 0), 0);
  EXPECT_LT(g.segment_number(5, INT_MIN), 0);  // a position field of any integer
  EXPECT_EQ(s.error_triple(), (std::array<int, 3>{0, 1, -999}));
  EXPECT_LT(g.segment_number(5, 4), 0);
  EXPECT_EQ(s.error_triple(), (std::array<int, 3>{0, 2, 5}));
  EXPECT_LT(g.segment_number(9, 1), 0);
  EXPECT_EQ(s.error_triple(), (std::array<int, 3>{0, 2, 9}));
}

TEST(ConnectionLinks, WireEndAtAPatchCentreLinksToItAndQuartersThePatch) {
  structure s;
  s.add(card(CardKind::SP, 0, 1, {-1, -1, 0, 1, -1, 0})).add(card(CardKind::SC, 0, 0, {1, 1, 0}));
  s.add(wire(1, 2, 0, 0, 0, 0, 0, 1));
  ASSERT_GE(s.build(), 0);
  const c_geometry& g = s.geometry();
  EXPECT_EQ(g.end1_link[0], patch_link_base + 1);
  EXPECT_EQ(g.patch_count, 4);
  EXPECT_EQ(g.n_plus_m, 6);
  EXPECT_EQ(g.end1_link.length(), 6);
}

TEST(ConnectionLinks, WireEndAtTheCentreOfATinyPatchQuartersItOnce) {
  // The quarters' centres still lie within the wire's tolerance (1 mm) of its end.
  structure s;
  s.add(card(CardKind::SP, 0, 0, {0, 0, 0, 90, 0, 1e-6})).add(wire(1, 1, 0, 0, 0, 0, 0, 1));
  ASSERT_GE(s.build(), 0);
  const c_geometry& g = s.geometry();
  EXPECT_EQ(g.patch_count, 4);
  EXPECT_EQ(g.end1_link[0], patch_link_base + 1);
}

}  // namespace
}  // namespace vorlix
