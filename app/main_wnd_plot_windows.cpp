// The three view-window buttons of the tool bar: 2-D far field (Tag 1), 3-D far field
// (Tag 2) and near field (Tag 3). The windows plug in here as they are built.
#include "app/main_wnd.h"
#include "platform/gui/message_boxes.h"

namespace vorlix {
namespace {

constexpr const char* kWindowNames[] = {"2-D far-field", "3-D far-field", "near-field"};

}  // namespace

void TMainWnd::Button1Click(int tag) { OpenPlotWindow(tag); }

void TMainWnd::OpenPlotWindow(int kind) {
  if (RefuseWhileBusy() || kind < 1 || kind > 3) return;
  ShowInfoBox(this, QString("The %1 window is not built yet.").arg(kWindowNames[kind - 1]));
}

}  // namespace vorlix
