#pragma once
// Where NEC-2's lumped load on one segment cannot be trusted: an impedance high against what
// the segment itself can hold.
//
// NEC-2 applies a lumped load at its segment's centre (its match point): the load sets the
// current there, but the current expansion still carries current across the segment's ends,
// so the load acts as if an impedance of about the free-space impedance over the segment's
// length in wavelengths (eta0 lambda / length) lay across it, whatever the load. A load far
// below that is hardly touched; a trap near its resonance, far above it, is cut down to it.
// The study behind the limit (tests/engine/program/print_trap_study.cpp) is a two-element
// trap Yagi for 21 MHz (every segment 0.2 m or cut into 3, 5, 7 or 11, a reactance on the
// middle segment of each 0.2 m trap wire) against MININEC, which divides the wires by its own
// rule and agrees with an independent reference: NEC-2 with 10, 28 and 100 kOhm on 0.2 m
// segments gives 28.55 - j57.88, 41.99 - j21.30 and 47.17 - j10.09 ohm, where MININEC gives the
// same with those loads in parallel with 23 kOhm (0.85 eta0 lambda / length): 29.36 - j54.42,
// 43.00 - j18.98 and 48.16 - j8.02. How far the impedance moves follows the load over that
// scale: up to about 0.05 times it the impedance stays within a tenth of MININEC's (2, 5 and 10 kOhm
// at 0.025, 0.037 and 0.053 times: 8.3, 9.2 and 9.5 %; the same traps' 650 ohm at 14.2 MHz,
// 0.016 times, agrees), beyond it moves further (2 to 10 kOhm at 0.062 to 0.074 times: 14 to 25
// %; the 28 kOhm trap on 0.2 m segments, 1.04 times: 43 %). Only a load that brings the feed
// near a resonance (1 kOhm, 1518 + j2580 ohm) moves more below it, 13.8 % at 0.012 times.
#include <span>
#include <string>
#include <vector>

#include "model/wires/load_joins.h"

namespace vorlix {

// The largest load, as a share of eta0 lambda / length, that NEC-2 takes on its segment
// without a note.
inline constexpr double kLoadShareOfSegmentScale = 0.05;

// ohm: eta0 lambda / length, the impedance a lumped load on a segment of length (m) acts as
// if in parallel with at the wavelength (m).
double SegmentLoadScale(double length, double wavelength);

// One line for each load beyond the limit, in the order given.
std::vector<std::string> HighImpedanceLoadLines(std::span<const LoadSegment> loads, double wavelength);

}  // namespace vorlix
