#pragma once
// Where NEC-2's lumped load cannot be trusted: on a short segment, or a short stretch of
// segments of its length, that the wire continues into much longer segments.
//
// NEC-2 applies a lumped load as the field of its impedance times the current at its
// segment's centre, spread over that segment; next to much longer segments the current
// expansion cannot follow the current's step at the load, and the load acts stronger than it
// is. The two-band trap dipole (traps of 8.2 uH / 60 pF on wires of 0.2 m between arms of
// 0.2 m segments, 58.76 - j45.84 ohm at 3.75 MHz; MININEC 58.80 - j45.42) with the arms cut
// into longer segments: steps of 1.25 at both ends of the traps give 58.98 - j42.75 (4 % of
// the impedance off), 1.5 gives 59.18 - j39.84 (8 %), 2 gives 59.55 - j34.35 (15 %), 3 gives
// 60.24 - j24.14 (29 %); the traps cut into 3 or 5 segments give the same as one segment
// between the same arms, so the step counts from the whole stretch of the load's length, not
// from its one segment. A 50 ohm resistor in the same place acts 5 % stronger with steps of 2,
// 10 % with 3; a step into shorter segments moves the other way, less. MININEC divides the
// wires by its own rules and agrees with the finely cut model in all of them.
#include <array>
#include <span>
#include <string>
#include <vector>

namespace vorlix {

// The segment an enabled lumped load on one segment lies on, as NEC-2 cuts and joins it, and
// what the loads on it come to at the run's frequency.
struct LoadSegment {
  int Load = 0;          // the load's number in the load list, from 1
  int Wire = 0;          // the segment's wire as the wire list numbers it
  int Segment = 0;       // from 1 along that wire
  double Length = 0.0;   // m
  double Stretch = 0.0;  // m, the segments of its length joined end to end with it, two at a junction
  // m, the segment the stretch goes on into at end 1 and end 2 where the wire goes on into a
  // single segment; 0 at a free end, the ground, a patch or a junction of three wires or more.
  std::array<double, 2> Beyond = {0.0, 0.0};
  double Impedance = 0.0;  // ohm, the magnitude of all loads on the segment at the run's frequency
  double Radius = 0.0;     // m
  // The load's voltage times its current over the sources' after the run: how far, as a share
  // of itself, a source's impedance moves for a share of the load's.
  double Weight = 0.0;
  bool OnSource = false;  // a source drives the same segment, in series with the load
};

// The steps of both ends, each the longer segment beyond over the stretch, multiplied: above
// this the load is noted. The trap dipole's impedance is off by a tenth at about 3.
inline constexpr double kLongestLoadStep = 3.0;

// One line for each load beyond the limit, in the order given.
std::vector<std::string> LoadJoinLines(std::span<const LoadSegment> loads);

}  // namespace vorlix
