// Wires leaving a junction at angles an engine's method cannot take: NEC-2 at a junction of
// three or more where two wires of different length meet at an acute angle, MININEC where two
// wires overlap over their segments at the junction. The cases carry the fan dipoles' wires
// (metres): a 0.5 m feed wire, 4.8 m and 3.13 m arms of 1 mm radius.
#include "model/wires/junction_angles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <optional>
#include <random>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace vorlix {
namespace {

// A member leaving the junction at `degrees` from +y in the y-z plane; wire `wire` of the
// structure, and numbered so unless a number is given.
JunctionMember Leaving(int wire, double degrees, double length, double segment = 0.1, double radius = 0.001) {
  const double r = degrees * std::numbers::pi / 180.0;
  return {wire, wire, {0.0, std::cos(r), std::sin(r)}, length, segment, radius};
}
JunctionMember Numbered(JunctionMember member, int number) {
  member.Wire = number;
  return member;
}

// The fan's three wires all numbered 7, as a deck's wires of one tag are.
Junction FanOfOneNumber(double angle, double shortArm = 3.13, double segment = 0.1) {
  return {{0.0, 0.25, 10.0},
          {Numbered(Leaving(1, 180.0, 0.5, segment), 7), Numbered(Leaving(3, 0.0, 4.8, segment), 7),
           Numbered(Leaving(5, angle, shortArm, segment), 7)}};
}

// The fan's junction: the feed wire leaves along -y, the long arm along +y, the short arm at
// `angle` from the long one.
Junction Fan(double angle, double shortArm = 3.13, double segment = 0.1) {
  return {{0.0, 0.25, 10.0},
          {Leaving(1, 180.0, 0.5, segment), Leaving(3, 0.0, 4.8, segment), Leaving(5, angle, shortArm, segment)}};
}

TEST(JunctionAngles, NecNotesAnAcuteAngleBetweenWiresOfDifferentLengthAtAJunctionOfThreeOrMore) {
  const struct {
    const char* name;
    Junction junction;
    bool noted;
  } cases[] = {
      {"5 degrees", Fan(5.0), true},
      {"45 degrees", Fan(45.0), true},
      {"74.9 degrees", Fan(74.9), true},
      {"75.1 degrees", Fan(75.1), false},
      {"90 degrees", Fan(90.0), false},
      {"equal arms 5 degrees apart", Fan(5.0, 4.8), false},
      {"arms 4 % apart in length", Fan(5.0, 4.8 / 1.04), false},
      {"arms 6 % apart in length", Fan(5.0, 4.8 / 1.06), true},
      {"a bend of two wires", {{0, 0, 0}, {Leaving(1, 0.0, 4.8), Leaving(2, 5.0, 3.13)}}, false},
      {"two segments of one wire", {{0, 0, 0}, {Leaving(1, 180.0, 1), Leaving(3, 0.0, 2), Leaving(3, 5.0, 2)}}, false},
      {"wires of one number 5 degrees apart", FanOfOneNumber(5.0), true},
      {"wires of one number 90 degrees apart", FanOfOneNumber(90.0), false},
      {"eight equal radials 45 degrees apart and a vertical",
       {{0, 0, 10},
        {{1, 1, {0, 0, 1}, 5.085, 0.46, 0.001},
         Leaving(2, 0, 5.297),
         Leaving(3, 45, 5.297),
         Leaving(4, 90, 5.297),
         Leaving(5, 135, 5.297),
         Leaving(6, 180, 5.297),
         Leaving(7, 225, 5.297),
         Leaving(8, 270, 5.297),
         Leaving(9, 315, 5.297)}},
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Junction junctions[] = {c.junction};
    EXPECT_EQ(NecJunctionAngleLines(junctions).size(), c.noted ? 1u : 0u);
  }
}

TEST(JunctionAngles, MininecNotesWiresThatOverlapOverTheirSegmentsAtTheJunction) {
  // 1 mm wires: the middle of a 26.5 mm segment lies within the other's radius below 4.33
  // degrees; the middle of a 0.2 m one below 0.573 degrees.
  const struct {
    const char* name;
    Junction junction;
    bool noted;
  } cases[] = {
      {"1 degree, 26.5 mm segments", Fan(1.0, 3.13, 0.0265), true},
      {"4.3 degrees, 26.5 mm segments", Fan(4.3, 3.13, 0.0265), true},
      {"4.4 degrees, 26.5 mm segments", Fan(4.4, 3.13, 0.0265), false},
      {"1 degree, 0.2 m segments", Fan(1.0, 3.13, 0.2), false},
      {"equal wires 1 degree apart", Fan(1.0, 4.8, 0.0265), true},
      {"wires of one number 1 degree apart", FanOfOneNumber(1.0, 3.13, 0.0265), true},
      {"a bend of two wires 1 degree apart",
       {{0, 0, 0}, {Leaving(1, 0.0, 4.8, 0.0265), Leaving(2, 1.0, 3.13, 0.0265)}},
       true},
      {"90 degrees", Fan(90.0, 3.13, 0.0265), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Junction junctions[] = {c.junction};
    EXPECT_EQ(MininecJunctionOverlapLines(junctions).size(), c.noted ? 1u : 0u);
  }
}

// One line per noted junction, in order, naming the two wires at the smallest angle, the
// junction, the angle and what to change.
TEST(JunctionAngles, TheLinesNameTheWiresTheJunctionTheAngleAndTheRemedy) {
  Junction wide = Fan(45.0);
  wide.Point = {0.0, -0.25, 10.0};
  Junction four = Fan(30.0);
  four.Members.push_back(Leaving(7, 10.0, 2.5));
  const Junction junctions[] = {wide, Fan(90.0), four, FanOfOneNumber(20.0)};
  EXPECT_EQ(NecJunctionAngleLines(junctions),
            (std::vector<std::string>{
                "NEC-2 results are unreliable: wires 3 and 5 leave the junction of 3 wires at (0, -0.25, 10) m 45 "
                "degrees apart; NEC-2 divides a junction's current by the wires' radii whatever their angle, which "
                "holds for wires of different lengths only from 75 degrees apart; open the angle to 75 degrees or "
                "more, or calculate with MININEC.",
                "NEC-2 results are unreliable: wires 3 and 7 leave the junction of 4 wires at (0, 0.25, 10) m 10 "
                "degrees apart; NEC-2 divides a junction's current by the wires' radii whatever their angle, which "
                "holds for wires of different lengths only from 75 degrees apart; open the angle to 75 degrees or "
                "more, or calculate with MININEC.",
                "NEC-2 results are unreliable: two wires numbered 7 leave the junction of 3 wires at (0, 0.25, 10) m "
                "20 degrees apart; NEC-2 divides a junction's current by the wires' radii whatever their angle, which "
                "holds for wires of different lengths only from 75 degrees apart; open the angle to 75 degrees or "
                "more, or calculate with MININEC."}));
  const Junction close[] = {Fan(1.0, 3.13, 0.0265)};
  EXPECT_EQ(MininecJunctionOverlapLines(close),
            std::vector<std::string>{
                "MININEC results are unreliable: wires 3 and 5 leave the junction at (0, 0.25, 10) m 1 degree apart, "
                "so close that they overlap over their first segments there; open the angle, or lengthen the segments "
                "at the junction with a lower DM1 on the Calc page."});
}

// The search over every pair in (i, j) order, as the notes once made it: the pair of different
// wires passing the test at the smallest angle, the first of equal angles, ordered by (Wire,
// WireIndex).
template <typename Test>
std::optional<std::pair<int, int>> EveryPairNarrowest(const Junction& junction, const Test& test) {
  std::optional<std::pair<int, int>> narrowest;
  double smallest = 180.0;
  const std::vector<JunctionMember>& m = junction.Members;
  for (std::size_t i = 0; i < m.size(); ++i)
    for (std::size_t j = i + 1; j < m.size(); ++j) {
      if (m[i].WireIndex == m[j].WireIndex || !test(m[i], m[j])) continue;
      const double angle = AngleBetween(m[i], m[j]);
      if (narrowest && !(angle < smallest)) continue;
      smallest = angle;
      narrowest = std::tie(m[i].Wire, m[i].WireIndex) < std::tie(m[j].Wire, m[j].WireIndex)
                      ? std::pair(m[i].Wire, m[j].Wire)
                      : std::pair(m[j].Wire, m[i].Wire);
    }
  return narrowest;
}

std::optional<std::pair<int, int>> EveryPairNecNote(const Junction& junction) {
  if (junction.Members.size() < 3) return std::nullopt;
  return EveryPairNarrowest(junction, [](const JunctionMember& a, const JunctionMember& b) {
    const double longer = std::max(a.WireLength, b.WireLength), shorter = std::min(a.WireLength, b.WireLength);
    return !(longer <= shorter * kEqualWireLengthRatio) && AngleBetween(a, b) < kNecJunctionAngleDegrees;
  });
}

std::optional<std::pair<int, int>> EveryPairOverlap(const Junction& junction) {
  return EveryPairNarrowest(junction, [](const JunctionMember& a, const JunctionMember& b) {
    const double angle = AngleBetween(a, b);
    const double sine = std::sin(angle * std::numbers::pi / 180.0);
    return angle < 90.0 && (a.SegmentLength / 2.0 * sine < b.Radius || b.SegmentLength / 2.0 * sine < a.Radius);
  });
}

// The two wires a line names, by their numbers (each member below has a number of its own).
std::optional<std::pair<int, int>> NamedPair(const std::vector<std::string>& lines) {
  if (lines.empty()) return std::nullopt;
  const std::size_t at = lines.front().find("unreliable: wires ");
  int first = -1, second = -1;
  if (at != std::string::npos) std::sscanf(lines.front().c_str() + at, "unreliable: wires %d and %d", &first, &second);
  return std::pair(first, second);
}

// Member sets a search by cubes of directions could get wrong: spread, clustered, parallel,
// opposite, at equal angles, about the angle bounds, of equal and near-equal lengths, with
// directions rounded as floats and not of unit length.
struct member_maker {
  std::mt19937_64 random{20261217};
  int next = 0;

  JunctionMember Make(std::array<double, 3> direction, double length, double segment = 0.1, double radius = 0.001) {
    ++next;
    return {next, next, direction, length, segment, radius};
  }
  std::array<double, 3> OnSphere() {
    std::normal_distribution<double> normal;
    std::array<double, 3> d{normal(random), normal(random), normal(random)};
    const double norm = std::hypot(d[0], d[1], d[2]);
    return {d[0] / norm, d[1] / norm, d[2] / norm};
  }
  // A direction `degrees` from +x towards +y, turned `tilt` degrees about x.
  static std::array<double, 3> Turned(double degrees, double tilt = 0.0) {
    const double a = degrees * std::numbers::pi / 180.0, t = tilt * std::numbers::pi / 180.0;
    return {std::cos(a), std::sin(a) * std::cos(t), std::sin(a) * std::sin(t)};
  }
  double Pick(std::initializer_list<double> values) {
    return values.begin()[std::uniform_int_distribution<std::size_t>(0, values.size() - 1)(random)];
  }
};

TEST(JunctionAngles, TheNarrowestPairIsTheOneEveryPairGives) {
  member_maker make;
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  const auto lengths = [&] { return make.Pick({1.0, 1.04, 1.05, 1.0501, 1.2, 2.0, 2.0, 3.0}); };
  const auto junction_of = [&](int count, auto direction, auto length, double segment = 0.1, double radius = 0.001) {
    Junction j{{0, 0, 0}, {}};
    for (int k = 0; k < count; ++k) j.Members.push_back(make.Make(direction(k), length(k), segment, radius));
    return j;
  };
  std::vector<std::pair<std::string, Junction>> cases;
  for (int count : {2, 3, 5, 40, 400}) {
    cases.emplace_back("spread over a sphere, " + std::to_string(count),
                       junction_of(
                           count, [&](int) { return make.OnSphere(); }, [&](int) { return lengths(); }));
    cases.emplace_back(
        "round a circle, " + std::to_string(count),
        junction_of(
            count, [&](int) { return member_maker::Turned(360.0 * unit(make.random)); }, [&](int) { return lengths(); },
            make.Pick({0.01, 0.1, 2.0}), make.Pick({0.0001, 0.001, 0.01})));
  }
  cases.emplace_back("equal lengths round a circle", junction_of(
                                                         300, [&](int k) { return member_maker::Turned(1.2 * k); },
                                                         [](int) { return 2.0; }, 0.01, 0.001));
  cases.emplace_back("equal radials and a longer mast",
                     junction_of(
                         301,
                         [&](int k) {
                           return k == 300 ? std::array<double, 3>{0, 0, 1} : member_maker::Turned(1.2 * k);
                         },
                         [](int k) { return k == 300 ? 10.0 : 2.0; }));
  cases.emplace_back("all parallel", junction_of(
                                         60,
                                         [](int) {
                                           return std::array<double, 3>{0, 0.6, 0.8};
                                         },
                                         [&](int) { return lengths(); }));
  cases.emplace_back("pairs opposite", junction_of(
                                           60,
                                           [](int k) {
                                             return std::array<double, 3>{0, 0, k % 2 ? 1.0 : -1.0};
                                           },
                                           [&](int) { return lengths(); }));
  cases.emplace_back("equal angles mirrored about x",
                     junction_of(
                         9,
                         [](int k) {
                           return member_maker::Turned(k % 3 == 0 ? 0.0 : k % 3 == 1 ? 40.0 : -40.0, 20.0 * (k / 3));
                         },
                         [](int k) { return 1.0 + k; }));
  cases.emplace_back(
      "the axes and their diagonals",
      junction_of(
          18,
          [](int k) {
            const double s = std::sqrt(0.5), v = k % 2 ? 1.0 : -1.0;
            const std::array<std::array<double, 3>, 9> d{
                {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {s, s, 0}, {s, 0, s}, {0, s, s}, {s, -s, 0}, {-s, 0, s}, {0, s, -s}}};
            return std::array<double, 3>{v * d[k / 2][0], v * d[k / 2][1], v * d[k / 2][2]};
          },
          [](int k) { return k % 3 ? 1.0 : 1.5; }));
  // Steps just inside and outside NEC-2's bound, and just inside and outside the overlap of
  // 1 mm wires with 26.5 mm segments (sine 2 / 26.5: 4.3284 degrees), tilted out of the plane.
  for (double step : {74.99999, 75.00001, 4.3283, 4.3285})
    for (int count : {3, 4, 40})
      cases.emplace_back("steps of " + std::to_string(step) + " degrees, " + std::to_string(count),
                         junction_of(
                             count, [&](int k) { return member_maker::Turned(step * (k % 4), 30.0 * (k / 4)); },
                             [](int k) { return 1.0 + k; }, 0.0265, 0.001));
  // Each a pair just inside one bound at a place of its own, nearly along an axis from one
  // another (where cubes of too short a side part them), and a third member far off.
  std::uniform_real_distribution<double> tilt(-0.15, 0.15);
  for (double degrees : {74.99999, 4.3283})
    for (int k = 0; k < 60; ++k) {
      const double half = degrees * std::numbers::pi / 360.0, phi = tilt(make.random);
      const std::array<double, 3> n{std::cos(phi), std::sin(phi), 0.0}, r = make.OnSphere();
      // The middle: across n, cos(half) from the centre.
      std::array<double, 3> m{r[0] - (r[0] * n[0] + r[1] * n[1]) * n[0], r[1] - (r[0] * n[0] + r[1] * n[1]) * n[1],
                              r[2]};
      const double across = std::hypot(m[0], m[1], m[2]) / std::cos(half);
      std::array<std::array<double, 3>, 3> three{};
      for (int c = 0; c < 3; ++c) {
        const int axis = (c + k) % 3;  // the pair's axis turns from x to y to z
        three[0][axis] = m[c] / across + std::sin(half) * n[c];
        three[1][axis] = m[c] / across - std::sin(half) * n[c];
        three[2][axis] = -m[c] / (across * std::cos(half));
      }
      cases.emplace_back("a pair " + std::to_string(degrees) + " degrees apart, " + std::to_string(k),
                         junction_of(
                             3, [&](int j) { return three[static_cast<std::size_t>(j)]; },
                             [](int j) { return 1.0 + j; }, 0.0265, 0.001));
    }
  cases.emplace_back("clusters of near directions",
                     junction_of(
                         300,
                         [&](int k) {
                           const std::array<double, 3> centre = member_maker::Turned(90.0 * (k % 5), 45.0 * (k % 3));
                           std::array<double, 3> d{};
                           for (int c = 0; c < 3; ++c) d[c] = centre[c] + 1e-4 * (unit(make.random) - 0.5);
                           const double norm = std::hypot(d[0], d[1], d[2]);
                           return std::array<double, 3>{d[0] / norm, d[1] / norm, d[2] / norm};
                         },
                         [&](int) { return lengths(); }, 0.0265, 0.001));
  cases.emplace_back(
      "directions rounded as floats",
      junction_of(
          400,
          [&](int) {
            const std::array<double, 3> d = make.OnSphere();
            return std::array<double, 3>{static_cast<float>(d[0]), static_cast<float>(d[1]), static_cast<float>(d[2])};
          },
          [&](int) { return lengths(); }, 0.01, 0.002));
  cases.emplace_back("directions not of unit length",
                     junction_of(
                         50,
                         [&](int k) {
                           const std::array<double, 3> d = make.OnSphere();
                           const double scale = k % 7 == 0 ? 0.0 : k % 5 == 0 ? 1.7 : 1.0;
                           return std::array<double, 3>{scale * d[0], scale * d[1], scale * d[2]};
                         },
                         [&](int) { return lengths(); }));
  cases.emplace_back("segments of no length",
                     junction_of(
                         50, [&](int) { return make.OnSphere(); }, [&](int) { return lengths(); }, 0.0, 0.001));
  // Two members of one wire at the smallest angle, the first pair skipped.
  Junction shared = junction_of(
      30, [&](int k) { return member_maker::Turned(2.0 * k); }, [](int k) { return 1.0 + 0.1 * k; }, 0.01, 0.001);
  shared.Members[1].WireIndex = shared.Members[0].WireIndex;
  cases.emplace_back("two members of one wire", shared);

  for (const auto& [name, junction] : cases) {
    SCOPED_TRACE(name);
    const Junction one[] = {junction};
    EXPECT_EQ(NamedPair(NecJunctionAngleLines(one)), EveryPairNecNote(junction));
    EXPECT_EQ(NamedPair(MininecJunctionOverlapLines(one)), EveryPairOverlap(junction));
  }
}

}  // namespace
}  // namespace vorlix
