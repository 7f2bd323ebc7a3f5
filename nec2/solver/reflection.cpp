/*
 * Gives the image fields their ground reflection. reflection_at finds the Fresnel coefficients and
 * the horizontal unit vector across the plane of incidence. reflect applies them to one field
 * vector. reflection_point_impedance_ratio picks the ground's impedance ratio, or that ratio
 * combined with a radial screen's where the screen covers the reflection point.
 */
#include "nec2/solver/reflection.h"

#include <cmath>

#include "nec2/geometry/nec_context.h"

namespace vorlix {

image_reflection reflection_at(std::complex<double> zr, double rx, double ry, double rz, double r) {
  image_reflection out;
  const double xymag = std::sqrt(rx * rx + ry * ry);
  double cth = 1.0;
  std::complex<double> w = 1.0;
  // When the field point lies straight above the image, px and py stay 0 and cth and w stay 1, so
  // reflect scales all three components by along alone.
  if (xymag > 1e-6) {
    out.px = -ry / xymag;
    out.py = rx / xymag;
    cth = rz / r;
    w = std::sqrt(1.0 - zr * zr * (1.0 - cth * cth));
  }
  out.rc = fresnel_coefficients(zr, cth, w);
  return out;
}

void reflect(std::array<std::complex<double>, 3>& v, std::complex<double> along, std::complex<double> across, double px,
             double py) {
  const std::complex<double> g = (v[0] * px + v[1] * py) * (across - along);
  v[0] = v[0] * along + g * px;
  v[1] = v[1] * along + g * py;
  v[2] = v[2] * along;
}

std::complex<double> reflection_point_impedance_ratio(const nec_context& c, double x, double y, double z, double xj,
                                                      double yj, double zj) {
  if (c.ground.radial_count == 0) return c.impedance_ratio;
  // The point where the line from (x, y, z) to the image (xj, yj, -zj) crosses z = 0.
  const double xs = (x * zj + z * xj) / (z + zj), ys = (y * zj + z * yj) / (z + zj);
  const double rho = std::sqrt(xs * xs + ys * ys + c.screen_ref_distance * c.screen_ref_distance);
  if (rho > c.screen_radius_wl) return c.impedance_ratio;
  // rho is at least screen_ref_distance, so the log is never negative.
  const std::complex<double> screen = c.screen_impedance_factor * rho * std::log(rho / c.screen_ref_distance);
  return screen * c.impedance_ratio / (376.73 * c.impedance_ratio + screen);
}

}  // namespace vorlix
