/*
 * Runs each user input event inside a CommandScope; every other event goes straight to
 * QApplication::notify.
 */
#include "platform/gui/command_application.h"

#include <QEvent>

#include "platform/core/command_scope.h"

namespace vorlix {
namespace {

bool IsUserInput(const QEvent& event) {
  switch (event.type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::InputMethod:  // an input method's text: composed or committed keys
    case QEvent::Shortcut:
    case QEvent::Wheel:
    case QEvent::Drop:
    case QEvent::Close:
    case QEvent::ContextMenu:
      return true;
    default:
      return false;
  }
}

}  // namespace

CommandApplication::CommandApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool CommandApplication::notify(QObject* receiver, QEvent* event) {
  if (!IsUserInput(*event)) return QApplication::notify(receiver, event);
  // The scope spans the whole dispatch, so everything the handler does belongs to this one
  // command; End is called once the event has been handled.
  CommandScope command;
  const bool handled = QApplication::notify(receiver, event);
  command.End();
  return handled;
}

}  // namespace vorlix
