// The check lists the editing pages share: filled from the model, the change of tab, and
// the Enter key that toggles a check mark.
#include <QCheckBox>
#include <QMenu>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/line_page.h"
#include "app/load_page.h"
#include "app/main_wnd.h"
#include "app/page_widgets.h"
#include "app/source_page.h"
#include "model/records/antdef.h"
#include "model/records/job_settings.h"
#include "model/text/number_format.h"
#include "model/wires/real_wires.h"
#include "platform/gui/check_list.h"
#include "views/antenna_view_geometry.h"

namespace vorlix {
namespace {

CheckListBox* MakeList(QWidget* page, const char* name) {
  auto* list = new CheckListBox(page);
  list->setObjectName(name);
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(2, 2, 2, 2);
  layout->setSpacing(2);
  layout->addWidget(list, 1);
  return list;
}

QString Text(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

QWidget* TMainWnd::CreateEditingPage(int tab) {
  if (tab == kSourcesTab) return source_page_ = new SourcePage(document_, *this, ContrPageC);
  if (tab == kLoadsTab) return load_page_ = new LoadPage(document_, *this, ContrPageC);
  if (tab == kLinesTab) return line_page_ = new LinePage(document_, *this, ContrPageC);
  return new QWidget(ContrPageC);
}

void TMainWnd::CreateEditingPages() {
  CreateEditingPopupMenu();
  WrsLB = MakeList(ContrPageC->widget(kWiresTab), "WrsLB");
  for (CheckListBox* list : {WrsLB, source_page_->List(), load_page_->List(), line_page_->List()}) {
    list->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(list, &QWidget::customContextMenuRequested, this, [this, list](const QPoint& at) {
      WeireEdPopUpPopup();
      WeireEdPopUp->popup(list->viewport()->mapToGlobal(at));
    });
    connect(list, &CheckListBox::EnterPressed, this, [this, list] { WrsLBKeyPress(list); });
  }
  connect(WrsLB, &CheckListBox::Clicked, this, [this] { WrsLBClick(true); });
  connect(WrsLB, &CheckListBox::ClickCheck, this, [this](int row) { WrsLBClickCheck(row); });
  CreateWirePage(ContrPageC->widget(kWiresTab));
  connect(ContrPageC, &QTabWidget::currentChanged, this, [this](int index) { ContrPageCChange(index); });
}

void TMainWnd::FillModelLists() {
  if (WrsLB == nullptr) return;
  ANTDEF& model = document_.TheAntDef;
  const bool was_refilling = std::exchange(Refilling, true);
  WrsLB->clear();
  CheckedWireCount = 0;
  const int elements = std::clamp(model.ElementCount, 0, kElementCapacity);
  for (int i = 0; i < elements; ++i) {
    const ANTCARD& element = model.Elements[static_cast<std::size_t>(i)];
    // The stored check mark shows; only the first items have check bytes for the view.
    const bool checked = model.IsWireLike(i) && element.I4 != 0;
    WrsLB->AddItem(Text(ANTDEF::CardCaption(element, document_.JobSettings)), checked);
    if (i < kElementCheckByteCount) document_.TheRealWires.CheckBytes[static_cast<std::size_t>(i)] = checked ? 1 : 0;
    if (checked) {
      ++CheckedWireCount;
      SetRealWireChecked(document_.TheRealWires, element.I1, 1);
    }
  }
  source_page_->FillList();
  load_page_->FillList();
  line_page_->FillList();
  EtwkCB->setChecked(model.Env.KernelFlag == kExtendedKernel);  // the kernel a NEC-2 run of this model uses
  Refilling = was_refilling;
  SetWirePageEnabled();
  source_page_->ShowChosen();
  load_page_->ShowChosen();
  line_page_->ShowChosen();
  WireEdFormFollowModel();
}

void TMainWnd::ContrPageCChange(int index) {
  if (WrsLB == nullptr) return;
  const ANTDEF& model = document_.TheAntDef;
  switch (index) {
    case kWiresTab:
      WrsLB->SetItemIndex(SelectedWire - 1);
      break;
    case kSourcesTab:
      if (WireEditPending) OKEdBtnClick();
      if (source_page_->List()->ItemIndex() < 0 && model.SourceCount > 0) {
        source_page_->List()->SetItemIndex(0);
        source_page_->SourceLBClick();
      }
      source_page_->List()->setFocus();
      break;
    case kLoadsTab:
      if (WireEditPending) OKEdBtnClick();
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
  if (list == WrsLB) {
    WrsLBClickCheck(row);
    return;
  }
  if (list == source_page_->List()) {
    source_page_->SourceLBClickCheck();
    return;
  }
  if (list == load_page_->List()) load_page_->LoadsLBClickCheck();
}

// The window as its pages' host.
void TMainWnd::RecordEdited() {
  SettlePageEditFlag();
  InvalidateResults(false, false);
}

void TMainWnd::ChooseNecEngine() {
  if (!NcRB->isChecked()) NcRB->click();
}

// The handlers by their established names, where the work moved to a page.
void TMainWnd::ShowSourcePage() { source_page_->ShowSourcePage(); }
void TMainWnd::SourceLBClick() { source_page_->SourceLBClick(); }
void TMainWnd::SourceLBClickCheck() { source_page_->SourceLBClickCheck(); }
void TMainWnd::SwrEdChange() { source_page_->SwrEdChange(); }
void TMainWnd::SwrUDChangingEx(int direction) { source_page_->SwrUDChangingEx(direction); }
void TMainWnd::SposEdChange() { source_page_->SposEdChange(); }
void TMainWnd::SposUDChangingEx(int direction) { source_page_->SposUDChangingEx(direction); }
void TMainWnd::EvEdChange(int tag) { source_page_->EvEdChange(tag); }
void TMainWnd::SevUDChangingEx(int tag, int direction) { source_page_->SevUDChangingEx(tag, direction); }
double TMainWnd::SourceStep(int tag) const { return source_page_->SourceStep(tag); }
void TMainWnd::ShowLoadPage() { load_page_->ShowLoadPage(); }
void TMainWnd::LoadsLBClick() { load_page_->LoadsLBClick(); }
void TMainWnd::LoadsLBClickCheck() { load_page_->LoadsLBClickCheck(); }
void TMainWnd::LoadCBChange() { load_page_->LoadCBChange(); }
void TMainWnd::LWrEdChange() { load_page_->LWrEdChange(); }
void TMainWnd::LWrUDChangingEx(int direction) { load_page_->LWrUDChangingEx(direction); }
void TMainWnd::LPosEdChange() { load_page_->LPosEdChange(); }
void TMainWnd::LPosUDChangingEx(int direction) { load_page_->LPosUDChangingEx(direction); }
void TMainWnd::LEdChange(int tag) { load_page_->LEdChange(tag); }
void TMainWnd::LUDChangingEx(int tag, int direction) { load_page_->LUDChangingEx(tag, direction); }
void TMainWnd::LfrCBClick() { load_page_->LfrCBClick(); }
void TMainWnd::RCBClick() { load_page_->RCBClick(); }
double TMainWnd::LoadStep(int tag) const { return load_page_->LoadStep(tag); }
void TMainWnd::NTTLLBClick() { line_page_->NTTLLBClick(); }
void TMainWnd::ShowLinePage(int index) { line_page_->ShowLinePage(index); }
void TMainWnd::NTTLLBClickCheck() { line_page_->NTTLLBClickCheck(); }
void TMainWnd::NTEn1WrChange(int end) { line_page_->NTEn1WrChange(end); }
void TMainWnd::NTEn1WrUDChangingEx(int end, int direction) { line_page_->NTEn1WrUDChangingEx(end, direction); }
void TMainWnd::NTEn1SegChange(int end) { line_page_->NTEn1SegChange(end); }
void TMainWnd::TLEn1SegUDChangingEx(int end, int direction) { line_page_->TLEn1SegUDChangingEx(end, direction); }
void TMainWnd::TLEn1Y11reChange(int tag) { line_page_->TLEn1Y11reChange(tag); }
void TMainWnd::TLY11reUDChangingEx(int tag, int direction) { line_page_->TLY11reUDChangingEx(tag, direction); }
void TMainWnd::Y11reEdChange(int tag) { line_page_->Y11reEdChange(tag); }
void TMainWnd::Y11reUDChangingEx(int tag, int direction) { line_page_->Y11reUDChangingEx(tag, direction); }
void TMainWnd::TLZ0CBChange() { line_page_->TLZ0CBChange(); }
void TMainWnd::TLXClick() { line_page_->TLXClick(); }
void TMainWnd::TLEn1XCbClick(int end) { line_page_->TLEn1XCbClick(end); }

}  // namespace vorlix
