/*
 * Runs Qt's non-native font dialog modally and returns its font only when accepted.
 */
#include "platform/gui/font_dialog.h"

#include <QFontDialog>

namespace vorlix {

std::optional<QFont> ChooseFont(QWidget* owner, const QFont& initial) {
  QFontDialog dialog(initial, owner);
  // The fixed name identifies the chooser while it runs.
  dialog.setObjectName(kFontDialogName);
  dialog.setOption(QFontDialog::DontUseNativeDialog);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.selectedFont();
}

}  // namespace vorlix
