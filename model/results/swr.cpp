/*
 * Computes the standing-wave ratio from the reflection magnitude |Z−Z0|/|Z+Z0|, whose denominator
 * is held at 1e-6 or more so it never divides by zero.
 */
#include "model/results/swr.h"

#include <algorithm>
#include <complex>

namespace vorlix {

double ComputeSwr(double z_re, double z_im, double z0_re, double z0_im) {
  std::complex<double> z(z_re, z_im);
  const std::complex<double> z0(z0_re, z0_im);
  if (z.real() < 0) z = -z;
  double g = std::abs(z - z0) / std::max(1e-6, std::abs(z + z0));
  g = std::min(g, 0.999999);
  return (1.0 + g) / (1.0 - g);
}

}  // namespace vorlix
