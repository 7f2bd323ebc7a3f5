#pragma once
// Where NEC-2 cannot resolve two wires: segments of different wires that pass closer to each
// other than a fraction of their length.
//
// NEC-2 matches the field at each segment's centre only, with a current of three terms per
// segment; a segment of another wire that passes that close carries its current's and
// charge's steps at its own segment ends right beside the match points, which the expansion
// does not see between them. The study (tests/engine/program/print_crossing_study.cpp,
// against the thin-wire reference in tests/engine/reference/ on meshes four times finer)
// runs the Sterba curtain at 14.2 MHz (1 mm wires, 0.5 m segments, crossed phasing wires 2 to
// 30 cm apart at their middles, and three times the segments) and two parallel 10 m wires 2 to
// 50 cm apart with their segments abreast or shifted by half a segment. NEC-2 lies from the
// reference by 10 to 12 % at 0.04 to 0.1 times the segment (the curtain's crossings 5 cm
// apart: 843.11 - j1610.25 ohm against 703.73 - j1517.01), 72, 26 and 9 % with the parallel
// segments shifted at 0.04, 0.1 and 0.2 times, 4.5 to 7.8 % at 0.2 to 0.3 times, and 2.8 % or
// less from 0.42 times up (the curtain's crossings 0.3 m apart, 0.6 times: 4.5 %, as much as
// the same curtain's 0.5 m segments give away from any crossing, 1.8 % with three times the
// segments). A wire crossing a fed dipole off its centre 3 to 30 cm below it: at 90 degrees
// 31, 18, 5.4 and 1.6 % at 0.06, 0.21, 0.42 and 0.63 times, at 45 degrees 15, 5.7, 1.2 and
// 0.9 %, at 10 degrees 4.1, 2.2, 1.8 and 1.6 %. Parallel segments exactly abreast stay within
// 3 % at any distance; the note does not tell them apart. MININEC, which matches no field at segment centres, stays
// within 3 % of the reference from 4 cm (40 radii) up beside a whole parallel wire (1.8 %; 5 to 7 % at 3 cm, 16 to 31 %
// at 2 cm), and on the curtain at 2 cm and more (2.7 % or less).
#include <array>
#include <span>
#include <string>
#include <vector>

#include "model/wires/unjoined_wires.h"

namespace vorlix {

// Two segments of different wires closer than this share of the longer one's length are noted.
inline constexpr double kCloseSegmentShare = 0.35;
// From this many radii of the thicker wire apart MININEC holds where NEC-2 does not.
inline constexpr double kMininecHoldsRadii = 40.0;

// Two wires whose segments pass close to each other: their closest pair of segments.
struct CloseSegments {
  int Wire = 0;                   // the lower number
  int Other = 0;                  // the higher
  double Distance = 0.0;          // m, between the segments' axes
  double Length = 0.0;            // m, the longer segment's
  double Radius = 0.0;            // m, the thicker segment's
  std::array<double, 3> Point{};  // m, halfway between the closest points
};

// Each pair of wires with segments closer than kCloseSegmentShare of the longer's length,
// once, ordered by the wires; of pairs with a wire in common whose closest points lie within
// a segment's length of each other (a wire passing the joint of two others), the first only.
// Pieces that share an end are never a pair, nor pieces of wires that meet at a junction, nor
// pieces the structure joins through others of no more than four times the longer's length or
// twenty times their distance in all: they pass close at a junction (wires leaving it at a
// small angle, a short wire between two), which the junction and source notes judge.
std::vector<CloseSegments> CloseSegmentPairs(std::span<const JoinedPiece> pieces);

// One line for each pair, at most kShownUnjoinedTouches and then one line for the rest.
std::vector<std::string> CloseSegmentLines(std::span<const CloseSegments> pairs);

}  // namespace vorlix
