// Wire scale: rescales the straight wires from one frequency to another.
#include "app/dialogs/wire_scale_dlg.h"
#include "app/edit_commands/edit_command_host.h"
#include "app/edit_commands/edit_commands.h"
#include "model/document/document.h"

namespace vorlix {

void EditCommands::ShowWireScaleDlg() {
  TWireScaleDlg dialog(window_, DialogFont(), host_.DialogFontOffsetValue(), document_.ShownUnit());
  const std::optional<WireScaling> scaling = dialog.Execute(document_.TheAntDef());
  if (!scaling || RefuseWhileBusy()) return;
  ChangeModelByDialog([&scaling](ANTDEF& model) {
    ScaleStraightWires(model, *scaling);
    model.AutoSegment();  // the segmentation follows the new wires
  });
}

}  // namespace vorlix
