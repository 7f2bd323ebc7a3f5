#pragma once
// NumericEdit: a one-line number box (the edits of the editing pages). Its key rule lets
// through digits, one decimal point ("," becomes ".") and backspace; the signed kind also
// a "-" at the start, the digits kind nothing but digits, the expression kind every
// character (its reader decides). The rule judges every input, typed, pasted or dropped, by
// the characters it adds; a refused input leaves the text and its selection as they were and
// a note under the box says what the box takes. A typographic minus and the full-width forms
// of digits, point, comma and minus count as the plain characters.
//
// A text the user makes raises ValueEdited only when it reads as a number other than the one
// the box held; a text that is no number (a lone "-" or ".") marks the box invalid and raises
// nothing, so the model keeps its previous value. A box whose value takes effect as it is
// typed (SetRestoresValueInUse) shows the text of the value in use again when the user ends
// the edit (Enter, or the focus leaves) on an invalid text, and says so; a dialog that checks
// its boxes at OK leaves the text for its own message. A box that takes its value when the
// edit ends (SetTakesValueWhenEditEnds: a wire or segment number, whose shorter numbers typed
// on the way would each move the item) raises ValueEdited then, once, and not for each key.
// Text written by code (SetValueText) raises nothing. A value raised key by key is raised
// inside a command scope of the typed key's kind, so that what follows a change may wait for
// the edit's end.
//
// A key the rule refuses with keys taken after it leaves a text the user did not type
// ("1e30" shows "130"), so the whole edit is refused: the box is marked invalid, has no value
// and raises nothing more, and a restoring box shows the value in use when the edit began
// again at its end (raising it, where a shorter number typed before the refused key had taken
// its place).
#include <QLineEdit>
#include <functional>
#include <optional>

namespace vorlix {

class NumericEdit : public QLineEdit {
  Q_OBJECT
 public:
  enum class Keys { Unsigned, Signed, Digits, Expression };
  using Reader = std::function<std::optional<double>(const QString&)>;

  explicit NumericEdit(Keys keys, QWidget* parent = nullptr);

  Keys KeyKind() const { return keys_; }
  // How the box reads its text (ReadNumber unless given): an expression box's evaluator.
  void SetReader(Reader reader) { reader_ = std::move(reader); }
  // Writes the text without any user signal; clears the invalid mark. The text is the one the
  // box shows again after an invalid edit.
  void SetValueText(const QString& text);
  std::optional<double> Value() const;
  bool Invalid() const { return invalid_; }
  // The box's own words for what it takes, which a refused input's note gives in place of
  // the key rule's ("a line's length is 0 or more").
  void SetKeyNote(const QString& takes) { key_note_ = takes; }
  const QString& KeyNote() const { return key_note_; }
  void SetRestoresValueInUse(bool restores) { restores_ = restores; }
  void SetTakesValueWhenEditEnds(bool at_end) { takes_at_end_ = at_end; }
  // The owner did not take the number just edited (a value the model cannot hold): the box is
  // marked invalid, the note says why, and the edit's end shows the value in use again with
  // the same reason.
  void Refuse(const QString& reason);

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
  // The key rule on an input that turns the text `before` into `input` (a key, a paste, a
  // drop, an input method's text), a function of these alone: taken, with the text the box
  // takes (the typographic minus and the full-width forms folded, "," as "."), or refused, with
  // the characters the input added.
  struct InputJudgement {
    bool taken = false;
    QString text;     // taken: the box's text
    QString refused;  // refused: what the input added
  };
  static InputJudgement JudgeInput(Keys keys, const QString& before, const QString& input);
  // A whole text read as a plain decimal number (no expressions, no thousands separators).
  static std::optional<double> ReadNumber(const QString& text);
  // The typographic minus and the full-width digits, point, comma and minus as the plain
  // characters they stand for.
  static QString FoldNumberCharacters(QString text);
  // The note a refused input gets: what was refused and what the box takes (`takes`, or the
  // key rule's words when it is empty).
  static QString KeyRuleNote(Keys keys, const QString& refused, const QString& takes = {});

 signals:
  void ValueEdited(double value);  // the user's edit gave a number
  void StepChosen(double step);    // a mouse press put the caret before a digit (CaretStep)

 protected:
  void mousePressEvent(QMouseEvent* event) override;

 private:
  std::optional<double> Read(const QString& text) const { return reader_ ? reader_(text) : ReadNumber(text); }
  void SetInvalid(bool invalid);
  void EndEdit();

  Keys keys_;
  Reader reader_;
  bool invalid_ = false;
  bool restores_ = false;      // an edit ended on an invalid text gives way to the value in use
  bool takes_at_end_ = false;  // ValueEdited is raised when the edit ends
  QString refusal_;            // the owner's reason for the text refused, for the edit's end
  bool editing_ = false;       // the user has changed the text since the edit began
  QString shown_;              // the text before the user's edit being reported
  QString held_;               // the text of the value in use: written by code or the last valid edit
  QString begun_;              // held_ as the user's edit began
  QString key_note_;
};

// What the key rule refused in the user's edit of a box, and whether the edit took input after
// it: the text then closes over a hole ("1e30" shows "130") and is not what the user typed,
// so the edit is refused whole. It holds until the edit has ended and the user goes on
// typing, the user empties the box, or the program writes it.
class RefusedKeys {
 public:
  // An input the rule refused; `added`, what it added.
  void Refused(const QString& added);
  // An input the rule took, which turned the text `before` into `text`.
  void Taken(const QString& before, const QString& text);
  // The user ended the edit (Enter, the focus left): the next input begins another.
  void EditEnded() { ended_ = true; }
  // The program wrote the box.
  void Forget();
  // The edit took input after a refused one.
  bool Spoiled() const { return spoiled_; }
  const QString& Text() const { return refused_; }  // what was refused in the edit

 private:
  QString refused_;
  bool spoiled_ = false;
  bool ended_ = false;
};

// Gives another line edit (a combo box's, a window's box) the number boxes' key rule for
// every input, as NumericEdit has it, with the box's refused keys. Text the program writes is
// not judged.
void ApplyNumberKeys(QLineEdit* edit, NumericEdit::Keys keys);

// Why the user's edit of a box with the key rule is no number the user typed: the keys the
// rule refused in it, after which it took others, and what the box takes. Empty when none was
// refused, or nothing was taken after the refusal (the text is then what the user made). It
// holds until the user goes on typing after the edit's end, empties the box, or the program
// writes the box.
QString KeysRefusedNote(const QLineEdit* edit);

}  // namespace vorlix
