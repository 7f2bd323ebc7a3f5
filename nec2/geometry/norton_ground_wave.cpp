/*
 * Evaluates the Norton ground-wave field of a segment and its image. complex_sqrt picks the root,
 * norton_attenuation evaluates F by a power series or an asymptotic series, and norton_ground_wave
 * combines direct and image terms using reflection coefficients for each polarisation. The
 * distances r1 and r2 divide the heights and moments, so a zero distance gives non-finite fields.
 */
#include "nec2/geometry/norton_ground_wave.h"

#include <cmath>

#include "nec2/geometry/math_util.h"

namespace vorlix {

namespace {

using cdouble = std::complex<double>;

// 2/sqrt(pi) and sqrt(pi) as published.
constexpr double kTwoOverSqrtPi = 1.128379167;
// These constants are given to ten digits, not computed.
constexpr double kSqrtPi = 1.772453851;

}  // namespace

cdouble complex_sqrt(cdouble z) {
  const double x = z.real(), y = z.imag();
  if (x == 0.0 && y == 0.0) return 0.0;  // the formula below would divide 0 by 0
  // For example, z = -4 gives t = sqrt((4 + 4) / 2) = 2 and w = 0. Since x < 0 the root is (0, 2),
  // and a -0 imaginary part is not below zero, so no conjugate is taken.
  const double t = std::sqrt((std::fabs(x) + std::sqrt(x * x + y * y)) * 0.5);
  const double w = std::fabs(y) * 0.5 / t;
  cdouble root = x >= 0.0 ? cdouble(t, w) : cdouble(w, t);
  if (y < 0.0) root = std::conj(root);
  return root;
}

cdouble norton_attenuation(cdouble p) {
  cdouble z = complex_j * complex_sqrt(p);
  if (std::abs(z) <= 3.0) {
    // sum = (sqrt(pi)/2) erf(z), summed until a term is negligible.
    const cdouble zs = z * z;
    cdouble sum = z, power = z;
    // The loop stops after 100 terms, or when a term's squared magnitude falls below 1e-12 of the
    // sum's (about 1e-6 in magnitude).
    for (int i = 1; i <= 100; ++i) {
      // power becomes (-1)^i z^(2i+1) / i!. Dividing it by 2i+1 gives the Maclaurin term of the
      // integral of exp(-t^2).
      power = -power * zs / static_cast<double>(i);
      const cdouble term = power / (2.0 * i + 1.0);
      sum += term;
      if (std::norm(term) / std::norm(sum) < 1e-12) break;
    }
    // 1 - (2/sqrt(pi)) sum is erfc(z), so the result is 1 - sqrt(pi) z exp(z^2) erfc(z).
    return 1.0 - (1.0 - sum * kTwoOverSqrtPi) * z * std::exp(zs) * kSqrtPi;
  }
  // Asymptotic series of sqrt(pi) z exp(z^2) erfc(z), valid for Re z >= 0; the left
  // half plane follows from erfc(z) = 2 - erfc(-z).
  const bool reflected = z.real() < 0.0;
  if (reflected) z = -z;
  // Each term is (-1)^i (2i-1)!! / (2 z^2)^i. The series approximates sqrt(pi) z exp(z^2) erfc(z)
  // - 1, so F is -sum.
  const cdouble zs = 1.0 / (2.0 * z * z);
  cdouble sum = 0.0, term = 1.0;
  for (int i = 1; i <= 6; ++i) {
    term = -term * (2.0 * i - 1.0) * zs;
    sum += term;
  }
  // After the negation, 2 sqrt(pi) z exp(z^2) - sum equals F at the original z.
  if (reflected) sum -= 2.0 * kSqrtPi * z * std::exp(z * z);
  return -sum;
}

void norton_ground_wave(cdouble& e_rv, cdouble& e_zv, cdouble& e_rh, cdouble& e_zh, cdouble& e_ph,
                        const nec_ground_wave_record& record) {
  const double r1 = record.direct_distance, r2 = record.image_distance;
  const cdouble u = record.surface_ratio, u2 = record.surface_ratio_sq;
  const cdouble factor(0.0, -188.365);

  // Direction cosines of both paths; the floor keeps a point straight above finite.
  const double s1 = record.direct_height / r1;
  double c1sq = 1.0 - s1 * s1;
  // The floor matters because c2sq divides p1 and q1. A point straight above gives c2sq = 1e-20,
  // not 0.
  if (c1sq < 1e-20) c1sq = 1e-20;
  const double c1 = std::sqrt(c1sq);
  const double s2 = record.image_height / r2;
  double c2sq = 1.0 - s2 * s2;
  if (c2sq < 1e-20) c2sq = 1e-20;
  const double c2 = std::sqrt(c2sq);

  // The wave number in wavelengths times the distance, as -j 2 pi r. t3 and t4 are its near-field
  // corrections.
  const cdouble k1 = -two_pi_j * r1;
  const cdouble k2 = -two_pi_j * r2;
  const cdouble t1 = 1.0 - u2 * c2sq;
  const cdouble t2 = std::sqrt(t1);
  const cdouble t3 = (1.0 - 1.0 / k1) / k1;
  const cdouble t4 = (1.0 - 1.0 / k2) / k2;

  // Vertical polarisation: reflection coefficient and attenuation of the numerical distance.
  const cdouble p1 = k2 * u2 * t1 / (2.0 * c2sq);
  const cdouble rv = (s2 - u * t2) / (s2 + u * t2);
  const cdouble omr = 1.0 - rv;
  // The argument is 4 p1 / (1 - rv)^2, and the horizontal case uses 4 q1 / (1 + rh)^2 in the same
  // way.
  cdouble w = 1.0 / omr;
  w = 4.0 * p1 * w * w;
  const cdouble f = norton_attenuation(w);

  // Horizontal polarisation.
  const cdouble q1 = k2 * t1 / (2.0 * u2 * c2sq);
  const cdouble rh = (t2 - u * s2) / (t2 + u * s2);
  cdouble v = 1.0 / (1.0 + rh);
  v = 4.0 * q1 * v * v;
  const cdouble g = norton_attenuation(v);

  const cdouble xr1 = record.direct_moment / r1;
  const cdouble xr2 = record.image_moment / r2;

  const cdouble a1 = c1sq * xr1;
  const cdouble a2 = rv * c2sq * xr2;
  const cdouble a3 = omr * c2sq * f * xr2;
  const cdouble a4 = u * t2 * s2 * 2.0 * xr2 / k2;
  const cdouble a5 = xr1 * t3 * (1.0 - 3.0 * s1 * s1);
  const cdouble a6 = xr2 * t4 * (1.0 - 3.0 * s2 * s2);
  e_zv = factor * (a1 + a2 + a3 - a4 - a5 - a6);

  const cdouble b1 = s1 * c1 * xr1;
  const cdouble b2 = rv * s2 * c2 * xr2;
  const cdouble b3 = c2 * omr * u * t2 * f * xr2;
  const cdouble b4 = s2 * c2 * omr * xr2 / k2;
  const cdouble b5 = 3.0 * s1 * c1 * t3 * xr1;
  const cdouble b6 = c2 * u * t2 * omr * xr2 / k2 * 0.5;
  const cdouble b7 = 3.0 * s2 * c2 * t4 * xr2;
  // e_rv and e_zh use the same seven terms, with different signs.
  e_rv = -factor * (b1 + b2 - b3 + b4 - b5 + b6 - b7);
  e_zh = -factor * (b1 - b2 + b3 - b4 - b5 - b6 + b7);

  // Terms shared by the horizontal components.
  const cdouble surface_term = 1.0 - u2 * (1.0 + rv) - u2 * omr * f;
  const cdouble wave_term = f * (u2 * t1 - s2 * s2 - 1.0 / k2) + 1.0 / k2;

  const cdouble d1 = s1 * s1 * xr1;
  const cdouble d2 = rv * s2 * s2 * xr2;
  const cdouble d4 = u2 * t1 * omr * f * xr2;
  const cdouble d5 = t3 * (1.0 - 3.0 * c1sq) * xr1;
  const cdouble d6 = t4 * (1.0 - 3.0 * c2sq) * surface_term * xr2;
  const cdouble d7 = u2 * c2sq * omr * (1.0 - 1.0 / k2) * wave_term * xr2;
  e_rh = factor * (d1 - d2 - d4 - d5 + d6 + d7);

  const cdouble e1 = xr1;
  const cdouble e2 = rh * xr2;
  const cdouble e3 = (rh + 1.0) * g * xr2;
  const cdouble e4 = t3 * xr1;
  const cdouble e5 = t4 * surface_term * xr2;
  const cdouble e6 = 0.5 * u2 * omr * wave_term * xr2 / k2;
  e_ph = -factor * (e1 - e2 + e3 - e4 + e5 + e6);
}

}  // namespace vorlix
