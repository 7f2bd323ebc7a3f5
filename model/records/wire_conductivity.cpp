/*
 * Checks wire-conductivity loads: the conductivity against its fixed range, and a wire's internal
 * impedance per metre against the most a run carries.
 */
#include "model/records/wire_conductivity.h"

#include <algorithm>
#include <cmath>

#include "platform/core/number_text.h"

namespace vorlix {

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kMu0 = 4e-7 * kPi;  // H/m

}  // namespace

std::string WireConductivityFault(double conductivity) {
  if (conductivity >= kLowestWireConductivity && conductivity <= kHighestWireConductivity) return {};
  return FormatText("a wire conductivity of %g S/m, outside %g..%g S/m", conductivity, kLowestWireConductivity,
                    kHighestWireConductivity);
}

double WireImpedancePerMetre(double radius, double conductivity, double frequencyMHz) {
  // The radius is squared after the division, so that a tiny radius overflows to infinity
  // rather than a squared one underflowing to 0.
  const double whole = 1.0 / (kPi * conductivity * radius) / radius;
  // The magnitude of (1 + j) sqrt(pi f mu0 / sigma) is sqrt(2 pi f mu0 / sigma), spread over the
  // circumference 2 pi a.
  const double skin = std::sqrt(2.0 * kPi * frequencyMHz * 1e6 * kMu0 / conductivity) / (2.0 * kPi * radius);
  // The larger limit is taken, so thin wires and low frequencies get the whole cross-section's
  // resistance.
  return std::max(whole, skin);
}

std::string ThinWireFault(int wire, double radius, double conductivity, double frequencyMHz) {
  // A radius of 0 or below, or NaN, returns empty before any impedance is worked out.
  if (!(radius > 0.0)) return {};
  const double impedance = WireImpedancePerMetre(radius, conductivity, frequencyMHz);
  if (impedance <= kHighestWireImpedance) return {};
  return FormatText(
      "wire %d of radius %g m has %.3g ohm per metre at %g S/m, more than the %.3g ohm per metre a run carries", wire,
      radius, impedance, conductivity, kHighestWireImpedance);
}

}  // namespace vorlix
