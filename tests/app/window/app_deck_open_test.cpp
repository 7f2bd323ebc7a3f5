// NEC-2 decks opened through File > Open: a deck's model is the same whatever model was
// open before, and a deck with a card on a segment that is not there, a cut-off wire card,
// a card the program does not know, a wire of fewer than 0 or more than a billion segments or
// no wire at all is refused (with its line) while the model before stays; a deck's helix shows
// on the wire page.
#include <QCheckBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>

#include "model/records/antdef.h"
#include "platform/gui/check_list.h"
#include "tests/app/fixtures/app_model_fixture.h"

namespace vorlix {
namespace deck_open_test {

QStringList WireListTexts(TMainWnd& window) {
  QStringList texts;
  const auto* list = window.findChild<CheckListBox*>("WrsLB");
  for (int row = 0; row < list->count(); ++row) texts << list->item(row)->text();
  return texts;
}

// The benchmarks' curtain: wires from z = -0.47 to 0.47 m and no GN card, so free space.
TEST_F(ModelWindowTest, ADeckOpensInItsOwnFreeSpaceAfterAModelOnPerfectGround) {
  const QString curtain = Folder() + "curtain6000.nec";
  ASSERT_TRUE(QFile::copy(QString(VORLIX_SOURCE_DIR) + "/bench/curtain6000.nec", curtain));
  auto window = StartWindow();
  OpenThroughMenu(*window, dialogs_, curtain);
  ASSERT_EQ(window->CurrentModelFile(), curtain);
  const std::string first = ModelImage(*window);
  EXPECT_TRUE(Child<QRadioButton>(*window, "CalcSel0")->isChecked());  // "Free space"
  EXPECT_TRUE(StartButton(*window)->isEnabled());

  OpenThroughMenu(*window, dialogs_, Example("dipole.vxq"));
  QTest::mouseClick(Child<QRadioButton>(*window, "CalcSel1"), Qt::LeftButton);  // "Perfect"
  auto* material = Child<QComboBox>(*window, "MaterialSel");
  material->setFocus();
  QTest::keyClick(material, Qt::Key_Down);  // a lossy wire material
  ASSERT_NE(material->currentIndex(), 0);
  ASSERT_EQ(window->AntDef().Env.GroundType, GroundType::Perfect);

  MessageBoxAnswers answers({QMessageBox::No});  // the save question
  OpenThroughMenu(*window, dialogs_, curtain);
  ASSERT_EQ(window->CurrentModelFile(), curtain);
  EXPECT_TRUE(ModelImage(*window) == first);
  EXPECT_EQ(window->AntDef().Env.GroundType, GroundType::FreeSpace);
  EXPECT_EQ(window->AntDef().Env.Material, 0);
  EXPECT_TRUE(Child<QRadioButton>(*window, "CalcSel0")->isChecked());
  EXPECT_EQ(material->currentIndex(), 0);
  EXPECT_TRUE(StartButton(*window)->isEnabled());
}

TEST_F(ModelWindowTest, ADeckWithACardOnAMissingSegmentOrACutOffWireIsRefusedAndTheModelStays) {
  auto window = StartWindow();
  const QString good = Example("yagi3.vxq");
  OpenThroughMenu(*window, dialogs_, good);
  ASSERT_EQ(window->CurrentModelFile(), good);
  const QByteArray wire = "GW 1 11 0 0 -5 0 0 5 0.001\n";
  const struct {
    const char* file;
    QByteArray cards;
    const char* detail;
  } cases[] = {
      {"source.nec", wire + "EX 0 1 99 0 1 0\n", "line 4: no segment 99 on the tag 1, which has 11 segments"},
      {"load.nec", wire + "EX 0 1 6 0 1 0\nLD 0 1 3 12 10\n",
       "line 5: no segment 12 on the tag 1, which has 11 segments"},
      {"line.nec", wire + "EX 0 1 6 0 1 0\nTL 1 6 0 30 50 0\n",
       "line 5: no segment 30 in the structure, which has 11 segments"},
      {"cut.nec", "GW 1 11 0 0 -5 0 0\nEX 0 1 6 0 1 0\n", "line 3: the GW card has 7 of its 9 values"},
      {"radius.nec", "GW 1 11 0 0 -5 0 0 5 0\nEX 0 1 6 0 1 0\n",
       "line 3: the GW card has radius 0 and no GC card follows"},
      {"unknown.nec", wire + "XX 2 21 2 -5.14 10 2 5.14 10 0.001\nEX 0 1 6 0 1 0\n",
       "line 4: \"XX 2 21 2 -5...\" is no card the program knows"},
      {"nowire.nec", "", "the deck has no wire (no GW, GA or GH card)"},
      {"negative.nec", "GW 1 -11 0 -5 10 0 5 10 0.001\nGW 2 11 0 -5 12 0 5 12 0.001\nEX 0 2 6 0 1 0\n",
       "line 3: the GW card asks for -11 segments; a wire has 0 to 1000000000"},
      {"negative_arc.nec", wire + "GA 2 -8 1 0 90 0.001\nEX 0 1 6 0 1 0\n",
       "line 4: the GA card asks for -8 segments; a wire has 0 to 1000000000"},
      // The largest count a card's field holds, once named beside a range of negative counts.
      {"huge.nec", "GW 1 2147483647 0 -5 10 0 5 10 0.001\nEX 0 1 6 0 1 0\n",
       "line 3: the GW card asks for 2147483647 segments; a wire has 0 to 1000000000"},
      {"huge_source.nec", wire + "EX 0 1 2000000000 0 1 0\n",
       "line 4: segment number 2000000000 outside -1000000000..1000000000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const QString path = WriteModelText(c.file, "CM refused\nCE\n" + c.cards + "FR 0 1 0 0 14.15 0\nEN\n");
    const std::string image = ModelImage(*window);
    const QStringList wires = WireListTexts(*window);
    const int modified = window->AntDef().Modified;
    MessageBoxAnswers boxes;
    OpenThroughMenu(*window, dialogs_, path);
    ASSERT_EQ(boxes.Texts().size(), 1);
    EXPECT_EQ(boxes.Texts()[0].toStdString(), ("Invalid format of file " + path + ".\n" + c.detail).toStdString());
    EXPECT_TRUE(ModelImage(*window) == image);
    EXPECT_EQ(WireListTexts(*window), wires);
    EXPECT_EQ(window->CurrentModelFile(), good);
    EXPECT_EQ(window->windowTitle(), "Vorlix " + good);
    EXPECT_EQ(window->AntDef().Modified, modified);
    EXPECT_TRUE(StartButton(*window)->isEnabled());
  }
}

// A deck's helix chosen in the wire list shows what it is, as drawn: its first and last
// points, its wire radius, its segments and its conductor (every box was once empty). It is
// not edited there: the panels stay off.
TEST_F(ModelWindowTest, AHelixChosenOnTheWirePageShowsItsValues) {
  const QString helix = Folder() + "helix_fs.nec";
  QFile::remove(helix);
  ASSERT_TRUE(QFile::copy(QString(VORLIX_SOURCE_DIR) + "/tests/engine/data/decks/helix_fs.nec", helix));
  auto window = StartWindow();
  OpenThroughMenu(*window, dialogs_, helix);
  ASSERT_EQ(window->CurrentModelFile(), helix);
  QTabBar* bar = Child<QTabWidget>(*window, "ContrPageC")->tabBar();
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());  // "Wire"
  auto* list = Child<CheckListBox>(*window, "WrsLB");
  ASSERT_EQ(WireListTexts(*window), QStringList{"GH1"});
  const QRect item = list->visualItemRect(list->item(0));
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(item.right() - 10, item.center().y()));

  // Eight turns of 0.158 m from (0.11, 0, 0): the last point lies above the first.
  const struct {
    const char* box;
    const char* text;
  } shown[] = {{"X1Ed", "0.11"}, {"Y1Ed", "0.0"},   {"Z1Ed", "0.0"},     {"X2Ed", "0.11"},
               {"Y2Ed", "0.0"},  {"Z2Ed", "1.264"}, {"LengEd", "1.264"}, {"ElevEd", "0.0"}};
  for (const auto& s : shown) EXPECT_EQ(Child<QLineEdit>(*window, s.box)->text(), s.text) << s.box;
  EXPECT_EQ(Child<QLineEdit>(*window, "RadEd")->text(), "1.0");  // mm
  EXPECT_EQ(Child<QLineEdit>(*window, "SegEd")->text(), "97");
  EXPECT_TRUE(Child<QCheckBox>(*window, "WrEnbCB")->isChecked());
  EXPECT_FALSE(Child<QWidget>(*window, "DecPan")->isEnabled());
}

}  // namespace deck_open_test
}  // namespace vorlix
