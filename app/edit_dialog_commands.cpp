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
  document_.TheAntDef.AutoSegment();
  DialogChangedModel();
}

void TMainWnd::GndSetBtnClick() {
  if (RefuseWhileBusy()) return;
  TMediaDlgBox dialog(this, font().family(), DialogFontOffset, document_.TheAntDef.Env, document_.JobSettings);
  if (dialog.exec() != QDialog::Accepted || RefuseWhileBusy()) return;
  document_.TheAntDef.Env = dialog.Result();
  DialogChangedModel();
}

void TMainWnd::ShowUserMaterDlg() {
  if (RefuseWhileBusy()) return;
  TUserMater dialog(this, font().family(), DialogFontOffset, document_.User.UserResistivity,
                    document_.User.UserPermeability);
  if (dialog.exec() == QDialog::Accepted && !RefuseWhileBusy()) {
    const bool changed = dialog.Resistivity() != document_.User.UserResistivity ||
                         dialog.Permeability() != document_.User.UserPermeability;
    document_.User.UserResistivity = dialog.Resistivity();
    document_.User.UserPermeability = dialog.Permeability();
    // The wire loss of a model made of the user material changes with it.
    if (changed && document_.TheAntDef.Env.Material == kUserMaterial) DialogChangedModel();
  }
  // A chosen material left without values is no material: back to "No loss".
  if (MaterialSel->currentIndex() != kNoLossMaterial &&
      MaterialHint(MaterialSel->currentIndex(), document_.User).empty())
    MaterialSel->setCurrentIndex(kNoLossMaterial);
}

void TMainWnd::CommentActExecute() {
  if (RefuseWhileBusy()) return;
  TTextEditDlg dialog(this, font().family(), DialogFontOffset, SettingsFilePath());
  std::string comment = document_.ModelComment;
  if (!dialog.Execute(comment, QString::fromStdString(Texts.comment_caption)) || RefuseWhileBusy()) return;
  document_.ModelComment = comment;
  ModelChanged();
}

}  // namespace vorlix
