/*
 * Converts between numbers and text with the standard charconv and printf routines, trimming outer
 * whitespace and a leading "+" before strict parsing.
 */
#include "platform/core/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <vector>

namespace vorlix {
namespace {

// Unlike the ini reader's trim, this one also strips CR and LF.
std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t' || text.front() == '\r' || text.front() == '\n'))
    text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' || text.back() == '\n'))
    text.remove_suffix(1);
  return text;
}

}  // namespace

std::string FormatText(const char* format, ...) {
  va_list args;
  va_start(args, format);
  va_list copy;
  va_copy(copy, args);
  // A first pass with no buffer measures the output; it walks a copy because a va_list cannot be
  // walked twice. A size of 0, or a negative error result, gives an empty string.
  const int size = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  std::string result;
  if (size > 0) {
    std::vector<char> buffer(static_cast<size_t>(size) + 1);
    std::vsnprintf(buffer.data(), buffer.size(), format, args);
    result.assign(buffer.data(), static_cast<size_t>(size));
  }
  va_end(args);
  return result;
}

std::string ShortestNumberText(double value) {
  // Plain decimals for ordinary magnitudes ("0.0008", "10", "1.724"); an exponent only where
  // the plain form would be unreadably long. to_chars writes "." whatever the process locale.
  char buffer[400];
  const double magnitude = std::fabs(value);
  // Zero, and magnitudes from 1e-5 up to below 1e15, use fixed notation with the shortest
  // round-tripping digits; other values take the shorter of fixed and scientific, so 1e20 gives
  // "1e+20".
  const bool plain = value == 0.0 || (magnitude >= 1e-5 && magnitude < 1e15);
  const auto result = plain ? std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed)
                            : std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

std::string ShortestFloatText(float value) {
  char buffer[64];
  const float magnitude = std::fabs(value);
  const bool plain = value == 0.0f || (magnitude >= 1e-5f && magnitude < 1e15f);
  const auto result = plain ? std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed)
                            : std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

std::optional<double> ParseDoubleText(std::string_view text) {
  text = TrimBlanks(text);
  // from_chars rejects a leading "+", so one is removed here.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  double value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Text left over fails the parse, so "1.5x" and "1,5" give nothing, as does a value out of
  // range.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<long long> ParseIntegerText(std::string_view text) {
  text = TrimBlanks(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  long long value = 0;
  // Decimal integers only: "12.0" and "0x10" stop early and fail the end check, and an overflow
  // gives nothing.
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace vorlix
