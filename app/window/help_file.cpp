#include "app/window/help_file.h"

#include <QDir>
#include <QFileInfo>

namespace vorlix {

QStringList HelpFileCandidates(const QString& program_folder) {
  // VORLIX_HELP_FROM_PROGRAM: the installed data folder relative to the installed program's.
  return {program_folder + kHelpFileName,
          QDir::cleanPath(program_folder + VORLIX_HELP_FROM_PROGRAM + "/" + kHelpFileName)};
}

QString FindHelpFile(const QString& program_folder) {
  for (const QString& candidate : HelpFileCandidates(program_folder)) {
    if (QFileInfo(candidate).isFile()) return candidate;
  }
  return {};
}

}  // namespace vorlix
