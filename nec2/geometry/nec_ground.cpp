/*
 * Stores the ground card and turns its constants into the complex values the field code uses.
 * set_parameters chooses between removing the ground, a radial screen and a second medium. Once a
 * wavelength is known, settle_conductivity must run before complex_permittivity, so that a
 * negative conductivity has been converted first.
 */
#include "nec2/geometry/nec_ground.h"

#include "nec2/geometry/math_util.h"
#include "nec2/geometry/nec_exception.h"

namespace vorlix {

void nec_ground::set_parameters(int model, int radials, double permittivity_value, double conductivity_value, double e1,
                                double e2, double e3, double e4) {
  if (model == -1) {
    ground_mode = 1;
    radial_count = 0;
    ground_model = 0;
    return;
  }
  ground_model = model;
  radial_count = radials;
  ground_mode = 2;
  permittivity = permittivity_value;
  conductivity = conductivity_value;
  if (radial_count == 0) {
    set_second_medium(e1, e2, e3, e4);
    return;
  }
  if (ground_model == 2)
    throw nec_exception("RADIAL WIRE G.S. APPROXIMATION MAY NOT BE USED WITH SOMMERFELD GROUND OPTION");
  screen_radius = e1;
  radial_wire_radius = e2;
}

void nec_ground::set_second_medium(double permittivity_value, double conductivity_value, double distance,
                                   double height) {
  medium2_permittivity = permittivity_value;
  medium2_conductivity = conductivity_value;
  medium2_distance = distance;
  medium2_height = height;
}

void nec_ground::settle_conductivity(double wavelength) {
  // For example, conductivity -10 at wavelength 2 becomes 10 / 119.92 ≈ 0.0834.
  // complex_permittivity then gives an imaginary part of -0.0834 × 2 × 59.96 = -10.
  if (conductivity < 0.0) conductivity = -conductivity / (59.96 * wavelength);
}

std::complex<double> nec_ground::complex_permittivity(double wavelength) const {
  return {permittivity, -conductivity * wavelength * 59.96};
}

std::complex<double> nec_ground::second_impedance_ratio(double wavelength) const {
  const std::complex<double> eps2(medium2_permittivity, -medium2_conductivity * wavelength * 59.96);
  return std::sqrt(complex_divide(complex_one, eps2));
}

}  // namespace vorlix
