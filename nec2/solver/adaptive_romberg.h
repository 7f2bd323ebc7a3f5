#pragma once
// The adaptive Romberg integration of the field routines (the thin-wire kernel's axial
// integral, the segment H kernel and the Sommerfeld ground term): Simpson steps with a
// Richardson correction, the step halved in place until two estimates agree and widened
// again after a run of accepted steps.
#include <array>
#include <cmath>
#include <complex>

#include "nec2/geometry/matrix_algebra.h"

namespace vorlix {

// Real and imaginary parts of two estimates agree within the relative tolerance.
inline bool parts_agree(std::complex<double> coarse, std::complex<double> fine, double tolerance) {
  double tr = 0.0, ti = 0.0;
  test_convergence(coarse.real(), fine.real(), tr, coarse.imag(), fine.imag(), ti, 0.0);
  return tr <= tolerance && ti <= tolerance;
}

template <int N>
using romberg_values = std::array<std::complex<double>, N>;

struct romberg_limits {
  int max_intervals = 65536;   // the finest division of the range
  double end_tolerance = 0.0;  // a remaining piece no longer than this is not integrated
  // The ground term's comparisons: a step reaching the end exactly is cut to it, and the
  // integration finishes only beyond the end mark; the kernels finish at the mark.
  bool ground_rules = false;
};

// Integral of f (romberg_values<N> f(double)) from lower to upper. converged(a, b) tells
// whether the coarser estimate a agrees with the finer b. An accepted three-point step
// counts 2, a five-point step 1; from 4 on the interval count halves. At the finest
// division the five-point estimate is accepted untested.
template <int N, typename Integrand, typename Converged>
romberg_values<N> adaptive_romberg(double lower, double upper, const romberg_limits& limits, Integrand&& f,
                                   Converged&& converged) {
  using values = romberg_values<N>;
  const double span = upper - lower;
  const double end_mark = upper - limits.end_tolerance;
  values sum{}, g1 = f(lower), g2, g3, g4, g5, t00, t01, t10, t02, t11, t20;
  int intervals = 1, accepted_count = 0;
  double z = lower, dz = 0.0, half = 0.0;
  bool new_step = true;
  while (true) {
    if (new_step) {
      dz = span / intervals;
      if (limits.ground_rules ? z + dz >= upper : z + dz > upper) {
        dz = upper - z;
        if (std::fabs(dz) <= limits.end_tolerance) return sum;
      }
      half = 0.5 * dz;
      g3 = f(z + half);
      g5 = f(z + dz);
    }
    for (int i = 0; i < N; ++i) {
      t00[i] = (g1[i] + g5[i]) * half;
      t01[i] = (t00[i] + dz * g3[i]) * 0.5;
      t10[i] = (4.0 * t01[i] - t00[i]) / 3.0;
    }
    const values* accepted = &t10;
    if (converged(t01, t10)) {
      accepted_count += 2;
    } else {
      g2 = f(z + 0.25 * dz);
      g4 = f(z + 0.75 * dz);
      for (int i = 0; i < N; ++i) {
        t02[i] = (t01[i] + half * (g2[i] + g4[i])) * 0.5;
        t11[i] = (4.0 * t02[i] - t01[i]) / 3.0;
        t20[i] = (16.0 * t11[i] - t10[i]) / 15.0;
      }
      accepted = &t20;
      if (converged(t11, t20)) {
        accepted_count += 1;
      } else if (intervals < limits.max_intervals) {
        // Halve the step in place, reusing the samples at its new end and middle.
        accepted_count = 0;
        intervals *= 2;
        dz = span / intervals;
        half = 0.5 * dz;
        g5 = g3;
        g3 = g2;
        new_step = false;
        continue;
      } else {
        accepted_count = 1;
      }
    }
    for (int i = 0; i < N; ++i) sum[i] += (*accepted)[i];
    z += dz;
    if (limits.ground_rules ? z > end_mark : z >= end_mark) return sum;
    g1 = g5;
    if (accepted_count >= 4 && intervals > 1) {
      intervals /= 2;
      accepted_count = 1;
    }
    new_step = true;
  }
}

}  // namespace vorlix
