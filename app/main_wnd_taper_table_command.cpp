// Taper table: the real lengths and radii of the selected tapered wire.
#include "app/main_wnd.h"
#include "platform/gui/message_boxes.h"

namespace vorlix {

void TMainWnd::K47Click() {
  if (RefuseWhileBusy()) return;
  ShowInfoBox(this, "The taper table is not built yet.");
}

}  // namespace vorlix
