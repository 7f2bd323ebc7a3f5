#include "platform/gui/numeric_edit.h"

#include <QValidator>
#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "platform/core/command_scope.h"
#include "platform/core/number_text.h"
#include "platform/gui/box_note.h"

namespace vorlix {
namespace {

constexpr int kLongestRefusalShown = 20;  // characters of a refused paste the note repeats

// What an input that turned `before` into `after` replaced: the common start and end stay.
struct InputChange {
  QString kept;   // before without the replaced middle
  qsizetype at;   // where the added text goes into kept
  QString added;  // the middle of after
};

InputChange ChangeBetween(const QString& before, const QString& after) {
  const qsizetype shorter = std::min(before.size(), after.size());
  qsizetype start = 0;
  while (start < shorter && before[start] == after[start]) ++start;
  qsizetype end = 0;
  while (end < shorter - start && before[before.size() - 1 - end] == after[after.size() - 1 - end]) ++end;
  QString kept = before;
  kept.remove(start, before.size() - start - end);
  return {kept, start, after.mid(start, after.size() - start - end)};
}

// What the key rule lets through, in a note's words: `takes`, or the rule's own.
QString KeyRuleWords(NumericEdit::Keys keys, const QString& takes) {
  if (!takes.isEmpty()) return takes;
  if (keys == NumericEdit::Keys::Signed)
    return "this box takes a number of digits, one decimal point and a leading \"-\"";
  if (keys == NumericEdit::Keys::Digits) return "this box takes a whole number: digits only";
  return "this box takes a number of digits and one decimal point";
}

QString Shortened(const QString& text) {
  return text.size() > kLongestRefusalShown ? text.left(kLongestRefusalShown) + "..." : text;
}

// The key rule of a box, with what the user's edit of it refused (kept with the box, whose
// child it is). Its validator hands every input of the edit (a key, a paste from the
// keyboard, the context menu or the mouse, a drop, an input method) to Offered, which judges
// it by the pure rule: Qt takes a refused input back before anything sees it, and the note
// says what the box takes.
class NumberKeys final : public QObject {
 public:
  NumberKeys(QLineEdit* edit, NumericEdit::Keys keys) : QObject(edit), edit_(edit), keys_(keys), before_(edit->text()) {
    connect(edit, &QLineEdit::textChanged, this, [this](const QString& text) { before_ = text; });
    connect(edit, &QLineEdit::editingFinished, this, [this] { refused_.EditEnded(); });
  }

  // An input that makes the edit's text `input`: taken as the rule has it (true, `input` the
  // text the box takes), or refused with a note. A text the program writes (setText clears the
  // modified state) is its own business, and ends what the user's edit refused; Qt writes a
  // text folded here the same way, judging it again before anyone hears of it: that is still
  // the user's edit.
  bool Offered(QString& input) {
    if (!edit_->isModified()) {
      if (input != folded_) refused_.Forget();
      return true;
    }
    const NumericEdit::InputJudgement judged = NumericEdit::JudgeInput(keys_, before_, input);
    if (!judged.taken) {
      refused_.Refused(judged.refused);
      ShowBoxNote(edit_, NumericEdit::KeyRuleNote(keys_, judged.refused, Takes()));
      return false;
    }
    refused_.Taken(before_, judged.text);
    folded_ = judged.text != input ? judged.text : QString();
    input = judged.text;
    return true;
  }

  QString RefusedNote() const {
    if (!refused_.Spoiled()) return {};
    return QString("the \"%1\" typed was refused (%2)").arg(Shortened(refused_.Text()), KeyRuleWords(keys_, Takes()));
  }

 private:
  QString Takes() const {
    const auto* own = qobject_cast<const NumericEdit*>(edit_);
    return own != nullptr ? own->KeyNote() : QString();
  }

  QLineEdit* edit_;
  NumericEdit::Keys keys_;
  QString before_;  // the text before the input being judged
  QString folded_;  // the last input the rule changed ("," to "."), which Qt writes
  RefusedKeys refused_;
};

// Hands Qt's question about an input to the box's key rule.
class NumberKeysValidator final : public QValidator {
 public:
  explicit NumberKeysValidator(NumberKeys* keys) : QValidator(keys), keys_(keys) {}
  State validate(QString& input, int&) const override { return keys_->Offered(input) ? Acceptable : Invalid; }
  const NumberKeys& Keys() const { return *keys_; }

