#pragma once
// Variable-interval Romberg integration over t in [0, 1] of six complex integrands at
// once, as used along each straight piece of a Sommerfeld contour. Each step is tried
// with a three-point and then a five-point estimate; a step that still changes by more
// than 1e-4 (relative) is halved, down to 1/131072, where the five-point estimate is
// taken as it is. After two steps that pass with three points (or four that need five)
// the step size doubles again, never beyond the starting step.
#include <array>
#include <complex>

#include "nec2/geometry/matrix_algebra.h"

namespace vorlix {

using sommerfeld_values = std::array<std::complex<double>, 6>;

// Work arrays of the integration, kept by the caller so the inner loop never allocates.
struct romberg_work {
  sommerfeld_values g1, g2, g3, g4, g5, t01, t10, t20;
};

// True when second differs from first by more than limit, relative to the larger part
// of second (real and imaginary parts tested separately).
inline bool relative_change_exceeds(std::complex<double> first, std::complex<double> second, double limit) {
  double tr = 0.0, ti = 0.0;
  test_convergence(first.real(), second.real(), tr, first.imag(), second.imag(), ti, 0.0);
  return tr > limit || ti > limit;
}

// integrand(t, values) fills the six values at t and returns 0, or a negative value
// that ends the integration at once with -1. Returns 0 with the integral in sum.
template <typename Integrand>
int romberg_unit_interval(Integrand&& integrand, sommerfeld_values& sum, int start_steps, romberg_work& w) {
  constexpr int max_steps = 131072;
  constexpr double ep = 1.0 / (1e4 * max_steps);
  constexpr double t_end = 1.0 - ep;
  constexpr double tolerance = 1e-4;
  constexpr int n = 6;

  sum.fill(0.0);
  int ns = start_steps;
  int nt = 0;
  double t = 0.0;
  if (integrand(0.0, w.g1) < 0) return -1;
  for (;;) {
    double dt = 1.0 / ns;
    if (t + dt > 1.0) {
      dt = 1.0 - t;
      if (dt <= ep) return 0;
    }
    double h = dt * 0.5;
    if (integrand(t + h, w.g3) < 0) return -1;
    if (integrand(t + dt, w.g5) < 0) return -1;
    for (;;) {
      bool changed = false;
      for (int i = 0; i < n; ++i) {
        const std::complex<double> t00 = (w.g1[i] + w.g5[i]) * h;
        w.t01[i] = (t00 + dt * w.g3[i]) * 0.5;
        w.t10[i] = (4.0 * w.t01[i] - t00) / 3.0;
        if (relative_change_exceeds(w.t01[i], w.t10[i], tolerance)) changed = true;
      }
      if (!changed) {
        for (int i = 0; i < n; ++i) sum[i] += w.t10[i];
        nt += 2;
        break;
      }
      if (integrand(t + 0.25 * dt, w.g2) < 0) return -1;
      if (integrand(t + 0.75 * dt, w.g4) < 0) return -1;
      changed = false;
      for (int i = 0; i < n; ++i) {
        const std::complex<double> t02 = (w.t01[i] + h * (w.g2[i] + w.g4[i])) * 0.5;
        const std::complex<double> t11 = (4.0 * t02 - w.t01[i]) / 3.0;
        w.t20[i] = (16.0 * t11 - w.t10[i]) / 15.0;
        if (relative_change_exceeds(t11, w.t20[i], tolerance)) changed = true;
      }
      if (!changed) {
        for (int i = 0; i < n; ++i) sum[i] += w.t20[i];
        nt += 1;
        break;
      }
      nt = 0;
      if (ns >= max_steps) {
        for (int i = 0; i < n; ++i) sum[i] += w.t20[i];
        nt += 1;
        break;
      }
      // Halve the step actually taken: the midpoint and quarter-point values become the
      // new end and midpoint. (Taking 1/ns here would misplace them whenever the step
      // had been shortened to end exactly at t = 1.)
      ns *= 2;
      dt *= 0.5;
      h = dt * 0.5;
      w.g5 = w.g3;
      w.g3 = w.g2;
    }
    t += dt;
    if (t > t_end) return 0;
    w.g1 = w.g5;
    if (nt >= 4 && ns > start_steps) {
      ns /= 2;
      nt = 1;
    }
  }
}

}  // namespace vorlix
