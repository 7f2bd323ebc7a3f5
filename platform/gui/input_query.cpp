/*
 * Shows a modal one-line text dialog seeded with the caller's value.
 */
#include "platform/gui/input_query.h"

#include <QInputDialog>

namespace vorlix {

bool InputQuery(QWidget* owner, const QString& caption, const QString& prompt, QString& value) {
  QInputDialog dialog(owner);
  dialog.setObjectName(kInputQueryName);
  dialog.setInputMode(QInputDialog::TextInput);
  dialog.setWindowTitle(caption);
  dialog.setLabelText(prompt);
  dialog.setTextValue(value);
  if (dialog.exec() != QDialog::Accepted) return false;
  // Written only after acceptance, so Cancel leaves the caller's value as it was.
  value = dialog.textValue();
  return true;
}

}  // namespace vorlix
