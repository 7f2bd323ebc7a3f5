// The check lists the editing pages share: filled from the model, the change of tab, and
// the Enter key that toggles a check mark.
#include <QCheckBox>
#include <QMenu>
#include <QVBoxLayout>

#include "app/main_wnd.h"
#include "app/page_widgets.h"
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

void TMainWnd::CreateEditingPages() {
  CreateEditingPopupMenu();
  WrsLB = MakeList(ContrPageC->widget(kWiresTab), "WrsLB");
  SourceLB = MakeList(ContrPageC->widget(kSourcesTab), "SourceLB");
  LoadsLB = MakeList(ContrPageC->widget(kLoadsTab), "LoadsLB");
  NTTLLB = MakeList(ContrPageC->widget(kLinesTab), "NTTLLB");
  for (CheckListBox* list : {WrsLB, SourceLB, LoadsLB, NTTLLB}) {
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
  CreateSourcePage(ContrPageC->widget(kSourcesTab));
  connect(SourceLB, &CheckListBox::Clicked, this, [this] { SourceLBClick(); });
  connect(SourceLB, &CheckListBox::ClickCheck, this, [this](int) { SourceLBClickCheck(); });
  CreateLoadPage(ContrPageC->widget(kLoadsTab));
  connect(LoadsLB, &CheckListBox::Clicked, this, [this] { LoadsLBClick(); });
  connect(LoadsLB, &CheckListBox::ClickCheck, this, [this](int) { LoadsLBClickCheck(); });
  CreateLinePage(ContrPageC->widget(kLinesTab));
  connect(NTTLLB, &CheckListBox::Clicked, this, [this] { NTTLLBClick(); });
  connect(NTTLLB, &CheckListBox::ClickCheck, this, [this](int) { NTTLLBClickCheck(); });
  connect(ContrPageC, &QTabWidget::currentChanged, this, [this](int index) { ContrPageCChange(index); });
}

void TMainWnd::FillModelLists() {
  if (WrsLB == nullptr) return;
  ANTDEF& model = document_.TheAntDef;
  const bool was_refilling = std::exchange(Refilling, true);
  const int source_index = SourceLB->ItemIndex();
  const int load_index = LoadsLB->ItemIndex();
  const int line_index = NTTLLB->ItemIndex();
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
  SourceLB->clear();
  for (int i = 0; i < std::clamp(model.SourceCount, 0, kSourceCapacity); ++i) {
    const ANTCARD& source = model.Sources[static_cast<std::size_t>(i)];
    SourceLB->AddItem(QString("S%1    Ere = %2  Eim = %3")
                          .arg(i + 1)
                          .arg(Text(FloatToTextDigits(source.F1, 2)))
                          .arg(Text(FloatToTextDigits(source.F2, 2))),
                      source.Flag != 0);
  }
  LoadsLB->clear();
  for (int i = 0; i < std::clamp(model.LoadCount, 0, kLoadCapacity); ++i) {
    const ANTCARD& load = model.Loads[static_cast<std::size_t>(i)];
    LoadsLB->AddItem(LoadCaption(i, load.I1), load.Flag != 0);
  }
  NTTLLB->clear();
  for (int i = 0; i < std::clamp(model.LineCount, 0, kLineCapacity); ++i) {
    const ANTCARD& line = model.Lines[static_cast<std::size_t>(i)];
    NTTLLB->AddItem(QString("%1%2").arg(line.Kind == CardKind::NT ? "NT" : "TL").arg(i), line.Flag != 0);
  }
  // The chosen source, load and line stay chosen while they exist.
  SourceLB->SetItemIndex(source_index < SourceLB->count() ? source_index : -1);
  LoadsLB->SetItemIndex(load_index < LoadsLB->count() ? load_index : -1);
  NTTLLB->SetItemIndex(line_index < NTTLLB->count() ? line_index : -1);
  EtwkCB->setChecked(model.Env.KernelFlag == kExtendedKernel);  // the kernel a NEC-2 run of this model uses
  Refilling = was_refilling;
  SetWirePageEnabled();
  ShowSourcePage();
  SelectedSource = SourceLB->ItemIndex();
  ShowLoadPage();
  SelectedLoad = LoadsLB->ItemIndex();
  SelectedTwoPort = NTTLLB->ItemIndex();
  ShowLinePage(SelectedTwoPort);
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
      if (SourceLB->ItemIndex() < 0 && model.SourceCount > 0) {
        SourceLB->SetItemIndex(0);
        SourceLBClick();
      }
      SourceLB->setFocus();
      break;
    case kLoadsTab:
      if (WireEditPending) OKEdBtnClick();
      if (LoadsLB->ItemIndex() < 0 && model.LoadCount > 0) LoadsLB->SetItemIndex(0);
      LoadsLBClick();
      break;
    case kLinesTab:
      if (NTTLLB->ItemIndex() < 0 && model.LineCount > 0) NTTLLB->SetItemIndex(0);
      NTTLLBClick();
      break;
    default:
      break;  // a pending wire edit stays pending on the calculation page
  }
}

void TMainWnd::WrsLBKeyPress(CheckListBox* list) {
  if (list == NTTLLB || RefuseWhileBusy()) return;
  const int row = list->ItemIndex();
  if (row < 0) return;
  list->SetChecked(row, !list->Checked(row));
  if (list == WrsLB) {
    WrsLBClickCheck(row);
    return;
  }
  if (list == SourceLB) {
    SourceLBClickCheck();
    return;
  }
  if (list == LoadsLB) {
    LoadsLBClickCheck();
    return;
  }
  // Sources and loads: the check flag says whether the element takes part in a run.
  ANTDEF& model = document_.TheAntDef;
  const int count = list == SourceLB ? model.SourceCount : model.LoadCount;
  if (row >= std::min(count, list == SourceLB ? kSourceCapacity : kLoadCapacity)) return;
  ANTCARD& card =
      list == SourceLB ? model.Sources[static_cast<std::size_t>(row)] : model.Loads[static_cast<std::size_t>(row)];
  card.Flag = list->Checked(row) ? 1 : 0;
  model.Modified = 1;
  InvalidateResults(false, false);
  UpdateCommandStates();
  DrawAntenna();
}

}  // namespace vorlix
