// Editable drop-down boxes: a typed text stays as typed (no completion from the list, nothing
// added to it), the number keys' rule holds for keys and pastes and a refused input keeps the
// selection; the end of the user's edit is told once.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include "platform/gui/number_drop_down.h"

namespace vorlix {
namespace {

// A window with a drop-down box whose list holds longer numbers that begin as the typed ones
// do, and a second box for the focus to go to.
class DropDownWindow {
 public:
  DropDownWindow() {
    auto* layout = new QVBoxLayout(&window_);
    box_ = new QComboBox(&window_);
    box_->setEditable(true);
    box_->addItems({"3.550", "7.050", "14.150", "21.050"});
    layout->addWidget(box_);
    other_ = new QLineEdit(&window_);
    layout->addWidget(other_);
    window_.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window_));
    window_.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window_));
  }
  QComboBox* Box() const { return box_; }
  QLineEdit* Other() const { return other_; }
  // Replaces the box's whole text with keys, as a user does after Ctrl+A.
  void TypeOver(const char* keys) {
    box_->setFocus();
    QTest::keyClick(box_, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box_, keys);
  }

 private:
  QWidget window_;
  QComboBox* box_ = nullptr;
  QLineEdit* other_ = nullptr;
};

TEST(NumberDropDownTest, TakesExactlyWhatIsTypedPastedOrChosen) {
  DropDownWindow window;
  QComboBox* box = window.Box();
  MakeNumberDropDown(box, NumericEdit::Keys::Unsigned);
  struct Case {
    const char* keys;
    const char* shown;
  };
  const Case cases[] = {
      {"2", "2"},       {"7", "7"},
      {"14.1", "14.1"}, {"-5", "5"},  // the refused "-" keeps the selection, which the "5" replaces
      {"x3", "3"},      {"1,5", "1.5"},
  };
  for (const Case& c : cases) {
    box->setEditText("14.15");
    window.TypeOver(c.keys);
    EXPECT_EQ(box->currentText(), c.shown) << c.keys;
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(box->currentText(), c.shown) << c.keys << " Enter";
  }
  EXPECT_EQ(box->count(), 4);  // Enter adds nothing to the list

  // A refused key or paste leaves the text and its selection as they were.
  box->setEditText("14.15");
  box->setFocus();
  QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(box, Qt::Key_Minus);
  EXPECT_EQ(box->lineEdit()->selectedText(), "14.15");
  QApplication::clipboard()->setText("-5");
  QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(box->currentText(), "14.15");
  EXPECT_EQ(box->lineEdit()->selectedText(), "14.15");
  QApplication::clipboard()->setText("21");
  QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(box->currentText(), "21");

  // The list still chooses: the arrow keys step through its entries.
  box->setCurrentIndex(0);
  QTest::keyClick(box, Qt::Key_Down);
  EXPECT_EQ(box->currentText(), "7.050");
}

// A box read as an expression keeps every typed character, but no completion either.
TEST(NumberDropDownTest, AnExpressionBoxKeepsItsTypedText) {
  DropDownWindow window;
  KeepTypedText(window.Box());
  for (const char* keys : {"2", "7*2", "-1"}) {
    window.TypeOver(keys);
    EXPECT_EQ(window.Box()->currentText(), keys);
  }
}

TEST(NumberDropDownTest, TheEndOfAnEditThatChangedTheTextIsToldOnce) {
  DropDownWindow window;
  QComboBox* box = window.Box();
  MakeNumberDropDown(box, NumericEdit::Keys::Unsigned);
  int ended = 0;
  QObject context;
  OnEditEnded(box, &context, [&] { ++ended; });
  box->setEditText("14.15");  // written by code: no edit
  box->setFocus();
  QTest::keyClick(box, Qt::Key_Return);
  EXPECT_EQ(ended, 0);
  window.TypeOver("7");
  QTest::keyClick(box, Qt::Key_Return);
  QTest::keyClick(box, Qt::Key_Return);
  EXPECT_EQ(ended, 1);
  window.TypeOver("3");
  window.Other()->setFocus();  // the focus leaves the box
  EXPECT_EQ(ended, 2);
}

}  // namespace
}  // namespace vorlix
