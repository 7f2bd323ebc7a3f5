#pragma once
// Numbers shown to the user: fixed decimals with trailing zeros removed ("0.0" for zero),
// the scientific form for large values, packed integer pairs and impedances.
#include <string>

namespace vorlix {

// The value with 1..5 decimals (any other count: 6), trailing zeros removed but one digit
// kept after the point; zero and every value that rounds to zero give "0.0" (never "-0.0").
std::string FloatToTextDigits(double value, int digits);
std::string FloatToText6(double value);
std::string FloatToText3(double value);
std::string FloatToText2(double value);
std::string FloatToText1(double value);

// "0.0" for zero; from a magnitude of 1e6 on FloatToTextExp; otherwise FloatToTextDigits
// with 3 decimals.
std::string FloatToTextSci(double value);

// "%.2e" without the exponent's '+': 1.5e6 gives "1.50e06", 4.7e-9 "4.70e-09".
std::string FloatToTextExp(double value);

// Values below -10000 carry two 15-bit counts (bits 0..14 and 16..30) shown as "a,b";
// other values as plain integers.
std::string IntToTextPair(int value);

// A length (or any value) as its usual fixed form shows it, `fixed`, unless that form shows a
// value other than 0 as 0 (a wavelength of 3e-6 m with three decimals): then in four
// significant digits ("2.998e-06"), so that no length but 0 reads 0.
std::string DigitsKept(double value, std::string fixed);
// The line `format` makes of a length through its one "%.3f" conversion ("WL = %.3f(m)"), the
// length's digits kept as DigitsKept keeps them.
std::string LineKeepingDigits(const char* format, double length);

// A value set against a limit: three significant digits, or as many more (up to 9) as it takes
// to differ from the limit's own "%g" text, so a value beyond the limit never reads as it.
std::string FigureBesideLimit(double value, double limit);

// An impedance as "50.00+j12.30" or "50.00-j12.30".
std::string FormatComplex(double re, double im);

// x rounded to n decimals; a fraction of exactly one half rounds toward zero. x comes back
// unchanged when x scaled by 10^n leaves the double range.
double RoundToDigits(double x, int n);

}  // namespace vorlix
