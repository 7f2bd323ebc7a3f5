// The orderly close. While an engine call is on the stack (it processes window events in
// its loops) the close becomes a stop request and is carried out once the call returned,
// so nothing the engine uses is freed under it.
#include <QCloseEvent>

#include "app/main_wnd.h"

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
  Timer1.Stop();
}

}  // namespace vorlix
