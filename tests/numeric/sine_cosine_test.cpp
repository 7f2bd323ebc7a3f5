#include "numeric/sine_cosine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

namespace vorlix {
namespace {

// Units in the last place of the library's value between two doubles.
double Ulps(double value, double reference) {
  const double ulp =
      std::nextafter(std::fabs(reference), std::numeric_limits<double>::infinity()) - std::fabs(reference);
  return std::fabs(value - reference) / ulp;
}

TEST(SineCosine, WithinTwoUnitsInTheLastPlaceOfTheLibraryUpToItsLimit) {
  // Ranges of the engines' phases: within a wavelength, across large structures, up to
  // the limit; and the quadrant boundaries, where the reduction picks its multiple.
  std::mt19937 random(3);
  for (const double range : {1.0, 60.0, kSineCosineLimit}) {
    std::uniform_real_distribution<double> argument(-range, range);
    for (int i = 0; i < 200000; ++i) {
      const double x = argument(random);
      double s = 0.0, c = 0.0;
      SineCosine(x, s, c);
      // Away from the zeros the relative measure; near them the absolute error.
      ASSERT_TRUE(Ulps(s, std::sin(x)) <= 2.0 || std::fabs(s - std::sin(x)) <= 2.3e-16) << x;
      ASSERT_TRUE(Ulps(c, std::cos(x)) <= 2.0 || std::fabs(c - std::cos(x)) <= 2.3e-16) << x;
    }
  }
  for (int quarter = -8; quarter <= 8; ++quarter) {
    for (const double nudge : {-1e-9, 0.0, 1e-9}) {
      const double x = quarter * 1.5707963267948966 + nudge;
      double s = 0.0, c = 0.0;
      SineCosine(x, s, c);
      EXPECT_NEAR(s, std::sin(x), 2.3e-16) << x;
      EXPECT_NEAR(c, std::cos(x), 2.3e-16) << x;
    }
  }
  double s = 1.0, c = 0.0;
  SineCosine(0.0, s, c);
  EXPECT_EQ(s, 0.0);
  EXPECT_EQ(c, 1.0);
}

TEST(SineCosine, BeyondTheLimitTheLibraryDecides) {
  for (const double x : {2.0 * kSineCosineLimit, -1e9, 1e300}) {
    double s = 0.0, c = 0.0;
    SineCosineOfAny(x, s, c);
    EXPECT_EQ(s, std::sin(x)) << x;
    EXPECT_EQ(c, std::cos(x)) << x;
  }
}

}  // namespace
}  // namespace vorlix
