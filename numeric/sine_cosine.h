#pragma once
// Sine and cosine of one argument together, in arithmetic and bit selections only, so that
// a loop of them over arrays vectorises (the library's functions are calls the compiler
// cannot vectorise). Within 1 or 2 units in the last place of the library's values.
//
// The argument is reduced by multiples of pi/2 held in three parts of 33 bits (each
// product with the multiple exact while it stays below 2^20), then the polynomials of the
// classic public-domain math library on [-pi/4, pi/4].
#include <cmath>
#include <cstdint>
#include <cstring>

namespace vorlix {

// Arguments of larger magnitude are reduced too coarsely: use std::sin and std::cos there.
inline constexpr double kSineCosineLimit = 1.0e5;

inline void SineCosine(double x, double& sine, double& cosine) {
  constexpr double kTwoOverPi = 6.36619772367581382433e-01;
  // Added and subtracted again, it rounds to the nearest integer; its low bits then hold
  // that integer modulo 4.
  constexpr double kRoundingShift = 0x1.8p52;
  constexpr double kHalfPi1 = 1.57079632673412561417e+00;
  constexpr double kHalfPi2 = 6.07710050630396597660e-11;
  constexpr double kHalfPi3 = 2.02226624871116645580e-21;
  constexpr double kS1 = -1.66666666666666324348e-01, kS2 = 8.33333333332248946124e-03,
                   kS3 = -1.98412698298579493134e-04, kS4 = 2.75573137070700676789e-06,
                   kS5 = -2.50507602534068634195e-08, kS6 = 1.58969099521155010221e-10;
  constexpr double kC1 = 4.16666666666666019037e-02, kC2 = -1.38888888888741095749e-03,
                   kC3 = 2.48015872894767294178e-05, kC4 = -2.75573143513906633035e-07,
                   kC5 = 2.08757232129817482790e-09, kC6 = -1.13596475577881948265e-11;

  const double shifted = x * kTwoOverPi + kRoundingShift;
  const double n = shifted - kRoundingShift;
  std::uint64_t bits;
  std::memcpy(&bits, &shifted, sizeof bits);
  const double r = ((x - n * kHalfPi1) - n * kHalfPi2) - n * kHalfPi3;
  const double z = r * r;
  const double s = r + r * z * (kS1 + z * (kS2 + z * (kS3 + z * (kS4 + z * (kS5 + z * kS6)))));
  const double poly = z * (kC1 + z * (kC2 + z * (kC3 + z * (kC4 + z * (kC5 + z * kC6)))));
  const double half_z = 0.5 * z;
  const double w = 1.0 - half_z;
  const double c = w + (((1.0 - w) - half_z) + z * poly);
  // Quadrant n mod 4: (sin, cos) of r, then (cos, -sin), (-sin, -cos), (-cos, sin); chosen
  // and signed with bit operations, which vectorise on every width.
  std::uint64_t s_bits, c_bits;
  std::memcpy(&s_bits, &s, sizeof s_bits);
  std::memcpy(&c_bits, &c, sizeof c_bits);
  const std::uint64_t odd = 0 - (bits & 1);  // all ones in the odd quadrants
  const std::uint64_t sine_bits = ((c_bits & odd) | (s_bits & ~odd)) ^ ((bits & 2) << 62);
  const std::uint64_t cosine_bits = ((s_bits & odd) | (c_bits & ~odd)) ^ (((bits + 1) & 2) << 62);
  std::memcpy(&sine, &sine_bits, sizeof sine);
  std::memcpy(&cosine, &cosine_bits, sizeof cosine);
}

// The same for any argument: the library's functions beyond kSineCosineLimit.
inline void SineCosineOfAny(double x, double& sine, double& cosine) {
  if (std::fabs(x) <= kSineCosineLimit) {
    SineCosine(x, sine, cosine);
  } else {
    sine = std::sin(x);
    cosine = std::cos(x);
  }
}

}  // namespace vorlix
