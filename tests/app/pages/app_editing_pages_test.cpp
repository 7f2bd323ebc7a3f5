// The editing pages as one part, without a window: the row chosen on each page's list, the
// selected wire, its pending edit and the wire list's check marks, as the edit commands use
// them.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTabWidget>
#include <array>

#include "app/pages/editing_pages.h"
#include "app/pages/line_page.h"
#include "app/pages/load_page.h"
#include "app/pages/source_page.h"
#include "app/pages/wire_page.h"
#include "app/shared/page_widgets.h"
#include "model/document/document.h"
#include "model/records/antdef.h"
#include "platform/gui/check_list.h"

namespace vorlix {
namespace {

// Three wires, two sources, two loads, a line and a network, shown on the pages.
class EditingPagesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    document_.Change(ModelChange::kElements | ModelChange::kGeometry, [](ANTDEF& model, ChangeLog& log) {
      for (int i = 0; i < 3; ++i) model.AddWire(i, log);
      model.AddSource(1, 1);
      model.AddSource(2, 2);
      model.AddLoad(1);
      model.AddLoad(3);
      model.AddTwoPort(false);
      model.AddTwoPort(true);
    });
    ASSERT_EQ(document_.TheAntDef().ElementCount, 3);
    pages_.Wires().FillList();
    pages_.Sources().FillList();
    pages_.Loads().FillList();
    pages_.Lines().FillList();
  }

  double X1(int wire) const { return document_.TheAntDef().Elements[static_cast<std::size_t>(wire - 1)].F1; }

  Document document_;
  bool refilling_ = false;
  QTabWidget tabs_;
  EditingPages pages_{document_, refilling_, tabs_, nullptr};
};

// Choosing a row is a click on that page's list: its item becomes the page's choice, and the
// other pages keep theirs.
TEST_F(EditingPagesTest, ChoosingARowChoosesTheItemOfThatPageOnly) {
  const struct {
    int tab;
    int row;
    int chosen;  // the page's choice afterwards: 1-based wire, 0-based others
  } cases[] = {{kWiresTab, 2, 3}, {kSourcesTab, 1, 1}, {kLoadsTab, 1, 1}, {kLinesTab, 1, 1}};
  const auto chosen_items = [this] {
    return std::array<int, 4>{pages_.Wires().Selected(), pages_.Sources().Selected(), pages_.Loads().Selected(),
                              pages_.Lines().Selected()};
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tab);
    std::array<int, 4> expected = chosen_items();
    pages_.ChooseRow(c.tab, c.row);
    EXPECT_EQ(pages_.ChosenRow(c.tab), c.row);
    expected[static_cast<std::size_t>(c.tab - kWiresTab)] = c.chosen;
    EXPECT_EQ(chosen_items(), expected);
  }
  EXPECT_EQ(pages_.SelectedWire(), 3);
}

// What the user chooses on a page the part tells by its signals, which the window wires to the
// view (drawn marked, followed), the edit commands (the wire commands' states) and the
// calculation control (a line marked for calculation chooses NEC-2). Nothing else is told.
TEST_F(EditingPagesTest, ChoicesAreToldByTheSignalsTheWindowWires) {
  QSignalSpy drawn(&pages_, &EditingPages::ItemChosen);
  QSignalSpy wire(&pages_, &EditingPages::WireChosen);
  QSignalSpy wire_commands(&pages_, &EditingPages::WireSelectionChanged);
  QSignalSpy nec2(&pages_, &EditingPages::LineMarkedForCalculation);
  pages_.ChooseRow(kWiresTab, 1);
  EXPECT_EQ(wire.count(), 1);
  EXPECT_GE(wire_commands.count(), 1);
  EXPECT_EQ(drawn.count(), 0);
  for (int tab : {kSourcesTab, kLoadsTab, kLinesTab}) pages_.ChooseRow(tab, 0);
  EXPECT_EQ(drawn.count(), 3);
  EXPECT_EQ(wire.count(), 1);
  EXPECT_EQ(nec2.count(), 0);

  document_.Change(ModelChange::kRecords, [](ANTDEF& model) {  // the line joins wires 1 and 2
    model.Lines[0].I1 = 1;
    model.Lines[0].I3 = 2;
  });
  pages_.Lines().List()->SetChecked(0, true);  // as the user ticks the line
  pages_.Lines().NTTLLBClickCheck();
  EXPECT_EQ(nec2.count(), 1);
}

TEST_F(EditingPagesTest, UnselectLeavesNoWireChosen) {
  pages_.ChooseRow(kWiresTab, 1);
  ASSERT_EQ(pages_.SelectedWire(), 2);
  EXPECT_TRUE(pages_.SelectedStraightWire());

  pages_.UnselectWire();
  EXPECT_EQ(pages_.SelectedWire(), 0);
  EXPECT_EQ(pages_.ChosenRow(kWiresTab), -1);
  EXPECT_FALSE(pages_.SelectedStraightWire());
}

// A typed coordinate changes the model at once: OK keeps it, Reset puts the wire back, and a
// dropped edit leaves the model as typed with nothing left to confirm.
TEST_F(EditingPagesTest, APendingWireEditIsConfirmedResetOrDropped) {
  const struct {
    const char* name;
    void (EditingPages::*end)();
    bool typed_value_stays;
  } cases[] = {{"OK", &EditingPages::ConfirmWireEdit, true},
               {"Reset", &EditingPages::ResetWireEdit, false},
               {"drop", &EditingPages::DropWireEdit, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    pages_.ChooseRow(kWiresTab, 0);
    const double before = X1(1);
    pages_.Wires().X1EdChange(1, before + 1.5);
    ASSERT_TRUE(pages_.WireEditPending());
    ASSERT_DOUBLE_EQ(X1(1), before + 1.5);

    (pages_.*c.end)();
    EXPECT_FALSE(pages_.WireEditPending());
    EXPECT_DOUBLE_EQ(X1(1), c.typed_value_stays ? before + 1.5 : before);
  }
}

TEST_F(EditingPagesTest, CheckMarksAreSetInEitherOrderAndCounted) {
  CheckListBox& list = *pages_.Wires().List();
  pages_.CheckWires(2, 1, true);
  EXPECT_EQ(pages_.CheckedWires(), 2);
  EXPECT_FALSE(list.Checked(0));
  EXPECT_TRUE(list.Checked(1));
  EXPECT_TRUE(list.Checked(2));

  pages_.CheckWires(0, 1, false);
  EXPECT_EQ(pages_.CheckedWires(), 1);
  EXPECT_FALSE(list.Checked(1));

  // A mark set on the list itself is counted once the marks are counted again.
  list.SetChecked(0, true);
  pages_.RecountWireChecks();
  EXPECT_EQ(pages_.CheckedWires(), 2);
}

}  // namespace
}  // namespace vorlix
