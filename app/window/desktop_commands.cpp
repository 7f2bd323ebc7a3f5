// The commands that hand over to the desktop: the calculator, the help page and the
// product's web page.
#include "app/window/desktop_commands.h"

#include <QStringList>

#include "app/window/help_file.h"
#include "app/window/help_window.h"
#include "platform/gui/message_boxes.h"
#include "platform/gui/shell_commands.h"

namespace vorlix {
namespace {

// The product's web page.
constexpr const char* kWebPageUrl = "https://vorlix.org/";

// Where the desktop could start no browser, the user learns what was to be shown.
void OpenOrSay(QWidget* owner, bool opened, const QString& what) {
  if (!opened) ShowErrorBox(owner, "No web browser could be started to show " + what + ".");
}

}  // namespace

void ShowCalculator(QWidget& owner) {
  if (StartCalculator().isEmpty()) {
    QStringList names;
    for (const char* name : kCalculatorPrograms) names << name;
    ShowInfoBox(&owner, "No calculator found (looked for " + names.join(", ") + ").");
  }
}

void ShowHelpPage(QWidget& owner, const QString& program_folder) {
  const QString path = FindHelpFile(program_folder);
  if (path.isEmpty()) {
    ShowPlainMessage(&owner, "File " + HelpFileCandidates(program_folder).first() + " not found");
    return;
  }
  // Without a desktop browser the program shows the page itself.
  if (!OpenFileWithDesktop(path)) ShowHelpWindow(owner, path);
}

void ShowWebPage(QWidget& owner) { OpenOrSay(&owner, OpenUrlWithDesktop(kWebPageUrl), kWebPageUrl); }

}  // namespace vorlix
