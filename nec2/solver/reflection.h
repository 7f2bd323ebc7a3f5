#pragma once
// Fresnel reflection coefficients of a ground with surface impedance ratio zr for the
// image fields, shared by the segment, patch and far fields.
#include <complex>

namespace vorlix {

struct reflection_coefficients {
  std::complex<double> rv;  // vertical polarisation
  std::complex<double> rh;  // horizontal polarisation
};

// cth the cosine of the angle of incidence from the normal, w = sqrt(1 - zr^2 sin^2).
inline reflection_coefficients fresnel_coefficients(std::complex<double> zr, double cth, std::complex<double> w) {
  const std::complex<double> zc = zr * cth, zw = zr * w;
  return {-(cth - zw) / (cth + zw), (zc - w) / (zc + w)};
}

}  // namespace vorlix
