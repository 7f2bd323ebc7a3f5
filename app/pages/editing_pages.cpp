// The editing pages as one part: made together, what their signals tell beyond them, the
// change of tab and the Enter key of the lists, and what the window, the view and the edit
// commands read of them or do on them as a user's click would.
#include "app/pages/editing_pages.h"

#include <QTabWidget>

#include "app/pages/line_page.h"
#include "app/pages/load_page.h"
#include "app/pages/source_page.h"
#include "app/pages/wire_page.h"
#include "app/shared/page_widgets.h"
#include "model/records/antdef.h"
#include "platform/gui/check_list.h"

namespace vorlix {

// The pages are made as children of the tab widget, which owns them; only the wire page also gets
// the window's refilling flag.
EditingPages::EditingPages(Document& document, bool& refilling, QTabWidget& tabs, QObject* parent)
    : QObject(parent),
      document_(document),
      tabs_(tabs),
      wires_(new WirePage(document, refilling, &tabs)),
      sources_(new SourcePage(document, &tabs)),
      loads_(new LoadPage(document, &tabs)),
      lines_(new LinePage(document, &tabs)) {
  setObjectName("EditingPages");
  // Sources, loads and lines share this handler: the edit start is taken before ItemChosen goes
  // out. The wire page reports through its own signals instead.
  const auto item_chosen = [this] {
    TakePageEditStart();
    emit ItemChosen();
  };
  connect(sources_, &SourcePage::ItemChosen, this, item_chosen);
  connect(loads_, &LoadPage::ItemChosen, this, item_chosen);
  connect(lines_, &LinePage::ItemChosen, this, item_chosen);
  connect(lines_, &LinePage::LineMarkedForCalculation, this, &EditingPages::LineMarkedForCalculation);
  connect(wires_, &WirePage::SelectionChanged, this, &EditingPages::WireSelectionChanged);
  connect(wires_, &WirePage::TagPicked, this, &EditingPages::TagPicked);
  connect(wires_, &WirePage::WireChosen, this, &EditingPages::WireChosen);
  connect(wires_, &WirePage::RadiusClicked, this, &EditingPages::RadiusAsked);
  // Enter on any of the four lists goes to WrsLBKeyPress with the list itself, which tells it
  // which page the key came from.
  for (CheckListBox* list : {wires_->List(), sources_->List(), loads_->List(), lines_->List()})
    connect(list, &CheckListBox::EnterPressed, this, [this, list] { WrsLBKeyPress(list); });
}

// Every tab other than wires, sources and loads yields the line page, so tab 0 or an out-of-range
// number also returns lines_.
QWidget* EditingPages::Page(int tab) const {
  switch (tab) {
    case kWiresTab:
      return wires_;
    case kSourcesTab:
      return sources_;
    case kLoadsTab:
      return loads_;
    default:
      return lines_;
  }
}

// Selected() is 1-based with 0 for none, so wire 3 becomes row 2 and no wire becomes row -1, which
// clears the list's choice.
void EditingPages::ContrPageCChange(int index) {
  const ANTDEF& model = document_.TheAntDef();
  switch (index) {
    case kWiresTab:
      wires_->List()->SetItemIndex(wires_->Selected() - 1);
      break;
    case kSourcesTab:
      // Moving to sources or loads confirms a pending wire edit with OK; moving to lines or the
      // calculation page leaves it pending.
      if (wires_->EditPending()) wires_->OKEdBtnClick();
      // A source is shown as a click would only when the list had no row and the model has
      // sources; a source already chosen is not shown again.
      if (sources_->List()->ItemIndex() < 0 && model.SourceCount > 0) {
        sources_->List()->SetItemIndex(0);
        sources_->SourceLBClick();
      }
      sources_->List()->setFocus();
      break;
    case kLoadsTab:
      if (wires_->EditPending()) wires_->OKEdBtnClick();
      if (loads_->List()->ItemIndex() < 0 && model.LoadCount > 0) loads_->List()->SetItemIndex(0);
      // Loads and lines run their click handler on every visit, even when the list still has no
      // row.
      loads_->LoadsLBClick();
      break;
    case kLinesTab:
      if (lines_->List()->ItemIndex() < 0 && model.LineCount > 0) lines_->List()->SetItemIndex(0);
      lines_->NTTLLBClick();
      break;
    default:
      break;  // a pending wire edit stays pending on the calculation page
  }
}

// Enter does nothing on the lines list or with no row chosen; otherwise the mark flips first, so
// the page's check handler sees the new state.
void EditingPages::WrsLBKeyPress(CheckListBox* list) {
  if (list == lines_->List()) return;
  const int row = list->ItemIndex();
  if (row < 0) return;
  list->SetChecked(row, !list->Checked(row));
  if (list == wires_->List()) {
    wires_->WrsLBClickCheck(row);
    return;
  }
  if (list == sources_->List()) {
    sources_->SourceLBClickCheck();
    return;
  }
  if (list == loads_->List()) loads_->LoadsLBClickCheck();
}

void EditingPages::FillLists() {
  wires_->FillList();
  sources_->FillList();
  loads_->FillList();
  lines_->FillList();
}

void EditingPages::ShowChosen() {
  wires_->SetWirePageEnabled();
  sources_->ShowChosen();
  loads_->ShowChosen();
  lines_->ShowChosen();
}

// Untyped changes pass -1, which matches no tab, so all three pages show again; typed on the loads
// tab, only sources and lines do.
void EditingPages::ShowPlacesAgain(bool typed) {
  const int shown = typed ? tabs_.currentIndex() : -1;
  if (shown != kSourcesTab) sources_->ShowChosen();
  if (shown != kLoadsTab) loads_->ShowChosen();
  if (shown != kLinesTab) lines_->ShowChosen();
}

// The pending edit is dropped first, while its wire is still selected; then selection 0 and row -1
// leave ShowSelectedWire no wire to show.
void EditingPages::ForgetChoices() {
  wires_->DropPendingEdit();
  wires_->SetSelected(0);
  sources_->ForgetChoice();
  loads_->ForgetChoice();
  lines_->ForgetChoice();
  wires_->List()->SetItemIndex(-1);
  wires_->ShowSelectedWire();  // no wire: the boxes keep nothing of the old model
  wires_->SetWirePageEnabled();
}

Document::PendingEdit EditingPages::PendingEdit() const {
  return wires_->EditPending() ? Document::PendingEdit::KeepsItsStart : Document::PendingEdit::None;
}

// A pending wire edit keeps the start it had, so Reset can still return to it.
void EditingPages::TakePageEditStart() {
  if (!wires_->EditPending()) document_.TakeEditStart();  // a pending wire edit keeps its start
}

ViewChoices EditingPages::ChosenItems() const {
  ViewChoices chosen;
  chosen.wire = wires_->Selected();
  chosen.source = sources_->Selected();
  chosen.load = loads_->Selected();
  chosen.two_port = lines_->Selected();
  return chosen;
}

// The row is chosen as a click with WrsLBClick(false); a toggle flips the mark before its handler
// runs, and the wire tab comes to the front last.
void EditingPages::ChooseWire(int index, bool toggle_check) {
  CheckListBox* list = wires_->List();
  list->SetItemIndex(index);
  wires_->WrsLBClick(false);
  if (toggle_check) {
    list->SetChecked(index, !list->Checked(index));
    wires_->WrsLBClickCheck(index);
  }
  tabs_.setCurrentIndex(kWiresTab);
}

// Unlike ChooseWire, the lines tab is brought to the front before the click handler runs.
void EditingPages::ChooseTwoPort(int index) {
  lines_->List()->SetItemIndex(index);
  tabs_.setCurrentIndex(kLinesTab);
  lines_->NTTLLBClick();
}

// isVisible is false while the tab widget or any of its ancestors is hidden.
bool EditingPages::EditingPagesOnScreen() const { return tabs_.isVisible(); }

int EditingPages::SelectedWire() const { return wires_->Selected(); }
bool EditingPages::SelectedStraightWire() const { return wires_->SelectedStraightWire(); }

bool EditingPages::WireEditPending() const { return wires_->EditPending(); }
void EditingPages::ConfirmWireEdit() { wires_->OKEdBtnClick(); }
void EditingPages::ResetWireEdit() { wires_->CancEdBtnClick(); }
void EditingPages::DropWireEdit() { wires_->DropPendingEdit(); }

// Does the wire steps of ForgetChoices without dropping a pending edit or touching the other
// pages' choices.
void EditingPages::UnselectWire() {
  wires_->List()->SetItemIndex(-1);
  wires_->SetSelected(0);
  wires_->ShowSelectedWire();
  wires_->SetWirePageEnabled();
}

int EditingPages::CheckedWires() const { return wires_->CheckedWires(); }
void EditingPages::CheckWires(int from, int to, bool check) { wires_->CheckRange(from, to, check); }
void EditingPages::RecountWireChecks() { wires_->RecountChecks(); }

// As in Page, every tab outside wires, sources and loads reads the lines list.
int EditingPages::ChosenRow(int tab) const {
  switch (tab) {
    case kWiresTab:
      return wires_->List()->ItemIndex();
    case kSourcesTab:
      return sources_->List()->ItemIndex();
    case kLoadsTab:
      return loads_->List()->ItemIndex();
    default:
      return lines_->List()->ItemIndex();
  }
}

// Sets the row, then runs the page's click handler as a user's click would; the current tab does
// not change.
void EditingPages::ChooseRow(int tab, int row) {
  switch (tab) {
    case kWiresTab:
      wires_->List()->SetItemIndex(row);
      wires_->WrsLBClick(false);
      break;
    case kSourcesTab:
      sources_->List()->SetItemIndex(row);
      sources_->SourceLBClick();
      break;
    case kLoadsTab:
      loads_->List()->SetItemIndex(row);
      loads_->LoadsLBClick();
      break;
    default:
      lines_->List()->SetItemIndex(row);
      lines_->NTTLLBClick();
      break;
  }
}

void EditingPages::ShowWireRadius() { wires_->ShowRadius(); }

}  // namespace vorlix
