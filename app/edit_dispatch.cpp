// The edit commands by tag: the Edit menu, the view's pop-up menu, the tool bar and the
// material box hand their command here, which opens the dialog that acts on the model and
// afterwards, for the dialogs that may change the model as a whole, shows it again.
#include <QAction>
#include <QComboBox>
#include <QMenu>

#include "app/main_wnd.h"
#include "app/wire_page.h"
#include "model/records/antdef.h"
#include "model/records/materials.h"
#include "model/wires/real_wires.h"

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
  // The view's pop-up offers the two dialogs that act on the wires it shows. Their shortcuts
  // are the Edit menu's and are only shown here: two window-wide actions on one key would
  // cancel each other.
  const struct {
    const char* name;
    const char* caption;
    const char* shortcut;
    int tag;
  } view_items[] = {{"KM2", "Move", "Ctrl+M", 24}, {"KT3", "Wire definition", "Ctrl+T", 25}};
  for (const auto& item : view_items) {
    auto* action = new QAction(item.caption, ViewPopupMenu());
    action->setObjectName(item.name);
    action->setShortcut(QKeySequence(QString::fromLatin1(item.shortcut)));
    action->setShortcutContext(Qt::WidgetShortcut);
    const int tag = item.tag;
    connect(action, &QAction::triggered, this, [this, tag] { K7Click(tag); });
    ViewPopupMenu()->addAction(action);
  }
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

void TMainWnd::K7Click(int tag) {
  if (RefuseWhileBusy()) return;
  view_->ForgetLastPress();
  bool refresh = false;
  switch (tag) {
    case 23:
      if (wire_page_->EditPending()) OKEdBtnClick();  // the dialog works on the model as it is shown
      SearchReplaceCmd();
      refresh = true;
      break;
    case 24:
      if (wire_page_->EditPending()) OKEdBtnClick();
      ShowMoveDlg();
      break;
    case 25:
      // The wire definition dialog stands in for the wire page while the pages are hidden,
      // and edits one straight wire only.
      if (!EditingPagesShown() && SelectedStraightWire()) {
        if (wire_page_->EditPending()) OKEdBtnClick();
        ShowWireEdForm();
      }
      break;
    case 27:
      if (wire_page_->EditPending()) OKEdBtnClick();
      ShowWireScaleDlg();
      refresh = true;
      break;
    case 40:
      if (MaterialSel->currentIndex() >= kUserMaterial) ShowUserMaterDlg();
      break;
    default:  // 21 delete, 22 add, 26 rotate, 28 taper set: no action, their items stay hidden
      break;
  }
  if (refresh && !RefuseWhileBusy()) RefreshAfterModelDialog();
}

// Shows the model again after a dialog that may have changed all of it, and fits the view.
// The modified flag stays as the dialog left it: a confirmed change must still reach the
// save question.
void TMainWnd::RefreshAfterModelDialog() {
  ANTDEF& model = document_.TheAntDef;
  RebuildGeometry();
  ModelToForm();  // the lists refill with it
  FitViewScale();
  // NEC-2 takes a wire end on the ground plane only when the lowest point lies exactly on it.
  model.GroundedWire =
      document_.TheRealWires.GroundContact != 0 && model.Env.AntHeight + document_.TheRealWires.LowestZ == 0.0 ? 1 : 0;
  AllViewBtnClick();
  ReselectWire(wire_page_->Selected() <= std::min(model.ElementCount, kElementCapacity) ? wire_page_->Selected() : 0);
  UpdateCommandStates();
}

}  // namespace vorlix
