#pragma once
// Where wires leave a junction at an angle neither engine's method can take.
//
// NEC-2 shares a junction's current among its wires by their radii alone, whatever their angle
// (its junction charge condition). Where two wires of a junction of three or more leave it at an
// acute angle and differ in length, so that their currents differ, its solution radiates more
// power than the source gives. A fan dipole's 0.5 m feed wire with 4.8 m arms, and 3.13 m arms
// beside them: with the short arms 45 degrees from the long ones NEC-2 gives 53.7 - j0.8 ohm
// and its pattern integrates to 1.10 times its input power, where MININEC gives 59.1 - j6.5
// and 0.99; at 5.5 degrees 48.6 + j10.6 and 1.32 times; at 90 degrees 51.7 - j17.6 against
// 52.2 - j18.0, both 0.99. Twice as many segments move it by a tenth of the gap. Equal wires
// at a symmetric hub (eight radials 45 degrees apart) carry equal currents, and NEC-2 agrees
// with MININEC there.
//
// MININEC integrates a potential in closed form where its match point lies on the segment's
// axis. Two wires leaving a junction so nearly together that the middle of one's first
// segment lies within the other's radius overlap there: the closed form then takes the two
// wires' pulses for one, and the impedance comes out thousands of ohms capacitive (the fan
// dipole 1 degree apart with MININEC's own 26.5 mm end segments: 31 - j2124 ohm).
#include <array>
#include <span>
#include <string>
#include <vector>

namespace vorlix {

// One wire at a junction, as an engine cuts it there.
struct JunctionMember {
  int Wire = 0;                       // as the wire list numbers it
  int WireIndex = 0;                  // one per wire of the engine's structure, whatever the wires' numbers
  std::array<double, 3> Direction{};  // unit vector away from the junction
  double WireLength = 0.0;            // m, the whole wire
  double SegmentLength = 0.0;         // m, its segment at the junction
  double Radius = 0.0;                // m
};

// The wire ends an engine joins at one point.
struct Junction {
  std::array<double, 3> Point{};  // m
  std::vector<JunctionMember> Members;
};

// Below this angle between two wires of a junction of three or more that differ in length,
// NEC-2's impedance moves from MININEC's by more than 5 % (4 % at 80 degrees, 6 % at 70, 9 %
// at 60 on the fan dipole above).
inline constexpr double kNecJunctionAngleDegrees = 75.0;
// Wires whose lengths differ by less than this ratio count as equal.
inline constexpr double kEqualWireLengthRatio = 1.05;

// The angle in degrees between two members' directions away from their junction.
double AngleBetween(const JunctionMember& a, const JunctionMember& b);

// One line for each junction of three wires or more with two wires of different length at
// an angle below kNecJunctionAngleDegrees, naming the two at the smallest angle, in the order
// given. Two wires are two members of different WireIndex, whatever their numbers.
std::vector<std::string> NecJunctionAngleLines(std::span<const Junction> junctions);

// One line for each junction where two wires leave it so nearly together that the middle of
// one's segment there lies within the other's radius, naming the two at the smallest angle,
// in the order given.
std::vector<std::string> MininecJunctionOverlapLines(std::span<const Junction> junctions);

}  // namespace vorlix
