#pragma once
// Norton's asymptotic ground-wave formulas: the field of a current element and its
// image over a lossy ground, used beyond the range of the Sommerfeld grids and for
// the surface-wave pattern. Pure functions: no state, no allocation, no failure.
#include <complex>

namespace vorlix {

// The input of norton_ground_wave, held by the calculation context as its
// `ground_wave_record` and filled by the ground constants and the ground-wave field.
// Lengths in wavelengths. The four complex values start at zero.
struct nec_ground_wave_record {
  double direct_distance = 0.0;           // r1: segment centre to field point
  double image_distance = 0.0;            // r2: image segment centre to field point
  double direct_height = 0.0;             // field point above the segment centre
  double image_height = 0.0;              // field point above the image segment centre
  std::complex<double> surface_ratio;     // u: surface impedance ratio of the ground
  std::complex<double> surface_ratio_sq;  // u^2 as stored; used as it is, not recomputed from u
  std::complex<double> direct_moment;     // phase-referred current moment of the segment
  std::complex<double> image_moment;      // the same for the image segment
};

// The five field components at the record's field point: radial and vertical field
// of the vertical current component (e_rv, e_zv), radial, vertical and azimuthal
// field of the horizontal component (e_rh, e_zh, e_ph).
void norton_ground_wave(std::complex<double>& e_rv, std::complex<double>& e_zv, std::complex<double>& e_rh,
                        std::complex<double>& e_zh, std::complex<double>& e_ph, const nec_ground_wave_record& record);

// Sommerfeld-Norton attenuation function F(p) = 1 - sqrt(pi) z exp(z^2) erfc(z) with
// z = j complex_sqrt(p): a power series (of erf) for |z| <= 3, a six-term asymptotic
// series beyond.
std::complex<double> norton_attenuation(std::complex<double> p);

// The root used by the attenuation function: the principal root, except that a
// negative zero imaginary part counts as positive (complex_sqrt(-4 - 0j) = 2j).
// complex_sqrt(0) is 0.
std::complex<double> complex_sqrt(std::complex<double> z);

}  // namespace vorlix
