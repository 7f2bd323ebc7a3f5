#pragma once
// NumericEdit: a one-line number box (the edits of the editing pages). Its key filter lets
// through digits, one decimal point ("," becomes ".") and backspace; the signed kind also
// a "-" at the start, the digits kind nothing but digits. A text the user types or pastes
// raises ValueEdited only when it reads as a number; otherwise the box is marked invalid
// and nothing is raised, so the model keeps its previous value. Text written by code
// (SetValueText) raises nothing at all.
#include <QLineEdit>
#include <optional>

namespace vorlix {

class NumericEdit : public QLineEdit {
  Q_OBJECT
 public:
  enum class Keys { Unsigned, Signed, Digits };
  explicit NumericEdit(Keys keys, QWidget* parent = nullptr);

  Keys KeyKind() const { return keys_; }
  // Writes the text without any user signal; clears the invalid mark.
  void SetValueText(const QString& text);
  std::optional<double> Value() const;
  bool Invalid() const { return invalid_; }

  // The place value 10^k of the digit right after the caret (caret 0 = before the first
  // character), unlimited: 10^-1 for a caret beside the point or at the end of a whole
  // number. Empty text gives nothing.
  static std::optional<double> CaretStep(const QString& text, int caret);
  // Whether the key filter lets ch through into text with the caret at caret and the
  // selection (start -1: none) that the key replaces; "," counts as ".".
  static bool KeyAccepted(Keys keys, const QString& text, int caret, int selection_start, int selection_length,
                          QChar ch);
  // A whole text read as a plain decimal number (no expressions, no thousands separators).
  static std::optional<double> ReadNumber(const QString& text);

 signals:
  void ValueEdited(double value);  // the user's edit gave a number
  void StepChosen(double step);    // a mouse press put the caret before a digit (CaretStep)

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  void SetInvalid(bool invalid);

  Keys keys_;
  bool invalid_ = false;
};

}  // namespace vorlix
