// Setup options: rear ranges, reference impedance, pulses and dialog fonts.
#include "app/main_wnd.h"
#include "platform/gui/message_boxes.h"

namespace vorlix {

void TMainWnd::Setup1Click() {
  if (RefuseWhileBusy()) return;
  ShowInfoBox(this, "The setup options dialog is not built yet.");
}

}  // namespace vorlix
