#pragma once
// Where NEC-2's voltage source cannot be trusted: on a segment that its wire continues into
// much longer segments, or on a segment between two junctions of three wires or more.
//
// NEC-2 applies the source's field on its segment and matches fields only at segment
// centres. Between the source's centre and the centre of a much longer neighbour nothing
// holds the field to zero, and the field the solution leaves there adds to the source's
// voltage: the 10.28 m dipole at 14.15 MHz fed on a 30 mm segment between arms of
// 0.244 m segments is driven with 1.33 V for the source's 1 V (the integral of the field
// along the wire across the feed), so its impedance comes out 54 ohm instead of 72 and its
// gain 1.2 dB too high. Between two junctions of three wires or more the impedance is off by
// a sixth or more (a J-pole fed across its legs: 193 + j30 ohm for 164 + j32; a discone cage
// fed between its hubs of nine: 16.5 + j24 for 22.9 + j29), and finer segments bring it
// nearer only slowly. MININEC drives its source between pulses and agrees with an
// independent reference on all three, so the notes name it.
#include <array>
#include <span>
#include <string>
#include <vector>

namespace vorlix {

// One end of a source's segment as the structure joins it.
struct SourceSegmentEnd {
  // Segments meeting there, the source's own included: 1 at a free end, on the ground or at
  // a patch.
  int Members = 1;
  double LongestOther = 0.0;  // m, the longest of the other segments meeting there
};

// The segment an enabled source lies on, as NEC-2 cuts and joins it.
struct SourceSegment {
  int Source = 0;                        // the source's number in the source list, from 1
  int Wire = 0;                          // the segment's wire as the wire list numbers it
  int Segment = 0;                       // from 1 along that wire
  double Length = 0.0;                   // m
  std::array<SourceSegmentEnd, 2> Ends;  // end 1, end 2
};

// Where the wire goes on from the source's segment into a longer one (a junction of two
// segments, straight or bent), the longer length over the source's is that end's step, and
// the voltage NEC-2 drives grows with each end's step: the dipole above, fed on a 30 mm
// segment between arms of even segments, comes out low by 7 % with steps of 2 at both ends,
// 12 % with 3, 16 % with 4.8 and 25 % with 8; by 9 % with a step of 4.8 at one end only
// (the two ends' shares multiply). Above a product of 6 for both ends' steps the resistance
// is about a tenth low or worse. The elevated ground plane fed on a 50 mm segment between
// its vertical, cut into segments 4.8 times as long, and its hub of radials (a junction of
// five, whose step counts not: it moves the impedance the other way, by 4 %) stays within
// 3 % of an independent reference, below the bound.
inline constexpr double kLongestSourceStep = 6.0;
// Junctions of this many wires at both ends of the source's segment.
inline constexpr int kSourceJunctionWires = 3;

// One line for each source whose segment is beyond either limit, in the order given.
std::vector<std::string> SourceJoinLines(std::span<const SourceSegment> sources);

}  // namespace vorlix
