// The small shell commands of the main window: about box, help, web page, calculator,
// exit and the tool-bar toggle.
#include <QAction>
#include <QToolBar>

#include "app/about_box.h"
#include "app/help_file.h"
#include "app/main_wnd.h"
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

void TMainWnd::K10Click(QObject* sender) {
  if (sender != nullptr) {
    TVerDspDlg about(this, options_.splash_ms);
    about.exec();
    return;
  }
  // The first-start splash: modal to the window, it closes itself; the first showing goes
  // on once it has closed.
  auto* about = new TVerDspDlg(this, options_.splash_ms);
  about->setAttribute(Qt::WA_DeleteOnClose);
  splash_ = about;
  connect(about, &QDialog::finished, this, [this] {
    splash_ = nullptr;
    FormShow();
  });
  about->StartSplashTimer();
  about->open();
}

void TMainWnd::K6Click() { close(); }

void TMainWnd::K17Click() {
  if (StartCalculator().isEmpty()) {
    QStringList names;
    for (const char* name : kCalculatorPrograms) names << name;
    ShowInfoBox(this, "No calculator found (looked for " + names.join(", ") + ").");
  }
}

void TMainWnd::Pellidohelp1Click() {
  const QString path = FindHelpFile(options_.program_folder);
  if (path.isEmpty()) {
    ShowPlainMessage(this, "File " + HelpFileCandidates(options_.program_folder).first() + " not found");
    return;
  }
  OpenOrSay(this, OpenFileWithDesktop(path), path);
}

void TMainWnd::KPellidoWebW1Click() { OpenOrSay(this, OpenUrlWithDesktop(kWebPageUrl), kWebPageUrl); }

void TMainWnd::ToolBVClick() {
  ToolBar1->setVisible(commands_[Command::ToolBarVisible]->isChecked());
  FormResize();
}

}  // namespace vorlix
