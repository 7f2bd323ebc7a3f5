// The string grid: cells typed into as a user does (F2, typing, double click; Enter keeps,
// Escape throws away), only those edits reported, the program's writes silent, fixed cells
// and the read-only mode refusing every edit.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include "platform/gui/string_grid.h"

namespace vorlix {
namespace {

class StringGridTest : public ::testing::Test {
 protected:
  // Three rows, "00" to "21"; the grid shown in `window` (itself when none) and focused.
  static void Show(StringGrid& grid, QWidget* window = nullptr) {
    grid.SetRowCount(3);
    for (int row = 0; row < 3; ++row)
      for (int column = 0; column < 2; ++column) grid.SetCell(row, column, QString("%1%2").arg(row).arg(column));
    if (window == nullptr) window = &grid;
    window->resize(300, 200);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    window->activateWindow();
    grid.setFocus();
  }
  static QLineEdit* Editor(StringGrid& grid, int row, int column) {
    return qobject_cast<QLineEdit*>(grid.indexWidget(grid.model()->index(row, column)));
  }
  // As a user does: the first click picks the cell, the second of the pair edits.
  static void DoubleClick(StringGrid& grid, int row, int column) {
    const QPoint centre = grid.visualItemRect(grid.item(row, column)).center();
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, centre);
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, centre);
  }
  // The view closes its editor from the event loop after Enter or Escape.
  static void WaitClosed(StringGrid& grid, int row, int column) {
    EXPECT_TRUE(QTest::qWaitFor([&] { return Editor(grid, row, column) == nullptr; }, 1000));
  }
  // Into the cell's open editor: the text replaces the old one and Enter keeps it.
  static void TypeAndEnter(StringGrid& grid, int row, int column, const QString& text) {
    QLineEdit* editor = Editor(grid, row, column);
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    WaitClosed(grid, row, column);
  }
  static void PressF2On(StringGrid& grid, int row, int column) {
    grid.setCurrentCell(row, column);
    QTest::keyClick(&grid, Qt::Key_F2);
  }
};

TEST_F(StringGridTest, UserEditsAreReportedOnceAndProgramWritesAreSilent) {
  StringGrid grid({"A", "B"}, StringGrid::Mode::Editable);
  QSignalSpy edits(&grid, &StringGrid::CellTextEdited);
  Show(grid);
  grid.SetCell(0, 0, "written");
  grid.SetCellEditable(0, 1, true);
  grid.SetRowCount(4);
  EXPECT_EQ(edits.count(), 0);

  // F2 opens the editor on the current cell; Enter keeps the text.
  PressF2On(grid, 1, 1);
  TypeAndEnter(grid, 1, 1, "7.5");
  EXPECT_EQ(grid.Cell(1, 1), "7.5");
  ASSERT_EQ(edits.count(), 1);
  EXPECT_EQ(edits.at(0), (QList<QVariant>{1, 1}));

  // Typing starts the editor with the typed key; Escape throws the typing away.
  grid.setCurrentCell(2, 0);
  QTest::keyClick(&grid, Qt::Key_9);
  QLineEdit* editor = Editor(grid, 2, 0);
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->text(), "9");
  QTest::keyClick(editor, Qt::Key_Escape);
  WaitClosed(grid, 2, 0);
  EXPECT_EQ(grid.Cell(2, 0), "20");
  EXPECT_EQ(edits.count(), 1);

  // The same text confirmed again is no change.
  PressF2On(grid, 1, 1);
  TypeAndEnter(grid, 1, 1, "7.5");
  EXPECT_EQ(edits.count(), 1);

  // A double click edits too.
  DoubleClick(grid, 0, 0);
  TypeAndEnter(grid, 0, 0, "x");
  EXPECT_EQ(grid.Cell(0, 0), "x");
  EXPECT_EQ(edits.count(), 2);
}

TEST_F(StringGridTest, HandlerWritesDuringAReportAreNotReportedAgain) {
  StringGrid grid({"A", "B"}, StringGrid::Mode::Editable);
  int reports = 0;
  // A handler that mirrors the typed text into the next column, as dependent cells do.
  QObject::connect(&grid, &StringGrid::CellTextEdited, [&](int row, int column) {
    ++reports;
    grid.SetCell(row, 1 - column, grid.Cell(row, column) + "!");
  });
  Show(grid);
  PressF2On(grid, 0, 0);
  TypeAndEnter(grid, 0, 0, "5");
  EXPECT_EQ(grid.Cell(0, 1), "5!");
  EXPECT_EQ(reports, 1);
}

// In a dialog, Enter in the cell editor only keeps the cell; outside it Enter stays the
// dialog's default button.
TEST_F(StringGridTest, EnterInTheEditorDoesNotReachTheDialog) {
  QDialog dialog;
  auto* grid = new StringGrid({"A", "B"}, StringGrid::Mode::Editable, &dialog);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, &dialog);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  auto* layout = new QVBoxLayout(&dialog);
  layout->addWidget(grid);
  layout->addWidget(buttons);
  Show(*grid, &dialog);
  PressF2On(*grid, 0, 1);
  TypeAndEnter(*grid, 0, 1, "3");
  EXPECT_EQ(grid->Cell(0, 1), "3");
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  grid->setFocus();
  QTest::keyClick(grid, Qt::Key_Return);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST_F(StringGridTest, FixedCellsAndTheReadOnlyModeOpenNoEditor) {
  StringGrid editable({"A", "B"}, StringGrid::Mode::Editable);
  StringGrid read_only({"A", "B"});
  Show(editable);
  editable.SetCellEditable(1, 0, false);
  Show(read_only);
  struct Case {
    StringGrid* grid;
    int row;
    const char* what;
  };
  for (const Case& c : {Case{&editable, 1, "fixed cell"}, Case{&read_only, 0, "read-only grid"}}) {
    SCOPED_TRACE(c.what);
    QSignalSpy edits(c.grid, &StringGrid::CellTextEdited);
    c.grid->activateWindow();
    c.grid->setFocus();
    c.grid->setCurrentCell(c.row, 0);
    QTest::keyClick(c.grid, Qt::Key_F2);
    QTest::keyClick(c.grid, Qt::Key_5);
    DoubleClick(*c.grid, c.row, 0);
    EXPECT_EQ(Editor(*c.grid, c.row, 0), nullptr);
    EXPECT_EQ(c.grid->Cell(c.row, 0), QString::number(c.row) + "0");
    EXPECT_EQ(edits.count(), 0);
  }
}

TEST_F(StringGridTest, SizesAreSetAndTheFullWidthShowsEveryColumn) {
  StringGrid grid({"A", "B", "C"}, StringGrid::Mode::Editable);
  grid.SetColumnWidths({50, 80});  // fewer widths than columns: the rest keep theirs
  grid.SetRowHeight(23);
  grid.SetRowCount(2);
  EXPECT_EQ(grid.columnWidth(0), 50);
  EXPECT_EQ(grid.columnWidth(1), 80);
  EXPECT_EQ(grid.rowHeight(1), 23);
  EXPECT_GE(grid.FullWidth(), 50 + 80 + grid.columnWidth(2));
  grid.SetColumnWidths({30, 40, 50, 60});  // more widths than columns are ignored
  EXPECT_EQ(grid.columnWidth(1), 40);
}

}  // namespace
}  // namespace vorlix
