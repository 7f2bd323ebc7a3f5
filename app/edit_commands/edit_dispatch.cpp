// The edit commands by tag: the Edit menu, the view's pop-up menu, the tool bar and the
// material box hand their command here, which opens the dialog that acts on the model and
// afterwards, for the dialogs that may change the model as a whole, shows it again.
#include <QAction>
#include <QActionGroup>
#include <QMenu>

#include "app/antenna_view/antenna_view.h"
#include "app/calculation/calculation_boxes.h"
#include "app/edit_commands/edit_commands.h"
#include "app/pages/editing_pages.h"
#include "app/shared/main_commands.h"
#include "model/document/document.h"
#include "model/records/antdef.h"
#include "model/records/materials.h"
#include "model/wires/real_wires.h"

namespace vorlix {

void EditCommands::CreateEditDispatchCommands() {
  const struct {
    Command command;
    int tag;
  } tagged[] = {{Command::SearchReplace, kSearchReplaceTag},
                {Command::MoveRotate, kMoveTag},
                {Command::WireDefinition, kWireDefinitionTag},
                {Command::WireScale, kWireScaleTag}};
  for (const auto& item : tagged) {
    const int tag = item.tag;
    connect(commands_[item.command], &QAction::triggered, this, [this, tag] { K7Click(tag); });
  }
  // The view's pop-up offers the two dialogs that act on the wires it shows. Their shortcuts
  // are the Edit menu's and are only shown here: two window-wide actions on one key would
  // cancel each other.
  const struct {
    const char* name;
    const char* caption;
    const char* shortcut;
    int tag;
  } view_items[] = {{"KM2", "Move", "Ctrl+M", kMoveTag}, {"KT3", "Wire definition", "Ctrl+T", kWireDefinitionTag}};
  QMenu* view_menu = view_.ViewPopupMenu();
  for (const auto& item : view_items) {
    auto* action = new QAction(item.caption, view_menu);
    action->setObjectName(item.name);
    action->setShortcut(QKeySequence(QString::fromLatin1(item.shortcut)));
    action->setShortcutContext(Qt::WidgetShortcut);
    const int tag = item.tag;
    connect(action, &QAction::triggered, this, [this, tag] { K7Click(tag); });
    view_menu->addAction(action);
    commands_.model_changing->addAction(action);
  }
  connect(commands_[Command::Comment], &QAction::triggered, this, [this] { CommentActExecute(); });
  connect(commands_[Command::MakeStack], &QAction::triggered, this, [this] { K37Click(); });
  connect(commands_[Command::TaperTable], &QAction::triggered, this, [this] { K47Click(); });
  // The taper table acts on the wire chosen last: its state is taken again as its menu opens.
  for (QObject* place : commands_[Command::TaperTable]->associatedObjects())
    if (auto* menu = qobject_cast<QMenu*>(place))
      connect(menu, &QMenu::aboutToShow, this, [this] { UpdateEditCommandStates(); });
  connect(commands_[Command::AntennaDefinitionEdit], &QAction::triggered, this, [this] { K30Click(); });
  for (Command setup : {Command::Setup, Command::OptionsAndSetup})
    connect(commands_[setup], &QAction::triggered, this, [this] { Setup1Click(); });
  UpdateEditCommandStates();
}

void EditCommands::K7Click(int tag) {
  view_.ForgetLastPress();
  bool refresh = false;
  switch (tag) {
    case kSearchReplaceTag:
      if (pages_.WireEditPending()) pages_.ConfirmWireEdit();  // the dialog works on the model as it is shown
      SearchReplaceCmd();
      refresh = true;
      break;
    case kMoveTag:
      if (pages_.WireEditPending()) pages_.ConfirmWireEdit();
      ShowMoveDlg();
      break;
    case kWireDefinitionTag:
      // The wire definition dialog stands in for the wire page while the pages are hidden,
      // and edits one straight wire only.
      if (!EditingPagesShown() && pages_.SelectedStraightWire()) {
        if (pages_.WireEditPending()) pages_.ConfirmWireEdit();
        ShowWireEdForm();
      }
      break;
    case kWireScaleTag:
      if (pages_.WireEditPending()) pages_.ConfirmWireEdit();
      ShowWireScaleDlg();
      refresh = true;
      break;
    case kUserMaterialTag:
      if (calculation_.MaterialIndex() >= kUserMaterial) ShowUserMaterDlg();
      break;
    default:  // the hidden items' tags
      break;
  }
  if (refresh && !RefuseWhileBusy()) RefreshAfterModelDialog();
}

// After a dialog that may have changed all of the model: the view fits it again and the
// chosen wire is chosen again (its backup taken anew). The change itself has refreshed the
// rest.
void EditCommands::RefreshAfterModelDialog() {
  view_.FitViewScale();
  view_.AllViewBtnClick();
  const int selected = pages_.SelectedWire();
  ReselectWire(selected <= document_.TheAntDef().UsedElementCount() ? selected : 0);
}

}  // namespace vorlix
