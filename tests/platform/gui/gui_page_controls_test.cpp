// The controls of the editing pages: the number edit's key rule for every input with the note
// on a refusal, caret step, expressions, the value in use after an edit not taken, and its
// telling typed from written text; the check list's silent writes; the up-down pair.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include "platform/gui/box_note.h"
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
      {K::Expression, "R", 1, -1, 0, '/', true}, {K::Expression, "", 0, -1, 0, 'R', true},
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

// The rule on an input is a function of the kind and the two texts: a taken input with the
// wide forms folded and "," as ".", a refused one with the characters it added.
TEST(NumericEditTest, TheRuleJudgesAnInputByItsTextsAlone) {
  using K = NumericEdit::Keys;
  struct Case {
    K keys;
    const char16_t* before;
    const char16_t* input;
    bool taken;
    const char16_t* result;  // the text taken, or what was refused
  };
  const Case cases[] = {
      {K::Unsigned, u"1", u"12", true, u"12"},
      {K::Unsigned, u"1", u"1,", true, u"1."},
      {K::Signed, u"", u"\u2212\uFF11\uFF0C5", true, u"-1.5"},
      {K::Unsigned, u"1", u"1e", false, u"e"},
      {K::Unsigned, u"10", u"1e-30", false, u"e-3"},
      {K::Signed, u"55", u"55-", false, u"-"},
      {K::Digits, u"7", u"", true, u""},
      {K::Expression, u"R", u"R/2", true, u"R/2"},
  };
  for (const Case& c : cases) {
    const QString input = QString::fromUtf16(c.input);
    SCOPED_TRACE(input.toStdString());
    const NumericEdit::InputJudgement judged = NumericEdit::JudgeInput(c.keys, QString::fromUtf16(c.before), input);
    EXPECT_EQ(judged.taken, c.taken);
    EXPECT_EQ(c.taken ? judged.text : judged.refused, QString::fromUtf16(c.result));
  }
}

