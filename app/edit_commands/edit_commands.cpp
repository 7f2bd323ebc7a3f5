// The edit commands' construction: the editing lists' pop-up menu is made with them, the Edit
// menu's and the view pop-up's items once the window has made its menus.
#include "app/edit_commands/edit_commands.h"

#include <QWidget>

#include "app/calculation/engine_busy.h"
#include "app/dialogs/geo_shapes.h"
#include "app/dialogs/move_dlg_box.h"
#include "app/dialogs/wire_ed_form.h"
#include "app/pages/editing_pages.h"
#include "app/pages/line_page.h"
#include "app/pages/load_page.h"
#include "app/pages/source_page.h"
#include "app/pages/wire_page.h"
#include "app/shared/page_widgets.h"
#include "model/records/antdef.h"

namespace vorlix {

EditCommands::EditCommands(Document& document, EditCommandHost& host, EditingPages& pages, AntennaView& view,
                           CalculationBoxes& calculation, const EngineBusyState& busy, const MainCommands& commands,
                           QWidget* window)
    : QObject(window),
      document_(document),
      host_(host),
      pages_(pages),
      view_(view),
      calculation_(calculation),
      busy_(busy),
      commands_(commands),
      window_(window) {
  setObjectName("EditCommands");
  CreateEditingPopupMenu();
  const std::pair<CheckListBox*, int> lists[] = {{pages.Wires().List(), kWiresTab},
                                                 {pages.Sources().List(), kSourcesTab},
                                                 {pages.Loads().List(), kLoadsTab},
                                                 {pages.Lines().List(), kLinesTab}};
  for (auto [list, tab] : lists) OfferPopupMenu(list, tab);
}

EditCommands::~EditCommands() = default;

QString EditCommands::DialogFont() const { return window_->font().family(); }

bool EditCommands::RefuseWhileBusy() const { return busy_.IsBusy(); }

void EditCommands::EndModelEditing() {
  DropWireEdForm();
  CloseMoveDlgAsCancel();  // its saved elements go back into the model being replaced
  pages_.ForgetChoices();
}

}  // namespace vorlix
