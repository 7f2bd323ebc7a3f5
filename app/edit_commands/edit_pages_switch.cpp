// "Edit Antenna": the view pop-up's switch that hides the editing pages so the view takes
// the whole window; while they are hidden, Ctrl+T edits the selected wire in the wire
// definition dialog instead of the wire page.
#include <QAction>
#include <QMenu>

#include "app/antenna_view/antenna_view.h"
#include "app/edit_commands/edit_command_host.h"
#include "app/edit_commands/edit_commands.h"
#include "app/pages/editing_pages.h"

namespace vorlix {

void EditCommands::CreateAntEditCommand() {
  QMenu* view_menu = view_.ViewPopupMenu();
  view_menu->addSeparator();
  AntEdit = view_menu->addAction("Edit Antenna");
  AntEdit->setObjectName("AntEdit");
  AntEdit->setCheckable(true);
  AntEdit->setChecked(true);
  connect(AntEdit, &QAction::triggered, this, [this] { AntEditClick(); });
}

bool EditCommands::EditingPagesShown() const { return AntEdit == nullptr || AntEdit->isChecked(); }

void EditCommands::AntEditClick() {
  // The menu toggled the mark already; the pages' state is what the mark said before.
  const bool were_shown = !AntEdit->isChecked();
  if (RefuseWhileBusy()) {
    AntEdit->setChecked(were_shown);
    return;
  }
  if (were_shown && pages_.WireEditPending()) pages_.ResetWireEdit();  // a wire edit nobody can see any more is undone
  host_.ShowEditingPages(!were_shown);
}

}  // namespace vorlix
