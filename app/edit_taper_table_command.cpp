// Taper table: the real lengths and radii of the selected tapered wire.
#include "app/dialogs/wcomb_dsp_dlg.h"
#include "app/main_wnd.h"
#include "app/wire_page.h"
#include "model/records/antdef.h"
#include "platform/gui/message_boxes.h"

namespace vorlix {

const TAPERSET* TMainWnd::SelectedWireTaperSet() const {
  if (!SelectedStraightWire()) return nullptr;
  const double radius = document_.TheAntDef.Elements[static_cast<std::size_t>(wire_page_->Selected() - 1)].F7;
  const TAPERSET* set = document_.TheAntDef.FindTaperSet(radius);
  return set != nullptr && set->MatchesRadius(radius) ? set : nullptr;
}

void TMainWnd::K47Click() {
  if (RefuseWhileBusy()) return;
  view_->ForgetLastPress();  // the view forgets its last press, as after every edit command
  const TAPERSET* set = SelectedWireTaperSet();
  if (set == nullptr) {
    ShowInfoBox(this, "The table is shown for a selected wire whose radius names a taper wire set.");
    return;
  }
  TWCombDspDlg dialog(this, font().family(), DialogFontOffset);
  dialog.Execute(document_.TheAntDef, *set, wire_page_->Selected(),
                 document_.TheAntDef.Elements[static_cast<std::size_t>(wire_page_->Selected() - 1)]);
}

}  // namespace vorlix
