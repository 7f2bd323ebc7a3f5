#pragma once
// The application object. Each user's command is marked as such (CommandApplication); an
// exception that escapes an event handler is shown to the user in an error box and the
// program goes on; it never unwinds through Qt's event loop.
#include "platform/gui/command_application.h"

namespace vorlix {

class VorlixApplication : public CommandApplication {
 public:
  VorlixApplication(int& argc, char** argv);
  bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace vorlix