// "1e30" typed takes "1", refuses "e", then takes "3" and "0": the text closes over the hole
// and the edit is spoiled until the user begins again, goes on typing after the edit's end, or
// the program writes the box. A refused key with nothing taken after it spoils nothing.
TEST(NumericEditTest, AnEditThatTookKeysAfterARefusedOneIsSpoiled) {
  const auto typed_1e30 = [](RefusedKeys& keys) {
    keys.Taken("", "1");
    keys.Refused("e");
    keys.Taken("1", "13");
    keys.Taken("13", "130");
  };
  RefusedKeys keys;
  keys.Taken("", "1");
  keys.Refused("x");
  EXPECT_FALSE(keys.Spoiled());
  EXPECT_EQ(keys.Text(), "x");
  keys.Forget();
  typed_1e30(keys);
  EXPECT_TRUE(keys.Spoiled());
  EXPECT_EQ(keys.Text(), "e");
  keys.EditEnded();
  EXPECT_TRUE(keys.Spoiled());  // the edit's end reads it
  keys.Taken("130", "1305");    // the next edit
  EXPECT_FALSE(keys.Spoiled());
  EXPECT_TRUE(keys.Text().isEmpty());
  typed_1e30(keys);
  keys.Taken("130", "");  // emptied
  EXPECT_FALSE(keys.Spoiled());
  typed_1e30(keys);
  keys.Forget();  // written by the program
  EXPECT_FALSE(keys.Spoiled());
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

// Typing as a keyboard of any layout does: a key for each character, non-ASCII ones too.
void TypeText(QWidget* widget, const QString& text) {
  for (const QChar c : text) QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// A typed key the box does not take is refused with a note under the box that names the key
// and what the box takes; a typographic or full-width minus and full-width digits are the plain
// characters, other scripts' digits are refused.
TEST(NumericEditTest, ARefusedKeyIsNamedInANoteAndWideFormsCountAsPlainCharacters) {
  struct Case {
    NumericEdit::Keys keys;
    const char16_t* typed;
    const char* shown;
    const char* note;  // the start of the note; null: none
  };
  const Case cases[] = {
      {NumericEdit::Keys::Unsigned, u"R/2", "2", "\"/\" is not taken: this box takes a number of digits and one"},
      {NumericEdit::Keys::Signed, u"\u221220", "-20", nullptr},
      {NumericEdit::Keys::Signed, u"\uFF0D\uFF11\uFF0E\uFF15", "-1.5", nullptr},
      {NumericEdit::Keys::Digits, u"\u0663", "", "\"\u0663\" is not taken: this box takes a whole number"},
      {NumericEdit::Keys::Signed, u"4-", "4", "\"-\" is not taken: this box takes a number of digits, one decimal"},
  };
  for (const Case& c : cases) {
    const QString typed = QString::fromUtf16(c.typed);
    SCOPED_TRACE(typed.toStdString());
    QWidget window;
    auto* edit = new NumericEdit(c.keys, &window);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    edit->setFocus();
    TypeText(edit, typed);
    EXPECT_EQ(edit->text(), c.shown);
    const QString note = ShownBoxNote(edit);
    if (c.note == nullptr) {
      EXPECT_TRUE(note.isEmpty()) << note.toStdString();
    } else {
      EXPECT_TRUE(note.startsWith(QString::fromUtf8(c.note))) << note.toStdString();
    }
  }
  // A box of its own words says them.
  QWidget window;
  auto* length = new NumericEdit(NumericEdit::Keys::Unsigned, &window);
  length->SetKeyNote("a line's length is 0 or more");
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  length->setFocus();
  QTest::keyClicks(length, "-");
  EXPECT_EQ(ShownBoxNote(length), "\"-\" is not taken: a line's length is 0 or more.");
}

// An expression box reads its text with the reader it is given; a box whose value takes
// effect as it is typed gives way to the value in use when an edit ends on a text it could not
// read, or on a number its owner refused, and says so.
TEST(NumericEditTest, AnEditEndedOnATextNotTakenShowsTheValueInUseAgain) {
  QWidget window;
  auto* edit = new NumericEdit(NumericEdit::Keys::Expression, &window);
  auto* other = new QLineEdit(&window);
  other->move(0, 40);
  edit->SetReader([](const QString& text) -> std::optional<double> {
    if (text == "R/2") return 10.5;
    return NumericEdit::ReadNumber(text);
  });
  edit->SetRestoresValueInUse(true);
  QSignalSpy edited(edit, &NumericEdit::ValueEdited);
  QObject::connect(edit, &NumericEdit::ValueEdited, edit, [edit](double value) {
    if (value == 0.0) edit->Refuse("0 is not taken here.");
  });
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  window.activateWindow();  // focus changes need the active window
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  edit->SetValueText("1.5");

  edit->setFocus();
  edit->selectAll();
  QTest::keyClicks(edit, "R/2");  // "R" and "R/" read as nothing, "R/2" as 10.5
  ASSERT_EQ(edited.count(), 1);
  EXPECT_DOUBLE_EQ(edited.last().at(0).toDouble(), 10.5);
  QTest::keyClicks(edit, "*");
  EXPECT_TRUE(edit->Invalid());
  QTest::keyClick(edit, Qt::Key_Return);
  EXPECT_EQ(edit->text(), "R/2");
  EXPECT_FALSE(edit->Invalid());
  EXPECT_EQ(ShownBoxNote(edit), "\"R/2*\" was not taken: the box shows the value in use again.");

  edit->selectAll();
  QTest::keyClicks(edit, "0");  // a number the owner refuses: its note, then the value in use
  EXPECT_TRUE(edit->Invalid());
  EXPECT_EQ(ShownBoxNote(edit), "0 is not taken here.");
  other->setFocus();
  EXPECT_EQ(edit->text(), "R/2");
  EXPECT_EQ(edited.count(), 2);

  // A box checked at its dialog's OK keeps the text for the dialog's message.
  edit->SetRestoresValueInUse(false);
  edit->setFocus();
  edit->selectAll();
  QTest::keyClicks(edit, "x");
  other->setFocus();
  EXPECT_EQ(edit->text(), "x");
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
