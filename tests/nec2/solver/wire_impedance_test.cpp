// Internal impedance of a round wire against the exact ratio of modified Bessel functions.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <limits>

#include "nec2/geometry/nec_context.h"

namespace vorlix {
namespace {

using cdouble = std::complex<double>;

constexpr double kOmegaMu = 2368.705;  // omega mu0 at one metre of wavelength, as the method takes it

// I0(z) / I1(z) from the continued fraction I(n) / I(n-1) = 1 / (2n / z + I(n+1) / I(n)),
// evaluated from far beyond |z|, where it converges for every z.
cdouble bessel_i0_over_i1(cdouble z) {
  cdouble ratio = 0.0;
  for (int n = 4000; n >= 1; --n) ratio = 1.0 / (2.0 * n / z + ratio);
  return 1.0 / ratio;
}

// Internal impedance per metre of a wire of radius a (m) and conductivity sigma at one
// metre of wavelength: gamma / (2 pi a sigma) I0(gamma a) / I1(gamma a) with gamma^2 = j omega mu sigma.
cdouble exact_impedance(double sigma, double a) {
  const cdouble gamma = std::sqrt(cdouble(0.0, kOmegaMu * sigma));
  return gamma / (2.0 * 3.141592653589793 * a * sigma) * bessel_i0_over_i1(gamma * a);
}

TEST(WireImpedanceTest, MatchesTheBesselRatioAcrossTheSeriesAsymptoticAndLimitBranches) {
  const double a = 1e-3;  // radius in wavelengths, the wavelength being one metre
  // x = |gamma| a; the series ends at 8, the asymptotic forms at 110.
  for (double x : {0.1, 0.5, 1.0, 3.0, 6.0, 7.99, 8.0, 8.01, 12.0, 30.0, 70.0, 109.9, 110.0}) {
    SCOPED_TRACE(x);
    const double sigma = (x / a) * (x / a) / kOmegaMu;
    const cdouble exact = exact_impedance(sigma, a);
    // The published polynomial fits hold the ratio to a few parts in 1e4.
    EXPECT_LT(std::abs(nec_context::wire_internal_impedance(sigma, a) - exact) / std::abs(exact), 1e-3);
  }
}

TEST(WireImpedanceTest, DirectCurrentAndSkinEffectLimits) {
  const double a = 1e-3;
  double sigma = (0.1 / a) * (0.1 / a) / kOmegaMu;
  const cdouble low = nec_context::wire_internal_impedance(sigma, a);
  const double dc = 1.0 / (sigma * 3.141592653589793 * a * a);
  EXPECT_NEAR(low.real() / dc, 1.0, 1e-4);
  // The reactance of the internal inductance mu0 / (8 pi) per metre: x^2 / 8 of the resistance.
  EXPECT_NEAR(low.imag() / dc, 0.1 * 0.1 / 8.0, 1e-6);
  // Beyond x = 110 the ratio is its limit: (1 + j) times the surface resistance over 2 pi a.
  sigma = (200.0 / a) * (200.0 / a) / kOmegaMu;
  const cdouble high = nec_context::wire_internal_impedance(sigma, a);
  const double surface = std::sqrt(kOmegaMu / (2.0 * sigma)) / (2.0 * 3.141592653589793 * a);
  // The method's constants (60 and 2368.705) agree to 1e-4 with each other.
  EXPECT_NEAR(high.real() / surface, 1.0, 1e-3);
  EXPECT_NEAR(high.imag() / surface, 1.0, 1e-3);
  EXPECT_NEAR(high.real(), std::sqrt(60.0 / sigma) * 0.70710678 / a, 1e-12 * surface);
  // Thinner wire and poorer conductor: more impedance.
  EXPECT_GT(std::abs(nec_context::wire_internal_impedance(sigma, a / 2)), std::abs(high));
  EXPECT_GT(std::abs(nec_context::wire_internal_impedance(sigma / 2, a)), std::abs(high));
}

TEST(WireImpedanceTest, RefusesAConductivityOrRadiusThatIsNotPositive) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  for (auto [sigl, rolam] : {std::pair{0.0, 1e-3}, {-5.0, 1e-3}, {1e7, 0.0}, {1e7, -1e-3}, {nan, 1e-3}, {1e7, nan}})
    EXPECT_THROW(nec_context::wire_internal_impedance(sigl, rolam), nec_exception) << sigl << " " << rolam;
}

}  // namespace
}  // namespace vorlix
