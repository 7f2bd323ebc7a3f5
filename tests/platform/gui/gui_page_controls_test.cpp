// The controls of the editing pages: the number edit's key rule for every input, caret step
// and its telling typed from written text; the check list's silent writes; the up-down pair.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include "platform/gui/check_list.h"
#include "platform/gui/numeric_edit.h"
#include "platform/gui/up_down_pair.h"

namespace vorlix {
namespace {

TEST(NumericEditTest, CaretStepIsThePlaceOfTheDigitAfterTheCaret) {
  struct Case {
    const char* text;
    int caret;
    double step;
  };
  const Case cases[] = {
      {"12.345", 0, 10.0}, {"12.345", 1, 1.0},    {"12.345", 2, 0.1},  // before the point
      {"12.345", 3, 0.1},                                              // after the point
      {"12.345", 4, 0.01}, {"12.345", 6, 0.0001},                      // at the end
      {"1234", 0, 1000.0},                                             // the page limits it to 10
      {"123", 3, 0.1},     {"-5", 0, 10.0},       {"-5", 1, 1.0},
  };
  for (const Case& c : cases) {
    const std::optional<double> step = NumericEdit::CaretStep(c.text, c.caret);
    ASSERT_TRUE(step.has_value()) << c.text;
    EXPECT_NEAR(*step, c.step, c.step * 1e-12) << c.text << " caret " << c.caret;
  }
  EXPECT_FALSE(NumericEdit::CaretStep("", 0).has_value());
}

TEST(NumericEditTest, KeyFilterByKind) {
  using K = NumericEdit::Keys;
  struct Case {
    K keys;
    const char* text;
    int caret;
    int selection_start;
    int selection_length;
    char ch;
    bool accepted;
  };
  const Case cases[] = {
      {K::Signed, "12", 1, -1, 0, '7', true},    {K::Signed, "12", 0, -1, 0, '-', true},
      {K::Signed, "12", 1, -1, 0, '-', false},   // not at the start
      {K::Signed, "-12", 0, -1, 0, '-', false},  // a second minus
      {K::Signed, "-12", 3, 0, 3, '-', true},    // replacing the whole text
      {K::Unsigned, "12", 0, -1, 0, '-', false}, {K::Signed, "12", 2, -1, 0, ',', true},
      {K::Signed, "1.2", 3, -1, 0, '.', false},  {K::Signed, "1.2", 3, -1, 0, ',', false},
      {K::Signed, "1.2", 3, 1, 2, '.', true},  // the point may replace a selected point
      {K::Digits, "12", 2, -1, 0, '.', false},   {K::Digits, "12", 0, -1, 0, '-', false},
      {K::Signed, "12", 2, -1, 0, 'e', false},   {K::Unsigned, "12", 2, -1, 0, '+', false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(NumericEdit::KeyAccepted(c.keys, c.text, c.caret, c.selection_start, c.selection_length, QChar(c.ch)),
              c.accepted)
        << c.text << " '" << c.ch << "' at " << c.caret;
}

TEST(NumericEditTest, TypedNumbersAreReportedGarbageIsMarkedAndCodeWritesAreSilent) {
  NumericEdit edit(NumericEdit::Keys::Signed);
  edit.show();
  QSignalSpy edited(&edit, &NumericEdit::ValueEdited);
  edit.SetValueText("3.5");
  EXPECT_EQ(edited.count(), 0);

  edit.selectAll();
  QTest::keyClicks(&edit, "-1,25x");  // "," becomes the point, "x" is refused
  EXPECT_EQ(edit.text(), "-1.25");
  ASSERT_GE(edited.count(), 1);
  EXPECT_DOUBLE_EQ(edited.last().at(0).toDouble(), -1.25);
  EXPECT_FALSE(edit.Invalid());

  // A lone "-" or "." is marked and raises nothing; the value the box holds, written
  // otherwise, is no edit.
  for (const char* text : {"-", "."}) {
    edited.clear();
    edit.selectAll();
    QTest::keyClicks(&edit, text);
    EXPECT_EQ(edited.count(), 0) << text;
    EXPECT_TRUE(edit.Invalid()) << text;
  }
  edit.SetValueText("2.0");
  EXPECT_FALSE(edit.Invalid());
  edited.clear();
  edit.selectAll();
  QTest::keyClicks(&edit, "2");
  EXPECT_EQ(edit.text(), "2");
  EXPECT_EQ(edited.count(), 0);
  // Code writes what the keys could not type, and is not judged.
  edit.SetValueText("1E12");
  EXPECT_EQ(edit.text(), "1E12");
}

// The keys' rule judges every input by the characters it adds, at their place in the text
// that stays; removing passes.
TEST(NumericEditTest, AnInputPassesWhenEachCharacterItAddsWouldPassAsAKey) {
  using K = NumericEdit::Keys;
  struct Case {
    K keys;
    const char* before;
    const char* after;
    bool accepted;
  };
  const Case cases[] = {
      {K::Unsigned, "", "-2", false},      {K::Unsigned, "", "2.5", true},  {K::Signed, "", "-2", true},
      {K::Signed, "5", "-5", true},        {K::Signed, "-5", "--5", false}, {K::Signed, "5", "5-", false},
      {K::Signed, "1.5", "1.5.2", false},  {K::Signed, "1.5", "2,5", true}, {K::Signed, "12", "1e32", false},
      {K::Digits, "6", "x", false},        {K::Digits, "6", "16", true},    {K::Digits, "12", "1", true},
      {K::Signed, "1E12", "1E125", true},  // code wrote the exponent; a digit may follow it
      {K::Signed, "1E12", "1E-12", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(NumericEdit::InputAccepted(c.keys, c.before, c.after), c.accepted) << c.before << " -> " << c.after;
}

// A box that is no NumericEdit (a combo box's, a window's) gets the same rule: a paste or a
// drop the keys would refuse leaves the text as it was and raises nothing.
TEST(NumericEditTest, PastesAndDropsAreJudgedLikeKeysInEveryBox) {
  QLineEdit box;
  ApplyNumberKeys(&box, NumericEdit::Keys::Unsigned);
  box.resize(200, 24);
  box.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
  box.setText("10");
  QSignalSpy edited(&box, &QLineEdit::textEdited);
  const auto paste = [&](const QString& text) {
    QApplication::clipboard()->setText(text);
    box.selectAll();
    QTest::sendKeyEvent(QTest::Click, &box, Qt::Key_V, QString(QChar(0x16)), Qt::ControlModifier);
  };
  const auto drop = [&](const QString& text) {
    QMimeData data;
    data.setText(text);
    const QPoint at(box.width() - 4, box.height() / 2);
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&box, &enter);
    QDropEvent dropped(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&box, &dropped);
  };
  paste("-2");
  drop("-");
  drop("x");
  paste("3.1.4");
  EXPECT_EQ(box.text(), "10");
  EXPECT_EQ(edited.count(), 0);
  paste("2,5");
  EXPECT_EQ(box.text(), "2.5");
  drop("0");
  EXPECT_EQ(box.text(), "2.50");
  QTest::keyClicks(&box, "-.7");  // typed keys by the same rule
  EXPECT_EQ(box.text(), "2.507");
}

TEST(NumericEditTest, MousePressChoosesTheStepAtTheCaret) {
  NumericEdit edit(NumericEdit::Keys::Signed);
  edit.resize(200, 24);
  edit.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&edit));
  edit.SetValueText("12.345");
  QSignalSpy chosen(&edit, &NumericEdit::StepChosen);
  QTest::mouseClick(&edit, Qt::LeftButton, {}, QPoint(2, edit.height() / 2));  // before the "1"
  ASSERT_EQ(chosen.count(), 1);
  EXPECT_DOUBLE_EQ(chosen.last().at(0).toDouble(), 10.0);
}

TEST(CheckListBoxTest, OnlyTheUsersToggleIsReported) {
  CheckListBox list;
  list.resize(200, 120);
  list.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
  QSignalSpy toggled(&list, &CheckListBox::ClickCheck);
  QSignalSpy clicked(&list, &CheckListBox::Clicked);
  list.AddItem("W001", false);
  list.AddItem("W002", true);
  list.SetChecked(0, true);
  list.SetItemIndex(1);
  list.SetItemText(1, "W002 new");
  EXPECT_EQ(toggled.count(), 0);
  EXPECT_EQ(clicked.count(), 0);
  EXPECT_TRUE(list.Checked(0));
  EXPECT_EQ(list.ItemIndex(), 1);

  const QRect first = list.visualItemRect(list.item(0));
  QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, QPoint(first.right() - 5, first.center().y()));
  EXPECT_EQ(clicked.count(), 1);
  EXPECT_EQ(list.ItemIndex(), 0);
  QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, QPoint(first.right() - 5, first.center().y()));
  EXPECT_EQ(clicked.count(), 2);               // the chosen item clicked again still counts
  list.item(1)->setCheckState(Qt::Unchecked);  // what the box's own toggle does
  ASSERT_EQ(toggled.count(), 1);
  EXPECT_EQ(toggled.last().at(0).toInt(), 1);
  EXPECT_EQ(list.ItemIndex(), 1);

  QSignalSpy enter(&list, &CheckListBox::EnterPressed);
  QTest::keyClick(&list, Qt::Key_Return);
  QTest::keyClick(&list, Qt::Key_Space);  // no toggle behind the page's back
  EXPECT_EQ(enter.count(), 1);
  EXPECT_FALSE(list.Checked(1));
  EXPECT_EQ(toggled.count(), 1);
}

TEST(UpDownPairTest, ReportsOnlyUpOrDown) {
  UpDownPair pair;
  pair.show();
  QSignalSpy stepped(&pair, &UpDownPair::Stepped);
  QTest::mouseClick(pair.UpButton(), Qt::LeftButton);
  QTest::mouseClick(pair.DownButton(), Qt::LeftButton);
  ASSERT_EQ(stepped.count(), 2);
  EXPECT_EQ(stepped.at(0).at(0).toInt(), UpDownPair::kUp);
  EXPECT_EQ(stepped.at(1).at(0).toInt(), UpDownPair::kDown);
  EXPECT_TRUE(pair.UpButton()->autoRepeat());
  EXPECT_TRUE(pair.DownButton()->autoRepeat());
}

}  // namespace
}  // namespace vorlix
