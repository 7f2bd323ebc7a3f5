// Taper table: the real lengths and radii of the selected tapered wire.
#include "app/antenna_view/antenna_view.h"
#include "app/dialogs/wcomb_dsp_dlg.h"
#include "app/edit_commands/edit_command_host.h"
#include "app/edit_commands/edit_commands.h"
#include "app/pages/editing_pages.h"
#include "model/document/document.h"
#include "platform/gui/message_boxes.h"

namespace vorlix {

// Finds the taper set named by the selected straight wire's radius (its F7 field). Returns null
// when no straight wire is selected, or when the set found does not match that radius.
const TAPERSET* EditCommands::SelectedWireTaperSet() const {
  if (!pages_.SelectedStraightWire()) return nullptr;
  const double radius = document_.TheAntDef().Elements[static_cast<std::size_t>(pages_.SelectedWire() - 1)].F7;
  const TAPERSET* set = document_.TheAntDef().FindTaperSet(radius);
  // A set found by the lookup counts only if MatchesRadius also accepts it.
  return set != nullptr && set->MatchesRadius(radius) ? set : nullptr;
}

void EditCommands::K47Click() {
  view_.ForgetLastPress();  // as after every edit command
  const TAPERSET* set = SelectedWireTaperSet();
  // Without a set the command only explains itself; no dialog opens.
  if (set == nullptr) {
    ShowInfoBox(window_, "The table is shown for a selected wire whose radius names a taper wire set.");
    return;
  }
  TWCombDspDlg dialog(window_, DialogFont(), host_.DialogFontOffsetValue());
  const int selected = pages_.SelectedWire();
  // SelectedWire counts from 1, so wire 3 is element 2. The dialog gets the model, the set, the
  // wire number and that wire's card.
  dialog.Execute(document_.TheAntDef(), *set, selected,
                 document_.TheAntDef().Elements[static_cast<std::size_t>(selected - 1)]);
}

}  // namespace vorlix
