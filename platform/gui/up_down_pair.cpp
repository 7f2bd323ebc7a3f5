/*
 * Builds a widget of two stacked arrow buttons with no margins or spacing between them, and turns
 * each button's click into one Stepped signal carrying kUp or kDown. Because the buttons
 * auto-repeat, holding one down emits Stepped again and again.
 */
#include "platform/gui/up_down_pair.h"

#include <QToolButton>
#include <QVBoxLayout>

namespace vorlix {
namespace {

QToolButton* ArrowButton(Qt::ArrowType arrow, QWidget* parent) {
  auto* button = new QToolButton(parent);
  button->setArrowType(arrow);
  button->setAutoRepeat(true);
  button->setAutoRepeatDelay(400);
  button->setAutoRepeatInterval(80);
  // A click never moves the keyboard focus onto the arrow, so it stays where it was.
  button->setFocusPolicy(Qt::NoFocus);
  button->setFixedSize(16, 11);
  return button;
}

}  // namespace

UpDownPair::UpDownPair(QWidget* parent)
    : QWidget(parent), up_(ArrowButton(Qt::UpArrow, this)), down_(ArrowButton(Qt::DownArrow, this)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(up_);
  layout->addWidget(down_);
  connect(up_, &QToolButton::clicked, this, [this] { emit Stepped(kUp); });
  connect(down_, &QToolButton::clicked, this, [this] { emit Stepped(kDown); });
}

}  // namespace vorlix
