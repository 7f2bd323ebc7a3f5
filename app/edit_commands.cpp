// The edit commands' construction: the editing lists' pop-up menu is made with them, the Edit
// menu's and the view pop-up's items once the window has made its menus.
#include "app/edit_commands.h"

#include <QWidget>

#include "app/dialogs/geo_shapes.h"
#include "app/dialogs/move_dlg_box.h"
#include "app/dialogs/wire_ed_form.h"
#include "model/records/antdef.h"

namespace vorlix {

EditCommands::EditCommands(Document& document, EditCommandHost& host, EditingPages& pages, AntennaViewController& view,
                           CalculationControl& calculation, const MainCommands& commands, QWidget* window)
    : QObject(window),
      document_(document),
      host_(host),
      pages_(pages),
      view_(view),
      calculation_(calculation),
      commands_(commands),
      window_(window) {
  setObjectName("EditCommands");
  CreateEditingPopupMenu();
}

EditCommands::~EditCommands() = default;

QString EditCommands::DialogFont() const { return window_->font().family(); }

}  // namespace vorlix
