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
//
// A load well below that limit still cannot be trusted where the impedance hangs on it: NEC-2
// spreads the load over its segment, and how far the answer moves between a load across the
// segment and one at its centre grows with the load, the segment's length and the wire's
// radius (the capacitance across the stretch the load takes) and with the load's weight in
// the impedance (the load's voltage times its current over the sources'). The study
// (tests/engine/program/print_load_study.cpp, against the thin-wire reference in
// tests/engine/reference/ with the load at a point and across the segment, on meshes down to
// segments of twice the radius) finds that move, as a share of the impedance, at about the
// weight times 2 pi |Z| (0.2 length + 13 radius) / (eta0 lambda) in 22 cases of coils in a
// whip's middle, traps near resonance, coils in a dipole's arms and loads on a wire's last
// segment, on wires of 0.6 to 10 mm: the 2.4 m whip's 30 uH coil on 0.109 m segments of
// 6 mm radius, 21 % estimated and 21 % found (NEC-2 9.70 + j1095 ohm, the point load 12.35 +
// j1402); of 2 and 0.6 mm radius 8 and 6 % (9 and 5 %); a 10 uH coil 2.1 % (2.3 %); 1 kOhm
// coils in a 16 m dipole's arms on 0.25 and 0.76 m segments 5 to 20 % (6 to 23 %); a load on
// a dipole's last segment under 1 % (under 1.3 %). A load on a segment a source drives is in
// series with the source whatever the segment's length: it adds its impedance exactly.
#include <span>
#include <string>
#include <vector>

#include "model/wires/load_joins.h"

namespace vorlix {

// The largest load, as a share of eta0 lambda / length, that NEC-2 takes on its segment
// without a note.
inline constexpr double kLoadShareOfSegmentScale = 0.05;

// The largest move of the impedance, as a share of it, between the load across its segment
// and at the segment's centre, that NEC-2 takes without a note.
inline constexpr double kLoadSpreadShare = 0.03;

// The share by which the impedance moves between the load across its segment and at its
// centre, as estimated from its weight, impedance, length and radius; 0 for a load on a
// source's segment.
double LoadSpreadShare(const LoadSegment& load, double wavelength);

// ohm: eta0 lambda / length, the impedance a lumped load on a segment of length (m) acts as
// if in parallel with at the wavelength (m).
double SegmentLoadScale(double length, double wavelength);

// One line for each load beyond either limit, in the order given: the first limit's line
// where both are passed.
std::vector<std::string> HighImpedanceLoadLines(std::span<const LoadSegment> loads, double wavelength);

}  // namespace vorlix
