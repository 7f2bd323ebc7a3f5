// The editing pages on their tabs: filled from the model, the change of tab, the Enter key
// that toggles a check mark, the window as the pages' host and the handlers by their
// established names that forward to the pages; the window as the antenna view's host (what
// it picks is chosen on the pages) and as the calculation control's host.
#include <QCheckBox>
#include <QComboBox>
#include <QMenu>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include "app/antenna_view_controller.h"
#include "app/calculation_control.h"
#include "app/edit_commands.h"
#include "app/editing_pages.h"
#include "app/expl_form.h"
#include "app/line_page.h"
#include "app/load_page.h"
#include "app/main_wnd.h"
#include "app/page_widgets.h"
#include "app/refill_scope.h"
#include "app/source_page.h"
#include "app/wire_page.h"
#include "model/records/antdef.h"
#include "model/records/job_settings.h"
#include "model/results/result_records.h"
#include "model/text/number_format.h"
#include "model/wires/real_wires.h"
#include "platform/gui/check_list.h"
#include "views/antenna_view_geometry.h"

namespace vorlix {

void TMainWnd::CreateEditingPages() {
  // The edit commands come with the pages: the lists' pop-up menu is theirs.
  EditCommandHost& host = *this;
  edit_commands_ =
      std::make_unique<EditCommands>(document_, host, *editing_pages_, *view_, *calculation_, commands_, this);
  const EditingPages& pages = *editing_pages_;
  const std::pair<CheckListBox*, int> lists[] = {{pages.Wires().List(), kWiresTab},
                                                 {pages.Sources().List(), kSourcesTab},
                                                 {pages.Loads().List(), kLoadsTab},
                                                 {pages.Lines().List(), kLinesTab}};
  for (auto [list, tab] : lists) {
    edit_commands_->OfferPopupKeys(list, tab);
    list->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(list, &QWidget::customContextMenuRequested, this, [this, list](const QPoint& at) {
      WeireEdPopUpPopup();
      EditingPopupMenu()->popup(list->viewport()->mapToGlobal(at));
    });
    connect(list, &CheckListBox::EnterPressed, this, [this, list] { WrsLBKeyPress(list); });
  }
  connect(ContrPageC, &QTabWidget::currentChanged, this, [this](int index) { ContrPageCChange(index); });
}

void TMainWnd::FillModelLists() {
  if (!editing_pages_) return;
  const EditingPages& pages = *editing_pages_;
  const ANTDEF& model = document_.TheAntDef();
  {
    const RefillScope refill(Refilling);
    pages.Wires().FillList();
    pages.Sources().FillList();
    pages.Loads().FillList();
    pages.Lines().FillList();
    calculation_->ShowKernel(model.Env.KernelFlag);  // the kernel a NEC-2 run of this model uses
  }
  SetWirePageEnabled();
  pages.Sources().ShowChosen();
  pages.Loads().ShowChosen();
  pages.Lines().ShowChosen();
  WireEdFormFollowModel();
}

void TMainWnd::ContrPageCChange(int index) {
  if (!editing_pages_) return;
  WirePage& wires = editing_pages_->Wires();
  SourcePage& sources = editing_pages_->Sources();
  LoadPage& loads = editing_pages_->Loads();
  LinePage& lines = editing_pages_->Lines();
  const ANTDEF& model = document_.TheAntDef();
  switch (index) {
    case kWiresTab:
      wires.List()->SetItemIndex(wires.Selected() - 1);
      break;
    case kSourcesTab:
      if (wires.EditPending()) wires.OKEdBtnClick();
      if (sources.List()->ItemIndex() < 0 && model.SourceCount > 0) {
        sources.List()->SetItemIndex(0);
        sources.SourceLBClick();
      }
      sources.List()->setFocus();
      break;
    case kLoadsTab:
      if (wires.EditPending()) wires.OKEdBtnClick();
      if (loads.List()->ItemIndex() < 0 && model.LoadCount > 0) loads.List()->SetItemIndex(0);
      loads.LoadsLBClick();
      break;
    case kLinesTab:
      if (lines.List()->ItemIndex() < 0 && model.LineCount > 0) lines.List()->SetItemIndex(0);
      lines.NTTLLBClick();
      break;
    default:
      break;  // a pending wire edit stays pending on the calculation page
  }
}

void TMainWnd::WrsLBKeyPress(CheckListBox* list) {
  const EditingPages& pages = *editing_pages_;
  if (list == pages.Lines().List()) return;
  const int row = list->ItemIndex();
  if (row < 0) return;
  list->SetChecked(row, !list->Checked(row));
  if (list == pages.Wires().List()) {
    pages.Wires().WrsLBClickCheck(row);
    return;
  }
  if (list == pages.Sources().List()) {
    pages.Sources().SourceLBClickCheck();
    return;
  }
  if (list == pages.Loads().List()) pages.Loads().LoadsLBClickCheck();
}

// The window as its pages' host.
void TMainWnd::ChooseNecEngine() { calculation_->ChooseNecEngine(); }

void TMainWnd::WireChosen() {
  if (view_->CentreChoice() == AntennaViewController::kCentreSelectedWire)
    WireCenterRBClick();
  else
    DrawAntenna();
}

void TMainWnd::PickTag(std::int32_t tag) { view_->ViewState().PickedTag = tag; }

// The window as the edit commands' host: the display unit of lengths.
void TMainWnd::ChooseLengthUnit(int unit) { UnitCB->setCurrentIndex(unit); }

// The handlers by their established names, where the work moved to a page.
WirePage& TMainWnd::WiresPage() const { return editing_pages_->Wires(); }
LinePage& TMainWnd::LinesPage() const { return editing_pages_->Lines(); }
void TMainWnd::WrsLBClick(bool from_list) { WiresPage().WrsLBClick(from_list); }
void TMainWnd::WrsLBClickCheck(int row) { WiresPage().WrsLBClickCheck(row); }
void TMainWnd::ShowSelectedWire() { WiresPage().ShowSelectedWire(); }
void TMainWnd::SetWirePageEnabled() { WiresPage().SetWirePageEnabled(); }
bool TMainWnd::WireEditIsPending() const { return editing_pages_->WireEditPending(); }
void TMainWnd::NTTLLBClick() { LinesPage().NTTLLBClick(); }

ViewChoices TMainWnd::ChosenItems() const {
  const EditingPages& pages = *editing_pages_;
  ViewChoices chosen;
  chosen.wire = pages.Wires().Selected();
  chosen.source = pages.Sources().Selected();
  chosen.load = pages.Loads().Selected();
  chosen.two_port = pages.Lines().Selected();
  return chosen;
}

void TMainWnd::ChooseWire(int index, bool toggle_check) {
  CheckListBox* list = WiresPage().List();
  list->SetItemIndex(index);
  WrsLBClick(false);
  if (toggle_check) {
    list->SetChecked(index, !list->Checked(index));
    WrsLBClickCheck(index);
  }
  ContrPageC->setCurrentIndex(kWiresTab);
}

void TMainWnd::ChooseTwoPort(int index) {
  LinesPage().List()->SetItemIndex(index);
  ContrPageC->setCurrentIndex(kLinesTab);
  NTTLLBClick();
}

bool TMainWnd::EditingPagesOnScreen() const { return ContrPageC->isVisible(); }

// The window's lock during every engine call (Start, the 3-D grid, the near field).
void TMainWnd::LockWindowForCalc(bool enable) {
  // The antenna view and the message log stay live: the view turns and the log scrolls
  // during a run, and their commands that would change the model refuse while busy.
  for (QWidget* widget : std::initializer_list<QWidget*>{ToolBar1, BttmPan, ContrPageC}) widget->setEnabled(enable);
  const MainCommands& c = commands_;
  for (QMenu* menu : {c.file_menu, c.edit_menu, c.service_menu, c.tools_menu, c.help_menu})
    menu->menuAction()->setEnabled(enable && (!explorer_ || menu == c.help_menu));  // the explorer locks them
  if (enable) {
    unsetCursor();
  } else {
    setCursor(Qt::WaitCursor);
  }
  LockDialogsForCalc(enable);
  update();
}

}  // namespace vorlix
