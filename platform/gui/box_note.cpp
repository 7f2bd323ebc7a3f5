#include "platform/gui/box_note.h"

#include <QLabel>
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
  }

  void ShowUnder(QWidget* box, const QString& text) {
    setText(text);
    setMaximumWidth(std::max(box->width(), 360));
    adjustSize();
    move(box->mapToGlobal(QPoint(0, box->height() + 1)));
    show();
    raise();
    hide_timer_.start(kBoxNoteMs);
  }

 private:
  QTimer hide_timer_;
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
