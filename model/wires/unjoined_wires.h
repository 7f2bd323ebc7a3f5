#pragma once
// Wires that touch where neither engine joins them: a wire that ends on another away from the
// other's ends, or two wires that cross. Both engines join wires only where ends meet (NEC-2
// the ends of any two segments, MININEC the ends of its wires), so such wires are calculated
// apart while the view draws them touching. A 10 m wire of 11 segments with a 5 m wire
// hanging from its middle at 14.2 MHz: NEC-2 90.34 - j51.13 ohm, MININEC 91.64 - j51.25, the
// same wires 1 cm apart 89.21 - j51.07, and joined (the 10 m wire cut at the join) about
// 71.5 - j56.9.
#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <vector>

namespace vorlix {

// A straight piece of wire that an engine joins to others only at its two ends: a NEC-2
// segment, a MININEC wire.
struct JoinedPiece {
  int Wire = 0;                  // as the wire list numbers it
  std::array<double, 3> End1{};  // m
  std::array<double, 3> End2{};  // m
  double Radius = 0.0;           // m
};

// Two wires touching without a junction.
struct UnjoinedTouch {
  int Wire = 0;                   // the wire that ends there; of two that cross, the lower number
  int Other = 0;                  // the wire it touches away from the other's ends
  std::array<double, 3> Point{};  // m, on Other's axis
  bool Crossing = false;          // both wires go on through the point (no other piece of a
                                  // wire has an end where its piece ends)

  friend bool operator==(const UnjoinedTouch&, const UnjoinedTouch&) = default;
};

// The lines beyond this many touches are summed up in one.
inline constexpr std::size_t kShownUnjoinedTouches = 5;

// Every touch, once for each pair of wires and point, ordered by the wires and the point. A
// piece's end touches another piece where it lies within the thicker one's radius of that
// piece's axis, more than three radii (and a thousandth of its length) from its ends; two
// pieces cross where their axes come as close as that, both so far from their ends. Pieces that
// share an end touch nowhere else (two straight lines meet once). A grid of cells about as long
// as the mean piece finds the pairs to compare, and of the pieces in a cell those that share
// an end in the cell's largest group are never compared: a hub of thousands of radials costs
// what its members do.
std::vector<UnjoinedTouch> UnjoinedTouches(std::span<const JoinedPiece> pieces);

// One line for each touch, at most kShownUnjoinedTouches and then one line for the rest: the
// same text whichever engine writes it.
std::vector<std::string> UnjoinedTouchLines(std::span<const UnjoinedTouch> touches);

}  // namespace vorlix
