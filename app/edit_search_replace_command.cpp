// Search and replace: replaces a wire coordinate value in the whole model.
#include "app/dialogs/val_rep_dlg.h"
#include "app/main_wnd.h"
#include "model/text/number_format.h"
#include "platform/gui/message_boxes.h"

namespace vorlix {

void TMainWnd::SearchReplaceCmd() {
  if (RefuseWhileBusy()) return;
  TValRepDlg dialog(this, font().family(), DialogFontOffset, document_.JobSettings);
  if (dialog.exec() != QDialog::Accepted || RefuseWhileBusy()) return;
  const CoordinateReplacement& replacement = dialog.Replacement();
  const ReplacementCount count = ReplaceWireCoordinates(document_.TheAntDef, replacement, document_.JobSettings);
  if (count.matched == 0) {
    ShowInfoBox(this, QString("The value %1 was not found.")
                          .arg(QString::fromStdString(FloatToTextDigits(replacement.old_value, 5))));
    return;
  }
  // Only a coordinate that really took another value changes the model.
  if (count.changed > 0) WiresChangedByDialog();
}

}  // namespace vorlix
