/*
 * Builds the dialogs' shared frame: the font, OK and Cancel wired to accept and reject, scaling to
 * the primary screen, and field checks that show an error box and return the focus to the refused
 * field. The free functions clamp window places and sizes into the free area of the screen holding
 * a point.
 */
#include "platform/gui/dialog_base.h"

#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <algorithm>
#include <cmath>

#include "platform/core/number_text.h"
#include "platform/gui/message_boxes.h"

namespace vorlix {

namespace {
constexpr double kDesignScreenHeight = 768.0;
}  // namespace

DialogBase::DialogBase(QWidget* parent, const QString& caption, const QString& font_family, int font_offset)
    : QDialog(parent) {
  setWindowTitle(caption);
  QFont dialog_font = font();
  if (!font_family.isEmpty()) dialog_font.setFamily(font_family);
  // Clamped to 1 so that a large negative offset never asks for a zero or negative point size.
  dialog_font.setPointSize(std::max(1, kDialogFontSize + font_offset));
  setFont(dialog_font);
  buttons_ = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons_->setObjectName("Buttons");
  connect(buttons_, &QDialogButtonBox::accepted, this, &DialogBase::accept);
  connect(buttons_, &QDialogButtonBox::rejected, this, &DialogBase::reject);
}

void DialogBase::accept() {
  if (StoreFields()) QDialog::accept();
}

void DialogBase::ScaleToScreen() {
  adjustSize();
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return;
  // Never shrinks: a 1080-pixel-high screen gives 1080 / 768 = 1.406, so a 400 by 300 dialog
  // becomes 563 by 422; a screen under 768 keeps the laid-out size.
  const double scale = std::max(1.0, screen->geometry().height() / kDesignScreenHeight);
  resize(static_cast<int>(std::lround(width() * scale)), static_cast<int>(std::lround(height() * scale)));
}

std::optional<double> DialogBase::ReadPlainNumber(QLineEdit* field, const QString& name, double minimum,
                                                  double maximum) {
  // replace works on the copy that text() returns, so the field keeps what the user typed and the
  // message quotes it.
  return CheckField(field, name, ParseDoubleText(field->text().replace(',', '.').toStdString()), minimum, maximum);
}

std::optional<double> DialogBase::CheckField(QLineEdit* field, const QString& name, std::optional<double> value,
                                             double minimum, double maximum) {
  // Non-finite values are refused before the range check, which NaN would otherwise pass because
  // both of its comparisons are false.
  if (!value || !std::isfinite(*value)) {
    RefuseField(field, QString("%1: \"%2\" is not a number.").arg(name, field->text()));
    return std::nullopt;
  }
  if (*value < minimum || *value > maximum) {
    RefuseField(field, QString("%1: %2 is out of range (%3 to %4).")
                           .arg(name, field->text(), QString::number(minimum), QString::number(maximum)));
    return std::nullopt;
  }
  return value;
}

void DialogBase::RefuseField(QWidget* field, const QString& message) {
  ShowErrorBox(this, message);
  if (field != nullptr) field->setFocus();
}

namespace {

QRect FreeAreaAt(QPoint place) {
  const QScreen* screen = QGuiApplication::screenAt(place);
  if (screen == nullptr) screen = QGuiApplication::primaryScreen();
  return screen != nullptr ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

}  // namespace

QRect FitOnScreen(QPoint stored_place, QSize stored_size, QSize minimum) {
  const QRect area = FreeAreaAt(stored_place);
  // The std::max upper bound keeps clamp's range valid when the free area is smaller than the
  // minimum; the minimum then wins.
  const QSize size(std::clamp(stored_size.width(), minimum.width(), std::max(area.width(), minimum.width())),
                   std::clamp(stored_size.height(), minimum.height(), std::max(area.height(), minimum.height())));
  return {PlaceOnScreen(stored_place, size), size};
}

QPoint PlaceBeside(const QWidget& owner, QSize size) {
  const QRect frame = owner.frameGeometry();
  const QRect area = FreeAreaAt(frame.center());
  // The window gets a frame like its owner's: a place is that of the frame's corner.
  const QSize outer = size + (frame.size() - owner.geometry().size());
  const int right_of_owner = frame.right() + 1;
  // Example: owner frame right edge at 799, outer width 500. With the area's right edge at 1919,
  // 1300 <= 1920 gives 800; with it at 1199, the result is 300.
  const int left = right_of_owner + outer.width() <= area.right() + 1 ? right_of_owner : right_of_owner - outer.width();
  return {std::clamp(left, area.left(), std::max(area.right() + 1 - outer.width(), area.left())),
          std::clamp(frame.top(), area.top(), std::max(area.bottom() + 1 - outer.height(), area.top()))};
}

QPoint PlaceOnScreen(QPoint stored, QSize size) {
  const QRect area = FreeAreaAt(stored);
  return {std::clamp(stored.x(), area.left(), std::max(area.right() + 1 - size.width(), area.left())),
          std::clamp(stored.y(), area.top(), std::max(area.bottom() + 1 - size.height(), area.top()))};
}

void CommaToPointWhileTyping(QLineEdit* field) {
  QObject::connect(field, &QLineEdit::textEdited, field, [field](const QString& text) {
    if (!text.contains(',')) return;
    // setText moves the caret to the end, so it is saved and put back; a comma and a point are one
    // character each, so its position is unchanged.
    const int caret = field->cursorPosition();
    field->setText(QString(text).replace(',', '.'));
    field->setCursorPosition(caret);
  });
}

}  // namespace vorlix
