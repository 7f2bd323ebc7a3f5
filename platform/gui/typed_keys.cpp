#include "platform/gui/typed_keys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <utility>

namespace vorlix {
namespace {

int typed_reports = 0;  // TypedKeyScopes alive: the window's thread only

}  // namespace

TypedKeyScope::TypedKeyScope(bool typed) : typed_(typed) {
  if (typed_) ++typed_reports;
}

TypedKeyScope::~TypedKeyScope() {
  if (typed_) --typed_reports;
}

bool TypedKeyScope::UnderWay() { return typed_reports > 0; }

EditEndWatch::EditEndWatch(std::function<void()> ended) : ended_(std::move(ended)) {
  qApp->installEventFilter(this);
  connect(qApp, &QApplication::focusChanged, this, [this] { ended_(); });
}

bool EditEndWatch::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) ended_();
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace vorlix
