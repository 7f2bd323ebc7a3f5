// Wire scale: rescales the straight wires from one frequency to another.
#include <string>
#include <vector>

#include "app/calculation/calculation_boxes.h"
#include "app/dialogs/wire_scale_dlg.h"
#include "app/edit_commands/edit_command_host.h"
#include "app/edit_commands/edit_commands.h"
#include "model/document/document.h"
#include "model/editing/wire_coordinate_edits.h"

namespace vorlix {

void EditCommands::ShowWireScaleDlg() {
  TWireScaleDlg dialog(window_, DialogFont(), host_.DialogFontOffsetValue(), document_.ShownUnit());
  const std::optional<WireScaling> scaling = dialog.Execute(document_.TheAntDef());
  if (!scaling || RefuseWhileBusy()) return;
  std::vector<std::string> kept;
  ChangeModelByDialog([&scaling, &kept](ANTDEF& model) {
    ScaleStraightWires(model, *scaling);
    model.AutoSegment();  // the segmentation follows the new wires
    kept = WireScaleKeptLines(model, *scaling);
  });
  // Below the summary of the scaled wires: what the scale left as it was.
  calculation_.ShowNotes(kept);
}

}  // namespace vorlix
