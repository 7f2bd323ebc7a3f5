/*
 * Wraps a typed box's report in a typed-key command scope and watches the whole application for
 * Enter, Return and focus changes.
 */
#include "platform/gui/typed_keys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <utility>

#include "platform/core/command_scope.h"

namespace vorlix {

void ReportBoxValue(const QLineEdit& edit, const std::function<void()>& report) {
  // A box the user has not modified reports with no scope.
  if (!edit.isModified()) return report();
  // The scope lasts until report returns.
  const CommandScope typed(CommandScope::Kind::kTypedKey);
  report();
}

EditEndWatch::EditEndWatch(std::function<void()> ended) : ended_(std::move(ended)) {
  qApp->installEventFilter(this);
  connect(qApp, &QApplication::focusChanged, this, [this] { ended_(); });
}

bool EditEndWatch::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    // The key is only observed: the event goes on to its target afterwards.
    if (key == Qt::Key_Return || key == Qt::Key_Enter) ended_();
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace vorlix
