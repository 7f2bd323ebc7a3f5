#include "platform/gui/number_drop_down.h"

#include <QComboBox>
#include <QLineEdit>
#include <memory>
#include <utility>

namespace vorlix {

void KeepTypedText(QComboBox* box) {
  // The box made its completer with its line edit; without it a typed text stays as typed.
  box->setCompleter(nullptr);
  box->setInsertPolicy(QComboBox::NoInsert);
}

void MakeNumberDropDown(QComboBox* box, NumericEdit::Keys keys) {
  KeepTypedText(box);
  if (qobject_cast<NumericEdit*>(box->lineEdit()) == nullptr) ApplyNumberKeys(box->lineEdit(), keys);
}

void OnEditEnded(QComboBox* box, const QObject* context, std::function<void()> ended) {
  // Enter ends an edit whether or not the text changed: only the user's changes count.
  auto changed = std::make_shared<bool>(false);
  QLineEdit* edit = box->lineEdit();
  QObject::connect(edit, &QLineEdit::textEdited, context, [changed] { *changed = true; });
  QObject::connect(edit, &QLineEdit::editingFinished, context, [changed, ended = std::move(ended)] {
    if (std::exchange(*changed, false)) ended();
  });
}

}  // namespace vorlix
