// The editing pages on their tabs: filled from the model, the change of tab, the Enter key
// that toggles a check mark, the window as the pages' host and the handlers by their
// established names that forward to the pages; the window as the antenna view's host (what
// it picks is chosen on the pages), as the edit commands' host (the pages' lists and the
// view's rotation centre) and as the calculation control's host.
#include <QCheckBox>
#include <QComboBox>
#include <QMenu>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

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

QWidget* TMainWnd::CreateEditingPage(int tab) {
  if (tab == kWiresTab) return wire_page_ = new WirePage(document_, *this, Refilling, ContrPageC);
  if (tab == kSourcesTab) return source_page_ = new SourcePage(document_, *this, ContrPageC);
  if (tab == kLoadsTab) return load_page_ = new LoadPage(document_, *this, ContrPageC);
  if (tab == kLinesTab) return line_page_ = new LinePage(document_, *this, ContrPageC);
  return new QWidget(ContrPageC);
}

void TMainWnd::CreateEditingPages() {
  // The edit commands come with the pages: the lists' pop-up menu is theirs.
  EditCommandHost& host = *this;
  edit_commands_ = std::make_unique<EditCommands>(document_, host, commands_, this);
  const std::pair<CheckListBox*, int> lists[] = {{wire_page_->List(), kWiresTab},
                                                 {source_page_->List(), kSourcesTab},
                                                 {load_page_->List(), kLoadsTab},
                                                 {line_page_->List(), kLinesTab}};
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
  if (wire_page_ == nullptr) return;
  const ANTDEF& model = document_.TheAntDef();
  {
    const RefillScope refill(Refilling);
    wire_page_->FillList();
    source_page_->FillList();
    load_page_->FillList();
    line_page_->FillList();
    calculation_->ShowKernel(model.Env.KernelFlag);  // the kernel a NEC-2 run of this model uses
  }
  SetWirePageEnabled();
  source_page_->ShowChosen();
  load_page_->ShowChosen();
  line_page_->ShowChosen();
  WireEdFormFollowModel();
}

void TMainWnd::ContrPageCChange(int index) {
  if (wire_page_ == nullptr) return;
  const ANTDEF& model = document_.TheAntDef();
  switch (index) {
    case kWiresTab:
      wire_page_->List()->SetItemIndex(wire_page_->Selected() - 1);
      break;
    case kSourcesTab:
      if (wire_page_->EditPending()) wire_page_->OKEdBtnClick();
      if (source_page_->List()->ItemIndex() < 0 && model.SourceCount > 0) {
        source_page_->List()->SetItemIndex(0);
        source_page_->SourceLBClick();
      }
      source_page_->List()->setFocus();
      break;
    case kLoadsTab:
      if (wire_page_->EditPending()) wire_page_->OKEdBtnClick();
      if (load_page_->List()->ItemIndex() < 0 && model.LoadCount > 0) load_page_->List()->SetItemIndex(0);
      load_page_->LoadsLBClick();
      break;
    case kLinesTab:
      if (line_page_->List()->ItemIndex() < 0 && model.LineCount > 0) line_page_->List()->SetItemIndex(0);
      line_page_->NTTLLBClick();
      break;
    default:
      break;  // a pending wire edit stays pending on the calculation page
  }
}

void TMainWnd::WrsLBKeyPress(CheckListBox* list) {
  if (list == line_page_->List() || RefuseWhileBusy()) return;
  const int row = list->ItemIndex();
  if (row < 0) return;
  list->SetChecked(row, !list->Checked(row));
  if (list == wire_page_->List()) {
    wire_page_->WrsLBClickCheck(row);
    return;
  }
  if (list == source_page_->List()) {
    source_page_->SourceLBClickCheck();
    return;
  }
  if (list == load_page_->List()) load_page_->LoadsLBClickCheck();
}

// The window as its pages' host.
void TMainWnd::ChooseNecEngine() { calculation_->ChooseNecEngine(); }

void TMainWnd::WireChosen() {
  if (view_->CentreChoice() == AntennaViewController::kCentreSelectedWire)
    WireCenterRBClick();
  else
    DrawAntenna();
}

// The window as the edit commands' host: the pages' lists and the view's rotation centre.
void TMainWnd::ChooseLengthUnit(int unit) { UnitCB->setCurrentIndex(unit); }
int TMainWnd::ChosenMaterial() const { return calculation_->MaterialIndex(); }
void TMainWnd::ChooseMaterial(int material) { calculation_->ChooseMaterial(material); }

int TMainWnd::RotationCentre() const { return view_->CentreChoice(); }
void TMainWnd::ChooseRotationCentre(int centre) { view_->RestoreCentre(centre); }

void TMainWnd::PickTag(std::int32_t tag) { view_->ViewState().PickedTag = tag; }

std::int32_t TMainWnd::PickedWireTag() const { return view_->ViewState().PickedTag; }

