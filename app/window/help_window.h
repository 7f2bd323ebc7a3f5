#pragma once
// The help page in a window of the program, where the desktop can start no browser: a text
// browser of the main window, beside it, one at a time.
#include <QString>

class QTextBrowser;
class QWidget;

namespace vorlix {

// Shows the page at `path` in the help window of `owner`, opened or brought to the front.
QTextBrowser& ShowHelpWindow(QWidget& owner, const QString& path);

// The open help window of `owner`, or null.
QTextBrowser* HelpWindow(const QWidget& owner);

}  // namespace vorlix
