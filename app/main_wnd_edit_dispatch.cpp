// The edit commands by tag: the Edit menu, the tool bar and the material box hand their
// command here, which opens the dialog that acts on the model.
#include <QAction>
#include <QComboBox>
#include <QMenu>

#include "app/main_wnd.h"
#include "model/records/materials.h"

namespace vorlix {

void TMainWnd::CreateEditDispatchCommands() {
  const struct {
    Command command;
    int tag;
  } tagged[] = {
      {Command::SearchReplace, 23}, {Command::MoveRotate, 24}, {Command::WireDefinition, 25}, {Command::WireScale, 27}};
  for (const auto& item : tagged) {
    const int tag = item.tag;
    connect(commands_[item.command], &QAction::triggered, this, [this, tag] { K7Click(tag); });
  }
  connect(commands_[Command::MakeStack], &QAction::triggered, this, [this] { K37Click(); });
  connect(commands_[Command::TaperTable], &QAction::triggered, this, [this] { K47Click(); });
  // The taper table acts on the wire chosen last: its state is taken again as its menu opens.
  for (QObject* place : commands_[Command::TaperTable]->associatedObjects())
    if (auto* menu = qobject_cast<QMenu*>(place))
      connect(menu, &QMenu::aboutToShow, this, [this] { UpdateEditCommandStates(); });
  for (Command setup : {Command::Setup, Command::OptionsAndSetup})
    connect(commands_[setup], &QAction::triggered, this, [this] { Setup1Click(); });
}

void TMainWnd::K7Click(int tag) {
  if (RefuseWhileBusy()) return;
  switch (tag) {
    case 23:
      SearchReplaceCmd();
      break;
    case 24:
      if (WireEditPending) OKEdBtnClick();
      ShowMoveDlg();
      break;
    case 25:
      ShowWireEdForm();
      break;
    case 27:
      ShowWireScaleDlg();
      break;
    case 40:
      if (MaterialSel->currentIndex() >= kUserMaterial) ShowUserMaterDlg();
      break;
    default:
      break;
  }
}

}  // namespace vorlix
