#pragma once
// Interpolation grids of the Sommerfeld integrals over a lossy ground. The integrals
// are evaluated once per ground and frequency on three fixed grids in (R, theta) -- R
// the distance from the source image to the field point (up to one wavelength), theta
// the elevation seen from the image -- and afterwards interpolated bicubically.
//
// Grid 1: R 0 .. 0.2 by 0.02, theta 0 .. 90 degrees by 10. Grid 2: R 0.2 .. 1 by 0.05,
// theta 0 .. 20 degrees by 5. Grid 3: R 0.2 .. 1 by 0.1, theta 20 .. 90 degrees by 10.
// Value q (0 .. 3: E_rv, E_zv, E_rh, E_ph) at R index i and theta index t of a grid
// with nx R values and ny theta values is element i + nx t + nx ny q.
#include <array>
#include <complex>

#include "nec2/geometry/safe_array.h"
#include "nec2/geometry/sommerfeld_evaluator.h"
#include "platform/core/host.h"

namespace vorlix {

// Complex relative permittivity of a ground: permittivity - j conductivity lambda 59.96
// with lambda = 299.8 / frequency (MHz); a negative conductivity is taken as the
// imaginary part itself (permittivity + j conductivity), whatever the frequency.
std::complex<double> ground_permittivity(double permittivity, double conductivity, double frequency);

class c_ggrid {
 public:
  // The three grids sized (440, 340 and 288 elements) and zeroed; the evaluator's failures
  // fill error_record.
  explicit c_ggrid(EngineErrorRecord& error_record);

  std::complex<double> epsilon;  // permittivity the grids were computed for
  safe_array<std::complex<double>> grid1;
  safe_array<std::complex<double>> grid2;
  safe_array<std::complex<double>> grid3;
  c_evlcom evaluator;

  // Computes the three grids for a ground and frequency (MHz), 257 evaluations. Reads
  // the host's stop token after each grid and stops when it is set. Returns 0, or -1 on an evaluator failure (engine
  // error record filled) or a stop; the grids then hold what was computed so far. Every fill discards the interpolation
  // block of earlier look-ups.
  int fill(double permittivity, double conductivity, double frequency, const EngineHost& host);

  // The 4 x 4 block of a look-up and its cubic coefficients, [theta row][quantity].
  // A caller that looks up from several threads keeps one block per thread.
  struct interpolation_block {
    int grid = 0;                 // 0: none
    int ixs = 0, iys = 0;         // 1-based grid point number of the block's second point
    double xz = 0.0, yz = 0.0;    // R and theta of that point
    unsigned values_version = 0;  // the grids' values_version the block was made from
    std::array<std::array<std::complex<double>, 4>, 4> a{}, b{}, c{}, d{};
  };

  // The four values at R (wavelengths, 0 .. 1) and theta (radians, 0 .. pi/2), from
  // the cubic through the 4 x 4 grid points around the point. Outside that range the
  // nearest block's polynomial is extrapolated.
  void look_up(double r, double theta, std::complex<double>& e_rv, std::complex<double>& e_zv,
               std::complex<double>& e_rh, std::complex<double>& e_ph);
  // The same with the caller's block, which is rebuilt when the point leaves it or the
  // grids changed since it was made.
  void look_up(double r, double theta, interpolation_block& block, std::complex<double>& e_rv,
               std::complex<double>& e_zv, std::complex<double>& e_rh, std::complex<double>& e_ph) const;

  // Forgets the blocks of earlier look-ups. Needed after the grid values are changed
  // other than by fill.
  void discard_look_up_block() { ++values_version_; }

 private:
  int fill_grid(int g);
  void fill_first_row();

  interpolation_block block_;
  // Counts the changes of the grid values; starts above the 0 of a fresh block.
  unsigned values_version_ = 1;
};

}  // namespace vorlix
