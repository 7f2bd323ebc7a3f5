#include "platform/gui/shell_commands.h"

#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace vorlix {

bool OpenUrlWithDesktop(const QString& url) { return QDesktopServices::openUrl(QUrl(url)); }

bool OpenFileWithDesktop(const QString& path) { return QDesktopServices::openUrl(QUrl::fromLocalFile(path)); }

QString StartCalculator() {
  for (const char* name : kCalculatorPrograms) {
    const QString program = QStandardPaths::findExecutable(QString::fromLatin1(name));
    if (program.isEmpty()) continue;
    if (QProcess::startDetached(program, {})) return QString::fromLatin1(name);
  }
  return {};
}

}  // namespace vorlix
