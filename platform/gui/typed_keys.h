#pragma once
// Keys typed into boxes, as the work that follows a change of the model needs to know them.
// A box that takes its value key by key reports each key's value before the user has ended
// the edit, inside a command scope of the typed key's kind (CommandScope::Kind::kTypedKey),
// and the next key may follow at once: work that is worth doing once per value (the model
// check of Start) waits for the edit's end or a pause in the keys. Every other change (a
// click, a list choice, a dialog's OK, the end of an edit) is followed at once.
#include <QObject>
#include <functional>

class QLineEdit;

namespace vorlix {

// Runs `report`, which reports the value of `edit`'s box: a text the user typed (the edit
// modified) as a typed key, one the program wrote or the user chose from a list as it comes.
void ReportBoxValue(const QLineEdit& edit, const std::function<void()>& report);

// Calls `ended` whenever the user may end an edit of a box anywhere in the program: Enter or
// Return is about to be handled, or the focus has moved (Tab, a click elsewhere, another
// window). The value typed so far is in the model by then; the key's own effect, such as a
// number a box takes at the edit's end, comes as a change of its own.
class EditEndWatch : public QObject {
 public:
  explicit EditEndWatch(std::function<void()> ended);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::function<void()> ended_;
};

}  // namespace vorlix
