// The antenna view's drawing entries as the file commands and the calculation control call
// them. The drawing of the antenna and of the small pattern picture belongs to the view's
// own part; until it lands these only repaint what the view shows.
#include "app/antenna_view_image.h"
#include "app/main_wnd.h"

namespace vorlix {

void TMainWnd::DrawAntenna() {
  if (DrawingLocked) return;
  ViewImage->update();
}

void TMainWnd::RedrawView() { DrawAntenna(); }

void TMainWnd::DrawResultPicture() { ViewImage->update(); }

}  // namespace vorlix
