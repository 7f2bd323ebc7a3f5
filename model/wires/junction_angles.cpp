#include "model/wires/junction_angles.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <tuple>
#include <utility>

#include "model/text/number_format.h"
#include "platform/core/number_text.h"

namespace vorlix {

namespace {

double Degrees(double radians) { return radians * 180.0 / std::numbers::pi; }

// The pair of members of different wires that meets the test at the smallest angle. The test
// is asked before the angle is computed.
template <typename Test>
std::optional<std::pair<const JunctionMember*, const JunctionMember*>> NarrowestPair(const Junction& junction,
                                                                                     const Test& test) {
  std::optional<std::pair<const JunctionMember*, const JunctionMember*>> narrowest;
  double smallest = 180.0;
  const std::vector<JunctionMember>& members = junction.Members;
  for (std::size_t i = 0; i < members.size(); ++i)
    for (std::size_t j = i + 1; j < members.size(); ++j) {
      const JunctionMember& a = members[i];
      const JunctionMember& b = members[j];
      if (a.WireIndex == b.WireIndex || !test(a, b)) continue;
      const double angle = AngleBetween(a, b);
      if (narrowest && !(angle < smallest)) continue;
      smallest = angle;
      narrowest = std::tie(a.Wire, a.WireIndex) < std::tie(b.Wire, b.WireIndex) ? std::pair(&a, &b) : std::pair(&b, &a);
    }
  return narrowest;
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

bool LengthsDiffer(const JunctionMember& a, const JunctionMember& b) {
  const double longer = std::max(a.WireLength, b.WireLength), shorter = std::min(a.WireLength, b.WireLength);
  return !(longer <= shorter * kEqualWireLengthRatio);
}

// Whether the middle of a's segment at the junction lies within b's radius of b's axis.
bool MiddleInside(const JunctionMember& a, const JunctionMember& b, double angle) {
  return a.SegmentLength / 2.0 * std::sin(angle * std::numbers::pi / 180.0) < b.Radius;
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
    const auto pair = NarrowestPair(junction, [](const JunctionMember& a, const JunctionMember& b) {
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
    const auto pair = NarrowestPair(junction, [](const JunctionMember& a, const JunctionMember& b) {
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
