/*
 * Tests the shared numeric helpers and engine support pieces. They cover the fixed constants and
 * degree conversion, decibel conversion with its floor, phase and polar helpers, scaled complex
 * division, the error record, the exception's streamed message and the processor clock. Each test
 * builds its own values, so they share no state and can run in any order.
 */
#include "nec2/geometry/math_util.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "nec2/geometry/engine_clock.h"
#include "nec2/geometry/engine_error.h"
#include "nec2/geometry/nec_exception.h"

namespace vorlix {
namespace {

TEST(MathUtil, ConstantsAreThePublishedValues) {
  EXPECT_EQ(pi, 3.141592653589793);
  EXPECT_EQ(two_pi, 6.283185307179586);
  EXPECT_EQ(half_pi, 1.5707963267948966);
  EXPECT_EQ(complex_zero, std::complex<double>(0, 0));
  EXPECT_EQ(complex_j, std::complex<double>(0, 1));
  EXPECT_EQ(complex_one, std::complex<double>(1, 0));
  EXPECT_EQ(complex_one_plus_j, std::complex<double>(1, 1));
  EXPECT_EQ(two_pi_j, std::complex<double>(0, two_pi));
  EXPECT_EQ(to_degrees(1.0), 57.29577951308232);
  EXPECT_EQ(to_radians(1.0), 0.017453292519943295);
}

// At 1e-20 and above, power is 10·log10(x) and amplitude is 20·log10(x): 100 gives 20 and 40.
// Below that, and for zero, negative or NaN input, both give -999.99.
TEST(MathUtil, DecibelsFloorAtMissingSignal) {
  struct Case {
    double x;
    double power, amplitude;
  };
  const Case cases[] = {
      {1e-20, -200.0, -400.0},          {9.9e-21, -999.99, -999.99}, {1.0, 0.0, 0.0},
      {0.0, -999.99, -999.99},          {-5.0, -999.99, -999.99},    {100.0, 20.0, 40.0},
      {std::nan(""), -999.99, -999.99},
  };
  for (const Case& c : cases) {
    // Streaming the input into the check names the failing case in the output.
    EXPECT_NEAR(power_db(c.x), c.power, 1e-12) << c.x;
    EXPECT_NEAR(amplitude_db(c.x), c.amplitude, 1e-12) << c.x;
  }
}

TEST(MathUtil, AnglesAndPolarForms) {
  // A negative real axis gives +180, not -180, so the result is in degrees on the (-180, 180]
  // range.
  EXPECT_DOUBLE_EQ(phase_degrees(-1.0, 0.0), 180.0);
  EXPECT_DOUBLE_EQ(phase_degrees(0.0, -1.0), -90.0);
  EXPECT_DOUBLE_EQ(phase_degrees(std::complex<double>(1.0, 1.0)), 45.0);
  EXPECT_DOUBLE_EQ(angle_of(0.0, 2.0), half_pi);
  const std::complex<double> p = polar_degrees(2.0, 90.0);
  EXPECT_NEAR(p.real(), 0.0, 1e-15);
  EXPECT_DOUBLE_EQ(p.imag(), 2.0);
  const std::complex<double> e = exp_j(pi / 3);
  EXPECT_DOUBLE_EQ(e.real(), std::cos(pi / 3));
  EXPECT_DOUBLE_EQ(e.imag(), std::sin(pi / 3));
  double s = 0, c = 0;
  sin_cos(0.3, s, c);
  EXPECT_EQ(s, std::sin(0.3));
  EXPECT_EQ(c, std::cos(0.3));
}

TEST(MathUtil, ScaledComplexDivision) {
  using C = std::complex<double>;
  const C cases[][2] = {{C(1, 2), C(3, -4)}, {C(-2, 5), C(0.5, 7)}, {C(1, 1), C(2, 2)}, {C(3, 0), C(-1, 1)}};
  for (const auto& c : cases) {
    // Each quotient is compared with the standard library's division, relative to the quotient's
    // size.
    const C q = complex_divide(c[0], c[1]);
    // One rounding in each of a few operations: a few ulps of the quotient.
    EXPECT_NEAR(std::abs(q - c[0] / c[1]), 0.0, 1e-15 * std::abs(q));
  }
  // Large parts do not overflow in the denominator the way c² + s² would.
  const C big = complex_divide(C(1e300, 1e300), C(1e300, 1e300));
  EXPECT_NEAR(big.real(), 1.0, 1e-15);
  EXPECT_NEAR(big.imag(), 0.0, 1e-15);
  // Division by zero is not finite; callers test for it.
  const C zero = complex_divide(C(1, 0), C(0, 0));
  EXPECT_FALSE(std::isfinite(zero.real()) && std::isfinite(zero.imag()));
}

TEST(EngineSupport, ErrorRecordIsOverwrittenWhole) {
  EngineErrorRecord record;
  set_engine_error(record, 0, 24, 7, 1);
  // The second call replaces every field, so the earlier 24 and 7 do not survive.
  set_engine_error(record, 2, engine_error_none, engine_error_none, 4);
  EXPECT_EQ(record, (EngineErrorRecord{2, -999, -999, 4}));
}

TEST(EngineSupport, ExceptionCarriesItsText) {
  try {
    // The streamed number is appended with no separator, giving "ROM2".
    throw nec_exception("ERROR - B LESS THAN A IN ROM") << 2;
  } catch (const nec_exception& e) {
    EXPECT_EQ(e.message(), "ERROR - B LESS THAN A IN ROM2");
    EXPECT_STREQ(e.what(), "ERROR - B LESS THAN A IN ROM2");
  }
  nec_exception numbers;
  // A default-built exception starts empty and gathers numbers and text in order.
  numbers << 1.5 << " " << -3;
  EXPECT_EQ(numbers.message(), "1.5 -3");
}

TEST(EngineSupport, ClockCountsProcessorMilliseconds) {
  double start = 0, stop = 0;
  read_clock(start);
  // The volatile sink keeps the loop from being dropped, so the clock has real work to span.
  volatile double sink = 0;
  for (int i = 0; i < 3000000; ++i) sink = sink + std::sqrt(static_cast<double>(i));
  read_clock(stop);
  EXPECT_GE(stop, start);
  EXPECT_GE(start, 0.0);
}

}  // namespace
}  // namespace vorlix
