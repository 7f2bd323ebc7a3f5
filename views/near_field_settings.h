#pragma once
// NearF.ini: the near-field window's bounds, power, grid, field choice, colours and the
// coordinate switch. Counts read back are kept within 1 ... 101 (0 ... 100 steps), so a
// damaged file cannot ask for a grid the window cannot hold.
#include <string>

#include "model/results/result_records.h"

namespace vorlix {

inline constexpr const char* kNearFieldSettingsFileName = "NearF.ini";

struct NearFieldSettings {
  int Top = 0, Left = 0, Width = 512, Height = 390;
  int WState = 0;  // 2 = maximized
  std::string Pow = "100";
  NearFieldRequest Grid;                                                           // starts, stops, counts
  int Field = 0;                                                                   // 0 electric, 1 magnetic
  unsigned BackGr = 0xFFFFFF, Cord3D = 0xAAAAAA, XColor = 0xFF0000, YColor = 255;  // 0x00BBGGRR
  bool Grid3D = true;
};

// Reads the file over the given values (the window's design bounds and the defaults).
NearFieldSettings ReadNearFieldSettings(const std::string& path, NearFieldSettings defaults);

// Writes every key in the file's order; a maximized window writes only WState in [NFForm]
// so the normal bounds saved before stay. The message of a failed write, else empty.
std::string WriteNearFieldSettings(const std::string& path, const NearFieldSettings& settings);

}  // namespace vorlix
