#include "platform/gui/numeric_edit.h"

#include <QKeyEvent>
#include <cmath>
#include <string>

#include "platform/core/number_text.h"

namespace vorlix {

NumericEdit::NumericEdit(Keys keys, QWidget* parent) : QLineEdit(parent), keys_(keys) {
  connect(this, &QLineEdit::textEdited, this, [this](const QString& text) {
    const std::optional<double> value = ReadNumber(text);
    SetInvalid(!value.has_value() && !text.isEmpty());
    if (value) emit ValueEdited(*value);
  });
}

void NumericEdit::SetValueText(const QString& text) {
  SetInvalid(false);
  setText(text);  // textEdited is only raised by the user
}

std::optional<double> NumericEdit::Value() const { return ReadNumber(text()); }

std::optional<double> NumericEdit::ReadNumber(const QString& text) {
  QString t = text.trimmed();
  t.replace(',', '.');
  if (t.isEmpty()) return std::nullopt;
  for (const QChar c : t)
    if (!(c.isDigit() || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E')) return std::nullopt;
  const std::string s = t.toStdString();
  const std::optional<double> value = ParseDoubleText(s);
  if (!value || !std::isfinite(*value)) return std::nullopt;
  return value;
}

std::optional<double> NumericEdit::CaretStep(const QString& text, int caret) {
  if (text.isEmpty()) return std::nullopt;
  const int p = static_cast<int>(text.indexOf('.')) + 1;  // 1-based, 0 when none
  const int c = caret;
  const int n = static_cast<int>(text.size());
  int k = 0;
  if (p == 0)
    k = n - c - 1;
  else if (p == c)
    k = -1;
  else if (p > c)
    k = p - c - 2;
  else
    k = p - c - 1;
  return std::pow(10.0, k);
}

bool NumericEdit::KeyAccepted(Keys keys, const QString& text, int caret, int selection_start, int selection_length,
                              QChar ch) {
  if (ch.isDigit()) return true;
  if (keys == Keys::Digits) return false;
  // A selection is replaced by the key: judge the text that stays.
  QString kept = text;
  int at = caret;
  if (selection_start >= 0 && selection_length > 0) {
    kept.remove(selection_start, selection_length);
    at = selection_start;
  }
  if (ch == '.' || ch == ',') return !kept.contains('.');
  if (ch == '-') return keys == Keys::Signed && at == 0 && !kept.contains('-');
  return false;
}

void NumericEdit::keyPressEvent(QKeyEvent* event) {
  const QString typed = event->text();
  if (typed.size() != 1 || !typed[0].isPrint()) {  // editing and moving keys, shortcuts
    QLineEdit::keyPressEvent(event);
    return;
  }
  const QChar ch = typed[0];
  if (!KeyAccepted(keys_, text(), cursorPosition(), selectionStart(), static_cast<int>(selectedText().size()), ch)) {
    event->accept();
    return;
  }
  if (ch == ',') {
    insert(".");  // raises textEdited as typing does
    return;
  }
  QLineEdit::keyPressEvent(event);
}

void NumericEdit::mousePressEvent(QMouseEvent* event) {
  QLineEdit::mousePressEvent(event);
  if (const std::optional<double> step = CaretStep(text(), cursorPosition())) emit StepChosen(*step);
}

void NumericEdit::SetInvalid(bool invalid) {
  if (invalid_ == invalid) return;
  invalid_ = invalid;
  QPalette colours = palette();
  colours.setColor(QPalette::Text, invalid ? QColor(Qt::red) : QPalette().color(QPalette::Text));
  setPalette(colours);
}

}  // namespace vorlix
