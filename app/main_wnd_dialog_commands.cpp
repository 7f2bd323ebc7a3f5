// The commands that open the model's dialogs. Each checks the engine-busy state itself;
// a dialog confirmed with OK ends in ModelChanged, Cancel leaves the model as it was.
#include <QComboBox>

#include "app/dialogs/media_dlg_box.h"
#include "app/main_wnd.h"
#include "model/records/materials.h"
#include "platform/gui/message_boxes.h"

namespace vorlix {

void TMainWnd::DialogChangedModel() {
  InvalidateResults(false, false);
  ModelChanged();
}

void TMainWnd::GndSetBtnClick() {
  if (RefuseWhileBusy()) return;
  TMediaDlgBox dialog(this, font().family(), DialogFontOffset, TheAntDef->Env);
  if (dialog.exec() != QDialog::Accepted || RefuseWhileBusy()) return;
  TheAntDef->Env = dialog.Result();
  DialogChangedModel();
}

void TMainWnd::ShowUserMaterDlg() {
  if (RefuseWhileBusy()) return;
  ShowInfoBox(this, "The user material dialog is not built yet.");
  if (UserResistivity == 0.0 && UserPermeability == 0.0) MaterialSel->setCurrentIndex(0);
}

}  // namespace vorlix
