// What reaches the model from the number boxes of the editing pages and the calculation
// page, however the text comes: a paste or a drop is judged by the same rule as typed keys;
// and the modified flag follows the model's content through refused, retyped and restored
// inputs.
#include <QClipboard>
#include <QComboBox>
#include <QDropEvent>
#include <QMimeData>

#include "platform/gui/box_note.h"
#include "tests/app/fixtures/app_pages_fixture.h"
#include "tests/app/fixtures/window_parts.h"

namespace vorlix {
namespace {

class PageInputTest : public PagesWindowTest {
 protected:
  // Ctrl+V over the whole text, as a user replaces a value from the clipboard (the key
  // carries the control character a keyboard gives it).
  static void PasteOver(QLineEdit* box, const QString& text) {
    QApplication::clipboard()->setText(text);
    box->setFocus();
    box->selectAll();
    QTest::sendKeyEvent(QTest::Click, box, Qt::Key_V, QString(QChar(0x16)), Qt::ControlModifier);
  }
  // The text dragged from elsewhere and dropped at the end of the box.
  static void DropAtEnd(QLineEdit* box, const QString& text) {
    QMimeData data;
    data.setText(text);
    const QPoint at(box->width() - 4, box->height() / 2);
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(box, &enter);
    QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(box, &move);
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(box, &drop);
  }
};

TEST_F(PageInputTest, PastedOrDroppedTextPassesOnlyWhatTypedKeysPass) {
  struct Case {
    const char* name;
    int tab;
    const char* box;  // a number edit of the page, or a box of the calculation page
    const char* text;
    bool dropped;
  };
  const Case cases[] = {
      {"negative inductance", kLoadTab, "LEd", "-2", false}, {"negative resistance", kLoadTab, "REd", "-10", false},
      {"negative capacitance", kLoadTab, "CEd", "-5", true}, {"load segment", kLoadTab, "LPosEd", "x", false},
      {"source segment", kSourceTab, "SposEd", "x", false},  {"source wire", kSourceTab, "SwrEd", "-1", true},
      {"source voltage", kSourceTab, "EvEd", "1e3", false},  {"negative line length", kLineTab, "TLLenEd", "-3", false},
      {"line wire", kLineTab, "TLEn1Wr", "2x", false},       {"second minus", kWireTab, "X1Ed", "--1", false},
      {"second point", kWireTab, "Y1Ed", "1.2.3", true},     {"negative wire length", kWireTab, "LengEd", "-5", false},
      {"negative frequency", 0, "Freq", "-14", false},       {"letters in a segmentation", 0, "EditDM2", "8o", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto window = OpenOnPage("yagi3_tuned.vxq", c.tab);
    if (c.tab == kWireTab) ClickItem(List(*window, "WrsLB"), 0);
    if (c.tab == kLoadTab) Click(*window, "QCB");  // R typed, Q derived
    QLineEdit* box = Edit(*window, c.box);
    if (box == nullptr) box = Child<QComboBox>(*window, c.box)->lineEdit();
    ASSERT_TRUE(box->isEnabled());
    const QString shown = box->text();
    const std::string before = ModelImage(*window);
    const int modified = window->AntDef().Modified;
    if (c.dropped)
      DropAtEnd(box, c.text);
    else
      PasteOver(box, c.text);
    EXPECT_EQ(box->text(), shown);
    EXPECT_EQ(ModelImage(*window), before);
    EXPECT_EQ(window->AntDef().Modified, modified);
  }

  // What the keys would pass is taken from the clipboard and from a drop alike.
  auto window = OpenOnPage("yagi3_tuned.vxq", kLoadTab);
  PasteOver(Edit(*window, "LEd"), "3,5");
  EXPECT_EQ(Edit(*window, "LEd")->text(), "3.5");
  EXPECT_DOUBLE_EQ(window->AntDef().Loads[0].F2, 3.5e-6);
  Edit(*window, "LEd")->clear();
  DropAtEnd(Edit(*window, "LEd"), "2");
  EXPECT_DOUBLE_EQ(window->AntDef().Loads[0].F2, 2e-6);
}

// Keys typed into a page's box that the box refuses leave a number that is not the one typed
// ("1e3" shows "13"): when the edit ends (Tab) the whole edit is refused, the box shows the
// value it held before the keys and says why, and the model and its modified flag are as they
// were, also where a shorter number ("1" of "1e3") was taken on the way.
TEST_F(PageInputTest, KeysTheBoxRefusesRefuseTheWholeTypedValue) {
  struct Case {
    int tab;
    const char* box;
    const char* keys;
    const char* shown;  // as the keys left it
  };
  const Case cases[] = {
      {kSourceTab, "EvEd", "1e3", "13"}, {kSourceTab, "SposEd", "2x1", "21"}, {kWireTab, "LengEd", "-5", "5"},
      {kWireTab, "X1Ed", "1-2", "12"},   {kLoadTab, "LPosEd", "1,5", "15"},   {kLineTab, "TLLenEd", "2e1", "21"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.box);
    auto window = OpenOnPage("yagi3_tuned.vxq", c.tab);
    ActivateForKeys(*window);  // Tab moves the focus on
    if (c.tab == kWireTab) ClickItem(List(*window, "WrsLB"), 0);
    NumericEdit* box = Edit(*window, c.box);
    const QString held = box->text();
    const std::string before = ModelImage(*window);
    const int modified = window->AntDef().Modified;
    Type(box, c.keys);
    EXPECT_EQ(box->text(), c.shown);
    QTest::keyClick(box, Qt::Key_Tab);
    EXPECT_EQ(box->text(), held);
    EXPECT_TRUE(ShownBoxNote(window.get()).startsWith(QString("\"%1\" was not taken: the \"").arg(c.shown)))
        << ShownBoxNote(window.get()).toStdString();
    EXPECT_TRUE(ModelImage(*window) == before) << "the model changed";
    EXPECT_EQ(window->AntDef().Modified, modified);
  }
}

TEST_F(PageInputTest, RefusedRetypedAndRestoredInputsLeaveTheModelAndItsFlag) {
  struct Case {
    const char* name;
    const char* example;
    int tab;
    std::function<void(TMainWnd&)> input;
  };
  const auto retype = [](const char* box) {
    return [box](TMainWnd& window) { Enter(Edit(window, box), Edit(window, box)->text().toUtf8().constData()); };
  };
  const auto z1_away = [](TMainWnd& window) {
    Type(Edit(window, "Z1Ed"), "3");
    ASSERT_TRUE(WiresPageOf(window).EditPending());
  };
  const Case cases[] = {
      {"source wire beyond the count, refused", "dipole.vxq", kSourceTab,
       [](TMainWnd& window) {
         Enter(Edit(window, "SwrEd"), "5");
         EXPECT_EQ(Edit(window, "SwrEd")->text(), "1");
       }},
      {"source wire typed again", "yagi3_tuned.vxq", kSourceTab, retype("SwrEd")},
      {"source segment typed again", "yagi3_tuned.vxq", kSourceTab, retype("SposEd")},
      {"voltage typed again without its decimals", "yagi3_tuned.vxq", kSourceTab,
       [](TMainWnd& window) { Type(Edit(window, "EvEd"), "1"); }},
      {"coordinate typed again", "yagi3_tuned.vxq", kWireTab, retype("Y1Ed")},
      {"length typed again", "yagi3_tuned.vxq", kWireTab, retype("LengEd")},
      {"coordinate typed away and back", "yagi3_tuned.vxq", kWireTab,
       [&](TMainWnd& window) {
         z1_away(window);
         Type(Edit(window, "Z1Ed"), "0");
       }},
      {"Reset", "yagi3_tuned.vxq", kWireTab,
       [&](TMainWnd& window) {
         z1_away(window);
         Click(window, "CancEdBtn");
       }},
      {"pages hidden", "yagi3_tuned.vxq", kWireTab,
       [&](TMainWnd& window) {
         z1_away(window);
         ViewOf(window).ViewMenuItem("AntEdit")->trigger();
         EXPECT_FALSE(WiresPageOf(window).EditPending());
       }},
      {"conductor off and on", "yagi3_tuned.vxq", kWireTab,
       [](TMainWnd& window) {
         Click(window, "WrEnbCB");
         Click(window, "WrEnbCB");
       }},
      {"line length typed again", "yagi3_tuned.vxq", kLineTab, retype("TLLenEd")},
      {"line wire typed again", "yagi3_tuned.vxq", kLineTab, retype("TLEn2Wr")},
      {"line Z0 typed again", "yagi3_tuned.vxq", kLineTab,
       [](TMainWnd& window) {
         QComboBox* z0 = Child<QComboBox>(window, "TLZ0CB");
         TypeInto(z0->lineEdit(), z0->currentText());
       }},
      {"load value typed again", "yagi3_tuned.vxq", kLoadTab, retype("LEd")},
      {"load wire typed again", "yagi3_tuned.vxq", kLoadTab, retype("LWrEd")},
      {"load segment typed again", "yagi3_tuned.vxq", kLoadTab, retype("LPosEd")},
  };
  for (const Case& c : cases) {
    for (const int flag : {0, 1}) {
      SCOPED_TRACE(testing::Message() << c.name << ", flag " << flag);
      auto window = StartWindow();
      ASSERT_TRUE(window->OpenModelFile(Example(c.example)));
      if (flag != 0) TypeInto(Child<QComboBox>(*window, "Freq")->lineEdit(), "14.2");  // an earlier change
      ASSERT_EQ(window->AntDef().Modified, flag);
      ClickTab(*window, c.tab);
      if (c.tab == kWireTab) ClickItem(List(*window, "WrsLB"), 0);
      const std::string before = ModelImage(*window);
      c.input(*window);
      EXPECT_EQ(ModelImage(*window), before);
      EXPECT_EQ(window->AntDef().Modified, flag);
    }
  }

  // The refused wire number asks nothing when the next model comes.
  auto window = OpenOnPage("dipole.vxq", kSourceTab);
  Type(Edit(*window, "SwrEd"), "5");
  MessageBoxAnswers answers({QMessageBox::Cancel});
  window->Commands()[Command::New]->trigger();
  EXPECT_TRUE(answers.Texts().isEmpty());
  EXPECT_EQ(window->AntDef().ElementCount, 0);
}

}  // namespace
}  // namespace vorlix
