#pragma once
// The commands that hand over to the desktop. Where the desktop cannot do it, the user is
// told in a message box over `owner`.
#include <QString>

class QWidget;

namespace vorlix {

// The first calculator program found on the path.
void ShowCalculator(QWidget& owner);
// The help page installed beside the program (or in the installed data folder) in the
// desktop's browser, or in a window of the program where no browser can be started.
void ShowHelpPage(QWidget& owner, const QString& program_folder);
// The product's web page in the desktop's browser.
void ShowWebPage(QWidget& owner);

}  // namespace vorlix
