#include "model/wires/junction_angles.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <optional>
#include <span>
#include <tuple>
#include <utility>

#include "model/text/number_format.h"
#include "platform/core/direction_grid.h"
#include "platform/core/number_text.h"

namespace vorlix {

namespace {

double Degrees(double radians) { return radians * 180.0 / std::numbers::pi; }

bool LengthsDiffer(const JunctionMember& a, const JunctionMember& b) {
  const double longer = std::max(a.WireLength, b.WireLength), shorter = std::min(a.WireLength, b.WireLength);
  return !(longer <= shorter * kEqualWireLengthRatio);
}

// What a search for the narrowest pair may take for granted of its test.
struct PairTest {
  double BoundDegrees = 180.0;     // the test passes only pairs closer than this
  bool LengthsMustDiffer = false;  // and only pairs whose lengths differ (LengthsDiffer)
};

// The pair of members of different wires that meets the test at the smallest angle; on an
// equal angle the first in the members' (i, j) order, as a search of every pair in that order
// keeps it. The test is asked before the angle is computed.
//
// The pairs are looked for among neighbouring cubes of the members' directions, from cubes of
// a small reach up: a pair found is the narrowest once every pair of its angle or less lies
// within the reach, and the bound's reach sees every pair the test can pass.
template <typename Test>
std::optional<std::pair<const JunctionMember*, const JunctionMember*>> NarrowestPair(const Junction& junction,
                                                                                     const PairTest& kind,
                                                                                     const Test& test) {
  const std::vector<JunctionMember>& members = junction.Members;
  struct pair_found {
    double angle;
    std::size_t i, j;
  };
  std::optional<pair_found> narrowest;
  const auto consider = [&](std::size_t i, std::size_t j) {
    const JunctionMember& a = members[i];
    const JunctionMember& b = members[j];
    if (a.WireIndex == b.WireIndex || !test(a, b)) return;
    const double angle = AngleBetween(a, b);
    if (narrowest && std::tie(narrowest->angle, narrowest->i, narrowest->j) <= std::tie(angle, i, j)) return;
    narrowest = pair_found{angle, i, j};
  };
  const auto found = [&]() -> std::optional<std::pair<const JunctionMember*, const JunctionMember*>> {
    if (!narrowest) return std::nullopt;
    const JunctionMember& a = members[narrowest->i];
    const JunctionMember& b = members[narrowest->j];
    return std::tie(a.Wire, a.WireIndex) < std::tie(b.Wire, b.WireIndex) ? std::pair(&a, &b) : std::pair(&b, &a);
  };

  std::vector<Direction3> directions;
  std::vector<double> lengths;
  for (const JunctionMember& m : members) {
    directions.push_back(m.Direction);
    if (kind.LengthsMustDiffer) lengths.push_back(m.WireLength);
  }
  const double spread = DirectionSpread(directions);
  // The reach of two directions the computed angle of which is at most `degrees`.
  const auto reach_of = [spread](double degrees) {
    return DirectionReach(std::cos(std::min(degrees * (1.0 + 1e-12), 180.0) * std::numbers::pi / 180.0), spread);
  };
  const double last = reach_of(kind.BoundDegrees);
  // Members round a circle lie about 6 / n apart. A round that finds no pair looks 4 times as
  // far; one that finds a pair too narrow for its reach is certain with the reach of that pair.
  // Where the directions fit no grid of the round's reach, every pair is looked at.
  for (double reach = std::min(8.0 / static_cast<double>(members.size()), last);;
       reach = std::min(narrowest ? reach_of(narrowest->angle) : 4.0 * reach, last)) {
    narrowest.reset();
    const std::optional<DirectionGrid> grid = DirectionGrid::Make(directions, reach, lengths);
    if (!grid) {
      for (std::size_t i = 0; i < members.size(); ++i)
        for (std::size_t j = i + 1; j < members.size(); ++j) consider(i, j);
      return found();
    }
    for (std::size_t i = 0; i < members.size(); ++i) {
      grid->VisitNear(directions[i], [&](std::span<const int> cube) {
        const auto pair_with = [&](std::span<const int>::iterator begin, std::span<const int>::iterator end) {
          for (auto j = begin; j != end; ++j)
            if (static_cast<std::size_t>(*j) > i) consider(i, static_cast<std::size_t>(*j));
        };
        if (!kind.LengthsMustDiffer) return pair_with(cube.begin(), cube.end());
        // The cube lists its members by length: those whose length differs from this one's are
        // a head of shorter ones and a tail of longer ones.
        const double length = members[i].WireLength;
        const auto head_end = std::partition_point(cube.begin(), cube.end(), [&](int j) {
          return members[static_cast<std::size_t>(j)].WireLength * kEqualWireLengthRatio < length;
        });
        const auto tail = std::partition_point(cube.begin(), cube.end(), [&](int j) {
          return members[static_cast<std::size_t>(j)].WireLength <= length * kEqualWireLengthRatio;
        });
        pair_with(cube.begin(), head_end);
        pair_with(std::max(head_end, tail), cube.end());
      });
    }
    if (reach >= last || (narrowest && reach_of(narrowest->angle) <= reach)) return found();
  }
}

// "wires 2 and 5", or "two wires numbered 7" where both have one number.
std::string WirePairText(const JunctionMember& a, const JunctionMember& b) {
  return a.Wire == b.Wire ? FormatText("two wires numbered %d", a.Wire) : FormatText("wires %d and %d", a.Wire, b.Wire);
}

std::string PointText(const std::array<double, 3>& p) {
  const auto shown = [](double v) { return ShortestNumberText(std::fabs(v) < 1e-9 ? 0.0 : v); };
  return "(" + shown(p[0]) + ", " + shown(p[1]) + ", " + shown(p[2]) + ") m";
}

std::string AngleText(double degrees) {
  const std::string figure = FormatText("%.3g", degrees);
  return figure + (figure == "1" ? " degree" : " degrees");
}

// Whether the middle of a's segment at the junction lies within b's radius of b's axis.
bool MiddleInside(const JunctionMember& a, const JunctionMember& b, double angle) {
  return a.SegmentLength / 2.0 * std::sin(angle * std::numbers::pi / 180.0) < b.Radius;
}

// Two members overlap (MiddleInside) only where the sine of their angle is below twice the
// thickest radius over the shortest segment.
PairTest OverlapTest(const Junction& junction) {
  double thickest = -std::numeric_limits<double>::infinity(), shortest = std::numeric_limits<double>::infinity();
  for (const JunctionMember& m : junction.Members) {
    thickest = std::max(thickest, m.Radius);
    shortest = std::min(shortest, m.SegmentLength);
  }
  const double sine = 2.0 * thickest / shortest;
  // The margins cover the rounding of the sine, the angle and the test's products.
  if (!(shortest > 0.0) || !std::isfinite(sine) || !(sine * (1.0 + 1e-9) < 1.0)) return {90.0, false};
  return {std::min(Degrees(std::asin(std::max(sine, 0.0) * (1.0 + 1e-9))) * (1.0 + 1e-9) + 1e-9, 90.0), false};
}

}  // namespace

double AngleBetween(const JunctionMember& a, const JunctionMember& b) {
  const double dot =
      a.Direction[0] * b.Direction[0] + a.Direction[1] * b.Direction[1] + a.Direction[2] * b.Direction[2];
  return Degrees(std::acos(std::clamp(dot, -1.0, 1.0)));
}

std::vector<std::string> NecJunctionAngleLines(std::span<const Junction> junctions) {
  std::vector<std::string> lines;
  for (const Junction& junction : junctions) {
    if (junction.Members.size() < 3) continue;
    // Wires of one length (a hub of equal radials) have no pair to note: such a junction costs
    // its members, not their pairs.
    const auto [shortest, longest] = std::minmax_element(
        junction.Members.begin(), junction.Members.end(),
        [](const JunctionMember& a, const JunctionMember& b) { return a.WireLength < b.WireLength; });
    if (!LengthsDiffer(*shortest, *longest)) continue;
    const PairTest kind{kNecJunctionAngleDegrees, true};
    const auto pair = NarrowestPair(junction, kind, [](const JunctionMember& a, const JunctionMember& b) {
      return LengthsDiffer(a, b) && AngleBetween(a, b) < kNecJunctionAngleDegrees;
    });
    if (!pair) continue;
    const auto [a, b] = *pair;
    lines.push_back(FormatText(
        "NEC-2 results are unreliable: %s leave the junction of %d wires at %s %s apart; NEC-2 "
        "divides a junction's current by the wires' radii whatever their angle, which holds for wires of different "
        "lengths only from %g degrees apart; open the angle to %g degrees or more, or calculate with MININEC.",
        WirePairText(*a, *b).c_str(), static_cast<int>(junction.Members.size()), PointText(junction.Point).c_str(),
        AngleText(AngleBetween(*a, *b)).c_str(), kNecJunctionAngleDegrees, kNecJunctionAngleDegrees));
  }
  return lines;
}

std::vector<std::string> MininecJunctionOverlapLines(std::span<const Junction> junctions) {
  std::vector<std::string> lines;
  for (const Junction& junction : junctions) {
    const auto pair =
        NarrowestPair(junction, OverlapTest(junction), [](const JunctionMember& a, const JunctionMember& b) {
          const double angle = AngleBetween(a, b);
          return angle < 90.0 && (MiddleInside(a, b, angle) || MiddleInside(b, a, angle));
        });
    if (!pair) continue;
    const auto [a, b] = *pair;
    lines.push_back(FormatText(
        "MININEC results are unreliable: %s leave the junction at %s %s apart, so close that "
        "they overlap over their first segments there; open the angle, or lengthen the segments at the "
        "junction with a lower DM1 on the Calc page.",
        WirePairText(*a, *b).c_str(), PointText(junction.Point).c_str(), AngleText(AngleBetween(*a, *b)).c_str()));
  }
  return lines;
}

}  // namespace vorlix
