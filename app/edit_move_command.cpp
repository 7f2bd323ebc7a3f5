// Move and rotate: the modeless dialog that moves and turns the straight wires while the
// view follows. The editing pages stay disabled while it is open; a command that replaces
// the model first closes it as Cancel, so its saved copy never lands in another model.
#include <QRadioButton>
#include <QTabWidget>

#include "app/dialogs/move_dlg_box.h"
#include "app/main_wnd.h"
#include "app/wire_page.h"
#include "platform/gui/check_list.h"

namespace vorlix {

void TMainWnd::ShowMoveDlg() {
  if (RefuseWhileBusy() || MoveDlg) return;
  ContrPageC->setEnabled(false);
  const int selected = wire_page_->List()->ItemIndex();
  const int runs_at_open = RunCount;
  MoveDlgHooks hooks;
  hooks.engine_busy = [this] { return RefuseWhileBusy(); };
  hooks.model_moved = [this] {
    BuildRealWiresShown();
    DrawAntennaDirect();
  };
  hooks.closed = [this, selected, runs_at_open](bool ok) { MoveDlgClosed(ok, selected, runs_at_open); };
  MoveDlg = new TMoveDlgBox(this, font().family(), DialogFontOffset, SettingsFilePath(), document_.TheAntDef,
                            std::move(hooks));
  MoveDlg->show();
}

TMoveDlgBox* TMainWnd::MoveDialog() const { return MoveDlg; }

void TMainWnd::CloseMoveDlgAsCancel() {
  if (MoveDlg) MoveDlg->CloseAsCancel();
}

void TMainWnd::AbandonMoveDlg() {
  if (MoveDlg) MoveDlg->Abandon();
}

void TMainWnd::MoveDlgClosed(bool ok, int selected, int runs_at_open) {
  const bool moved = ok && MoveDlg->ModelMoved();
  MoveDlg->deleteLater();
  MoveDlg = nullptr;
  ContrPageC->setEnabled(true);
  if (moved) DialogChangedModel();
  // A run made while the dialog was open belongs to geometry that Cancel has put back.
  if (!ok && RunCount != runs_at_open) InvalidateResults(false, false);
  if (ok) wire_page_->List()->SetItemIndex(selected);
  WrsLBClick(false);
  if (ok && view_->CentreChoice() == AntennaViewController::kCentreAntenna) FullWRbClick(nullptr);
  DrawAntenna();
}

// An engine run disables the dialog with the rest of the window; the pages stay disabled
// after the run while the dialog is open.
void TMainWnd::LockMoveDlgForCalc(bool enable) {
  if (!MoveDlg) return;
  MoveDlg->setEnabled(enable);
  if (enable) ContrPageC->setEnabled(false);
}

}  // namespace vorlix
