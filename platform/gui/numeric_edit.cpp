#include "platform/gui/numeric_edit.h"

#include <QValidator>
#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/number_text.h"

namespace vorlix {
namespace {

// The key rule as a validator, so that no input of the edit (a key, a paste from the
// keyboard, the context menu or the mouse, a drop, an input method) gets past it: Qt takes
// a refused input back before anything sees it.
class NumberKeysValidator final : public QValidator {
 public:
  NumberKeysValidator(QLineEdit* edit, NumericEdit::Keys keys)
      : QValidator(edit), edit_(edit), keys_(keys), before_(edit->text()) {
    connect(edit, &QLineEdit::textChanged, this, [this](const QString& text) { before_ = text; });
  }

  State validate(QString& input, int&) const override {
    // A text the program writes (setText clears the modified state) is its own business.
    if (!edit_->isModified()) return Acceptable;
    if (!NumericEdit::InputAccepted(keys_, before_, input)) return Invalid;
    input.replace(',', '.');
    return Acceptable;
  }

 private:
  QLineEdit* edit_;
  NumericEdit::Keys keys_;
  QString before_;  // the text before the input being judged
};

}  // namespace

void ApplyNumberKeys(QLineEdit* edit, NumericEdit::Keys keys) {
  edit->setValidator(new NumberKeysValidator(edit, keys));
}

NumericEdit::NumericEdit(Keys keys, QWidget* parent) : QLineEdit(parent), keys_(keys) {
  ApplyNumberKeys(this, keys);
  connect(this, &QLineEdit::textEdited, this, [this](const QString& text) {
    const std::optional<double> value = ReadNumber(text);
    SetInvalid(!value.has_value() && !text.isEmpty());
    // The value the box held already ("1" typed over "1.0") is no edit.
    if (value && value != ReadNumber(shown_)) emit ValueEdited(*value);
  });
  // Raised after textEdited: while an edit is reported, shown_ is the text before it.
  connect(this, &QLineEdit::textChanged, this, [this](const QString& text) { shown_ = text; });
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

bool NumericEdit::InputAccepted(Keys keys, const QString& before, const QString& after) {
  // The input replaced the middle of the text: what lies between the common start and end.
  const qsizetype shorter = std::min(before.size(), after.size());
  qsizetype start = 0;
  while (start < shorter && before[start] == after[start]) ++start;
  qsizetype end = 0;
  while (end < shorter - start && before[before.size() - 1 - end] == after[after.size() - 1 - end]) ++end;
  QString kept = before;
  kept.remove(start, before.size() - start - end);
  const QString added = after.mid(start, after.size() - start - end);
  for (qsizetype i = 0; i < added.size(); ++i) {
    const int at = static_cast<int>(start + i);
    if (!KeyAccepted(keys, kept, at, -1, 0, added[i])) return false;
    kept.insert(at, added[i] == ',' ? QChar('.') : added[i]);
  }
  return true;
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
