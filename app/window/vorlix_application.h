#pragma once
// The application object. An exception that escapes an event handler is shown to the user
// in an error box and the program goes on; it never unwinds through Qt's event loop.
#include <QApplication>

namespace vorlix {

class VorlixApplication : public QApplication {
 public:
  VorlixApplication(int& argc, char** argv);
  bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace vorlix