 private:
  NumberKeys* keys_;
};

}  // namespace

void RefusedKeys::Refused(const QString& added) {
  if (ended_) Forget();  // a new edit begins
  refused_ += added;
}

void RefusedKeys::Taken(const QString& before, const QString& text) {
  // A new edit begins, or the user begins again.
  if (ended_ || text.isEmpty()) Forget();
  if (text != before && !refused_.isEmpty()) spoiled_ = true;  // the text closes over a hole
}

void RefusedKeys::Forget() {
  refused_.clear();
  spoiled_ = false;
  ended_ = false;
}

NumericEdit::InputJudgement NumericEdit::JudgeInput(Keys keys, const QString& before, const QString& input) {
  QString folded = FoldNumberCharacters(input);
  if (!InputAccepted(keys, before, folded)) return {false, {}, ChangeBetween(before, folded).added};
  folded.replace(',', '.');
  return {true, folded, {}};
}

QString KeysRefusedNote(const QLineEdit* edit) {
  const auto* keys = dynamic_cast<const NumberKeysValidator*>(edit->validator());
  return keys != nullptr ? keys->Keys().RefusedNote() : QString();
}

void ApplyNumberKeys(QLineEdit* edit, NumericEdit::Keys keys) {
  edit->setValidator(new NumberKeysValidator(new NumberKeys(edit, keys)));
}

NumericEdit::NumericEdit(Keys keys, QWidget* parent) : QLineEdit(parent), keys_(keys) {
  ApplyNumberKeys(this, keys);
  connect(this, &QLineEdit::textEdited, this, [this](const QString& text) {
    if (!editing_) begun_ = held_;
    editing_ = true;
    const std::optional<double> value = Value();
    SetInvalid(!value.has_value() && !text.isEmpty());
    refusal_.clear();
    if (takes_at_end_) return;
    // The value the box held already ("1" typed over "1.0") is no edit.
    if (value && value != Read(shown_)) {
      const CommandScope typed(CommandScope::Kind::kTypedKey);
      emit ValueEdited(*value);
    }
    // The owner may have refused the number (Refuse) or written its own text meanwhile.
    if (value && !invalid_) held_ = this->text();
  });
  // Raised after textEdited: while an edit is reported, shown_ is the text before it. A
  // number the program writes (setText leaves the box unmodified) is the value in use.
  connect(this, &QLineEdit::textChanged, this, [this](const QString& text) {
    shown_ = text;
    if (!isModified() && Read(text)) held_ = text;
  });
  connect(this, &QLineEdit::editingFinished, this, &NumericEdit::EndEdit);
}

void NumericEdit::SetValueText(const QString& text) {
  SetInvalid(false);
  refusal_.clear();
  editing_ = false;
  held_ = text;
  setText(text);  // textEdited is only raised by the user
}

std::optional<double> NumericEdit::Value() const {
  if (!KeysRefusedNote(this).isEmpty()) return std::nullopt;  // the text is not what was typed
  return Read(text());
}

void NumericEdit::Refuse(const QString& reason) {
  SetInvalid(true);
  refusal_ = reason;
  ShowBoxNote(this, reason);
}

// An edit that ends on a text the box could not take gives way to the value in use. A box
// that takes its value at the end offers the number to its owner first. An edit with a key
// the rule refused is refused whole: the value in use when it began comes back, and the
// owner is given it again where a shorter number typed on the way had taken its place.
void NumericEdit::EndEdit() {
  const QString begun = std::exchange(editing_, false) ? begun_ : held_;
  const QString keys = KeysRefusedNote(this);
  if (takes_at_end_ && !invalid_) {
    const std::optional<double> value = Value();
    if (value && value != Read(held_)) {
      emit ValueEdited(*value);
      if (!invalid_) held_ = text();  // taken, unless the owner refused it or wrote its own text
    }
  }
  if (!invalid_ || !restores_) return;
  const QString refused = Shortened(text());
  QString reason = refusal_.isEmpty() ? QString("the box shows the value in use again.") : refusal_;
  if (!keys.isEmpty()) reason = keys + "; the box shows the value in use again.";
  const std::optional<double> taken_back = keys.isEmpty() ? std::nullopt : Read(begun);
  const bool give_back = taken_back && taken_back != Read(held_);
  SetValueText(keys.isEmpty() ? held_ : begun);
  if (give_back) emit ValueEdited(*taken_back);
  ShowBoxNote(this, QString("\"%1\" was not taken: %2").arg(refused, reason));
}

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

QString NumericEdit::FoldNumberCharacters(QString text) {
  for (QChar& c : text) {
    const char16_t u = c.unicode();
    if (u == 0x2212 || u == 0xFF0D)  // minus sign, full-width hyphen-minus
      c = '-';
    else if (u >= 0xFF10 && u <= 0xFF19)  // full-width digits
      c = QChar(static_cast<char16_t>('0' + (u - 0xFF10)));
    else if (u == 0xFF0E)
      c = '.';
    else if (u == 0xFF0C)
      c = ',';
  }
  return text;
}

QString NumericEdit::KeyRuleNote(Keys keys, const QString& refused, const QString& takes) {
  return QString("\"%1\" is not taken: %2.").arg(Shortened(refused), KeyRuleWords(keys, takes));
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
  if (keys == Keys::Expression) return true;
  if (ch >= '0' && ch <= '9') return true;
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
  InputChange change = ChangeBetween(before, after);
  for (qsizetype i = 0; i < change.added.size(); ++i) {
    const int at = static_cast<int>(change.at + i);
    const QChar ch = change.added[i];
    if (!KeyAccepted(keys, change.kept, at, -1, 0, ch)) return false;
    change.kept.insert(at, ch == ',' ? QChar('.') : ch);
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
