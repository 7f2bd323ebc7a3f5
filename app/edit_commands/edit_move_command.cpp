// Move and rotate: the modeless dialog that moves and turns the straight wires while the
// view follows. The editing pages stay disabled while it is open; a command that replaces
// the model first closes it as Cancel, so its saved copy never lands in another model.
#include <QTabWidget>

#include "app/antenna_view/antenna_view.h"
#include "app/dialogs/move_dlg_box.h"
#include "app/dialogs/wire_ed_form.h"
#include "app/edit_commands/edit_command_host.h"
#include "app/edit_commands/edit_commands.h"
#include "app/pages/editing_pages.h"
#include "app/shared/page_widgets.h"
#include "model/document/document.h"

namespace vorlix {

void EditCommands::ShowMoveDlg() {
  if (MoveDlg) return;
  pages_.Tabs().setEnabled(false);
  const int selected = pages_.ChosenRow(kWiresTab);
  MoveDlgHooks hooks;
  hooks.engine_busy = [this] { return RefuseWhileBusy(); };
  // Each step shows the wires where they now are; the modified flag is measured from the
  // model at opening, so Cancel, which puts it back, leaves the flag as it was.
  document_.TakeEditStart();
  hooks.change_elements = [this](const std::function<void(std::span<ANTCARD>)>& edit) {
    document_.Change(ModelChange::kRealWiresShown | ModelChange::kLive, [&edit](ANTDEF& model) {
      edit(std::span<ANTCARD>(model.Elements.data(), static_cast<std::size_t>(model.ElementCount)));
    });
  };
  hooks.closed = [this, selected](bool ok) { MoveDlgClosed(ok, selected); };
  MoveDlg = new TMoveDlgBox(
      window_, DialogFont(), host_.DialogFontOffsetValue(), host_.SettingsFilePath(), document_.TheAntDef(),
      [this] { return document_.ShownUnit(); }, selected, std::move(hooks));
  MoveDlg->show();
}

TMoveDlgBox* EditCommands::MoveDialog() const { return MoveDlg; }

void EditCommands::CloseMoveDlgAsCancel() {
  if (MoveDlg) MoveDlg->CloseAsCancel();
}

void EditCommands::AbandonMoveDlg() {
  if (MoveDlg) MoveDlg->Abandon();
}

void EditCommands::MoveDlgClosed(bool ok, int selected) {
  const bool moved = ok && MoveDlg->ModelMoved();
  MoveDlg->deleteLater();
  MoveDlg = nullptr;
  pages_.Tabs().setEnabled(true);
  // The moved wires are the model's: its lists and calculation wires follow. (A run made
  // while the dialog was open belongs to the revision of its step; Cancel's step back is
  // another one.)
  if (moved) ChangeModelByDialog([](ANTDEF&) {});
  pages_.ChooseRow(kWiresTab, ok ? selected : pages_.ChosenRow(kWiresTab));
  // The view turning around the centre of the antenna follows the moved wires.
  if (ok && view_.CentreChoice() == AntennaView::kCentreAntenna) view_.FullWRbClick(nullptr);
  view_.DrawAntenna();  // the chosen wire is drawn marked
}

// An engine call disables the modeless dialogs with the rest of the window; the pages stay
// disabled after the call while the move dialog is open.
void EditCommands::LockDialogsForCalc(bool enable) {
  if (WireEdForm_) WireEdForm_->setEnabled(enable);
  if (!MoveDlg) return;
  MoveDlg->setEnabled(enable);
  if (enable) pages_.Tabs().setEnabled(false);
}

}  // namespace vorlix
