#include "model/results/swr.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vorlix {
namespace {

TEST(Swr, AgainstTheReferenceImpedance) {
  const double kShortSwr = (1 + 0.999999) / (1 - 0.999999);  // the cap on the reflection
  struct Case {
    double r, x, r0, x0, swr;
    double tolerance;  // relative; the capped cases lose digits in 1 - g
  };
  const Case cases[] = {
      {50, 0, 50, 0, 1.0, 1e-12},   // matched
      {-50, 0, 50, 0, 1.0, 1e-12},  // negative resistance is taken negated
      {100, 0, 50, 0, 2.0, 1e-12},  // purely resistive: R / R0
      {25, 0, 50, 0, 2.0, 1e-12},
      {75, 0, 300, 0, 4.0, 1e-12},
      {50, 50, 50, 0, (1 + std::sqrt(0.2)) / (1 - std::sqrt(0.2)), 1e-12},  // |g| = |j50 / (100 + j50)|
      {36.5, 21.25, 36.5, 21.25, 1.0, 1e-12},                               // complex reference matched
      {0, 0, 50, 0, kShortSwr, 1e-6},                                       // short circuit
      {0, 100, 50, 0, kShortSwr, 1e-6},                                     // pure reactance reflects everything
      {0, 0, 0, 0, 1.0, 1e-12},                                             // degenerate: |Z - Z0| = 0
      {1e9, 0, 50, 0, kShortSwr, 1e-6},                                     // open circuit stays capped
  };
  for (const Case& c : cases) {
    const double swr = ComputeSwr(c.r, c.x, c.r0, c.x0);
    EXPECT_NEAR(swr, c.swr, c.swr * c.tolerance) << c.r << " " << c.x << " / " << c.r0 << " " << c.x0;
  }
}

TEST(Swr, NeverBeyondTheCap) {
  // Z = -Z0 makes |Z + Z0| zero before the negation; afterwards it is a match.
  EXPECT_NEAR(ComputeSwr(-50, 0, 50, 0), 1.0, 1e-12);
  // Z + Z0 = 0 with a reactive reference: the 1e-6 floor keeps the division finite.
  const double swr = ComputeSwr(0, -30, 0, 30);
  EXPECT_TRUE(std::isfinite(swr));
  EXPECT_LE(swr, (1 + 0.999999) / (1 - 0.999999) * (1 + 1e-9));
}

}  // namespace
}  // namespace vorlix
