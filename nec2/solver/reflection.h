#pragma once
// Fresnel reflection of the image fields over a ground with surface impedance ratio zr,
// shared by the segment, patch and far fields.
#include <array>
#include <complex>

namespace vorlix {

class nec_context;

struct reflection_coefficients {
  std::complex<double> rv;  // vertical polarisation
  std::complex<double> rh;  // horizontal polarisation
};

// cth the cosine of the angle of incidence from the normal, w = sqrt(1 - zr^2 sin^2).
inline reflection_coefficients fresnel_coefficients(std::complex<double> zr, double cth, std::complex<double> w) {
  const std::complex<double> zc = zr * cth, zw = zr * w;
  return {-(cth - zw) / (cth + zw), (zc - w) / (zc + w)};
}

// The coefficients for a field point at (rx, ry, rz) from an image source (distance r),
// with the horizontal unit vector (px, py) across the plane of incidence. Straight above
// the image: normal incidence, no horizontal vector.
struct image_reflection {
  reflection_coefficients rc;
  double px = 0.0, py = 0.0;
};

image_reflection reflection_at(std::complex<double> zr, double rx, double ry, double rz, double r);

// The horizontal part of v across the plane of incidence takes the factor across, the
// rest of v the factor along.
void reflect(std::array<std::complex<double>, 3>& v, std::complex<double> along, std::complex<double> across, double px,
             double py);

// The impedance ratio at the reflection point between a source centre (xj, yj, zj) and a
// field point (x, y, z): the ground's own, or where a radial screen reaches that point,
// the screen's in parallel with it.
std::complex<double> reflection_point_impedance_ratio(const nec_context& c, double x, double y, double z, double xj,
                                                      double yj, double zj);

}  // namespace vorlix
