// Search and replace: replaces a wire coordinate value in the whole model.
#include "app/main_wnd.h"
#include "platform/gui/message_boxes.h"

namespace vorlix {

void TMainWnd::SearchReplaceCmd() {
  if (RefuseWhileBusy()) return;
  ShowInfoBox(this, "The search and replace dialog is not built yet.");
}

}  // namespace vorlix
