/*
 * Wraps the settings file's readers so each number comes back clamped into a range the caller
 * gives, which must have minimum not above maximum.
 */
#include "app/window/settings_values.h"

#include <algorithm>
#include <cmath>

#include "platform/core/ini_file.h"

namespace vorlix {

int ReadClampedInteger(const IniFile& ini, std::string_view section, std::string_view key, int default_value,
                       int minimum, int maximum) {
  return std::clamp(ini.ReadInteger(section, key, default_value), minimum, maximum);
}

double ReadClampedFloat(const IniFile& ini, std::string_view section, std::string_view key, double default_value,
                        double minimum, double maximum) {
  const double value = ini.ReadFloat(section, key, default_value);
  // A NaN would pass through std::clamp unchanged, and an infinity is not clamped to a bound here:
  // the default is returned instead.
  if (!std::isfinite(value)) return default_value;
  return std::clamp(value, minimum, maximum);
}

}  // namespace vorlix
