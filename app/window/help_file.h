#pragma once
// Where the help command finds the help page: beside the program in the build folder, or in
// the data folder of an installed copy (<prefix>/bin/vorlix and <prefix>/share/vorlix/).
#include <QString>
#include <QStringList>

namespace vorlix {

inline constexpr const char* kHelpFileName = "vorlix-help.html";

// The places looked in for a program folder (with a trailing "/"), in order.
QStringList HelpFileCandidates(const QString& program_folder);

// The first of them that is a file; empty when none is.
QString FindHelpFile(const QString& program_folder);

}  // namespace vorlix
