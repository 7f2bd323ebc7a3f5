// Search and replace: replaces a wire coordinate value in the whole model.
#include "app/dialogs/val_rep_dlg.h"
#include "app/edit_commands/edit_command_host.h"
#include "app/edit_commands/edit_commands.h"
#include "model/document/document.h"
#include "model/text/number_format.h"
#include "platform/gui/message_boxes.h"

namespace vorlix {

void EditCommands::SearchReplaceCmd() {
  const DisplayUnit unit = document_.ShownUnit();
  TValRepDlg dialog(window_, DialogFont(), host_.DialogFontOffsetValue(), unit);
  if (dialog.exec() != QDialog::Accepted || RefuseWhileBusy()) return;
  const CoordinateReplacement& replacement = dialog.Replacement();
  ReplacementCount count;
  // Only a coordinate that really took another value changes the model; the segmentation
  // follows the new wires.
  ChangeModelByDialog([&](ANTDEF& model) {
    count = ReplaceWireCoordinates(model, replacement, unit);
    if (count.changed > 0) model.AutoSegment();
    return count.changed > 0;
  });
  if (count.matched == 0)
    ShowInfoBox(window_, QString("The value %1 was not found.")
                             .arg(QString::fromStdString(FloatToTextDigits(replacement.old_value, 5))));
}

}  // namespace vorlix
