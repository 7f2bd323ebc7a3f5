#pragma once
// Angle, complex and decibel helpers of the NEC-2 engine, with its constants.
// The published values are used as printed so results match the method's own tables.
#include <cmath>
#include <complex>

namespace vorlix {

inline constexpr double pi = 3.141592653589793;
inline constexpr double two_pi = 6.283185307179586;
inline constexpr double half_pi = 1.5707963267948966;
// Euler's constant, to the digits the thin-wire charge-potential factors carry.
inline constexpr double euler_gamma = 0.577215664;

// Compile-time constants, so they hold their values before any engine code runs.
inline constexpr std::complex<double> complex_zero{0.0, 0.0};
inline constexpr std::complex<double> complex_j{0.0, 1.0};
inline constexpr std::complex<double> complex_one{1.0, 0.0};
inline constexpr std::complex<double> complex_one_plus_j{1.0, 1.0};
inline constexpr std::complex<double> two_pi_j{0.0, two_pi};

// Decibel value given for a missing signal (power or magnitude below db_threshold).
inline constexpr double db_floor = -999.99;
inline constexpr double db_threshold = 1e-20;

// cos x + j sin x.
inline std::complex<double> exp_j(double x) { return {std::cos(x), std::sin(x)}; }

inline double to_degrees(double radians) { return radians * 57.29577951308232; }
inline double to_radians(double degrees) { return degrees * 0.017453292519943295; }

// The complex value of magnitude m and phase angle_degrees.
inline std::complex<double> polar_degrees(double m, double angle_degrees) {
  const double a = to_radians(angle_degrees);
  return {m * std::cos(a), m * std::sin(a)};
}

inline double angle_of(double x, double y) { return std::atan2(y, x); }
inline double phase_degrees(double x, double y) { return to_degrees(std::atan2(y, x)); }
inline double phase_degrees(std::complex<double> value) { return phase_degrees(value.real(), value.imag()); }

// 10 log10 x, or db_floor for x below 1e-20 (zero and negative values included).
double power_db(double x);
// 20 log10 x of a magnitude, or db_floor for x below 1e-20.
double amplitude_db(double x);

// Sine and cosine of x in one step.
inline void sin_cos(double x, double& sine, double& cosine) {
  sine = std::sin(x);
  cosine = std::cos(x);
}

// n / d by the scaled form (Smith): with d = c + js, divide through by the larger of
// |c| and |s| so that c² + s² is never formed. Equal magnitudes take the second branch.
// d = 0 gives non-finite parts, which the callers test for.
inline std::complex<double> complex_divide(std::complex<double> n, std::complex<double> d) {
  const double a = n.real(), b = n.imag(), c = d.real(), s = d.imag();
  if (std::fabs(c) > std::fabs(s)) {
    const double r = s / c;
    const double den = c + s * r;
    return {(a + b * r) / den, (b - a * r) / den};
  }
  const double r = c / s;
  const double den = s + c * r;
  return {(a * r + b) / den, (b * r - a) / den};
}

}  // namespace vorlix
