// The settings file Kivra.ini: read once while the main window is built, written when the
// close is allowed. Sections of other windows and dialogs in the same file are kept.
#include <QAction>
#include <QFileInfo>
#include <QToolBar>
#include <string>

#include "app/antenna_view/antenna_view_controller.h"
#include "app/window/main_wnd.h"
#include "app/window/settings_values.h"
#include "model/records/antdef.h"
#include "model/records/calc_wire.h"
#include "model/records/ground_constants.h"
#include "model/records/job_settings.h"
#include "model/records/materials.h"
#include "model/wires/real_wires.h"
#include "platform/core/ini_file.h"
#include "platform/core/number_text.h"
#include "platform/gui/dialog_base.h"
#include "platform/gui/message_boxes.h"
#include "platform/gui/track_bar2.h"

namespace vorlix {
namespace {

// Media past this count keep whatever the model held before the read.
constexpr int kMediaReadCount = 10;            // media 11 to 15 are written but never read back
// Example: a stored UserLO of 1.724 becomes 1.724e-8 Ohm*m on reading, and the division on writing
// turns it back into 1.724.
constexpr double kUserResistivityUnit = 1e-8;  // the file holds units of 1e-8 Ohm*m

// Builds the numbered keys; for example, Numbered("File", 3) gives "File3".
std::string Numbered(const char* key, int number) { return key + std::to_string(number); }

std::string ToStd(const QString& text) { return text.toStdString(); }
QString ToQt(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

QString TMainWnd::SettingsFilePath() const { return options_.settings_folder + kMainSettingsFileName; }

// Each value falls back to what the window or document holds at the moment, so a missing file or
// key leaves the start defaults in place. The result is 1 when the file did not exist and 0
// otherwise, and the constructor turns it into SettingsFileMissing.
int TMainWnd::ReadMainSettings() {
  const IniFile ini(ToStd(SettingsFilePath()));
  const bool missing = !ini.FileExisted();

  LanguageIndex = ini.ReadInteger("Language", "langua", 0);
  ReadWindowSettings(ini);
  // StartFolder is reset to the program folder first because it is the fallback for both stored
  // folders.
  StartFolder = options_.program_folder;
  ModelFolder = ToQt(ini.ReadString("Directory", "ANT", ToStd(StartFolder)));
  ResultFolder = ToQt(ini.ReadString("Directory", "RES", ToStd(StartFolder)));
  for (int i = 0; i < 3; ++i) {
    // These are the keys User1Prog to User3Prog and User1pzl to User3pzl, matching what
    // WriteMainSettings writes.
    UserPrograms[static_cast<std::size_t>(i)] = ToQt(ini.ReadString("Directory", Numbered("User", i + 1) + "Prog", ""));
    UserProgramPzl[static_cast<std::size_t>(i)] = ini.ReadBool("Directory", Numbered("User", i + 1) + "pzl", false);
  }
  ReadEnvironmentSettings(ini);
  // Job settings are read before the recent-file settings; each copies the document's current job
  // record, so the second keeps what the first changed.
  ReadJobSettings(ini);
  ReadRecentFileSettings(ini);

  QFont form_font = font();
  form_font.setFamily(ToQt(ini.ReadString("Font", "Name", ToStd(form_font.family()))));
  setFont(form_font);
  commands_.pen_width_x2->setChecked(ini.ReadBool("GrSetUp", "LnThick", false));
  // Resistivity is clamped in file units (0 to 1e12) before scaling, and permeability to 0 to 1e6;
  // both default to 0 when absent.
  document_.ChangeUserMaterial({ReadClampedFloat(ini, "UsMater", "UserLO", 0.0, 0.0, 1e12) * kUserResistivityUnit,
                                ReadClampedFloat(ini, "UsMater", "UserUS", 0.0, 0.0, 1e6)});
  view_->ViewState().VHFactor = ReadClampedFloat(ini, "Plot", "V-H", 1.0, 0.01, 100.0);
  return missing ? 1 : 0;
}

void TMainWnd::ReadWindowSettings(const IniFile& ini) {
  // Stored bounds are clamped so that a damaged file cannot make the window smaller than 400 by
  // 300 or larger than 16384, with the current geometry as the fallback. The constructor checks
  // afterwards whether the result is on screen.
  const int left = ReadClampedInteger(ini, "Position", "Left", x(), -32000, 32000);
  const int top = ReadClampedInteger(ini, "Position", "Top", y(), -32000, 32000);
  const int width = ReadClampedInteger(ini, "Position", "Width", this->width(), 400, 16384);
  const int height = ReadClampedInteger(ini, "Position", "Height", this->height(), 300, 16384);
  move(left, top);
  resize(width, height);
  view_->SetZoomMaximum(ReadClampedInteger(ini, "View", "MaxMast", view_->ZoomMaximum(), 2, 10000));
  // Only a stored 1 shows the tool bar; an absent key counts as 1, and any other number hides it.
  // The command's check mark follows so the two agree.
  const bool tool_bar = ini.ReadInteger("Position", "ToolBar", 1) == 1;
  ToolBar1->setVisible(tool_bar);
  commands_[Command::ToolBarVisible]->setChecked(tool_bar);
}

void TMainWnd::ReadEnvironmentSettings(const IniFile& ini) {
  // The ground the program starts with: the model's environment until a model brings its own.
  document_.Change(ModelChange::kRunSettings, [&ini](ANTDEF& model) {
    ENVDEF& env = model.Env;
    env.GroundType = ReadClampedInteger(ini, "Env", "Type", env.GroundType, GroundType::FreeSpace, GroundType::RealSN);
    env.AntHeight = ReadClampedFloat(ini, "Env", "AntHeight", env.AntHeight, -10000.0, 100000.0);
    env.MediaMax = ReadClampedInteger(ini, "Env", "MediaMax", env.MediaMax, 1, kGroundMediaCapacity);
    env.MediaType = ReadClampedInteger(ini, "Env", "MediaType", env.MediaType, 0, 1);
    env.RadialCount = ReadClampedInteger(ini, "Env", "RadialCount", env.RadialCount, 0, 1000);
    env.RadialRadius = ReadClampedFloat(ini, "Env", "RadialRadius", env.RadialRadius, 1e-6, 1.0);
    for (int i = 1; i <= kMediaReadCount; ++i) {
      GroundMedium& medium = env.Media[static_cast<std::size_t>(i - 1)];
      // The key spelling must stay as WriteEnvironmentSettings writes it, or saved media are
      // silently not read back.
      medium.Dieleciric = ReadClampedFloat(ini, "Env", Numbered("Dieleciric", i), medium.Dieleciric,
                                           kMinGroundPermittivity, kMaxGroundPermittivity);
      medium.Conductivity =
          ReadClampedFloat(ini, "Env", Numbered("Conductivity", i), medium.Conductivity, 0.0, kMaxGroundConductivity);
      medium.Coord = ReadClampedFloat(ini, "Env", Numbered("Coord", i), medium.Coord, -1e6, 1e6);
      medium.Height = ReadClampedFloat(ini, "Env", Numbered("Height", i), medium.Height, -1e4, 1e4);
    }
  });
  // The offset is not part of the model: it is a window field, written back under Env/FontSize.
  DialogFontOffset =
      ReadClampedInteger(ini, "Env", "FontSize", DialogFontOffset, kMinDialogFontOffset, kMaxDialogFontOffset);
  // MININEC obeys the setting, so a setting chosen once holds at the next start.
  RunSettingsRecord run = document_.RunSettings();
  // The fallback is the pulse count that SetStartDefaults derived from the installed memory, since
  // the constructor runs it before reading this file; a stored count is clamped to
  // 1..kMaxPulseSetting.
  run.MaxPulses = ReadClampedInteger(ini, "Env", "PMAX", run.MaxPulses, 1, kMaxPulseSetting);
  document_.ChangeRunSettings(run);
}

void TMainWnd::ReadJobSettings(const IniFile& ini) {
  JobSettingsRecord settings = document_.JobSettings();
  // These four are taken unclamped.
  settings.Ant3D = ini.ReadInteger("Job", "Ant3D", settings.Ant3D);
  settings.IntPos = ini.ReadInteger("Job", "IntPos", settings.IntPos);
  settings.CurDir = ini.ReadInteger("Job", "CurDir", settings.CurDir);
  settings.FixFreeAngle = ini.ReadInteger("Job", "FixFreeAngle", settings.FixFreeAngle);
  // 0 normal, 1 minimized, 2 maximized; anything else is no state at all.
  const int state = ini.ReadInteger("Job", "WindowState", settings.WindowState);
  // Example: a stored 5 leaves the previous WindowState unchanged.
  if (state >= 0 && state <= 2) settings.WindowState = state;
  document_.ChangeJobSettings(settings);
}

void TMainWnd::ReadRecentFileSettings(const IniFile& ini) {
  JobSettingsRecord settings = document_.JobSettings();
  settings.Max = ReadClampedInteger(ini, "Recent File", "Max", settings.Max, 0, RecentFileList::kCapacity);
  settings.OnlyPZL = ini.ReadInteger("Recent File", "OnlyPZL", settings.OnlyPZL);
  document_.ChangeJobSettings(settings);
  // All kCapacity keys are read even when Max is smaller; an absent key yields an empty name, and
  // the OnlyPZL flag is handed to the list with them.
  std::vector<std::string> names;
  for (int i = 1; i <= RecentFileList::kCapacity; ++i)
    names.push_back(ini.ReadString("Recent File", Numbered("File", i), ""));
  recent_files_.Assign(names, settings.OnlyPZL != 0);
  ShowRecentFileItems();
}

bool TMainWnd::WriteMainSettings() {
  IniFile ini(ToStd(SettingsFilePath()));
  ini.WriteInteger("Language", "langua", LanguageIndex);
  const bool maximized = isMaximized();
  // A maximised window's geometry is not written, so the normal bounds from an earlier close stay
  // in the file; WindowState 2 maximises the window again at the next start.
  if (!maximized) {
    ini.WriteInteger("Position", "Left", x());
    ini.WriteInteger("Position", "Top", y());
    ini.WriteInteger("Position", "Width", width());
    ini.WriteInteger("Position", "Height", height());
  }
  ini.WriteInteger("ManFont", "Size", font().pointSize());
  ini.WriteInteger("Position", "ToolBar", commands_[Command::ToolBarVisible]->isChecked() ? 1 : 0);
  ini.WriteInteger("View", "MaxMast", view_->ZoomMaximum());
  ini.WriteString("Directory", "ANT", ToStd(ModelFolder));
  ini.WriteString("Directory", "RES", ToStd(ResultFolder));
  WriteEnvironmentSettings(ini);
  const JobSettingsRecord& settings = document_.JobSettings();
  ini.WriteInteger("Job", "Ant3D", settings.Ant3D);
  ini.WriteInteger("Job", "IntPos", settings.IntPos);
  ini.WriteInteger("Job", "CurDir", settings.CurDir);
  ini.WriteInteger("Job", "FixFreeAngle", settings.FixFreeAngle);
  // This is the coding ReadJobSettings accepts: 2 maximised, 1 minimised, 0 normal.
  ini.WriteInteger("Job", "WindowState", maximized ? 2 : (isMinimized() ? 1 : 0));
  WriteRecentFileSettings(ini);
  ini.WriteBool("GrSetUp", "LnThick", commands_.pen_width_x2->isChecked());
  for (int i = 0; i < 3; ++i) {
    ini.WriteString("Directory", Numbered("User", i + 1) + "Prog", ToStd(UserPrograms[static_cast<std::size_t>(i)]));
    ini.WriteBool("Directory", Numbered("User", i + 1) + "pzl", UserProgramPzl[static_cast<std::size_t>(i)]);
  }
  ini.WriteString("Font", "Name", ToStd(font().family()));
  // Resistivity in units of 1e-8 Ohm*m, rounded to 12 digits so that 1.724e-8 is stored as
  // 1.724 and not with the binary product's noise.
  ini.WriteString("UsMater", "UserLO", FormatText("%.12g", document_.User().UserResistivity / kUserResistivityUnit));
  ini.WriteFloat("UsMater", "UserUS", document_.User().UserPermeability);

  // On failure the user is shown the file path and the reason, and false is returned.
  const FileResult result = ini.UpdateFile();
  if (!result) {
    ShowErrorBox(this, "The settings could not be saved to " + SettingsFilePath() + ": " + ToQt(result.message));
    return false;
  }
  return true;
}

void TMainWnd::WriteEnvironmentSettings(IniFile& ini) const {
  const ENVDEF& env = document_.TheAntDef().Env;
  ini.WriteInteger("Env", "Type", env.GroundType);
  ini.WriteFloat("Env", "AntHeight", env.AntHeight);
  ini.WriteInteger("Env", "MediaMax", env.MediaMax);
  ini.WriteInteger("Env", "MediaType", env.MediaType);
  ini.WriteInteger("Env", "RadialCount", env.RadialCount);
  ini.WriteFloat("Env", "RadialRadius", env.RadialRadius);
  // Every medium up to kGroundMediaCapacity is written, though reading stops at kMediaReadCount.
  for (int i = 1; i <= kGroundMediaCapacity; ++i) {
    const GroundMedium& medium = env.Media[static_cast<std::size_t>(i - 1)];
    ini.WriteFloat("Env", Numbered("Dieleciric", i), medium.Dieleciric);
    ini.WriteFloat("Env", Numbered("Conductivity", i), medium.Conductivity);
    ini.WriteFloat("Env", Numbered("Coord", i), medium.Coord);
    ini.WriteFloat("Env", Numbered("Height", i), medium.Height);
  }
  // PMAX and FontSize share the Env section with the ground, so ReadEnvironmentSettings finds them
  // there.
  ini.WriteInteger("Env", "PMAX", document_.RunSettings().MaxPulses);
  ini.WriteInteger("Env", "FontSize", DialogFontOffset);
}

// File1..Filen hold the list as the next start will read it; keys beyond n are removed so a
// shorter list does not bring back names from an older one.
void TMainWnd::WriteRecentFileSettings(IniFile& ini) const {
  const JobSettingsRecord& settings = document_.JobSettings();
  ini.WriteInteger("Recent File", "Max", settings.Max);
  ini.WriteInteger("Recent File", "OnlyPZL", settings.OnlyPZL);
  const std::vector<std::string> names = recent_files_.NamesToStore(settings.OnlyPZL != 0);
  for (int i = 1; i <= RecentFileList::kCapacity; ++i) {
    const std::string key = Numbered("File", i);
    // Example: with three names, File1 to File3 are written and File4 up to File<kCapacity> are
    // deleted.
    if (i <= static_cast<int>(names.size())) {
      ini.WriteString("Recent File", key, names[static_cast<std::size_t>(i - 1)]);
    } else {
      ini.DeleteKey("Recent File", key);
    }
  }
}

}  // namespace vorlix
