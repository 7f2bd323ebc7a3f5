/*
 * Evaluates J0 and H0 with their derivatives for complex arguments, choosing among an ascending
 * series, a two-term asymptotic expansion, and a cosine-weighted blend of the two in a thin band
 * of |w|. The constructor fills the per-term coefficient tables and, for each integer band of
 * |w|^2, the number of series terms needed. Both evaluators index those counts with trunc(|w|^2) +
 * 1 and share the asymptotic helper.
 */
#include "nec2/geometry/bessel_hankel.h"

#include <cmath>

namespace vorlix {

namespace {

using cdouble = std::complex<double>;

constexpr double kPi = 3.141592653589793;
constexpr cdouble kJ{0.0, 1.0};

// Coefficients of the two-term asymptotic expansion P0, Q0 (for J0, H0) and P1, Q1
// (for the derivatives), with the phase offset pi/4 and sqrt(2/pi), as published.
constexpr double kP10 = 0.0703125;
constexpr double kP20 = 0.1121520996;
constexpr double kQ10 = 0.125;
constexpr double kQ20 = 0.0732421875;
constexpr double kP11 = 0.1171875;
constexpr double kP21 = 0.1441955566;
constexpr double kQ11 = 0.375;
constexpr double kQ21 = 0.1025390625;
constexpr double kPhase = 0.7853981635;
constexpr double kSqrtTwoOverPi = 0.7978845608;
// Constant parts of the Y0 and Y0' series: 2 gamma / pi and the w term of Y0'.
constexpr double kY0pConstant = -0.02457850915;
constexpr double kY0Constant = 0.3674669052;

struct AsymptoticTerms {
  cdouble zi, p0, p1, q0, q1;
};

// Computes 1/w and the P and Q polynomials in 1/w^2 in nested form; p0 and q0 serve the value, p1
// and q1 the derivative.
AsymptoticTerms asymptotic_terms(cdouble w) {
  AsymptoticTerms t;
  t.zi = 1.0 / w;
  const cdouble zi2 = t.zi * t.zi;
  t.p0 = 1.0 + (kP20 * zi2 - kP10) * zi2;
  t.p1 = 1.0 + (kP11 - kP21 * zi2) * zi2;
  t.q0 = (kQ20 * zi2 - kQ10) * t.zi;
  t.q1 = (kQ11 - kQ21 * zi2) * t.zi;
  return t;
}

// Gives |w|^2 without a square root, so the band limits below are squared radii; e.g. 37.21 =
// 6.1^2.
double squared_magnitude(cdouble w) { return w.real() * w.real() + w.imag() * w.imag(); }

}  // namespace

bessel_hankel::bessel_hankel() {
  // Starting at psi(1), each pass adds 1/k, so psi holds psi(k+1) when a3_ and a4_ are set; e.g. k
  // = 1 gives psi(2) = psi(1) + 1.
  double psi = -0.5772156649;
  for (int k = 1; k <= max_terms; ++k) {
    a1_[k] = -0.25 / (static_cast<double>(k) * k);
    a2_[k] = 1.0 / (k + 1.0);
    psi += 1.0 / k;
    a3_[k] = 2.0 * psi;
    a4_[k] = (2.0 * psi + 1.0 / (k + 1.0)) / (k + 1.0);
  }
  // Term counts: the series for |w|^2 below i stops once the bound on the next term
  // (of J0, respectively of the larger Y0 series) falls below 1e-6.
  for (int i = 1; i <= 101; ++i) {
    double test = 1.0;
    j0_terms_[i] = max_terms;
    for (int k = 1; k <= max_terms - 1; ++k) {
      // a1_ is negative, so each factor -i * a1_[k] = i/(4k^2) is positive; for i = 1 and k = 1,
      // test becomes 0.25.
      test *= -i * a1_[k];
      if (test < 1e-6) {
        j0_terms_[i] = k;
        break;
      }
    }
    test = 1.0;
    h0_terms_[i] = max_terms;
    for (int k = 1; k <= max_terms - 1; ++k) {
      test *= -i * a1_[k];
      // Here the bound is weighted by a3_[k], the Y0 coefficient of that term.
      if (test * a3_[k] < 1e-6) {
        h0_terms_[i] = k;
        break;
      }
    }
  }
}

void bessel_hankel::bessel_j0(cdouble w, cdouble& j0, cdouble& j0p) const {
  const double s = squared_magnitude(w);
  // Near zero only the leading terms are kept: J0 = 1 and J0' = -w/2.
  if (s <= 1e-12) {
    j0 = 1.0;
    j0p = -0.5 * w;
    return;
  }
  bool blend = false;
  cdouble series_j0, series_j0p;
  // With |w|^2 at most 37.21, the index static_cast<int>(s) + 1 is at most 38, inside the
  // 102-entry table.
  if (s <= 37.21) {
    blend = s > 36.0;
    const int count = j0_terms_[static_cast<int>(s) + 1];
    cdouble sum = 1.0, sum_p = 1.0, term = 1.0;
    const cdouble u = w * w;
    for (int k = 1; k <= count; ++k) {
      term = term * a1_[k] * u;
      sum += term;
      sum_p += a2_[k] * term;
    }
    series_j0 = sum;
    series_j0p = -0.5 * w * sum_p;
    if (!blend) {
      j0 = series_j0;
      j0p = series_j0p;
      return;
    }
  }
  const AsymptoticTerms t = asymptotic_terms(w);
  // cz and sz are the cosine and sine of w - kPhase, built from one complex exponential and its
  // reciprocal.
  const cdouble e = std::exp(kJ * (w - kPhase));
  const cdouble ei = 1.0 / e;
  const cdouble cz = 0.5 * (e + ei);
  const cdouble sz = kJ * 0.5 * (ei - e);
  const cdouble f = kSqrtTwoOverPi * std::sqrt(t.zi);
  const cdouble asym_j0 = f * (t.p0 * cz - t.q0 * sz);
  const cdouble asym_j0p = -f * (t.p1 * sz + t.q1 * cz);
  if (!blend) {
    j0 = asym_j0;
    j0p = asym_j0p;
    return;
  }
  // Weight 1 at |w| = 6 (series) falling to -1 at |w| = 6.1 (asymptotic form).
  const double c = std::cos((std::sqrt(s) - 6.0) * 10.0 * kPi);
  // At |w| = 6.05 the cosine argument is pi/2, so c = 0 and each form takes half.
  j0 = 0.5 * (series_j0 * (1.0 + c) + asym_j0 * (1.0 - c));
  j0p = 0.5 * (series_j0p * (1.0 + c) + asym_j0p * (1.0 - c));
}

int bessel_hankel::hankel(cdouble w, cdouble& h0, cdouble& h0p) const {
  const double s = squared_magnitude(w);
  // The outputs stay untouched because log(w/2) and 2/w below both diverge at zero.
  if (s == 0.0) return -1;
  bool blend = false;
  cdouble series_h0, series_h0p;
  // The series band ends at |w| = 4.1, so the term-count index reaches at most 17.
  if (s <= 16.81) {
    blend = s > 16.0;
    const int count = h0_terms_[static_cast<int>(s) + 1];
    cdouble j0 = 1.0, j0p = 1.0, y0 = 0.0, y0p = 0.0, term = 1.0;
    const cdouble u = w * w;
    for (int k = 1; k <= count; ++k) {
      term = term * a1_[k] * u;
      j0 += term;
      j0p += a2_[k] * term;
      y0 += a3_[k] * term;
      y0p += a4_[k] * term;
    }
    j0p = -0.5 * w * j0p;
    const cdouble log_half_w = std::log(0.5 * w);
    // Y0 combines the logarithmic part 2 J0 log(w/2)/pi with the a3_-weighted sum and a constant.
    // Y0' differentiates this, and the 2/w comes from the logarithm.
    y0 = (2.0 * j0 * log_half_w - y0) / kPi + kY0Constant;
    y0p = (2.0 / w + 2.0 * j0p * log_half_w + 0.5 * y0p * w) / kPi + kY0pConstant * w;
    series_h0 = j0 + kJ * y0;
    series_h0p = j0p + kJ * y0p;
    if (!blend) {
      h0 = series_h0;
      h0p = series_h0p;
      return 0;
    }
  }
  const AsymptoticTerms t = asymptotic_terms(w);
  const cdouble f = std::exp(kJ * (w - kPhase)) * std::sqrt(t.zi) * kSqrtTwoOverPi;
  const cdouble asym_h0 = f * (t.p0 + kJ * t.q0);
  const cdouble asym_h0p = kJ * f * (t.p1 + kJ * t.q1);
  if (!blend) {
    h0 = asym_h0;
    h0p = asym_h0p;
    return 0;
  }
  // Weight 1 at |w| = 4 (series) falling to -1 at |w| = 4.1 (asymptotic form).
  const double c = std::cos((std::sqrt(s) - 4.0) * 31.41592654);
  h0 = 0.5 * (series_h0 * (1.0 + c) + asym_h0 * (1.0 - c));
  h0p = 0.5 * (series_h0p * (1.0 + c) + asym_h0p * (1.0 - c));
  return 0;
}

}  // namespace vorlix
