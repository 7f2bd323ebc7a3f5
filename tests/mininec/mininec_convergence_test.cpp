// Convergence of the centre-fed half-wave dipole (wavelength 1 m) with segmentation. The
// fill must stay right when the segments are short: the table is printed so a reader can
// see the trend, and where the segments stay at least 7 radii long the finest
// segmentation must agree with 161 pulses within 1 % in R and 1 ohm in X (the method's own
// discretisation change between 161 and 641 pulses is well below that; single-precision
// cancellation showed up as tens of ohms).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>

#include "mininec_fixture.h"

namespace vorlix::test {
namespace {

constexpr double kLambdaOneMetre = 299.8;  // MHz: wavelength 1 m

TEST(MininecConvergence, DipoleImpedanceSettlesAtFineSegmentation) {
  MininecEngine engine = MakeEngine();
  auto results = std::make_unique<CResult>();
  std::printf("radius (wl)  pulses        R (ohm)      X (ohm)\n");
  for (const double radius : {1e-3, 1e-4, 1e-5}) {
    std::map<int, std::complex<float>> z;
    for (const int pulses : {41, 81, 161, 321, 641}) {
      const RunOutcome outcome = PrepareAndRun(engine, *MakeDipole(0.5, radius, pulses, kLambdaOneMetre), *results);
      ASSERT_TRUE(outcome.Ran) << radius << " " << pulses;
      z[pulses] = outcome.Z;
      std::printf("%-11g  %6d  %13.3f  %11.3f\n", radius, pulses, static_cast<double>(outcome.Z.real()),
                  static_cast<double>(outcome.Z.imag()));
    }
    if (radius > 1e-4 * 1.01) continue;  // thick: 641 pulses are 0.8 radii long, shown only
    EXPECT_NEAR(z[641].real(), z[161].real(), 0.01 * z[161].real()) << radius;
    EXPECT_NEAR(z[641].imag(), z[161].imag(), 1.0) << radius;
  }
}

}  // namespace
}  // namespace vorlix::test
