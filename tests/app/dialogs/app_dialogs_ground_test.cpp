// "Real ground setup" opened by the ground box's "Setup": media table, radials, the
// first medium's constants, refusals of bad values, and the engine-busy refusal.
#include <QAction>
#include <QCheckBox>
#include <QTableWidget>

#include "app/dialogs/media_dlg_box.h"
#include "tests/app/fixtures/app_dialogs_fixture.h"
#include "tests/app/fixtures/window_parts.h"

namespace vorlix {
namespace {

class GroundDialogTest : public DialogWindowTest {
 protected:
  std::unique_ptr<TMainWnd> OpenWithRealGround(const char* example = "dipole.vxq") {
    auto window = StartWindow();
    EXPECT_TRUE(window->OpenModelFile(Example(example)));
    QTest::mouseClick(Child<QAbstractButton>(*window, "CalcSel2"), Qt::LeftButton);  // "Mininec" ground
    MarkFresh(*window);
    return window;
  }
  static bool Setup(TMainWnd& window, const std::function<void(TMediaDlgBox&)>& drive) {
    return WithDialog<TMediaDlgBox>([&] { QTest::mouseClick(Child<QPushButton>(window, "GndSetBtn"), Qt::LeftButton); },
                                    drive);
  }
  // Clicks the cell, opens its editor with F2, types the text and confirms with Enter.
  static void TypeCell(TMediaDlgBox& dialog, int row, int column, const QString& text) {
    auto* grid = dialog.findChild<QTableWidget*>("Grid");
    grid->scrollToItem(grid->item(row, column));
    const QPoint centre = grid->visualItemRect(grid->item(row, column)).center();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, centre);
    QTest::keyClick(grid, Qt::Key_F2);
    auto* editor = qobject_cast<QLineEdit*>(grid->indexWidget(grid->model()->index(row, column)));
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    // The view commits and closes its editor from the event loop.
    EXPECT_TRUE(QTest::qWaitFor([&] { return grid->indexWidget(grid->model()->index(row, column)) == nullptr; }, 1000));
  }
  // On its box: a click far right of the caption misses a check box.
  static void ClickCheckBox(QCheckBox* box) {
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
  }
  static QTableWidget* Grid(TMediaDlgBox& dialog) { return dialog.findChild<QTableWidget*>("Grid"); }
};

TEST_F(GroundDialogTest, OkStoresTheTableAndRadialsAndStalesTheRun) {
  auto window = OpenWithRealGround();
  CalculationOf(*window).CalTrgBtnClick();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !CalculationOf(*window).CalculationRunning(); }, 60000));
  ASSERT_TRUE(window->Doc().ResultsAreCurrent());
  MarkFresh(*window);

  ASSERT_TRUE(Setup(*window, [](TMediaDlgBox& dialog) {
    EXPECT_EQ(dialog.windowTitle(), "Real ground setup");
    EXPECT_EQ(Grid(dialog)->item(1, 0)->text(), "next");
    TypeCell(dialog, 0, 2, "10");  // mS/m
    EXPECT_EQ(Field(dialog, "CondEd")->text(), "0.01");
    TypeCell(dialog, 1, 3, "20");  // the "next" row becomes the second medium
    TypeCell(dialog, 1, 4, "-1.5");
    EXPECT_EQ(Grid(dialog)->item(2, 0)->text(), "next");
    EXPECT_EQ(Grid(dialog)->item(1, 1)->text(), Grid(dialog)->item(0, 1)->text());  // first medium's constants
    ClickCheckBox(dialog.findChild<QCheckBox*>("GScrFlag"));
    EXPECT_EQ(Grid(dialog)->horizontalHeaderItem(3)->text(), "R (m)");
    TypeInto(Field(dialog, "RadCnt"), "8.6");
    TypeInto(Field(dialog, "RadR"), "1,2");  // "," typed becomes "."
    EXPECT_EQ(Field(dialog, "RadR")->text(), "1.2");
    PressOk(dialog);
  }));
  const ENVDEF& env = window->AntDef().Env;
  EXPECT_DOUBLE_EQ(env.Media[0].Conductivity, 0.01);
  EXPECT_EQ(env.MediaMax, 2);
  EXPECT_EQ(env.MediaType, 1);
  EXPECT_DOUBLE_EQ(env.Media[1].Coord, 20.0);
  EXPECT_DOUBLE_EQ(env.Media[1].Height, -1.5);
  EXPECT_DOUBLE_EQ(env.Media[1].Conductivity, 0.01);
  EXPECT_EQ(env.RadialCount, 9);
  EXPECT_DOUBLE_EQ(env.RadialRadius, 0.0012);
  EXPECT_EQ(window->AntDef().Modified, 1);
  EXPECT_FALSE(window->Doc().ResultsAreCurrent());
}

