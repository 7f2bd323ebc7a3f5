// Thin-wire and extended thin-wire kernels against an independent quadrature of the
// fields of the current elements of a filament (and of a tube of filaments).
#include <gtest/gtest.h>

#include <cmath>

#include "nec2/solver/adaptive_romberg.h"
#include "tests/nec2/solver/field_fixture.h"

namespace vorlix {
namespace {

using namespace field_test;

constexpr double kLength = 0.05;  // segment length, wavelengths

struct axial_pair {
  cdouble axial, radial;
};

// The (axial, radial) pairs of a kernel for term 0 constant, 1 sine, 2 cosine.
axial_pair part_of(const kernel_fields& f, int part) {
  return part == 0 ? axial_pair{f.ezk, f.erk} : part == 1 ? axial_pair{f.ezs, f.ers} : axial_pair{f.ezc, f.erc};
}

// Field of the segment on the z axis (centre at the origin) at (rh, 0, z), as an
// (axial, radial) pair, summed over filaments at radius tube around the axis.
axial_pair quadrature(double rh, double z, int part, double tube = 0.0, int intervals = 200000) {
  const int filaments = tube > 0.0 ? 32 : 1;
  cvec sum{};
  for (int f = 0; f < filaments; ++f) {
    const double phi = 2.0 * 3.141592653589793 * f / filaments;
    const vec centre{tube * std::cos(phi), tube * std::sin(phi), 0.0};
    sum = plus(sum, filament_field(false, {rh, 0.0, z}, centre, {0.0, 0.0, 1.0}, kLength, part, intervals));
  }
  return {sum[2] / double(filaments), sum[0] / double(filaments)};
}

double pair_difference(const axial_pair& a, const axial_pair& b) {
  const double size = std::sqrt(std::norm(b.axial) + std::norm(b.radial));
  return std::sqrt(std::norm(a.axial - b.axial) + std::norm(a.radial - b.radial)) / size;
}

TEST(ThinWireKernelTest, MatchesTheFieldOfTheFilamentNearAndFarOnAndOffTheAxis) {
  struct point {
    double rh, z;
  };
  // Beside the segment, near an end, beyond an end close to and on the axis, far away.
  const point points[] = {{0.002, 0.0}, {0.005, 0.02}, {0.02, -0.03}, {0.001, 0.04}, {0.0, 0.06}, {0.3, 0.2}};
  for (const point& p : points) {
    nec_context c;
    const kernel_fields f = c.thin_kernel_field(kLength, p.z, p.rh, k_wave, 1);
    for (int part = 0; part < 3; ++part) {
      SCOPED_TRACE(testing::Message() << "rh " << p.rh << " z " << p.z << " part " << part);
      const axial_pair exact = quadrature(p.rh, p.z, part);
      const axial_pair got = part_of(f, part);
      const double size = std::sqrt(std::norm(exact.axial) + std::norm(exact.radial));
      // The sine and cosine parts and the radial constant part are closed forms: only the
      // quadrature's own error (below 1e-10 here) separates them.
      if (part != 0)
        EXPECT_LT(pair_difference(got, exact), 1e-8);
      else {
        EXPECT_LT(std::abs(got.radial - exact.radial) / size, 1e-8);
        // The axial constant part integrates exp(-jkr)/kr with a relative step tolerance of 1e-4.
        EXPECT_LT(std::abs(got.axial - exact.axial) / size, 1e-4);
      }
    }
    if (p.rh == 0.0) {
      EXPECT_EQ(f.ers, cdouble(0.0));
      EXPECT_EQ(f.erc, cdouble(0.0));
    }
  }
}

TEST(ThinWireKernelTest, SelfTermIntegrationGivesTheSameField) {
  nec_context c;
  const double radius = 0.001;
  const kernel_fields self = c.thin_kernel_field(kLength, 0.0, radius, k_wave, 0);
  const kernel_fields general = c.thin_kernel_field(kLength, 0.0, radius, k_wave, 1);
  // Both integrate to 1e-4 relative; the self term removes the 1/kr singularity first.
  EXPECT_LT(std::abs(self.ezk - general.ezk) / std::abs(general.ezk), 2e-4);
  EXPECT_EQ(self.ezs, general.ezs);
  EXPECT_EQ(self.erc, general.erc);
}

TEST(ThinWireKernelTest, SelfTermIntegrandSwitchesToItsSeriesBelowTwoTenths) {
  nec_context c;
  c.integrand_free = 0;
  c.integrand_z = 0.0;
  c.integrand_rho2 = 0.01;  // kr = 0.1 at u = 0
  EXPECT_NEAR(c.kernel_integrand(0.0).re, -0.04995834722, 1e-11);
  EXPECT_NEAR(c.kernel_integrand(0.0).re, (std::cos(0.1) - 1.0) / 0.1, 3e-12);
  c.integrand_rho2 = 0.04;  // kr = 0.2: the closed form
  EXPECT_EQ(c.kernel_integrand(0.0).re, (std::cos(0.2) - 1.0) / 0.2);
  c.integrand_free = 1;
  EXPECT_EQ(c.kernel_integrand(0.0).re, std::cos(0.2) / 0.2);
}

TEST(ExtendedKernelTest, TendsToTheThinKernelWithTheRadiusSquared) {
  nec_context c;
  const double rh = 0.01, z = 0.01;
  const kernel_fields thin = c.thin_kernel_field(kLength, z, rh, k_wave, 1);
  auto difference = [&](double b, int part) {
    const kernel_fields ext = c.extended_kernel_field(b, kLength, z, rh, k_wave, 1, 1, 0);
    return pair_difference(part_of(ext, part), part_of(thin, part));
  };
  for (int part = 0; part < 3; ++part) {
    SCOPED_TRACE(part);
    const double d1 = difference(1e-3, part), d2 = difference(5e-4, part), d3 = difference(2.5e-4, part);
    EXPECT_GT(d1, 1e-5);
    // The radius corrections are exactly of order b^2: halving b quarters them.
    EXPECT_NEAR(d1 / d2, 4.0, 1e-6);
    EXPECT_NEAR(d2 / d3, 4.0, 1e-6);
  }
}

TEST(ExtendedKernelTest, IsCloserThanTheThinKernelToTheFieldOfATubeCurrent) {
  nec_context c;
  const double b = 2e-3, rh = 0.02, z = 0.005;
  const kernel_fields thin = c.thin_kernel_field(kLength, z, rh, k_wave, 1);
  const kernel_fields ext = c.extended_kernel_field(b, kLength, z, rh, k_wave, 1, 1, 1);
  for (int part = 0; part < 3; ++part) {
    SCOPED_TRACE(part);
    const axial_pair tube = quadrature(rh, z, part, b, 20000);
    // The thin kernel misses terms of order (b/rh)^2 = 1e-2, the extended one only those
    // of order (b/rh)^4 (plus the integrator's 1e-4 on the constant part).
    EXPECT_GT(pair_difference(part_of(thin, part), tube), 1e-3);
    EXPECT_LT(pair_difference(part_of(ext, part), tube), 3e-4);
  }
}

TEST(ExtendedKernelTest, InsideTheWireItFollowsTheFieldOfTheTubeCurrent) {
  nec_context c;
  const double b = 2e-3, rh = 0.5 * b;  // halfway to the surface, at the segment centre
  const kernel_fields thin = c.thin_kernel_field(kLength, 0.0, rh, k_wave, 1);
  const kernel_fields ext = c.extended_kernel_field(b, kLength, 0.0, rh, k_wave, 1, 1, 1);
  for (int part = 0; part < 3; ++part) {
    SCOPED_TRACE(part);
    // 32 filaments resolve the ring to (rh / b)^32, far below the differences here.
    const axial_pair tube = quadrature(rh, 0.0, part, b, 20000);
    const double ext_error = pair_difference(part_of(ext, part), tube);
    EXPECT_LT(ext_error, 0.01 * pair_difference(part_of(thin, part), tube));
    // The constant and cosine parts carry the field inside; the small sine part (odd
    // about the centre) only its radial remainder.
    EXPECT_LT(ext_error, part == 1 ? 5e-3 : 1e-4);
  }
}

TEST(ExtendedKernelTest, JunctionEndsUseTheThinEndTermsAndAPointInsideSwapsTheRadii) {
  nec_context c;
  const double b = 1e-3, rh = 0.01, z = 0.01;
  // Both ends of kind 2: every end term is the thin one, only the (1 - q) weight of the
  // integral remains of the radius correction.
  const kernel_fields thin = c.thin_kernel_field(kLength, z, rh, k_wave, 1);
  const kernel_fields junction = c.extended_kernel_field(b, kLength, z, rh, k_wave, 1, 2, 2);
  // Same terms, grouped differently: equal to rounding.
  EXPECT_EQ(junction.ezs, thin.ezs);
  for (auto [got, want] : {std::pair{junction.ers, thin.ers}, {junction.erc, thin.erc}, {junction.erk, thin.erk}})
    EXPECT_LT(std::abs(got - want) / std::abs(want), 1e-12);
  // Inside the wire the field stays finite and the integrand uses the source radius.
  const kernel_fields inside = c.extended_kernel_field(b, kLength, z, 0.5 * b, k_wave, 1, 1, 1);
  EXPECT_EQ(c.integrand_rho2, (k_wave * b) * (k_wave * b));
  EXPECT_TRUE(std::isfinite(std::abs(inside.ezk)) && std::isfinite(std::abs(inside.ers)));
  // A radial distance equal to the radius counts as outside.
  c.extended_kernel_field(b, kLength, z, b, k_wave, 1, 1, 1);
  EXPECT_EQ(c.integrand_rho2, (k_wave * b) * (k_wave * b));
}

TEST(AdaptiveRombergTest, SmoothIntegrandsTakeOneStepAndPeaksAreRefined) {
  auto agree = [](const romberg_values<1>& a, const romberg_values<1>& b) { return parts_agree(a[0], b[0], 1e-4); };
  int evaluations = 0;
  auto polynomial = [&](double c2) {
    return [&evaluations, c2](double t) {
      ++evaluations;
      return romberg_values<1>{cdouble(1.0 + t + c2 * t * t, -t)};
    };
  };
  const romberg_limits kernel{65536, 1.0 / 655360, false};
  // A straight line: the three-point estimates agree at once, one step over the range.
  const auto line = adaptive_romberg<1>(0.0, 1.0, kernel, polynomial(0.0), agree);
  EXPECT_EQ(evaluations, 3);
  EXPECT_NEAR(line[0].real(), 1.5, 1e-15);
  // A parabola needs the five-point estimates, still in one step.
  evaluations = 0;
  const auto parabola = adaptive_romberg<1>(0.0, 1.0, kernel, polynomial(1.0), agree);
  EXPECT_EQ(evaluations, 5);
  EXPECT_NEAR(parabola[0].real(), 1.0 + 0.5 + 1.0 / 3.0, 1e-15);
  EXPECT_NEAR(parabola[0].imag(), -0.5, 1e-15);
  // A Lorentz peak of width 0.01: halved steps near it, widened again beyond.
  auto peak = [&](double t) {
    ++evaluations;
    return romberg_values<1>{cdouble(1.0 / (t * t + 1e-4), 0.0)};
  };
  evaluations = 0;
  const auto refined = adaptive_romberg<1>(-1.0, 1.0, {65536, 2.0 / 655360, false}, peak, agree);
  EXPECT_NEAR(refined[0].real(), 200.0 * std::atan(100.0), 1e-4 * 200.0 * std::atan(100.0));
  EXPECT_LT(evaluations, 2000);
  // At the finest division allowed the estimate is taken untested: the integration ends.
  const auto coarse = adaptive_romberg<1>(-1.0, 1.0, {2, 0.0, true}, peak, agree);
  EXPECT_TRUE(std::isfinite(coarse[0].real()));
  EXPECT_GT(std::abs(coarse[0].real() - 200.0 * std::atan(100.0)), 1.0);
}

}  // namespace
}  // namespace vorlix
