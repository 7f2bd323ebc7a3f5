// Wire definition: the modeless dialog that edits the selected wire while the pages are hidden.
#include "app/main_wnd.h"
#include "platform/gui/message_boxes.h"

namespace vorlix {

void TMainWnd::ShowWireEdForm() {
  if (RefuseWhileBusy()) return;
  ShowInfoBox(this, "The wire definition dialog is not built yet.");
}

}  // namespace vorlix
