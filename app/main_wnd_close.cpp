// The orderly close. While an engine call runs on its worker thread the close becomes a
// stop request and is carried out once the call has ended, so nothing the engine uses is
// freed under it.
#include <QCloseEvent>

#include "app/main_wnd.h"
#include "model/results/near_field_data.h"
#include "model/results/pattern3d_grid.h"
#include "views/near_field_window.h"

namespace vorlix {
namespace {

constexpr int kCloseWindowAction = 1;  // the deferred close, queued once however often asked

}  // namespace

void TMainWnd::closeEvent(QCloseEvent* event) {
  if (engine_busy_.IsBusy()) {
    event->ignore();
    engine_busy_.RunWhenIdle(kCloseWindowAction, [this] { close(); });
    return;
  }
  if (!FormCloseQuery()) {
    event->ignore();
    return;
  }
  FormClose();
  event->accept();
}

// A changed model is offered for saving first; cancelling that (or a save that failed)
// keeps the window open with nothing written. Then the settings are written: a failed
// write has been shown to the user, and the window closes all the same.
bool TMainWnd::FormCloseQuery() {
  if (ConfirmSaveChanges() != 1) return false;
  WriteMainSettings();
  return true;
}

void TMainWnd::FormClose() {
  ResizeBound = false;
  WindowClosing = true;
  CloseExplorerWithoutChoice();  // nothing may load into a window that is going away
  Timer1.Stop();
  // The near-field arrays outlive their window but not the program.
  CloseNearFieldWindow();
  FreeNearFieldArrays(document_.TheNearFieldData);
  CloseFarField3D();  // writes its settings
  FreePattern3DArrays(document_.ThePattern3DData);
}

}  // namespace vorlix
