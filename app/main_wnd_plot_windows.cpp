// The three view-window buttons of the tool bar: 2-D far field (Tag 1), 3-D far field
// (Tag 2) and near field (Tag 3).
#include "app/main_wnd.h"
#include "views/far_field_2d_window.h"
#include "views/near_field_window.h"

namespace vorlix {

void TMainWnd::Button1Click(int tag) { OpenPlotWindow(tag); }

void TMainWnd::OpenPlotWindow(int kind) {
  if (RefuseWhileBusy()) return;
  switch (kind) {
    case 1:
      // The 2-D window shows the newest run of the history, which holds its own copies.
      OpenFarField2DWindow(FFmField, this, options_.settings_folder, document_.ResultHistory);
      break;
    case 2:
      OpenFarField3D();  // the 3-D button toggles its window
      break;
    case 3:
      // The near-field window: a new run frees the arrays of the previous one first.
      OpenNearFieldWindow(NrFieldForm, this, options_.settings_folder, NearFieldFresh, document_.TheNearFieldData,
                          ViewEngineGate(), &Engine());
      NearFieldFresh = false;
      break;
    default:
      break;
  }
}

TFFmField* TMainWnd::FarField2DWindow() const { return vorlix::FarField2DWindow(FFmField); }

TNrFieldForm* TMainWnd::NearFieldWindow() const { return vorlix::NearFieldWindow(NrFieldForm); }

void TMainWnd::CloseFarField2DWindow() { vorlix::CloseFarField2DWindow(FFmField); }

void TMainWnd::CloseNearFieldWindow() { vorlix::CloseNearFieldWindow(NrFieldForm); }

}  // namespace vorlix
