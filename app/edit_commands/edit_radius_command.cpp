// The radius dialog of the wire page: a click on the radius box of a selected straight wire
// opens it; its conductor-shape dialog is made once and kept for the run.
#include <cstring>

#include "app/dialogs/geo_shapes.h"
#include "app/dialogs/wr_radius_form.h"
#include "app/edit_commands/edit_command_host.h"
#include "app/edit_commands/edit_commands.h"
#include "app/pages/editing_pages.h"
#include "app/shared/page_widgets.h"
#include "model/document/document.h"

namespace vorlix {

void EditCommands::RadEdDblClick() {
  if (!pages_.SelectedStraightWire()) return;
  const int k = pages_.SelectedWire() - 1;
  TWrRadiusForm dialog(window_, DialogFont(), host_.DialogFontOffsetValue(), document_.TheAntDef(), k, GeoShapesDlg);
  const bool accepted = dialog.exec() == QDialog::Accepted;
  if (RefuseWhileBusy() || pages_.SelectedWire() - 1 != k) return;
  const ANTCARD& before = document_.TheAntDef().Elements[static_cast<std::size_t>(k)];
  ANTCARD card = before;
  if (accepted && dialog.Radius()) card.F7 = *dialog.Radius();
  // A wire of no radius is no conductor: both engines refuse an enabled one.
  if (card.F7 == 0.0) card.Flag = 0;
  if (std::memcmp(&before, &card, sizeof card) != 0) {
    const bool new_radius = card.F7 != before.F7;
    ChangeModelByDialog([k, &card, new_radius](ANTDEF& model) {
      model.Elements[static_cast<std::size_t>(k)] = card;
      if (new_radius) model.AutoSegment();  // a thicker wire takes fewer, longer segments
    });
    pages_.ChooseRow(kWiresTab, k);  // the new radius shown, and the wire backed up as it now is
  }
  pages_.ShowWireRadius();
}

}  // namespace vorlix
