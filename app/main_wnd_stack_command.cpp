// Stack: builds copies of the antenna side by side and above each other.
#include "app/main_wnd.h"
#include "platform/gui/message_boxes.h"

namespace vorlix {

void TMainWnd::K37Click() {
  if (RefuseWhileBusy()) return;
  ShowInfoBox(this, "The stack dialog is not built yet.");
}

}  // namespace vorlix
