// Internal impedance of a solid round wire from the skin-effect ratio of Kelvin
// functions: power series up to x = 8, asymptotic forms up to 110, the limit beyond.
#include "numeric/wire_internal_impedance.h"

#include <cmath>

namespace vorlix {

namespace {

using cdouble = std::complex<double>;

constexpr double kPi = 3.141592653589793;
constexpr double kTwoPi = 6.283185307179586;
constexpr double kHalfPi = 1.5707963267948966;
constexpr cdouble kJ{0.0, 1.0};
constexpr cdouble kCn{0.7071068, 0.7071068};

// Coefficients of the asymptotic polynomials TH (first seven) and PH (last seven).
constexpr cdouble kCoefficients[14] = {{6e-07, 1.9e-06},       {-3.4e-06, 5.1e-06},   {-2.52e-05, 0.0},
                                       {-9.06e-05, -9.01e-05}, {0.0, -0.0009765},     {0.0110486, -0.0110485},
                                       {0.0, -0.3926991},      {1.6e-06, -3.2e-06},   {1.17e-05, -2.4e-06},
                                       {3.46e-05, 3.38e-05},   {5e-07, 0.0002452},    {-0.0013813, 0.0013811},
                                       {-0.0625001, -1e-07},   {0.7071068, 0.7071068}};

// Horner's rule over seven coefficients from c, with c[0] multiplying the highest power of d, d^6.
cdouble polynomial(const cdouble* c, double d) {
  cdouble value = c[0];
  for (int i = 1; i < 7; ++i) value = value * d + c[i];
  return value;
}

cdouble th(double d) { return polynomial(kCoefficients, d); }
cdouble ph(double d) { return polynomial(kCoefficients + 7, d); }

}  // namespace

std::complex<double> RoundWireInternalImpedance(double sigl, double rolam) {
  // The single argument that chooses among the series, asymptotic and limiting forms below; it
  // grows with the root of sigl and in proportion to rolam.
  const double x = std::sqrt(2368.705 * sigl) * rolam;
  cdouble br;
  if (x <= 8.0) {
    // The series run in s = y^4 with y = x/8, so s stays within [0, 1] on this branch.
    const double y = x / 8.0, y2 = y * y, s = y2 * y2;
    const double ber1 =
        ((((((-9.01e-06 * s + 0.00122552) * s - 0.08349609) * s + 2.641914) * s - 32.363456) * s + 113.77778) * s -
         64.0) *
            s +
        1.0;
    const double bei1 =
        ((((((0.00011346 * s - 0.01103667) * s + 0.52185615) * s - 10.567658) * s + 72.817777) * s - 113.77778) * s +
         16.0) *
        y2;
    const double ber2 =
        ((((((-3.94e-06 * s + 0.00045957) * s - 0.02609253) * s + 0.66047849) * s - 6.0681481) * s + 14.222222) * s -
         4.0) *
        y2 * x;
    const double bei2 =
        ((((((4.609e-05 * s - 0.00379386) * s + 0.14677204) * s - 2.3116751) * s + 11.377778) * s - 10.666667) * s +
         0.5) *
        x;
    br = cdouble(ber1, bei1) / cdouble(ber2, bei2);
  } else if (x <= 110.0) {
    // d = 8/x lies in [8/110, 1), keeping the polynomials' argument small; th and ph are each used
    // at both d and -d.
    const double d = 8.0 / x;
    // f carries exp(-kCn * x) and so shrinks as x grows, while g carries exp(kCn * x) and grows.
    const cdouble f = std::sqrt(kHalfPi / x) * std::exp(-kCn * x + th(-d));
    const cdouble g = std::exp(kCn * x + th(d)) / std::sqrt(kTwoPi * x);
    // b2 first holds j f / pi, which both the numerator b1 and the new denominator read before b2
    // is overwritten.
    cdouble b2 = kJ * f / kPi;
    const cdouble b1 = g + b2;
    b2 = g * ph(d) - b2 * ph(-d);
    br = b1 / b2;
  } else {
    // Beyond x = 110 the ratio is this constant, so the growing exponential is never evaluated
    // there.
    br = cdouble(0.70710678, -0.70710678);
  }
  return kJ * std::sqrt(60.0 / sigl) * br / rolam;
}

}  // namespace vorlix
