#pragma once
// NumericEdit: a one-line number box (the edits of the editing pages). Its key rule lets
// through digits, one decimal point ("," becomes ".") and backspace; the signed kind also
// a "-" at the start, the digits kind nothing but digits. The rule judges every input,
// typed, pasted or dropped, by the characters it adds; a refused input leaves the text and
// its selection as they were. A text the user makes raises ValueEdited only when it reads
// as a number other than the one the box held; a text that is no number (a lone "-" or ".")
// marks the box invalid and raises nothing, so the model keeps its previous value. Text
// written by code (SetValueText) raises nothing.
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
  // Whether an input that turns `before` into `after` passes the key rule: each character
  // it adds, judged at its place in the text that stays as a typed key is. Removing passes.
  static bool InputAccepted(Keys keys, const QString& before, const QString& after);
  // A whole text read as a plain decimal number (no expressions, no thousands separators).
  static std::optional<double> ReadNumber(const QString& text);

 signals:
  void ValueEdited(double value);  // the user's edit gave a number
  void StepChosen(double step);    // a mouse press put the caret before a digit (CaretStep)

 protected:
  void mousePressEvent(QMouseEvent* event) override;

 private:
  void SetInvalid(bool invalid);

  Keys keys_;
  bool invalid_ = false;
  QString shown_;  // the text before the user's edit being reported
};

// Gives another line edit (a combo box's, a window's box) the number boxes' key rule for
// every input, as NumericEdit has it. Text the program writes is not judged.
void ApplyNumberKeys(QLineEdit* edit, NumericEdit::Keys keys);

}  // namespace vorlix
