/*
 * Catches every exception that escapes the base class's event dispatch, shows its message in an
 * error box and returns.
 */
#include "app/window/vorlix_application.h"

#include <exception>
#include <new>

#include "platform/gui/message_boxes.h"

namespace vorlix {

VorlixApplication::VorlixApplication(int& argc, char** argv) : CommandApplication(argc, argv) {}

bool VorlixApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return CommandApplication::notify(receiver, event);
  } catch (const std::bad_alloc&) {
    // Caught before std::exception, of which it is a subclass, so that running out of memory gets
    // its own message.
    ShowErrorBox(nullptr, "Not enough memory.");
  } catch (const std::exception& error) {
    ShowErrorBox(nullptr, QString::fromUtf8(error.what()));
  } catch (...) {
    ShowErrorBox(nullptr, "Unknown error.");
  }
  // Reached only after a caught exception, so the event is reported as not handled.
  return false;
}

}  // namespace vorlix
