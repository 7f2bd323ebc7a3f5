#pragma once
// EditingPages: the four editing pages on tabs 1..4 of the window's tab widget (tab 0 is the
// calculation page) as one part: the selected wire and its pending edit, the wire list's check
// marks, the chosen row of each page's list, the change of tab and the Enter key of the lists.
// It makes the pages as children of the tab widget, which owns them. The antenna view asks it
// through PageChoices; what the pages choose it tells by its signals, which the window wires
// to the view, the edit commands and the calculation control. It is a child of the window on
// its object tree, where it can be found by its name; its owner ends it before the window's
// base class deletes its children.
#include <QObject>
#include <cstdint>

#include "app/pages/page_choices.h"
#include "model/document/document.h"

class QTabWidget;
class QWidget;

namespace vorlix {

class CheckListBox;
class LinePage;
class LoadPage;
class SourcePage;
class WirePage;

class EditingPages final : public QObject, public PageChoices {
  Q_OBJECT
 public:
  // `refilling` is the window's flag set while its controls are filled from the model.
  EditingPages(Document& document, bool& refilling, QTabWidget& tabs, QObject* parent);
  EditingPages(const EditingPages&) = delete;
  EditingPages& operator=(const EditingPages&) = delete;

  QTabWidget& Tabs() const { return tabs_; }
  QWidget* Page(int tab) const;  // the page of tab 1..4
  WirePage& Wires() const { return *wires_; }
  SourcePage& Sources() const { return *sources_; }
  LoadPage& Loads() const { return *loads_; }
  LinePage& Lines() const { return *lines_; }

  // --- handlers ---
  // The tab change: leaving the wire page confirms its pending edit, and a page shown for the
  // first time chooses its first item.
  void ContrPageCChange(int index);
  // Enter on a list toggles the chosen item's check mark.
  void WrsLBKeyPress(CheckListBox* list);

  // --- the model in the lists ---
  // The lists follow the model (the window holds the refilling flag meanwhile); then the pages
  // show their chosen items again.
  void FillLists();
  void ShowChosen();
  // The real wires were built again: a new segmentation renumbers the segments, and records
  // on tag 0 have moved with their places. The pages of sources, loads and lines show their
  // chosen items' segments and places again, all but the page on screen when the change was
  // typed there (it shows what is being typed).
  void ShowPlacesAgain(bool typed);
  // Another model takes the place of this one: the pending wire edit (its backup belongs to
  // the old model) and every choice go, and the wire boxes keep nothing of the old model.
  void ForgetChoices();
  // Whether clearing the modified flag keeps the start of a pending wire edit.
  Document::PendingEdit PendingEdit() const;

  // --- what the antenna view asks ---
  ViewChoices ChosenItems() const override;
  void ChooseWire(int index, bool toggle_check) override;
  void ChooseTwoPort(int index) override;
  bool EditingPagesOnScreen() const override;

  // --- what the edit commands use ---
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

 signals:
  // The user chose an item: it is drawn marked.
  void ItemChosen();
  // The user chose a wire: the view follows it; one chosen in the list is the view's picked wire.
  void WireChosen();
  void TagPicked(std::int32_t tag);
  // The choice of a wire changed: the commands on the selected wire follow it.
  void WireSelectionChanged();
  // A click on the radius box: the radius dialog of the selected wire.
  void RadiusAsked();
  // A line or network was marked for calculation: only NEC-2 calculates it.
  void LineMarkedForCalculation();

 private:
  // The user chose an item of a page: the model as it is now is what a typed change is
  // measured against, unless a wire edit is pending (Reset goes back to its start).
  void TakePageEditStart();

  Document& document_;
  QTabWidget& tabs_;
  WirePage* const wires_;
  SourcePage* const sources_;
  LoadPage* const loads_;
  LinePage* const lines_;
};

}  // namespace vorlix
