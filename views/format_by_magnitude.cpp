/*
 * Decimals follow d = floor(log10|value|). For example, 0.5 gives d = -1, so "0.500", and 42.7
 * gives d = 1, so "42.7".
 */
#include "views/format_by_magnitude.h"

#include <cmath>

#include "platform/core/number_text.h"

namespace vorlix {

std::string FormatByMagnitude(double value) {
  if (value == 0.0) return "0.0";
  const double d = std::floor(std::log10(std::fabs(value)));
  if (d < 0.0) return FormatText("%.3f", value);
  if (d == 0.0) return FormatText("%.2f", value);
  if (d == 1.0) return FormatText("%.1f", value);
  return FormatText("%.0f", value);
}

}  // namespace vorlix
