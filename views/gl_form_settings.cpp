// The settings file GLForm.ini of the 3-D window: read on creation, written at the final
// close in a fixed key order.
#include <QFont>
#include <cmath>

#include "platform/core/ini_file.h"
#include "platform/gui/dialog_base.h"
#include "views/ini_colour.h"
#include "views/opengl_form.h"

namespace vorlix {
namespace {

// The [GLForm] section holds the window's geometry, view options, grid steps and colours. The
// [GLFont] section holds only the font and its colour.
constexpr const char* kSection = "GLForm";
constexpr const char* kFontSection = "GLFont";

// Writes with the same int cast that ReadIniColour undoes on reading, so a colour goes through the
// file's integer unchanged.
void WriteColour(IniFile& ini, const char* key, std::uint32_t colour) {
  ini.WriteInteger(kSection, key, static_cast<int>(colour));
}

}  // namespace

// No separator is added here, so settings_folder_ is joined to the file name exactly as it stands.
QString TOpenGL_Form::SettingsPath() const { return settings_folder_ + kGlFormSettingsFileName; }

// Each key falls back to the member's present value or to a fixed default when it is missing.
// Values that index a fixed set of choices are clamped to that set. Later keys can override
// earlier ones: "GLFont"/"Color" overrides "FontCl".
void TOpenGL_Form::LoadSettings() {
  const IniFile ini(SettingsPath().toStdString());
  ColourIndexFlag = ini.ReadBool(kSection, "color", ColourIndexFlag);
  // Only "Width" decides whether stored geometry exists. When it does, a missing Left, Top or
  // Height falls back to the window's present value.
  if (ini.ValueExists(kSection, "Width")) {
    // A stale or hand-edited file cannot put the window out of reach.
    const QRect bounds =
        FitOnScreen(QPoint(ini.ReadInteger(kSection, "Left", x()), ini.ReadInteger(kSection, "Top", y())),
                    QSize(ini.ReadInteger(kSection, "Width", width()), ini.ReadInteger(kSection, "Height", height())),
                    minimumSize());
    resize(bounds.size());
    move(bounds.topLeft());
  } else if (parentWidget() != nullptr) {
    move(PlaceBeside(*parentWidget(), size()));  // the first opening: beside the main window
  }
  FontBlack = ini.ReadInteger(kSection, "FontCl", 1) != 0;
  // This is applied after the stored geometry has been set, so a maximized window still has a
  // normal size and place to return to.
  if (ini.ReadInteger(kSection, "WState", 0) == 2) setWindowState(Qt::WindowMaximized);
  HVRatio = ini.ReadFloat(kSection, "H/V", 0.965);
  AntennaVisible = ini.ReadBool(kSection, "AntVis", true);
  PlotVisible = ini.ReadBool(kSection, "PlotVis", true);
  // A stored width outside 1 to 5 reads as the nearest end: 0 reads as 1 and 9 reads as 5.
  AntennaLineWidth = std::clamp(ini.ReadInteger(kSection, "thik", 2), 1, 5);
  CentreVertically = ini.ReadBool(kSection, "HCentr", false);
  CentreHorizontally = ini.ReadBool(kSection, "XYCentr", false);
  PCrd = ReadIniColour(ini, kSection, "PCrd", 0xC0C0C0);
  SPCrd = ReadIniColour(ini, kSection, "SPCrd", 0x800080);
  BGCrd = ReadIniColour(ini, kSection, "BGCrd", 0xFFFFFF);
  AtCrd = ReadIniColour(ini, kSection, "AtCrd", 0xFFFF00);
  // A step the grid cannot be laid out with reads as the default.
  Pattern3DViewData& grid = Grid();
  grid.EvStep = ValidPattern3DStep(ini.ReadInteger(kSection, "EvStep", kDefaultPattern3DStep));
  grid.AzStep = ValidPattern3DStep(ini.ReadInteger(kSection, "AzStep", kDefaultPattern3DStep));
  // A NaN or infinite stored gamma reads as 3.0. A stored 12.5 reads as 8.0, and 0.2 reads as 1.0.
  const double gamma = ini.ReadFloat(kSection, "Gamma", Gamma);
  Gamma = std::isfinite(gamma) ? std::clamp(gamma, 1.0, 8.0) : 3.0;  // the gamma bar's range
  // Scale, Surface and SurColor are indexes into fixed choices (0 to 2, 0 to 1 and 0 to 2). A
  // stored value out of range becomes the nearest end, so Scale 7 reads as 2.
  ScaleKind = std::clamp(ini.ReadInteger(kSection, "Scale", 0), 0, 2);
  SurfaceKind = std::clamp(ini.ReadInteger(kSection, "Surface", 0), 0, 1);
  SurfaceColouring = std::clamp(ini.ReadInteger(kSection, "SurColor", 2), 0, 2);
  ColDr = ReadIniColour(ini, kSection, "ColDr", 0xF0C8D2);
  TextColour = ReadIniColour(ini, kSection, "TxtCol", 0);
  CrdR = ReadIniColour(ini, kSection, "CrdR", 0xC0C0C0);
  Crd3R = ReadIniColour(ini, kSection, "Crd3R", 0xADADD3);
  CursR = ReadIniColour(ini, kSection, "CursR", 0x0000FF);
  ColX = ReadIniColour(ini, kSection, "ColX", 0x0000FF);
  ColY = ReadIniColour(ini, kSection, "ColY", 0xFF0000);
  ColZ = ReadIniColour(ini, kSection, "ColZ", 0x00FF00);

  QFont form_font(QString::fromStdString(ini.ReadString(kFontSection, "Name", "Microsoft San Serif")));
  // A point size outside 4 to 72 is pulled to the nearer end, so a damaged file cannot give an
  // unreadable or huge font.
  form_font.setPointSize(std::clamp(ini.ReadInteger(kFontSection, "Size", 10), 4, 72));
  form_font.setBold(ini.ReadBool(kFontSection, "Bold", false));
  form_font.setItalic(ini.ReadBool(kFontSection, "Ital", false));
  // The stored name is kept even where Qt substitutes another family.
  font_name_ = form_font.family();
  setFont(form_font);
  // The "GLFont" colour decides the text colour over "FontCl".
  TextColour = static_cast<std::uint32_t>(ini.ReadInteger(kFontSection, "Color", static_cast<int>(TextColour)));
  // FontBlack is derived from the final text colour, whatever "FontCl" said: 0 (black) sets it and
  // any other colour clears it.
  FontBlack = TextColour == 0;
}

// Keys are written in a fixed order. A maximized window writes only WState = 2 and skips Top,
// Left, Width and Height. LoadSettings then maximizes it on the next opening.
void TOpenGL_Form::SaveSettings() {
  IniFile ini(SettingsPath().toStdString());
  if (isMaximized()) {
    ini.WriteInteger(kSection, "WState", 2);
  } else {
    ini.WriteInteger(kSection, "Top", y());
    ini.WriteInteger(kSection, "Left", x());
    ini.WriteInteger(kSection, "Width", width());
    ini.WriteInteger(kSection, "Height", height());
    ini.WriteInteger(kSection, "WState", 0);
  }
  ini.WriteFloat(kSection, "H/V", HVRatio);
  ini.WriteBool(kSection, "color", ColourIndexFlag);
  ini.WriteBool(kSection, "AntVis", AntennaVisible);
  ini.WriteBool(kSection, "PlotVis", PlotVisible);
  ini.WriteInteger(kSection, "thik", AntennaLineWidth);
  ini.WriteBool(kSection, "HCentr", CentreVertically);
  ini.WriteBool(kSection, "XYCentr", CentreHorizontally);
  WriteColour(ini, "PCrd", PCrd);
  WriteColour(ini, "SPCrd", SPCrd);
  WriteColour(ini, "BGCrd", BGCrd);
  WriteColour(ini, "AtCrd", AtCrd);
  ini.WriteInteger(kSection, "EvStep", Grid().EvStep);
  ini.WriteInteger(kSection, "AzStep", Grid().AzStep);
  ini.WriteFloat(kSection, "Gamma", Gamma);
  ini.WriteInteger(kSection, "Scale", ScaleKind);
  ini.WriteInteger(kSection, "Surface", SurfaceKind);
  ini.WriteInteger(kSection, "SurColor", SurfaceColouring);
  WriteColour(ini, "ColDr", ColDr);
  WriteColour(ini, "ColDg", ColDr);
  WriteColour(ini, "CrdR", CrdR);
  WriteColour(ini, "Crd3R", Crd3R);
  WriteColour(ini, "CursR", CursR);
  WriteColour(ini, "TxtCol", TextColour);
  WriteColour(ini, "ColX", ColX);
  WriteColour(ini, "ColY", ColY);
  WriteColour(ini, "ColZ", ColZ);
  ini.WriteString(kFontSection, "Name", font_name_.toStdString());
  ini.WriteInteger(kFontSection, "Size", font().pointSize());
  ini.WriteInteger(kFontSection, "Color", static_cast<int>(TextColour));
  ini.WriteBool(kFontSection, "Bold", font().bold());
  ini.WriteBool(kFontSection, "Ital", font().italic());
  // FontCl is still written for the file's layout. On reading, LoadSettings rebuilds FontBlack
  // from the "GLFont" colour anyway.
  ini.WriteInteger(kSection, "FontCl", FontBlack ? 1 : 0);
  // A settings file that cannot be written loses only the window's look.
  (void)ini.UpdateFile();
}

}  // namespace vorlix
