// The controls of the editing pages: the number edit's key filter, caret step and its
// telling typed from written text; the check list's silent writes; the up-down pair.
#include <gtest/gtest.h>

#include <QApplication>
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

  // A lone "-" or "." and a pasted text that is no number raise nothing and are marked.
  for (const char* text : {"-", ".", "1.2.3", "abc", "1e999"}) {
    edited.clear();
    edit.selectAll();
    edit.insert(text);  // as a paste does: past the key filter
    EXPECT_EQ(edited.count(), 0) << text;
    EXPECT_TRUE(edit.Invalid()) << text << " -> " << edit.text().toStdString();
  }
  edit.SetValueText("2");
  EXPECT_FALSE(edit.Invalid());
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
