/*
 * Reads and writes the near-field window's ini file through IniFile. Window bounds and state go in
 * [NFForm], power and grid in [CalcDat], four colours in [Colors] and the coordinate switch in
 * [View]. A missing key keeps the value passed in, except the grid, which falls back to
 * NearFieldViewData::DefaultGrid, and the colours and power, which fall back to fixed values.
 * Writing sets every key and then updates the file once.
 */
#include "views/near_field_settings.h"

#include <algorithm>
#include <cmath>

#include "model/results/near_field_data.h"
#include "platform/core/ini_file.h"
#include "platform/core/number_text.h"
#include "views/ini_colour.h"

namespace vorlix {
namespace {

constexpr const char* kForm = "NFForm";
constexpr const char* kCalc = "CalcDat";
constexpr const char* kColors = "Colors";
constexpr const char* kView = "View";
constexpr int kMaximized = 2;

// The grid's keys, axis by axis in the file's order: start, stop, count.
struct AxisKeys {
  const char *Start, *Stop, *Count;
  double NearFieldRequest::*StartMember;
  double NearFieldRequest::*StopMember;
  std::int32_t NearFieldRequest::*CountMember;
};
// Member pointers let one loop read and write all three axes; each row holds the start, stop and
// count keys of one axis.
constexpr AxisKeys kAxisKeys[] = {
    {"Xa", "Xe", "Xs", &NearFieldRequest::XStart, &NearFieldRequest::XStop, &NearFieldRequest::XCount},
    {"Ya", "Ye", "Ys", &NearFieldRequest::YStart, &NearFieldRequest::YStop, &NearFieldRequest::YCount},
    {"Za", "Ze", "Zs", &NearFieldRequest::ZStart, &NearFieldRequest::ZStop, &NearFieldRequest::ZCount},
};

double FiniteOr(double value, double fallback) { return std::isfinite(value) ? value : fallback; }

}  // namespace

NearFieldSettings ReadNearFieldSettings(const std::string& path, NearFieldSettings s) {
  const IniFile ini(path);
  s.Top = ini.ReadInteger(kForm, "Top", s.Top);
  s.Left = ini.ReadInteger(kForm, "Left", s.Left);
  s.Width = ini.ReadInteger(kForm, "Width", s.Width);
  s.Height = ini.ReadInteger(kForm, "Height", s.Height);
  s.WState = ini.ReadInteger(kForm, "WState", s.WState);
  const double power = ini.ReadFloat(kCalc, "Pow", 100.0);
  // A power that is not a finite number above zero becomes the text "100"; a valid one is kept as
  // its shortest text.
  s.Pow = power > 0.0 && std::isfinite(power) ? ShortestNumberText(power) : "100";
  const NearFieldRequest d = NearFieldViewData::DefaultGrid();
  for (const AxisKeys& axis : kAxisKeys) {
    s.Grid.*axis.StartMember = FiniteOr(ini.ReadFloat(kCalc, axis.Start, d.*axis.StartMember), d.*axis.StartMember);
    s.Grid.*axis.StopMember = FiniteOr(ini.ReadFloat(kCalc, axis.Stop, d.*axis.StopMember), d.*axis.StopMember);
    // A count of 0 or below reads as 1, and one above kNearFieldMaxCount reads as that maximum.
    s.Grid.*axis.CountMember =
        std::clamp<std::int32_t>(ini.ReadInteger(kCalc, axis.Count, d.*axis.CountMember), 1, kNearFieldMaxCount);
  }
  // Any stored value other than 1 reads as 0, the electric field.
  s.Field = ini.ReadInteger(kCalc, "Field", 0) == 1 ? 1 : 0;
  s.BackGr = ReadIniColour(ini, kColors, "BackGr", 0xFFFFFF);
  s.Cord3D = ReadIniColour(ini, kColors, "3DCord", 0xAAAAAA);
  s.XColor = ReadIniColour(ini, kColors, "XColor", 0xFF0000);
  s.YColor = ReadIniColour(ini, kColors, "YColor", 255);
  s.Grid3D = ini.ReadBool(kView, "3dGrid", s.Grid3D);
  return s;
}

std::string WriteNearFieldSettings(const std::string& path, const NearFieldSettings& s) {
  IniFile ini(path);
  if (s.WState != kMaximized) {
    ini.WriteInteger(kForm, "Top", s.Top);
    ini.WriteInteger(kForm, "Left", s.Left);
    ini.WriteInteger(kForm, "Width", s.Width);
    ini.WriteInteger(kForm, "Height", s.Height);
  }
  ini.WriteInteger(kForm, "WState", s.WState);
  ini.WriteString(kCalc, "Pow", s.Pow);
  for (const AxisKeys& axis : kAxisKeys) {
    ini.WriteFloat(kCalc, axis.Start, s.Grid.*axis.StartMember);
    ini.WriteFloat(kCalc, axis.Stop, s.Grid.*axis.StopMember);
    ini.WriteInteger(kCalc, axis.Count, s.Grid.*axis.CountMember);
  }
  ini.WriteInteger(kCalc, "Field", s.Field);
  ini.WriteInteger(kColors, "BackGr", static_cast<int>(s.BackGr));
  ini.WriteInteger(kColors, "3DCord", static_cast<int>(s.Cord3D));
  ini.WriteInteger(kColors, "XColor", static_cast<int>(s.XColor));
  ini.WriteInteger(kColors, "YColor", static_cast<int>(s.YColor));
  ini.WriteBool(kView, "3dGrid", s.Grid3D);
  const FileResult result = ini.UpdateFile();
  // An empty string means the write succeeded.
  return result.ok ? std::string() : result.message;
}

}  // namespace vorlix
