// Move and rotate: the modeless dialog that moves and turns the marked wires.
#include "app/main_wnd.h"
#include "platform/gui/message_boxes.h"

namespace vorlix {

void TMainWnd::ShowMoveDlg() {
  if (RefuseWhileBusy()) return;
  ShowInfoBox(this, "The move and rotate dialog is not built yet.");
}

}  // namespace vorlix
