/*
 * Routes every desktop open through the installed opener, or QDesktopServices when none is
 * installed, and starts the first calculator found on the search path.
 */
#include "platform/gui/shell_commands.h"

#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>
#include <utility>

namespace vorlix {

namespace {

UrlOpener& InstalledOpener() {
  // The opener starts out empty, so the desktop opens everything until InstallUrlOpener sets one.
  static UrlOpener opener;
  return opener;
}

bool OpenWithDesktop(const QUrl& url) {
  const UrlOpener& opener = InstalledOpener();
  return opener ? opener(url) : QDesktopServices::openUrl(url);
}

}  // namespace

void InstallUrlOpener(UrlOpener opener) { InstalledOpener() = std::move(opener); }

bool OpenUrlWithDesktop(const QString& url) { return OpenWithDesktop(QUrl(url)); }

bool OpenFileWithDesktop(const QString& path) { return OpenWithDesktop(QUrl::fromLocalFile(path)); }

QString StartCalculator() {
  for (const char* name : kCalculatorPrograms) {
    const QString program = QStandardPaths::findExecutable(QString::fromLatin1(name));
    if (program.isEmpty()) continue;
    // A calculator that is found but fails to start passes the turn to the next name.
    if (QProcess::startDetached(program, {})) return QString::fromLatin1(name);
  }
  return {};
}

}  // namespace vorlix
