#pragma once
// What the program learns at start-up from its command line and its surroundings.
#include <QString>
#include <QStringList>

namespace vorlix {

// The program's settings file, in the settings folder.
inline constexpr const char* kMainSettingsFileName = "Kivra.ini";
// Names a settings folder other than the program's (tests, several installations).
inline constexpr const char* kSettingsFolderVariable = "VORLIX_SETTINGS_DIR";

struct StartOptions {
  QStringList arguments;    // the command line without the program itself
  QString program_folder;   // the executable's folder, with a trailing "/"
  QString settings_folder;  // where Kivra.ini is read and written, with a trailing "/"
  int splash_ms = 5000;     // how long the first-start about box stays
};

// An argument beginning with "-" is an option; every other one (absolute paths begin
// with "/") names a model file. The files are returned in the order given.
QStringList ModelFileArguments(const QStringList& arguments);

// The settings folder: the one named by VORLIX_SETTINGS_DIR when set; else the program's
// folder when it can be written to; else ~/.config/Vorlix/ (created when missing).
QString ResolveSettingsFolder(const QString& program_folder);

// Options of a started program: arguments from the application, folders resolved.
StartOptions StartOptionsFromApplication();

// Ensures a trailing "/" on a folder name.
QString WithTrailingSeparator(const QString& folder);

}  // namespace vorlix
