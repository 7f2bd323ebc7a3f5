// The commands that open the model's dialogs. Each checks the engine-busy state itself;
// a dialog confirmed with OK changes the model through the document, Cancel leaves it as it
// was.
#include "app/calculation/calculation_boxes.h"
#include "app/dialogs/media_dlg_box.h"
#include "app/dialogs/text_edit_dlg.h"
#include "app/dialogs/user_mater.h"
#include "app/edit_commands/edit_command_host.h"
#include "app/edit_commands/edit_commands.h"
#include "app/shared/program_texts.h"
#include "model/document/document.h"
#include "model/records/materials.h"

namespace vorlix {

void EditCommands::GndSetBtnClick() {
  TMediaDlgBox dialog(window_, DialogFont(), host_.DialogFontOffsetValue(), document_.TheAntDef().Env,
                      document_.ShownUnit());
  if (dialog.exec() != QDialog::Accepted || RefuseWhileBusy()) return;
  const ENVDEF env = dialog.Result();
  ChangeModelByDialog([&env](ANTDEF& model) { model.Env = env; });
}

void EditCommands::ShowUserMaterDlg() {
  const UserMaterial& user = document_.User();
  TUserMater dialog(window_, DialogFont(), host_.DialogFontOffsetValue(), user.UserResistivity, user.UserPermeability);
  if (dialog.exec() == QDialog::Accepted && !RefuseWhileBusy()) {
    const bool changed = dialog.Resistivity() != user.UserResistivity || dialog.Permeability() != user.UserPermeability;
    // The wire loss of a model made of the user material changes with it.
    if (changed) document_.ChangeUserMaterial({dialog.Resistivity(), dialog.Permeability()});
  }
  // The user material left without values is no material: the box goes back to the model's
  // material, the one chosen before ("No loss" when that was the empty user material).
  if (calculation_.MaterialIndex() == kUserMaterial && !UserMaterialGiven(document_.User())) {
    const int before = document_.TheAntDef().Env.Material;
    calculation_.ChooseMaterial(before == kUserMaterial ? kNoLossMaterial : before);
  }
}

void EditCommands::CommentActExecute() {
  TTextEditDlg dialog(window_, DialogFont(), host_.DialogFontOffsetValue(), host_.SettingsFilePath());
  std::string comment = document_.ModelComment();
  if (!dialog.Execute(comment, QString::fromStdString(host_.TextsShown().comment_caption)) || RefuseWhileBusy()) return;
  document_.ChangeComment(comment);
}

}  // namespace vorlix
