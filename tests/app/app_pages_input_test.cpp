// What reaches the model from the number boxes of the editing pages and the calculation
// page, however the text comes: a paste or a drop is judged by the same rule as typed keys.
#include <QClipboard>
#include <QComboBox>
#include <QDropEvent>
#include <QMimeData>

#include "app_pages_fixture.h"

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

}  // namespace
}  // namespace vorlix
