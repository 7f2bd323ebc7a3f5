#pragma once
// The application object that marks each user's command: every input the user gives (a mouse
// button, a key, an input method's text, a shortcut, the wheel, a drop, a window's close) is
// handled inside a CommandScope, so what is done once per command follows when its handling
// ends.
#include <QApplication>

namespace vorlix {

class CommandApplication : public QApplication {
 public:
  CommandApplication(int& argc, char** argv);
  bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace vorlix