TEST_F(GroundDialogTest, BadValuesKeepTheDialogOpenAndTheModelUntouched) {
  auto window = OpenWithRealGround();
  const std::string before = ModelImage(*window);
  struct Case {
    const char* field;
    const char* text;
  };
  // The dielectric constant is at least 1, the radial radius above 0 (in mm here).
  const Case cases[] = {{"DielEd", ""},   {"DielEd", "abc"},   {"DielEd", "."},    {"DielEd", "0"},
                        {"DielEd", "-1"}, {"DielEd", "1e999"}, {"DielEd", "1001"}, {"CondEd", "-1"},
                        {"RadR", "0"},    {"RadR", "abc"},     {"RadCnt", "1e999"}};
  for (const Case& bad : cases) {
    SCOPED_TRACE(std::string(bad.field) + " = \"" + bad.text + "\"");
    MessageBoxAnswers answers;
    ASSERT_TRUE(Setup(*window, [&](TMediaDlgBox& dialog) {
      TypeCell(dialog, 0, 3, "7");  // an edit of the table, thrown away by Cancel
      if (!dialog.findChild<QCheckBox*>("GScrFlag")->isChecked())
        ClickCheckBox(dialog.findChild<QCheckBox*>("GScrFlag"));
      TypeInto(Field(dialog, bad.field), bad.text);
      PressOk(dialog);
      EXPECT_TRUE(dialog.isVisible());
      PressCancel(dialog);
    }));
    ASSERT_EQ(answers.Texts().size(), 1);
    EXPECT_EQ(answers.Titles().front(), "Error!!!");
    EXPECT_EQ(ModelImage(*window), before);
    EXPECT_EQ(window->AntDef().Modified, 0);
  }
  // A bad cell names its medium and column.
  MessageBoxAnswers answers;
  ASSERT_TRUE(Setup(*window, [](TMediaDlgBox& dialog) {
    TypeCell(dialog, 1, 1, "abc");
    PressOk(dialog);
    PressCancel(dialog);
  }));
  ASSERT_EQ(answers.Texts().size(), 1);
  EXPECT_TRUE(answers.Texts().front().startsWith("Medium 2, Dielec.")) << answers.Texts().front().toStdString();
  EXPECT_EQ(ModelImage(*window), before);
}

