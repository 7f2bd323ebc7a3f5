// Wire scale: rescales the straight wires from one frequency to another.
#include "app/main_wnd.h"
#include "platform/gui/message_boxes.h"

namespace vorlix {

void TMainWnd::ShowWireScaleDlg() {
  if (RefuseWhileBusy()) return;
  ShowInfoBox(this, "The wire scale dialog is not built yet.");
}

}  // namespace vorlix
