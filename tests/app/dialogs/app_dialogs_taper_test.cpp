// The taper table opened from the Edit menu for the chosen wire: the pieces of its taper
// wire set, and the refusal for every wire whose radius names no set.
#include <QLabel>
#include <QMenu>

#include "app/dialogs/wcomb_dsp_dlg.h"
#include "platform/gui/string_grid.h"
#include "tests/app/fixtures/app_dialogs_wire_fixture.h"
#include "tests/app/fixtures/window_parts.h"

namespace vorlix {
namespace {

class TaperTableTest : public WireDialogTest {
 protected:
  static QAction* Item(TMainWnd& window) { return window.Commands()[Command::TaperTable]; }
  static QMenu* MenuOf(QAction* action) {
    for (QObject* place : action->associatedObjects())
      if (auto* menu = qobject_cast<QMenu*>(place)) return menu;
    return nullptr;
  }
  // Opens the Edit menu and tells whether its taper-table item can be chosen; clicks it
  // when `choose`.
  static bool OpenMenu(TMainWnd& window, bool choose) {
    QAction* item = Item(window);
    QMenu* menu = MenuOf(item);
    EXPECT_NE(menu, nullptr);
    if (menu == nullptr) return false;
    EXPECT_EQ(item->text(), "Table of real Length/rR for tapering wire");
    menu->popup(window.mapToGlobal(QPoint(40, 40)));
    EXPECT_TRUE(QTest::qWaitForWindowExposed(menu));
    const bool enabled = item->isEnabled();
    if (enabled && choose)
      QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
    else
      menu->close();
    return enabled;
  }
  static bool ShowTable(TMainWnd& window, const std::function<void(TWCombDspDlg&)>& drive) {
    return WithDialog<TWCombDspDlg>([&] { OpenMenu(window, true); }, drive);
  }
  static StringGrid* Grid(TWCombDspDlg& dialog) { return dialog.findChild<StringGrid*>("Grid"); }
};

TEST_F(TaperTableTest, ASymmetricSetWithTwoStepsAndARestShowsSevenMirroredRows) {
  auto window = OpenTaperedModel();
  ChooseWire(*window, 0);
  ForgetTheChanges(*window);
  const std::string before = ModelImage(*window);
  ASSERT_TRUE(ShowTable(*window, [](TWCombDspDlg& dialog) {
    EXPECT_EQ(dialog.windowTitle(), "Table of real length/R for tapering wire");
    EXPECT_EQ(dialog.findChild<QLabel*>("LStat")->text(), "Wire No.1    real wires = 7");
    StringGrid* grid = Grid(dialog);
    ASSERT_EQ(grid->rowCount(), 7);
    QStringList headers;
    for (int c = 0; c < grid->columnCount(); ++c) headers << grid->horizontalHeaderItem(c)->text();
    EXPECT_EQ(headers.join(' '), "No. X1(m) Y1(m) Z1(m) X2(m) Y2(m) Z2(m) R(mm) L(m)");
    // From end 1: the rest, the two steps, the 2 m centre, and the same again mirrored.
    const char* radii[] = {"8.0", "9.5", "11.0", "12.5", "11.0", "9.5", "8.0"};
    const double lengths[] = {1.4, 1.2, 1.5, 2.0, 1.5, 1.2, 1.4};
    double total = 0.0;
    for (int r = 0; r < 7; ++r) {
      SCOPED_TRACE(r);
      EXPECT_EQ(grid->Cell(r, 0), QString::number(r + 1));
      EXPECT_EQ(grid->Cell(r, 7), radii[r]);
      EXPECT_NEAR(dialog.PieceLengths[r], lengths[r], 1e-12);  // metres of a 10.2 m wire
      EXPECT_NEAR(grid->Cell(r, 8).toDouble(), lengths[r], 1e-9);
      if (r > 0) {
        EXPECT_EQ(grid->Cell(r, 2), grid->Cell(r - 1, 5));  // each piece starts where the last ends
      }
      total += dialog.PieceLengths[r];
    }
    EXPECT_EQ(grid->Cell(0, 2), "-5.1");  // from the wire's end 1 to its end 2
    EXPECT_EQ(grid->Cell(6, 5), "5.1");
    EXPECT_NEAR(total, 10.2, 1e-12);
    // It only shows: typing into a cell changes nothing.
    grid->setFocus();
    grid->setCurrentCell(3, 7);
    QTest::keyClicks(grid, "99");
    QTest::keyClick(grid, Qt::Key_F2);
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_EQ(grid->Cell(3, 7), "12.5");
    PressOk(dialog);
  }));
  EXPECT_EQ(ModelImage(*window), before);
  EXPECT_EQ(window->AntDef().Modified, 0);
}

TEST_F(TaperTableTest, ASetWhoseFirstLengthCoversTheWireShowsOneRow) {
  auto window = OpenTaperedModel();
  ChooseWire(*window, 1);
  ASSERT_TRUE(ShowTable(*window, [](TWCombDspDlg& dialog) {
    EXPECT_EQ(dialog.findChild<QLabel*>("LStat")->text(), "Wire No.2    real wires = 1");
    StringGrid* grid = Grid(dialog);
    ASSERT_EQ(grid->rowCount(), 1);
    QStringList row;
    for (int c = 0; c < grid->columnCount(); ++c) row << grid->Cell(0, c);
    EXPECT_EQ(row.join(' '), "1 1.0 -1.5 10.0 1.0 1.5 10.0 4.0 3.0");  // the whole wire, the set's first radius
    PressOk(dialog);
  }));
}

TEST_F(TaperTableTest, OnlyAWireWhoseRadiusNamesATaperSetHasATable) {
  auto window = OpenTaperedModel();
  EXPECT_FALSE(OpenMenu(*window, false));  // no wire chosen
  const struct {
    int row;
    const char* what;
  } wires[] = {{2, "a negative radius that names no set"}, {3, "a plain wire"}};
  for (const auto& wire : wires) {
    SCOPED_TRACE(wire.what);
    ChooseWire(*window, wire.row);
    EXPECT_FALSE(OpenMenu(*window, false));
    // The handler checks for itself (a stale state or a shortcut reaches it).
    MessageBoxAnswers answers;
    EditCommandsOf(*window).K47Click();
    ASSERT_EQ(answers.Texts().size(), 1);
    EXPECT_EQ(answers.Texts().front(), "The table is shown for a selected wire whose radius names a taper wire set.");
  }
  ChooseWire(*window, 0);
  EXPECT_TRUE(OpenMenu(*window, false));
  auto call = CalculationOf(*window).EngineBusy().BeginEngineCall([] {});
  EXPECT_FALSE(MenuOf(Item(*window))->menuAction()->isEnabled()) << "the Edit menu is locked with the window";
}

}  // namespace
}  // namespace vorlix
