#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <vector>

#include "nec2/geometry/bessel_hankel.h"

namespace vorlix {
namespace {

using cdouble = std::complex<double>;

struct ReferenceValue {
  cdouble w;
  cdouble value;       // J0(w), respectively H0(w)
  cdouble derivative;  // -J1(w), respectively -H1(w)
};

// Reference values from mpmath 1.3 at 30 significant digits (besselj(0, w),
// -besselj(1, w), hankel1(0, w), -hankel1(1, w)), rounded to doubles. They cover the
// series, the blend band and the asymptotic form, and the quadrants the Sommerfeld
// contours pass through.
const std::vector<ReferenceValue> kJ0Reference = {
    {{0.3, 0.2}, {0.98731494572800504, -0.029812142560859498}, {-0.15054697730054617, -0.097128212582615558}},
    {{0, 0.001}, {1.0000002500000156, 0}, {0, -0.00050000006250000258}},
    {{2, -1}, {0.18785372808246173, 0.64616943515398073}, {-0.79062339255342828, -0.079932694167776056}},
    {{4.5, 0.5}, {-0.35467828584192046, 0.12142191670159881}, {0.26668969109572416, 0.13850054598291228}},
    {{5.9, -0.3}, {0.12984464197582191, -0.089705697439215054}, {0.3068001835499396, 0.052534631254837427}},
    {{6.05, 0}, {0.16422863863561948, 0}, {0.26655532631646067, 0}},
    {{6, -0.8}, {0.21748891973208817, -0.24201793901991617}, {0.35550227446926325, 0.17701587597201826}},
    {{6.2, -0.4}, {0.22116607117549084, -0.095186641953529508}, {0.24812649089396674, 0.098469758796079401}},
    {{10, -1}, {-0.38170326733942456, 0.046421910690970687}, {-0.052205244165237384, -0.29346763180817004}},
    {{3, -7}, {-151.2213820226975, 55.450603954045029}, {-47.819363637949614, -143.39837964070489}},
    {{25, -3}, {1.0404810287550215, -1.210997482033507}, {1.1943959061291967, 1.0577554759265244}},
};

const std::vector<ReferenceValue> kH0Reference = {
    {{0.01, 0.02}, {0.294876372943502, -2.4935109459432261}, {25.435198878722787, 12.743503782236218}},
    {{0.5, 0.5}, {0.38174392034651833, -0.35203310670701476}, {0.36825484880168652, 0.68936895086055683}},
    {{-1.5, 2}, {-0.064126322684033996, 0.014865934251611619}, {-0.023952734131465311, -0.072399447438186423}},
    {{3, -1}, {-0.85037893872266579, 0.88544021962103392}, {-0.72059072616015862, -0.95436683933120425}},
    {{0, 4.05}, {0, -0.0067182525557311227}, {0.0075058044386982509, 0}},
    {{2.5, 3.2}, {0.0050502949809880125, 0.014939735266787556}, {-0.016709101319391052, 0.0044859482657315115}},
    {{5, -1}, {-0.39576062580084453, -0.87774513068529059}, {0.9034298223109285, -0.30477248734316847}},
    {{-4, 6}, {0.00066107445488311435, 0.00030081756645335974}, {-0.0002937408261446507, 0.00070957052495007481}},
    {{12, 0.5}, {0.026059337419331516, -0.13706659636949192}, {0.13633983778581535, 0.031808472259209533}},
    {{0.3, 9}, {1.0071174684831183e-05, -3.0777618949411344e-05}, {3.2425013660568962e-05, 1.0670249166275601e-05}},
};

// Errors are measured against the size of the pair (value, derivative), which does not
// vanish where the oscillating function has a zero.
double envelope(const ReferenceValue& r) { return std::hypot(std::abs(r.value), std::abs(r.derivative)); }

// Accuracy the formulas reach, relative to that size. The series stops once the bound
// on the next term is below 1e-6. The asymptotic expansion keeps two terms each of P
// and Q; the first omitted terms are 0.5725/|w|^6 (P) and 0.2271/|w|^5 (Q), and twice
// their sum bounds the error (the blend band mixes two values each within its bound).
double formula_accuracy(cdouble w, double series_limit_sq) {
  if (std::norm(w) <= series_limit_sq) return 1e-6;
  const double r = std::abs(w);
  return 2.0 * (0.5725 / std::pow(r, 6) + 0.2271 / std::pow(r, 5));
}

TEST(BesselHankelTest, J0MatchesIndependentReference) {
  const bessel_hankel functions;
  for (const ReferenceValue& r : kJ0Reference) {
    cdouble j0, j0p;
    functions.bessel_j0(r.w, j0, j0p);
    const double tolerance = formula_accuracy(r.w, 36.0) * envelope(r);
    EXPECT_LE(std::abs(j0 - r.value), tolerance) << "w = " << r.w;
    EXPECT_LE(std::abs(j0p - r.derivative), tolerance) << "w = " << r.w;
  }
}

TEST(BesselHankelTest, H0MatchesIndependentReference) {
  const bessel_hankel functions;
  for (const ReferenceValue& r : kH0Reference) {
    cdouble h0, h0p;
    ASSERT_EQ(functions.hankel(r.w, h0, h0p), 0) << "w = " << r.w;
    const double tolerance = formula_accuracy(r.w, 16.0) * envelope(r);
    EXPECT_LE(std::abs(h0 - r.value), tolerance) << "w = " << r.w;
    EXPECT_LE(std::abs(h0p - r.derivative), tolerance) << "w = " << r.w;
  }
}

// Arguments along the contours: the fourth quadrant (Bessel form), the first and
// second (Hankel form), inside and beyond both blend bands.
const cdouble kIdentityArguments[] = {{0.2, 0.1}, {1.0, -0.5}, {3.5, 1.2}, {-2.0, 3.0}, {4.02, 0.3},
                                      {5.0, 0.5}, {6.03, 0.2}, {7.0, 1.0}, {15.0, 0.4}};

TEST(BesselHankelTest, WronskianOfJ0AndH0) {
  // J0 H0' - J0' H0 = j (J0 Y0' - J0' Y0) = 2j / (pi w), with J0 from one function and
  // H0 from the other, so each is checked against the other's method.
  const bessel_hankel functions;
  for (const cdouble w : kIdentityArguments) {
    cdouble j0, j0p, h0, h0p;
    functions.bessel_j0(w, j0, j0p);
    ASSERT_EQ(functions.hankel(w, h0, h0p), 0);
    const cdouble wronskian = j0 * h0p - j0p * h0;
    const cdouble expected = cdouble(0.0, 2.0) / (3.141592653589793 * w);
    // Each factor carries its formula accuracy relative to its own size.
    const double tolerance = 2.0 * (formula_accuracy(w, 36.0) + formula_accuracy(w, 16.0)) *
                             std::hypot(std::abs(j0), std::abs(j0p)) * std::hypot(std::abs(h0), std::abs(h0p));
    EXPECT_LE(std::abs(wronskian - expected), tolerance) << "w = " << w;
  }
}

TEST(BesselHankelTest, ConjugateSymmetry) {
  // J0 has real series and expansion coefficients: J0(conj w) = conj J0(w). For the
  // Hankel function of the first kind, H0(-conj w) = -conj H0(w) and
  // H0'(-conj w) = conj H0'(w) in the upper half plane, which tests the branch of the
  // logarithm and of the square root.
  const bessel_hankel functions;
  for (const cdouble w : kIdentityArguments) {
    cdouble j0, j0p, j0c, j0pc;
    functions.bessel_j0(w, j0, j0p);
    functions.bessel_j0(std::conj(w), j0c, j0pc);
    const double scale = std::hypot(std::abs(j0), std::abs(j0p));
    EXPECT_LE(std::abs(j0c - std::conj(j0)), 1e-14 * scale) << "w = " << w;  // rounding only
    EXPECT_LE(std::abs(j0pc - std::conj(j0p)), 1e-14 * scale) << "w = " << w;
    if (w.imag() <= 0.0) continue;
    cdouble h0, h0p, h0m, h0pm;
    ASSERT_EQ(functions.hankel(w, h0, h0p), 0);
    ASSERT_EQ(functions.hankel(-std::conj(w), h0m, h0pm), 0);
    const double hscale = std::hypot(std::abs(h0), std::abs(h0p));
    // The published phase offset 0.7853981635 exceeds pi/4 by 1.03e-10; the reflection
    // doubles that phase error in the asymptotic form.
    EXPECT_LE(std::abs(h0m + std::conj(h0)), 5e-10 * hscale) << "w = " << w;
    EXPECT_LE(std::abs(h0pm - std::conj(h0p)), 5e-10 * hscale) << "w = " << w;
  }
}

// Values just inside and just outside an edge of a blend band, at the same phase.
struct EdgePair {
  cdouble inside, outside;
};
EdgePair AcrossEdge(double radius, double phase) {
  const double step = 1e-9;
  return {std::polar(radius - step, phase), std::polar(radius + step, phase)};
}

TEST(BesselHankelTest, ContinuousAcrossTheBlendEdges) {
  const bessel_hankel functions;
  // The functions move by about |f'| * 2e-9 between the two points; allow rounding on top.
  const double phases[] = {0.0, -0.3, 0.4};
  for (const double phase : phases) {
    for (const double radius : {6.0, 6.1}) {
      const EdgePair p = AcrossEdge(radius, phase);
      cdouble a, ap, b, bp;
      functions.bessel_j0(p.inside, a, ap);
      functions.bessel_j0(p.outside, b, bp);
      const double scale = std::hypot(std::abs(a), std::abs(ap));
      EXPECT_LE(std::abs(a - b), 1e-8 * scale) << "J0 at |w| = " << radius << ", phase " << phase;
      EXPECT_LE(std::abs(ap - bp), 1e-8 * scale) << "J0' at |w| = " << radius << ", phase " << phase;
    }
    for (const double radius : {4.0, 4.1}) {
      const EdgePair p = AcrossEdge(radius, phase + 1.5);
      cdouble a, ap, b, bp;
      ASSERT_EQ(functions.hankel(p.inside, a, ap), 0);
      ASSERT_EQ(functions.hankel(p.outside, b, bp), 0);
      const double scale = std::hypot(std::abs(a), std::abs(ap));
      EXPECT_LE(std::abs(a - b), 1e-8 * scale) << "H0 at |w| = " << radius << ", phase " << phase;
      EXPECT_LE(std::abs(ap - bp), 1e-8 * scale) << "H0' at |w| = " << radius << ", phase " << phase;
    }
  }
}

TEST(BesselHankelTest, InnerBandEdgeBelongsToTheSeries) {
  // |w|^2 = 36 (J0) and 16 (H0) exactly take the series alone: the values have the
  // series accuracy (1e-6), which the asymptotic form (first omitted term about 3e-5,
  // respectively 2e-4, of the size) does not reach there. References from mpmath.
  const bessel_hankel functions;
  const ReferenceValue j0_at_6{{6.0, 0.0}, {0.15064525725099692, 0}, {0.27668385812756563, 0}};
  cdouble j0, j0p;
  functions.bessel_j0(j0_at_6.w, j0, j0p);
  EXPECT_LE(std::abs(j0 - j0_at_6.value), 2e-6 * envelope(j0_at_6));
  EXPECT_LE(std::abs(j0p - j0_at_6.derivative), 2e-6 * envelope(j0_at_6));

  const ReferenceValue h0_at_4j{{0.0, 4.0}, {0, -0.0071044704494716933}, {0.0079472422199637835, 0}};
  cdouble h0, h0p;
  ASSERT_EQ(functions.hankel(h0_at_4j.w, h0, h0p), 0);
  EXPECT_LE(std::abs(h0 - h0_at_4j.value), 2e-6 * envelope(h0_at_4j));
  EXPECT_LE(std::abs(h0p - h0_at_4j.derivative), 2e-6 * envelope(h0_at_4j));
}

TEST(BesselHankelTest, SmallAndZeroArguments) {
  const bessel_hankel functions;
  cdouble j0, j0p;
  functions.bessel_j0(0.0, j0, j0p);
  EXPECT_EQ(j0, cdouble(1.0, 0.0));
  EXPECT_EQ(j0p, cdouble(0.0, 0.0));

  // H0 at zero is the logarithmic singularity: refused, outputs untouched.
  cdouble h0(7.0, 7.0), h0p(8.0, 8.0);
  EXPECT_EQ(functions.hankel(0.0, h0, h0p), -1);
  EXPECT_EQ(h0, cdouble(7.0, 7.0));
  EXPECT_EQ(h0p, cdouble(8.0, 8.0));

  // A tiny argument still works: H0 ~ 1 + j (2/pi)(ln(w/2) + gamma), H0' ~ 2j/(pi w).
  const cdouble w(1e-15, 0.0);  // |w|^2 = 1e-30
  ASSERT_EQ(functions.hankel(w, h0, h0p), 0);
  const cdouble expected_h0 = 1.0 + cdouble(0.0, 2.0 / 3.141592653589793) * (std::log(0.5 * w) + 0.5772156649015329);
  EXPECT_NEAR(h0.real(), expected_h0.real(), 1e-9);  // 10-digit constants of the series
  EXPECT_NEAR(h0.imag(), expected_h0.imag(), 1e-9);
  EXPECT_NEAR(std::abs(h0p / (cdouble(0.0, 2.0) / (3.141592653589793 * w)) - 1.0), 0.0, 1e-9);
}

}  // namespace
}  // namespace vorlix
