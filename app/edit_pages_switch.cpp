// "Edit Antenna": the view pop-up's switch that hides the editing pages so the view takes
// the whole window; while they are hidden, Ctrl+T edits the selected wire in the wire
// definition dialog instead of the wire page.
#include <QAction>
#include <QGridLayout>
#include <QMenu>
#include <QTabWidget>

#include "app/antenna_view_image.h"
#include "app/dialogs/wire_ed_form.h"
#include "app/main_wnd.h"
#include "app/wire_page.h"

namespace vorlix {

void TMainWnd::CreateAntEditCommand() {
  ViewPopupMenu()->addSeparator();
  AntEdit = ViewPopupMenu()->addAction("Edit Antenna");
  AntEdit->setObjectName("AntEdit");
  AntEdit->setCheckable(true);
  AntEdit->setChecked(true);
  connect(AntEdit, &QAction::triggered, this, [this] { AntEditClick(); });
}

bool TMainWnd::EditingPagesShown() const { return AntEdit == nullptr || AntEdit->isChecked(); }

void TMainWnd::AntEditClick() {
  // The menu toggled the mark already; the pages' state is what the mark said before.
  const bool were_shown = !AntEdit->isChecked();
  if (RefuseWhileBusy()) {
    AntEdit->setChecked(were_shown);
    return;
  }
  auto* grid = static_cast<QGridLayout*>(centralWidget()->layout());
  if (were_shown) {
    if (wire_page_->EditPending()) CancEdBtnClick();  // a wire edit nobody can see any more is undone
    ContrPageC->hide();
    grid->addWidget(view_->Image(), 0, 0, 1, 2);
  } else {
    grid->addWidget(view_->Image(), 0, 1);
    ContrPageC->show();
  }
  grid->activate();
  SizeViewPictures();
  FormResize();  // its delayed relayout shows the pages exactly when the mark is set
}

}  // namespace vorlix
