#include "platform/gui/box_note.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QToolTip>
#include <QWidget>
#include <algorithm>

namespace vorlix {
namespace {

constexpr const char* kNoteName = "BoxNote";

class BoxNote final : public QLabel {
 public:
  explicit BoxNote(QWidget* window) : QLabel(window, Qt::ToolTip) {
    setObjectName(kNoteName);
    setPalette(QToolTip::palette());
    setFont(QToolTip::font());
    setAutoFillBackground(true);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setMargin(3);
    setWordWrap(true);
    hide_timer_.setSingleShot(true);
    connect(&hide_timer_, &QTimer::timeout, this, &QWidget::hide);
    // A note lies over the boxes below its own: it goes when the user moves on.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
      if (!isVisible()) return;
      // A note of the typing goes as the focus leaves its box; one the box's edit end showed
      // (as the focus left it) goes at the next move. The focus is the box's focus proxy's
      // where it has one (the edit of a drop-down box: the drop-down).
      QWidget* box = box_;
      while (box != nullptr && box->focusProxy() != nullptr) box = box->focusProxy();
      if (typing_ ? now != box : old != box) hide();
    });
  }

  void ShowUnder(QWidget* box, const QString& text) {
    box_ = box;
    typing_ = box->hasFocus();
    setText(text);
    setMaximumWidth(std::max(box->width(), 360));
    adjustSize();
    move(box->mapToGlobal(QPoint(0, box->height() + 1)));
    show();
    raise();
    hide_timer_.start(kBoxNoteMs);
    if (typing_) {
      qApp->installEventFilter(this);
    } else {
      // Shown as the focus left the box: a click elsewhere that took the focus away is being
      // delivered now and must not take the note with it; the clicks after it do.
      qApp->removeEventFilter(this);
      QTimer::singleShot(0, this, [this] {
        if (isVisible()) qApp->installEventFilter(this);
      });
    }
  }

 protected:
  // A click on a widget other than the note's box: the user has moved on.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonPress && watched->isWidgetType() && box_ && watched != box_ &&
        !box_->isAncestorOf(static_cast<QWidget*>(watched)))
      hide();
    return false;
  }
  void hideEvent(QHideEvent* event) override {
    qApp->removeEventFilter(this);
    QLabel::hideEvent(event);
  }

 private:
  QTimer hide_timer_;
  QPointer<QWidget> box_;
  bool typing_ = false;  // shown while its box had the focus
};

BoxNote* NoteOf(const QWidget* widget) {
  const QWidget* window = widget->window();
  return window->findChild<BoxNote*>(kNoteName, Qt::FindDirectChildrenOnly);
}

}  // namespace

void ShowBoxNote(QWidget* box, const QString& text) {
  BoxNote* note = NoteOf(box);
  if (note == nullptr) note = new BoxNote(box->window());
  note->ShowUnder(box, text);
}

QString ShownBoxNote(const QWidget* widget) {
  const BoxNote* note = NoteOf(widget);
  return note != nullptr && note->isVisible() ? note->text() : QString();
}

}  // namespace vorlix
