#pragma once
// EditingPages: the four editing pages on tabs 1..4 of the window's tab widget (tab 0 is the
// calculation page) as the window and the edit commands use them together: the selected wire
// and its pending edit, the wire list's check marks and the chosen row of each page's list.
// It makes the pages as children of the tab widget, which owns them.
class QTabWidget;
class QWidget;

namespace vorlix {

class Document;
class LinePage;
class LoadPage;
class PageHost;
class SourcePage;
class WirePage;

class EditingPages {
 public:
  // `refilling` is the window's flag set while its controls are filled from the model.
  EditingPages(Document& document, PageHost& host, bool& refilling, QTabWidget& tabs);
  EditingPages(const EditingPages&) = delete;
  EditingPages& operator=(const EditingPages&) = delete;

  QTabWidget& Tabs() const { return tabs_; }
  QWidget* Page(int tab) const;  // the page of tab 1..4
  WirePage& Wires() const { return *wires_; }
  SourcePage& Sources() const { return *sources_; }
  LoadPage& Loads() const { return *loads_; }
  LinePage& Lines() const { return *lines_; }

  // The wire page's chosen element (1-based, 0 none), which the commands act on; the wire
  // definition, the radius and the taper table take a straight wire only.
  int SelectedWire() const;
  bool SelectedStraightWire() const;
  // A pending edit on the wire page is confirmed (OK), undone (Reset) or, when its wire is
  // gone, dropped with nothing to confirm.
  bool WireEditPending() const;
  void ConfirmWireEdit();
  void ResetWireEdit();
  void DropWireEdit();
  // "Un&select": no wire chosen, the wire page's panels disabled.
  void UnselectWire();
  // The wire list's check marks: their count, checking the wire-like items from..to (either
  // order), and counting every checked item again.
  int CheckedWires() const;
  void CheckWires(int from, int to, bool check);
  void RecountWireChecks();
  // The row chosen in the list of page tab (wires, sources, loads, lines), and choosing a
  // row there as a click would.
  int ChosenRow(int tab) const;
  void ChooseRow(int tab, int row);
  // After the radius dialog: the wire page shows the radius it left.
  void ShowWireRadius();

 private:
  QTabWidget& tabs_;
  WirePage* const wires_;
  SourcePage* const sources_;
  LoadPage* const loads_;
  LinePage* const lines_;
};

}  // namespace vorlix
