// The editing pages as one part: made together, and what the window and the edit commands
// read of them or do on them as a user's click would.
#include "app/editing_pages.h"

#include <QTabWidget>

#include "app/line_page.h"
#include "app/load_page.h"
#include "app/page_widgets.h"
#include "app/source_page.h"
#include "app/wire_page.h"
#include "platform/gui/check_list.h"

namespace vorlix {

// Each page is made with the tab widget as its parent, which owns it; nothing here deletes the
// pointers. Only the wire page takes the window's refilling flag.
EditingPages::EditingPages(Document& document, PageHost& host, bool& refilling, QTabWidget& tabs)
    : tabs_(tabs),
      wires_(new WirePage(document, host, refilling, &tabs)),
      sources_(new SourcePage(document, host, &tabs)),
      loads_(new LoadPage(document, host, &tabs)),
      lines_(new LinePage(document, host, &tabs)) {}

// Any tab value other than the wire, source and load tabs, tab 0 or an out-of-range one included,
// yields the line page.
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

int EditingPages::SelectedWire() const { return wires_->Selected(); }
bool EditingPages::SelectedStraightWire() const { return wires_->SelectedStraightWire(); }

// Confirm and Reset call the wire page's own OK and Cancel button handlers, so they run exactly
// what those buttons do.
bool EditingPages::WireEditPending() const { return wires_->EditPending(); }
void EditingPages::ConfirmWireEdit() { wires_->OKEdBtnClick(); }
void EditingPages::ResetWireEdit() { wires_->CancEdBtnClick(); }
void EditingPages::DropWireEdit() { wires_->DropPendingEdit(); }

// The list row (-1) and the selected wire (0, none) are cleared before the page redraws, so its
// display and enabling see no wire chosen.
void EditingPages::UnselectWire() {
  wires_->List()->SetItemIndex(-1);
  wires_->SetSelected(0);
  wires_->ShowSelectedWire();
  wires_->SetWirePageEnabled();
}

int EditingPages::CheckedWires() const { return wires_->CheckedWires(); }
void EditingPages::CheckWires(int from, int to, bool check) { wires_->CheckRange(from, to, check); }
void EditingPages::RecountWireChecks() { wires_->RecountChecks(); }

// As in Page, any tab not listed reads the line page's list.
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

// The row is set first and the page's list click handler runs after it, so the page reacts to the
// new row as it would to a user's click.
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