TEST_F(GroundDialogTest, FifteenMediaAtMostAndNeverNone) {
  auto window = OpenWithRealGround();
  ASSERT_TRUE(Setup(*window, [](TMediaDlgBox& dialog) {
    QTableWidget* grid = Grid(dialog);
    // The only medium cannot be deleted.
    grid->setCurrentCell(0, 1);
    EXPECT_FALSE(grid->actions().at(0)->isEnabled());
    QTest::keyClick(grid, Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_EQ(dialog.MediaCount(), 1);
    for (int row = 1; row < kGroundMediaCapacity; ++row) TypeCell(dialog, row, 3, QString::number(row * 10));
    EXPECT_EQ(dialog.MediaCount(), kGroundMediaCapacity);
    EXPECT_EQ(grid->rowCount(), kGroundMediaCapacity);  // no "next" row for a sixteenth
    // "Add" inserts only below 14 media; "Delete" brings the "next" row back.
    grid->setCurrentCell(3, 1);
    EXPECT_FALSE(grid->actions().at(1)->isEnabled());
    QTest::keyClick(grid, Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_EQ(dialog.MediaCount(), kGroundMediaCapacity - 1);
    EXPECT_EQ(grid->item(kGroundMediaCapacity - 1, 0)->text(), "next");
    EXPECT_EQ(grid->item(3, 3)->text(), "40");
    EXPECT_EQ(grid->item(3, 0)->text(), "4");
    PressOk(dialog);
  }));
  EXPECT_EQ(window->AntDef().Env.MediaMax, kGroundMediaCapacity - 1);
  EXPECT_DOUBLE_EQ(window->AntDef().Env.Media[13].Coord, 140.0);
  EXPECT_DOUBLE_EQ(window->AntDef().Env.Media[14].Coord, 0.0);
}

// Shift+Ins inserts an empty medium above the chosen one and chooses it, so Shift+Del right
// after takes the new medium back, not the one it was inserted above.
TEST_F(GroundDialogTest, ShiftInsChoosesTheInsertedMediumForShiftDel) {
  auto window = OpenWithRealGround();
  ASSERT_TRUE(Setup(*window, [](TMediaDlgBox& dialog) {
    QTableWidget* grid = Grid(dialog);
    TypeCell(dialog, 1, 3, "20");
    TypeCell(dialog, 2, 3, "30");
    ASSERT_EQ(dialog.MediaCount(), 3);
    TypeCell(dialog, 1, 1, "7");  // the second medium, chosen
    QTest::keyClick(grid, Qt::Key_Insert, Qt::ShiftModifier);
    ASSERT_EQ(dialog.MediaCount(), 4);
    EXPECT_EQ(grid->currentRow(), 1);
    EXPECT_EQ(grid->item(2, 1)->text(), "7");  // the second medium moved down
    QTest::keyClick(grid, Qt::Key_Delete, Qt::ShiftModifier);
    ASSERT_EQ(dialog.MediaCount(), 3);
    EXPECT_EQ(grid->item(1, 1)->text(), "7");
    EXPECT_EQ(grid->item(1, 3)->text(), "20");
    EXPECT_EQ(grid->item(2, 3)->text(), "30");
    PressOk(dialog);
  }));
  EXPECT_EQ(window->AntDef().Env.MediaMax, 3);
  EXPECT_DOUBLE_EQ(window->AntDef().Env.Media[1].Dieleciric, 7.0);
  EXPECT_DOUBLE_EQ(window->AntDef().Env.Media[1].Coord, 20.0);
}

// A refused value is quoted as it was typed, in the field it was typed into: 1e308 S/m in
// "Cond (S/m)" is not the "inf" mS/m the table shows for it, nor 1e+305 S/m a value typed
// into the table.
TEST_F(GroundDialogTest, ARefusedConductivityIsQuotedAsTyped) {
  auto window = OpenWithRealGround();
  const std::string before = ModelImage(*window);
  struct Case {
    bool in_table;
    const char* typed;
    const char* starts;
  };
  const Case cases[] = {{false, "1e308", "Cond (S/m): 1e308 is out of range"},
                        {true, "1e308", "Medium 1, Conduct(mS/m): \"1e308\" is not a number"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    MessageBoxAnswers answers;
    ASSERT_TRUE(Setup(*window, [&](TMediaDlgBox& dialog) {
      if (c.in_table) {
        TypeCell(dialog, 0, 2, c.typed);
      } else {
        TypeInto(Field(dialog, "CondEd"), c.typed);
      }
      PressOk(dialog);
      EXPECT_TRUE(dialog.isVisible());
      PressCancel(dialog);
    }));
    ASSERT_EQ(answers.Texts().size(), 1);
    EXPECT_TRUE(answers.Texts().front().startsWith(c.starts)) << answers.Texts().front().toStdString();
    EXPECT_FALSE(answers.Texts().front().contains("inf"));
    EXPECT_EQ(ModelImage(*window), before);
  }
}

TEST_F(GroundDialogTest, RefusedDuringAnEngineCall) {
  auto window = OpenWithRealGround();
  auto call = CalculationOf(*window).EngineBusy().BeginEngineCall([] {});
  EXPECT_FALSE(Setup(*window, [](TMediaDlgBox&) {}));
}

}  // namespace
}  // namespace vorlix
