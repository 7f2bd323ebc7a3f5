// The commands that open the model's dialogs. Each checks the engine-busy state itself;
// a dialog confirmed with OK ends in ModelChanged, Cancel leaves the model as it was.
#include <QComboBox>

#include "app/dialogs/media_dlg_box.h"
#include "app/dialogs/text_edit_dlg.h"
#include "app/dialogs/user_mater.h"
#include "app/main_wnd.h"
#include "model/files/model_file_names.h"
#include "model/records/antdef.h"
#include "model/records/materials.h"

namespace vorlix {

void TMainWnd::DialogChangedModel() {
  InvalidateResults(false, false);
  ModelChanged();
}

// The segmentation follows the new wires; the edit dispatch that opened the dialog has
// confirmed a pending wire edit before it and refits the view and the selection after it.
void TMainWnd::WiresChangedByDialog() {
  TheAntDef->AutoSegment();
  DialogChangedModel();
}

void TMainWnd::GndSetBtnClick() {
  if (RefuseWhileBusy()) return;
  TMediaDlgBox dialog(this, font().family(), DialogFontOffset, TheAntDef->Env, JobSettings);
  if (dialog.exec() != QDialog::Accepted || RefuseWhileBusy()) return;
  TheAntDef->Env = dialog.Result();
  DialogChangedModel();
}

void TMainWnd::ShowUserMaterDlg() {
  if (RefuseWhileBusy()) return;
  TUserMater dialog(this, font().family(), DialogFontOffset, UserResistivity, UserPermeability);
  if (dialog.exec() == QDialog::Accepted && !RefuseWhileBusy()) {
    const bool changed = dialog.Resistivity() != UserResistivity || dialog.Permeability() != UserPermeability;
    UserResistivity = dialog.Resistivity();
    UserPermeability = dialog.Permeability();
    // The wire loss of a model made of the user material changes with it.
    if (changed && TheAntDef->Env.Material == kUserMaterial) DialogChangedModel();
  }
  // A chosen material left without values is no material: back to "No loss".
  if (MaterialSel->currentIndex() != kNoLossMaterial && MaterialHint(MaterialSel->currentIndex()).empty())
    MaterialSel->setCurrentIndex(kNoLossMaterial);
}

void TMainWnd::CommentActExecute() {
  if (RefuseWhileBusy()) return;
  TTextEditDlg dialog(this, font().family(), DialogFontOffset, SettingsFilePath());
  std::string comment = ModelComment();
  if (!dialog.Execute(comment, QString::fromStdString(Texts.comment_caption)) || RefuseWhileBusy()) return;
  ModelComment() = comment;
  ModelChanged();
}

}  // namespace vorlix
