// The model in the editing lists, the display unit the wire definition dialog chooses, and the
// window's lock of its pages, bars and modeless dialogs during every engine call.
#include <QComboBox>
#include <QTabWidget>
#include <QToolBar>

#include "app/calculation/calculation_control.h"
#include "app/edit_commands/edit_commands.h"
#include "app/pages/editing_pages.h"
#include "app/shared/refill_scope.h"
#include "app/view_windows/expl_form.h"
#include "app/window/main_wnd.h"
#include "model/records/antdef.h"

namespace vorlix {

void TMainWnd::FillModelLists() {
  {
    const RefillScope refill(Refilling);
    editing_pages_->FillLists();
    calculation_->ShowKernel(document_.TheAntDef().Env.KernelFlag);  // the kernel a NEC-2 run of this model uses
  }
  editing_pages_->ShowChosen();
  edit_commands_->WireEdFormFollowModel();
}

// The window as the edit commands' host: the display unit of lengths.
void TMainWnd::ChooseLengthUnit(int unit) { UnitCB->setCurrentIndex(unit); }

// The window's lock during every engine call (Start, the 3-D grid, the near field).
void TMainWnd::LockWindowForCalc(bool enable) {
  // The antenna view and the message log stay live: the view turns and the log scrolls
  // during a run, and their commands that would change the model refuse while busy.
  for (QWidget* widget : std::initializer_list<QWidget*>{ToolBar1, BttmPan, ContrPageC}) widget->setEnabled(enable);
  if (enable) {
    unsetCursor();
  } else {
    setCursor(Qt::WaitCursor);
  }
  edit_commands_->LockDialogsForCalc(enable);
  update();
}

}  // namespace vorlix
