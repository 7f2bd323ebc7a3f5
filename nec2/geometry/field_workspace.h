#pragma once
// Everything a NEC-2 field routine writes: the source segment or patch record the caller
// fills, the nine complex results, the integrand parameters of the axial integrations,
// the Sommerfeld staging values and the grid look-up's cached interpolation block.
//
// The field routines of nec_context only read the structure, the ground values and the
// grids; each takes the workspace it works in. The context is itself a workspace (so a
// single-threaded caller writes src_x and reads field_const on the context), and a
// worker thread filling part of the matrix brings a workspace of its own: the results
// are bit-identical whichever workspace is used.
//
// The routines of the thin-wire kernels and of the free-space segment H field need the
// workspace alone and are its members.
#include <array>
#include <complex>

#include "nec2/geometry/c_ggrid.h"
#include "nec2/geometry/norton_ground_wave.h"

namespace vorlix {

// A point or vector (x, y, z).
using point3 = std::array<double, 3>;

// The axial (z) and radial (r) field of the sine, cosine and constant current parts of a
// segment, in the segment's cylindrical coordinates.
struct kernel_fields {
  std::complex<double> ezs, ers, ezc, erc, ezk, erk;
};

// The two end terms of the thin-wire kernel at one segment end.
struct end_terms {
  std::complex<double> g, p;
};

// The six end terms of the extended thin-wire kernel at one segment end.
struct extended_end_terms {
  std::complex<double> g, gz, gr, grz, gk, gzz;
};

// Azimuthal free-space H field of the constant, sine and cosine current parts.
struct h_free_fields {
  std::complex<double> hk, hs, hc;
};

// Nine field values: x, y, z of the constant, then the sine, then the cosine current part.
using field_nine = std::array<std::complex<double>, 9>;

// Real and imaginary parts of an integral (two real integrands integrated together).
struct integral_pair {
  double re = 0.0, im = 0.0;
};

struct field_workspace {
  using complex = std::complex<double>;

  // --- source segment or patch (filled by the caller) --------------------------------
  // End conditions of the extended kernel: 0 collinear segment of equal radius, 1 free
  // end, 2 any other connection.
  int src_end1_kind = 0, src_end2_kind = 0;
  double src_length = 0.0;  // segment length, or patch area
  double src_radius = 0.0;
  double src_x = 0.0, src_y = 0.0, src_z = 0.0;
  double src_dir_x = 0.0, src_dir_y = 0.0, src_dir_z = 0.0;
  point3 src_t1{}, src_t2{};  // unit tangents of a source patch
  // patch_e_field: 1 the patch itself, 2 its image in the ground plane.
  int image_switch = 1;

  // --- results -------------------------------------------------------------------------
  // Segment routines: x, y, z of the constant, sine and cosine current parts.
  // Patch routines: field_const for the t1 current, field_sine for the t2 current.
  std::array<complex, 3> field_const{}, field_sine{}, field_cosine{};

  // --- lumped element: sin(pi s) / pi, the moment of the cosine part, for the length
  // it was computed for (the fill calls the lumped branch with one source many times).
  double lumped_length = -1.0, lumped_cosine_moment = 0.0;

  // --- thin-wire kernels: sin and cos of k s / 2 for the value of k s / 2 they were
  // computed for (the fill calls the kernels with sources of one length many times).
  double kernel_half_phase = -1.0, kernel_half_sin = 0.0, kernel_half_cos = 0.0;

  // --- integrand parameters ------------------------------------------------------------
  int integrand_free = 0;  // 0 while a self term is integrated
  double integrand_z = 0.0, integrand_rho2 = 0.0;
  double h_kernel_z = 0.0, h_kernel_rho2 = 0.0;

  // --- Sommerfeld staging --------------------------------------------------------------
  int ground_field_mode = 0;  // 1 grid interpolation, 2 Norton ground wave
  double displaced_x = 0.0, displaced_y = 0.0, displaced_z = 0.0;
  double horiz_share = 0.0, horiz_dir_x = 0.0, horiz_dir_y = 0.0;
  // The Norton input of the lumped element; its surface ratio is copied from the
  // context's per-frequency ground-wave record at each use.
  nec_ground_wave_record norton_record;
  c_ggrid::interpolation_block grid_block;

  // --- thin-wire kernels and axial integration ------------------------------------------
  // The field constant j 4.771341189 (eta / (8 pi^2)).
  static constexpr complex kernel_constant{0.0, 4.771341189};

  // Thin-wire kernel: current on the axis. s length, z axial and rh radial coordinate of
  // the observation point (rh includes the observation radius), k = 2 pi, ij 0 for the
  // self term.
  kernel_fields thin_kernel_field(double s, double z, double rh, double k, int ij);
  // Extended thin-wire kernel: current on the surface of radius bx; end1 and end2 are
  // the end conditions.
  kernel_fields extended_kernel_field(double bx, double s, double z, double rhx, double k, int ij, int end1, int end2);
  // sin and cos of k s / 2, from the cache when shk is the value it holds.
  void half_phase(double shk, double& sine, double& cosine);
  static end_terms end_field_terms(double zz, double rh, double k);
  static extended_end_terms extended_end_field_terms(double zz, double rh, double a, double a2, double k, int inside);
  // Integral of the kernel integrand from el1 to el2 (scaled axial coordinates); for
  // the self term the half range to the centre, doubled, with the removed 1/kr part
  // added in closed form. re: the cosine part C, im: the sine part S.
  integral_pair integrate_segment(double el1, double el2, double bk, int ij);
  // cos(kr)/kr (1/kr removed for the self term) and sin(kr)/kr at scaled position u.
  integral_pair kernel_integrand(double u) const;

  // --- free-space H field of a segment ----------------------------------------------------
  h_free_fields segment_h_field_free(double length, double rho, double offset);
  // Integral of h_kernel_integrand over [lower, upper], times rho_k / 2.
  integral_pair near_h_kernel(double lower, double upper, double rho_k, double z_k);
  // exp(-j r)(1 + j r)/r^3 at scaled axial position zeta.
  integral_pair h_kernel_integrand(double zeta) const;
};

}  // namespace vorlix
