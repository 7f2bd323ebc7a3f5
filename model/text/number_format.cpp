/*
 * Turns doubles into display text through std::to_chars, which writes '.' in any locale, and then
 * reshapes it. It strips trailing zeros, removes the '+' from exponents, or replaces a fixed form
 * that is too short with significant digits.
 */
#include "model/text/number_format.h"

#include <charconv>
#include <cmath>
#include <cstdint>

#include "platform/core/number_text.h"

namespace vorlix {
namespace {

// printf's "%.*f" and "%.*e", but always with "." whatever the process locale.
std::string DecimalText(double value, std::chars_format format, int decimals) {
  char buffer[400];  // the largest double in fixed form with 6 decimals needs 317
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, format, decimals);
  return std::string(buffer, result.ptr);
}

}  // namespace

std::string FloatToTextDigits(double value, int digits) {
  // -0.0 compares equal to zero and returns here too.
  if (value == 0.0) return "0.0";
  const int decimals = digits >= 1 && digits <= 5 ? digits : 6;
  std::string text = DecimalText(value, std::chars_format::fixed, decimals);
  if (text.find('.') == std::string::npos) return text;  // "inf" or "nan"
  while (text.back() == '0') text.pop_back();
  // 12.500 trims to 12.5, while 3.000 trims to "3." and gets its 0 back as 3.0.
  if (text.back() == '.') text += '0';
  // -0.0001 with three decimals prints as -0.000, which trims to -0.0.
  if (text == "-0.0") text = "0.0";
  return text;
}

std::string FloatToText6(double value) { return FloatToTextDigits(value, 6); }

std::string DigitsKept(double value, std::string fixed) {
  if (value == 0.0 || !std::isfinite(value) || fixed.find_first_of("123456789") != std::string::npos) return fixed;
  return DecimalText(value, std::chars_format::general, 4);
}

std::string LineKeepingDigits(const char* format, double length) {
  std::string line = FormatText(format, length);
  const std::string fixed = DecimalText(length, std::chars_format::fixed, 3);
  const std::string kept = DigitsKept(length, fixed);
  if (const std::size_t at = line.find(fixed); kept != fixed && at != std::string::npos)
    line.replace(at, fixed.size(), kept);
  return line;
}
std::string FloatToText3(double value) { return FloatToTextDigits(value, 3); }
std::string FloatToText2(double value) { return FloatToTextDigits(value, 2); }
std::string FloatToText1(double value) { return FloatToTextDigits(value, 1); }

std::string FloatToTextSci(double value) {
  if (value == 0.0) return "0.0";
  if (std::fabs(value) < 1000000.0) return FloatToTextDigits(value, 3);
  return FloatToTextExp(value);
}

std::string FloatToTextExp(double value) {
  std::string text = DecimalText(value, std::chars_format::scientific, 2);
  // to_chars writes 1.50e+06; erasing the '+' leaves 1.50e06.
  if (const std::size_t plus = text.find('+'); plus != std::string::npos) text.erase(plus, 1);
  return text;
}

std::string IntToTextPair(int value) {
  if (value >= -10000) return FormatText("%d", value);
  const auto bits = static_cast<std::uint32_t>(value);
  // Example: the bits 0x80030005 (the int -2147287035) show as "5,3"; bits 15 and 31 are not
  // shown.
  return FormatText("%d,%d", static_cast<int>(bits & 0x7FFFu), static_cast<int>((bits >> 16) & 0x7FFFu));
}

std::string FormatComplex(double re, double im) {
  // The sign is taken from im before rounding, so -0.001 shows as -j0.00.
  return DecimalText(re, std::chars_format::fixed, 2) + (im >= 0 ? "+j" : "-j") +
         DecimalText(std::fabs(im), std::chars_format::fixed, 2);
}

double RoundToDigits(double x, int n) {
  const double scale = std::pow(10.0, n);
  const double scaled = std::fabs(x) * scale;
  // Beyond the double range (or for x itself not finite) there are no digits to cut.
  if (!std::isfinite(scaled) || scale == 0.0) return x;
  const double whole = std::floor(scaled);
  // Example: -1.25 to one decimal scales to 12.5 and floors to 12 with a fraction of exactly 0.5,
  // giving -1.2.
  const double rounded = scaled - whole > 0.5 ? whole + 1.0 : whole;
  return (x < 0 ? -rounded : rounded) / scale;
}

std::string FigureBesideLimit(double value, double limit) {
  const std::string limit_text = FormatText("%g", limit);
  std::string text;
  // Example: 100.04 against the limit 100 reads "100" at three and four digits and "100.04" at
  // five. If nine digits still equal the limit text, that text is returned anyway.
  for (int digits = 3; digits <= 9; ++digits) {
    text = FormatText("%.*g", digits, value);
    if (text != limit_text) break;
  }
  return text;
}

}  // namespace vorlix
