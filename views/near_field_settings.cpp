#include "views/near_field_settings.h"

#include <algorithm>
#include <cmath>

#include "platform/core/ini_file.h"
#include "platform/core/number_text.h"
#include "views/near_field_data.h"

namespace vorlix {
namespace {

constexpr const char* kForm = "NFForm";
constexpr const char* kCalc = "CalcDat";
constexpr const char* kColors = "Colors";
constexpr const char* kView = "View";
constexpr int kMaximized = 2;

double FiniteOr(double value, double fallback) { return std::isfinite(value) ? value : fallback; }

unsigned ReadColour(const IniFile& ini, const char* key, unsigned fallback) {
  return static_cast<unsigned>(ini.ReadInteger(kColors, key, static_cast<int>(fallback))) & 0x00FFFFFFu;
}

}  // namespace

NearFieldSettings ReadNearFieldSettings(const std::string& path, NearFieldSettings s) {
  const IniFile ini(path);
  s.Top = ini.ReadInteger(kForm, "Top", s.Top);
  s.Left = ini.ReadInteger(kForm, "Left", s.Left);
  s.Width = ini.ReadInteger(kForm, "Width", s.Width);
  s.Height = ini.ReadInteger(kForm, "Height", s.Height);
  s.WState = ini.ReadInteger(kForm, "WState", s.WState);
  const double power = ini.ReadFloat(kCalc, "Pow", 100.0);
  s.Pow = power > 0.0 && std::isfinite(power) ? ShortestNumberText(power) : "100";
  NearFieldRequest& g = s.Grid;
  const NearFieldRequest d = NearFieldViewData::DefaultGrid();
  const auto count = [&](const char* key, std::int32_t fallback) {
    return std::clamp<std::int32_t>(ini.ReadInteger(kCalc, key, fallback), 1, kNearFieldMaxCount);
  };
  g.XStart = FiniteOr(ini.ReadFloat(kCalc, "Xa", d.XStart), d.XStart);
  g.XStop = FiniteOr(ini.ReadFloat(kCalc, "Xe", d.XStop), d.XStop);
  g.XCount = count("Xs", d.XCount);
  g.YStart = FiniteOr(ini.ReadFloat(kCalc, "Ya", d.YStart), d.YStart);
  g.YStop = FiniteOr(ini.ReadFloat(kCalc, "Ye", d.YStop), d.YStop);
  g.YCount = count("Ys", d.YCount);
  g.ZStart = FiniteOr(ini.ReadFloat(kCalc, "Za", d.ZStart), d.ZStart);
  g.ZStop = FiniteOr(ini.ReadFloat(kCalc, "Ze", d.ZStop), d.ZStop);
  g.ZCount = count("Zs", d.ZCount);
  s.Field = ini.ReadInteger(kCalc, "Field", 0) == 1 ? 1 : 0;
  s.BackGr = ReadColour(ini, "BackGr", 0xFFFFFF);
  s.Cord3D = ReadColour(ini, "3DCord", 0xAAAAAA);
  s.XColor = ReadColour(ini, "XColor", 0xFF0000);
  s.YColor = ReadColour(ini, "YColor", 255);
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
  const NearFieldRequest& g = s.Grid;
  ini.WriteFloat(kCalc, "Xa", g.XStart);
  ini.WriteFloat(kCalc, "Xe", g.XStop);
  ini.WriteInteger(kCalc, "Xs", g.XCount);
  ini.WriteFloat(kCalc, "Ya", g.YStart);
  ini.WriteFloat(kCalc, "Ye", g.YStop);
  ini.WriteInteger(kCalc, "Ys", g.YCount);
  ini.WriteFloat(kCalc, "Za", g.ZStart);
  ini.WriteFloat(kCalc, "Ze", g.ZStop);
  ini.WriteInteger(kCalc, "Zs", g.ZCount);
  ini.WriteInteger(kCalc, "Field", s.Field);
  ini.WriteInteger(kColors, "BackGr", static_cast<int>(s.BackGr));
  ini.WriteInteger(kColors, "3DCord", static_cast<int>(s.Cord3D));
  ini.WriteInteger(kColors, "XColor", static_cast<int>(s.XColor));
  ini.WriteInteger(kColors, "YColor", static_cast<int>(s.YColor));
  ini.WriteBool(kView, "3dGrid", s.Grid3D);
  const FileResult result = ini.UpdateFile();
  return result.ok ? std::string() : result.message;
}

}  // namespace vorlix
