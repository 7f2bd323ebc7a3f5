#pragma once
// Independent field formulas for the field tests: the complete fields of an electric
// current element, summed along a filament or a tube by composite Simpson quadrature,
// and a context set up with one source segment and the ground constants of a frequency.
#include <array>
#include <cmath>
#include <complex>
#include <functional>

#include "nec2/geometry/nec_context.h"

namespace vorlix::field_test {

using cdouble = std::complex<double>;
using cvec = std::array<cdouble, 3>;
using vec = std::array<double, 3>;

inline constexpr double k_wave = 6.283185307179586;  // wave number, lengths in wavelengths
inline constexpr double eta = 376.73;

inline double norm(const cvec& v) { return std::sqrt(std::norm(v[0]) + std::norm(v[1]) + std::norm(v[2])); }
inline cvec minus(const cvec& a, const cvec& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
inline cvec plus(const cvec& a, const cvec& b) { return {a[0] + b[0], a[1] + b[1], a[2] + b[2]}; }
inline cvec scaled(const cvec& a, cdouble f) { return {a[0] * f, a[1] * f, a[2] * f}; }
inline double relative_difference(const cvec& a, const cvec& b) { return norm(minus(a, b)) / norm(b); }

// E field at obs of a current element of moment m (current times length) along unit d
// at src: the radiating, induction and static (charge pair) terms.
inline cvec dipole_e(const vec& obs, const vec& src, const vec& d, cdouble m) {
  const vec rv{obs[0] - src[0], obs[1] - src[1], obs[2] - src[2]};
  const double r = std::sqrt(rv[0] * rv[0] + rv[1] * rv[1] + rv[2] * rv[2]);
  const vec u{rv[0] / r, rv[1] / r, rv[2] / r};
  const double ud = u[0] * d[0] + u[1] * d[1] + u[2] * d[2];
  const cdouble spread = std::exp(cdouble(0.0, -k_wave * r)) * eta / (4.0 * 3.141592653589793 * cdouble(0.0, k_wave));
  const cdouble far = k_wave * k_wave / r;
  const cdouble near = 1.0 / (r * r * r) + cdouble(0.0, k_wave) / (r * r);
  cvec e;
  for (int i = 0; i < 3; ++i) e[i] = spread * m * (far * (d[i] - ud * u[i]) + near * (3.0 * u[i] * ud - d[i]));
  return e;
}

// H field of the same element (Biot-Savart with retardation).
inline cvec dipole_h(const vec& obs, const vec& src, const vec& d, cdouble m) {
  const vec rv{obs[0] - src[0], obs[1] - src[1], obs[2] - src[2]};
  const double r = std::sqrt(rv[0] * rv[0] + rv[1] * rv[1] + rv[2] * rv[2]);
  const vec u{rv[0] / r, rv[1] / r, rv[2] / r};
  const cdouble f =
      m * cdouble(1.0, k_wave * r) * std::exp(cdouble(0.0, -k_wave * r)) / (4.0 * 3.141592653589793 * r * r);
  return {f * (d[1] * u[2] - d[2] * u[1]), f * (d[2] * u[0] - d[0] * u[2]), f * (d[0] * u[1] - d[1] * u[0])};
}

// Composite Simpson sum over t in [-s/2, s/2] of element(t, dt weight).
inline cvec simpson(double s, int intervals, const std::function<cvec(double)>& element) {
  cvec sum{};
  const double h = s / intervals;
  for (int i = 0; i <= intervals; ++i) {
    const double w = (i == 0 || i == intervals) ? 1.0 : (i % 2 ? 4.0 : 2.0);
    const cvec f = element(-0.5 * s + i * h);
    for (int c = 0; c < 3; ++c) sum[c] += f[c] * (w * h / 3.0);
  }
  return sum;
}

// The current parts of a segment basis: 0 constant, 1 sin(kt), 2 cos(kt).
inline double current_part(int part, double t) {
  return part == 0 ? 1.0 : part == 1 ? std::sin(k_wave * t) : std::cos(k_wave * t);
}

// E (or H) at obs of a filament on the axis through centre along d, carrying one current
// part; the sum of its current elements includes the charges of its slope and its ends.
inline cvec filament_field(bool magnetic, const vec& obs, const vec& centre, const vec& d, double s, int part,
                           int intervals = 200000) {
  return simpson(s, intervals, [&](double t) {
    const vec src{centre[0] + t * d[0], centre[1] + t * d[1], centre[2] + t * d[2]};
    const cdouble m = current_part(part, t);
    return magnetic ? dipole_h(obs, src, d, m) : dipole_e(obs, src, d, m);
  });
}

// Context with the ground constants of a relative permittivity eps for the given model
// (ground_mode 2), as the solution's ground step sets them.
inline void set_ground(nec_context& c, int model, cdouble eps) {
  c.ground.ground_mode = 2;
  c.ground.ground_model = model;
  c.impedance_ratio = 1.0 / std::sqrt(eps);
  c.image_factor = model == 2 ? (eps - 1.0) / (eps + 1.0) : cdouble(1.0);
  c.ground_wave_record.surface_ratio = c.impedance_ratio;
  c.ground_wave_record.surface_ratio_sq = c.impedance_ratio * c.impedance_ratio;
}

// The source segment of a workspace.
inline void set_source(field_workspace& w, const vec& centre, const vec& d, double length, double radius) {
  w.src_x = centre[0], w.src_y = centre[1], w.src_z = centre[2];
  w.src_dir_x = d[0], w.src_dir_y = d[1], w.src_dir_z = d[2];
  w.src_length = length;
  w.src_radius = radius;
  w.src_end1_kind = w.src_end2_kind = 1;
}

// The nine results of a workspace in one array, constant, sine, cosine.
inline std::array<cvec, 3> results(const field_workspace& w) { return {w.field_const, w.field_sine, w.field_cosine}; }

}  // namespace vorlix::field_test
