#pragma once
// Colours in the settings files of the view windows: Windows colour values (0x00BBGGRR)
// kept as integers.
#include <cstdint>

#include "platform/core/ini_file.h"

namespace vorlix {

// The top byte of a stored value carries nothing the views use and is dropped.
inline std::uint32_t ReadIniColour(const IniFile& ini, const char* section, const char* key, std::uint32_t fallback) {
  return static_cast<std::uint32_t>(ini.ReadInteger(section, key, static_cast<int>(fallback))) & 0x00FFFFFFu;
}

}  // namespace vorlix