void TMainWnd::ViewFollowsMovedWires() {
  if (view_->CentreChoice() == AntennaViewController::kCentreAntenna) FullWRbClick(nullptr);
}

int TMainWnd::SelectedWire() const { return wire_page_->Selected(); }
void TMainWnd::DropWireEdit() { wire_page_->DropPendingEdit(); }

void TMainWnd::UnselectWire() {
  wire_page_->List()->SetItemIndex(-1);
  wire_page_->SetSelected(0);
  ShowSelectedWire();
  SetWirePageEnabled();
}

void TMainWnd::CheckWires(int from, int to, bool check) { wire_page_->CheckRange(from, to, check); }
void TMainWnd::RecountWireChecks() { wire_page_->RecountChecks(); }

// The list of each editing tab, and the handler a click on it runs.
int TMainWnd::ChosenRow(int tab) const {
  switch (tab) {
    case kWiresTab:
      return wire_page_->List()->ItemIndex();
    case kSourcesTab:
      return source_page_->List()->ItemIndex();
    case kLoadsTab:
      return load_page_->List()->ItemIndex();
    default:
      return line_page_->List()->ItemIndex();
  }
}

void TMainWnd::ChooseRow(int tab, int row) {
  switch (tab) {
    case kWiresTab:
      wire_page_->List()->SetItemIndex(row);
      wire_page_->WrsLBClick(false);
      break;
    case kSourcesTab:
      source_page_->List()->SetItemIndex(row);
      source_page_->SourceLBClick();
      break;
    case kLoadsTab:
      load_page_->List()->SetItemIndex(row);
      load_page_->LoadsLBClick();
      break;
    default:
      line_page_->List()->SetItemIndex(row);
      line_page_->NTTLLBClick();
      break;
  }
}

void TMainWnd::ShowWireRadius() { wire_page_->ShowRadius(); }

// The handlers by their established names, where the work moved to a page.
void TMainWnd::WrsLBClick(bool from_list) { wire_page_->WrsLBClick(from_list); }
void TMainWnd::WrsLBClickCheck(int row) { wire_page_->WrsLBClickCheck(row); }
void TMainWnd::ShowSelectedWire() { wire_page_->ShowSelectedWire(); }
void TMainWnd::SetWirePageEnabled() { wire_page_->SetWirePageEnabled(); }
bool TMainWnd::SelectedStraightWire() const { return wire_page_->SelectedStraightWire(); }
void TMainWnd::X1EdChange(int tag, double value) { wire_page_->X1EdChange(tag, value); }
void TMainWnd::OKEdBtnClick() { wire_page_->OKEdBtnClick(); }
void TMainWnd::CancEdBtnClick() { wire_page_->CancEdBtnClick(); }
bool TMainWnd::WireEditIsPending() const { return wire_page_->EditPending(); }
int TMainWnd::CheckedWires() const { return wire_page_->CheckedWires(); }
double TMainWnd::CoordinateStep(int tag) const { return wire_page_->CoordinateStep(tag); }
double TMainWnd::PolarStep(int tag) const { return wire_page_->PolarStep(tag); }
double TMainWnd::SourceStep(int tag) const { return source_page_->SourceStep(tag); }
void TMainWnd::NTTLLBClick() { line_page_->NTTLLBClick(); }

ViewChoices TMainWnd::ChosenItems() const {
  ViewChoices chosen;
  chosen.wire = wire_page_->Selected();
  chosen.source = source_page_ == nullptr ? -1 : source_page_->Selected();
  chosen.load = load_page_ == nullptr ? -1 : load_page_->Selected();
  chosen.two_port = line_page_ == nullptr ? -1 : line_page_->Selected();
  return chosen;
}

void TMainWnd::ChooseWire(int index, bool toggle_check) {
  wire_page_->List()->SetItemIndex(index);
  WrsLBClick(false);
  if (toggle_check) {
    wire_page_->List()->SetChecked(index, !wire_page_->List()->Checked(index));
    WrsLBClickCheck(index);
  }
  ContrPageC->setCurrentIndex(kWiresTab);
}

void TMainWnd::ChooseTwoPort(int index) {
  line_page_->List()->SetItemIndex(index);
  ContrPageC->setCurrentIndex(kLinesTab);
  NTTLLBClick();
}

bool TMainWnd::EditingPagesOnScreen() const { return ContrPageC->isVisible(); }

ViewRunFacts TMainWnd::RunFacts() const {
  ViewRunFacts runs;
  runs.nec_engine = calculation_->NecEngineChosen();
  runs.last_run_ok = calculation_->LastRunSolved();
  runs.currents_fresh = calculation_->CurrentsAreFresh();
  runs.run_count = calculation_->SuccessfulRuns();
  runs.mininec_currents = TheResult && TheResult->CurrentsPresent != 0;
  return runs;
}

// The window as the calculation control's host.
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
  LockMoveDlgForCalc(enable);
  update();
}

}  // namespace vorlix
