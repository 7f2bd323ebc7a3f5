#pragma once
// The NEC-2 engine's record of the ground under the structure: whether there is one,
// which ground model applies, the ground's electrical constants and either a radial
// wire screen or a second ground medium. A plain value member of the calculation
// context; only set_parameters and set_second_medium write it.
#include <complex>

namespace vorlix {

struct nec_ground {
  // 1: free space (no image); 2: a ground is present.
  int ground_mode = 1;
  double permittivity = 0.0;          // relative dielectric constant of the first medium
  double conductivity = 0.0;          // S/m; negative: see the per-frequency ground step
  int radial_count = 0;               // radial wires of the screen; 0: the second medium applies
  double screen_radius = 0.0;         // metres
  double radial_wire_radius = 0.0;    // metres
  double medium2_distance = 0.0;      // boundary of the second medium from the origin, metres
  double medium2_height = 0.0;        // depth of its surface below the first, metres
  double medium2_permittivity = 0.0;  // relative dielectric constant
  double medium2_conductivity = 0.0;  // S/m
  // 0: reflection-coefficient ground; 1: perfect conductor; 2: Sommerfeld-Norton;
  // 3: the MININEC kind of real ground (stored like 0).
  int ground_model = 0;

  // The ground card. model -1 removes the ground and changes nothing else. With
  // radials > 0, e1 is the screen radius and e2 the radial wire radius; with radials
  // 0, e1..e4 are the second medium's permittivity, conductivity, distance and height.
  // Throws nec_exception for a radial screen with the Sommerfeld-Norton model, after
  // the model, radial count and first-medium constants have been stored.
  void set_parameters(int model, int radials, double permittivity_value, double conductivity_value, double e1,
                      double e2, double e3, double e4);

  void set_second_medium(double permittivity_value, double conductivity_value, double distance, double height);

  // A negative conductivity -v stands for the imaginary part v of the first medium's
  // permittivity at the wavelength (metres) of the first fill: it becomes the
  // conductivity that gives that part there. Nothing changes for any other value.
  void settle_conductivity(double wavelength);

  // The first medium's complex relative permittivity eps - j 59.96 lambda sigma at the
  // wavelength in metres.
  std::complex<double> complex_permittivity(double wavelength) const;

  // sqrt(1 / eps2): the surface impedance ratio of the second medium at the given
  // wavelength in metres. A negative conductivity enters the formula as it is.
  std::complex<double> second_impedance_ratio(double wavelength) const;
};

}  // namespace vorlix
