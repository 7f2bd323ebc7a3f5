#pragma once
// Driving the 2-D far-field window as a user does: menu items by their captions, modal
// dialogs answered when they come up, clicks and drags on the plot.
#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <initializer_list>

#include "views/far_field_2d_window.h"

namespace vorlix::test {

// The menu item reached through the captions of a menu path, or null.
inline QAction* MenuItem(QMainWindow& window, std::initializer_list<const char*> path) {
  QList<QAction*> actions = window.menuBar()->actions();
  QAction* found = nullptr;
  for (const char* caption : path) {
    found = nullptr;
    for (QAction* action : actions) {
      if (action->text() == caption) found = action;
    }
    if (found == nullptr) return nullptr;
    if (found->menu() != nullptr) actions = found->menu()->actions();
  }
  return found;
}

// The radio button of the window with a caption, or null.
inline QRadioButton* RadioButton(QWidget& window, const char* caption) {
  for (QRadioButton* button : window.findChildren<QRadioButton*>()) {
    if (button->text() == caption) return button;
  }
  return nullptr;
}

// Answers the next modal dialog of type Dialog with answer (which accepts or rejects it).
template <typename Dialog>
void AnswerNextDialog(std::function<void(Dialog&)> answer) {
  auto* timer = new QTimer;
  timer->setInterval(20);
  QObject::connect(timer, &QTimer::timeout, [timer, answer] {
    if (auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget())) {
      timer->stop();
      timer->deleteLater();
      answer(*dialog);
    }
  });
  timer->start();
}

// A press on the plot at a point (held, so that moves drag the cursor).
inline void PressOnPlot(TFFmField& window, QPoint at) { QTest::mousePress(&window.Image(), Qt::LeftButton, {}, at); }
inline void DragOnPlot(TFFmField& window, QPoint to) {
  QMouseEvent move(QEvent::MouseMove, QPointF(to), QPointF(window.Image().mapToGlobal(to)), Qt::NoButton,
                   Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&window.Image(), &move);
}
inline void ReleaseOnPlot(TFFmField& window, QPoint at) {
  QTest::mouseRelease(&window.Image(), Qt::LeftButton, {}, at);
}
// The mouse moved over the plot with no button held.
inline void HoverOnPlot(TFFmField& window, QPoint at) {
  QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(window.Image().mapToGlobal(at)), Qt::NoButton, Qt::NoButton,
                   Qt::NoModifier);
  QApplication::sendEvent(&window.Image(), &move);
}
// A click on the plot: the cursor and its read-out are drawn where it was pressed.
inline void ClickOnPlot(TFFmField& window, QPoint at) {
  PressOnPlot(window, at);
  ReleaseOnPlot(window, at);
}

// Closes the open window (none: null) through the user's close path and lets Qt delete it.
inline void CloseAndDelete(TFFmField* window) {
  if (window != nullptr) window->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace vorlix::test
