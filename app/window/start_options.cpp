#include "app/window/start_options.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace vorlix {

QString WithTrailingSeparator(const QString& folder) {
  // An empty name stays empty, so it never turns into the root "/".
  if (folder.isEmpty() || folder.endsWith('/')) return folder;
  return folder + '/';
}

QStringList ModelFileArguments(const QStringList& arguments) {
  QStringList files;
  for (const QString& argument : arguments) {
    // Empty arguments are dropped, and a lone "-" counts as an option.
    if (argument.isEmpty() || argument.startsWith('-')) continue;
    files.append(argument);
  }
  return files;
}

QString ResolveSettingsFolder(const QString& program_folder) {
  const QString named = qEnvironmentVariable(kSettingsFolderVariable);
  if (!named.isEmpty()) {
    // The folder is created before use; a relative name is made absolute against the working
    // directory and cleaned, so "cfg/../s" becomes "<cwd>/s/".
    QDir().mkpath(named);
    return WithTrailingSeparator(QDir::cleanPath(QDir(named).absolutePath()));
  }
  const QFileInfo program(program_folder);
  if (program.isDir() && program.isWritable()) return WithTrailingSeparator(program_folder);
  const QString config = QDir::homePath() + "/.config/Vorlix";
  QDir().mkpath(config);
  return WithTrailingSeparator(config);
}

StartOptions StartOptionsFromApplication() {
  StartOptions options;
  // mid(1) drops the program's own path, the first argument.
  options.arguments = QCoreApplication::arguments().mid(1);
  options.program_folder = WithTrailingSeparator(QCoreApplication::applicationDirPath());
  options.settings_folder = ResolveSettingsFolder(options.program_folder);
  return options;
}

}  // namespace vorlix
