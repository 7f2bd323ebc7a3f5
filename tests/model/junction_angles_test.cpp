// Wires leaving a junction at angles an engine's method cannot take: NEC-2 at a junction of
// three or more where two wires of different length meet at an acute angle, MININEC where two
// wires overlap over their segments at the junction. The cases carry the fan dipoles' wires
// (metres): a 0.5 m feed wire, 4.8 m and 3.13 m arms of 1 mm radius.
#include "model/wires/junction_angles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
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

}  // namespace
}  // namespace vorlix
