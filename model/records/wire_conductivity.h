#pragma once
// The conductivities a wire-conductivity load (LD type 5) may have: the one range the readers
// and both engines' preparations hold such a load to; and the thinnest wire a run carries it
// on, which both preparations check on every wire the load covers.
//
// Both engines add the wire's internal impedance along the load (RoundWireInternalImpedance,
// numeric/wire_internal_impedance.h), per metre between two limits: the resistance of the
// whole cross-section 1 / (pi a^2 sigma) on a thin wire or at a low frequency, and the skin
// effect's (1 + j) sqrt(pi f mu0 / sigma) / (2 pi a) on a thick one or at a high frequency.
// The formula takes sigma times the wavelength and divides by it times the squared radius in
// wavelengths. A run takes any frequency whose wavelength is a number (MININEC's, in single
// precision, is below 2.5e40 m) and any radius below half the wavelength:
//   - at most 1e12 S/m: sigma lambda stays finite for every wavelength below 1e296 m, and no
//     conductor comes near it (silver has 6.3e7 S/m, the purest copper near 0 K about 1e11);
//   - at least 1e-4 S/m, the most resistive user material the program takes (1e4 ohm m): on a
//     wire of 1 um radius, thinner than any antenna wire, the resistance is 3.2e15 ohm per
//     metre, which single precision (where MININEC keeps a pulse's load, up to 3.4e38 ohm)
//     holds over any segment shorter than 1e23 m, and sigma a^2 / lambda (1e-16 m / lambda)
//     stays far above the smallest double. Far below it the load of a thin wire overflows the
//     matrix (1e-300 S/m on a 1 mm wire: 1e306 ohm per metre).
// The range holds for wires of 1 um and more. A thinner wire carries it only with a higher
// conductivity: its internal impedance per metre must stay at or below those 3.2e15 ohm per
// metre, the most a run carries, which is also 1e13 times the impedance of free space per metre
// (such a wire is no conductor the antenna notices). A wire of 1e-20 m at 1e-4 S/m has 3.2e43
// ohm per metre, which overflows MININEC's load and NEC-2's input impedance alike.
#include <string>

namespace vorlix {

inline constexpr double kLowestWireConductivity = 1e-4;   // S/m
inline constexpr double kHighestWireConductivity = 1e12;  // S/m
// ohm/m: the resistance of the lowest conductivity on a wire of 1 um radius, 3.2e15.
inline constexpr double kHighestWireImpedance = 1.0 / (3.141592653589793 * 1e-12 * kLowestWireConductivity);

// Empty when a wire-conductivity load of conductivity (S/m) gives finite impedances at every
// frequency a run takes; else why not: "a wire conductivity of -5 S/m, outside
// 0.0001..1e+12 S/m" (a value that is no number included).
std::string WireConductivityFault(double conductivity);

// The magnitude of the internal impedance per metre (ohm/m) of a round wire of radius (m) and
// conductivity (S/m) at frequency (MHz), to within a small factor: the larger of the two
// limits above (the whole cross-section's resistance, the skin effect's impedance).
double WireImpedancePerMetre(double radius, double conductivity, double frequencyMHz);

// Empty when a conductivity (S/m, within the range) on a wire of radius (m) gives an internal
// impedance a run carries at frequency (MHz); else why not, naming the wire as the wire list
// shows it: "wire 1 of radius 1e-20 m has 3.18e+43 ohm per metre at 0.0001 S/m, more than the
// 3.18e+15 ohm per metre a run carries". A radius of 0 or below (no conductor, or a taper wire
// set's id) is none to check.
std::string ThinWireFault(int wire, double radius, double conductivity, double frequencyMHz);

}  // namespace vorlix
