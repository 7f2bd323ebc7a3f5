#include "app/window/help_window.h"

#include <QScreen>
#include <QTextBrowser>
#include <QUrl>
#include <algorithm>

#include "platform/gui/dialog_base.h"
#include "platform/gui/raise_window.h"

namespace vorlix {
namespace {

constexpr const char* kHelpWindowName = "HelpWindow";
// Wide enough for the page's tables, at most the screen's free area.
constexpr int kHelpWidth = 900, kHelpHeight = 700;

}  // namespace

QTextBrowser* HelpWindow(const QWidget& owner) {
  return owner.findChild<QTextBrowser*>(kHelpWindowName, Qt::FindDirectChildrenOnly);
}

QTextBrowser& ShowHelpWindow(QWidget& owner, const QString& path) {
  QTextBrowser* browser = HelpWindow(owner);
  if (browser == nullptr) {
    browser = new QTextBrowser(&owner);
    browser->setObjectName(kHelpWindowName);
    browser->setWindowFlag(Qt::Window);
    browser->setAttribute(Qt::WA_DeleteOnClose);
    // The page's addresses on the web go to the desktop, which says when it cannot.
    browser->setOpenExternalLinks(true);
    const QSize free = owner.screen() != nullptr ? owner.screen()->availableGeometry().size() : QSize(1024, 768);
    const QSize size(std::min(kHelpWidth, free.width()), std::min(kHelpHeight, free.height()));
    browser->resize(size);
    browser->move(PlaceBeside(owner, size));
  }
  browser->setSource(QUrl::fromLocalFile(path));
  browser->setWindowTitle(browser->documentTitle());
  browser->show();
  RaiseWindow(*browser);
  return *browser;
}

}  // namespace vorlix
