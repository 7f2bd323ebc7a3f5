// The line and network page: ends on wires and segments with their positions, marking,
// Z0 and "Cross", "short", shown values never read back, arrows, network terms, refusals.
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "model/wires/real_wires.h"
#include "platform/gui/box_note.h"
#include "tests/app/fixtures/app_pages_fixture.h"
#include "tests/app/fixtures/window_parts.h"

namespace vorlix {
namespace {

class LinePageTest : public PagesWindowTest {
 protected:
  // yagi3 with a line (or network) added through the pop-up menu, shown on the line page.
  std::unique_ptr<TMainWnd> Yagi3With(const char* item) {
    auto window = OpenOnPage("yagi3.vxq", kLineTab);
    Popup(*window, List(*window, "NTTLLB"), item);
    EXPECT_EQ(window->AntDef().LineCount, 1);
    return window;
  }
  static const ANTCARD& Line(TMainWnd& window) { return window.AntDef().Lines[0]; }
  static void ShowAgain(TMainWnd& window) { ClickItem(List(window, "NTTLLB"), 0); }
  static int Segments(TMainWnd& window, int tag) {
    return window.Doc().TheRealWires().Wires[static_cast<std::size_t>(tag - 1)].Segments;
  }
  static int Centre(int s, int n) { return static_cast<int>(std::lround((s - 0.5) * 10000.0 / n)); }
};

TEST_F(LinePageTest, EndsTakeWireSegmentAndTheSegmentCentreAsPosition) {
  auto window = Yagi3With("TL1");
  const ANTDEF& model = window->AntDef();
  EXPECT_EQ(List(*window, "NTTLLB")->item(0)->text(), "TL0");
  EXPECT_TRUE(Child<QWidget>(*window, "TLPan")->isVisible());
  EXPECT_TRUE(Child<QWidget>(*window, "TLPan")->isEnabled());
  EXPECT_FALSE(Child<QWidget>(*window, "NTPan")->isVisible());

  // Marking a line whose ends coincide (both on no wire yet) removes the mark at once.
  List(*window, "NTTLLB")->item(0)->setCheckState(Qt::Checked);
  EXPECT_FALSE(List(*window, "NTTLLB")->Checked(0));
  EXPECT_EQ(Line(*window).Flag, 0);

  ForgetTheChanges(*window);
  Enter(Edit(*window, "TLEn1Wr"), "1");
  EXPECT_EQ(Edit(*window, "TLEn1Wr")->text(), "1");
  const int n1 = Segments(*window, 1);
  EXPECT_EQ(Line(*window).I1, 1);
  EXPECT_EQ(Line(*window).I2, n1 / 2 + 1);
  EXPECT_EQ(Line(*window).I5, Centre(n1 / 2 + 1, n1));
  EXPECT_EQ(Edit(*window, "TLEn1Seg")->text(), QString::number(n1 / 2 + 1));
  EXPECT_EQ(model.Modified, 1);

  Enter(Edit(*window, "TLEn2Wr"), "3");
  const int n3 = Segments(*window, 3);
  EXPECT_EQ(Line(*window).I3, 3);
  EXPECT_EQ(Edit(*window, "TLEn1Seg")->text(), QString::number(n1 / 2 + 1));  // the other end stays

  struct Case {
    const char* typed;
    int segment;
  };
  // A segment out of the wire is refused: the end stays.
  const QByteArray last = QByteArray::number(n3);
  for (const Case& c : {Case{"5", 5}, Case{"0", 5}, Case{"99999", 5}, Case{last.constData(), n3}}) {
    Enter(Edit(*window, "TLEn2Seg"), c.typed);
    EXPECT_EQ(Line(*window).I4, c.segment) << c.typed;
    EXPECT_EQ(Line(*window).I6, Centre(c.segment, n3)) << c.typed;
  }
  Spin(*window, "TLEn2SegUD", UpDownPair::kDown);  // arrows keep the centre too
  EXPECT_EQ(Line(*window).I4, n3 - 1);
  EXPECT_EQ(Line(*window).I6, Centre(n3 - 1, n3));
  EXPECT_EQ(Edit(*window, "TLEn2Seg")->text(), QString::number(n3 - 1));

  // Marking a proper line selects the NEC-2 engine, the only one that calculates lines.
  MessageBoxAnswers answers;
  List(*window, "NTTLLB")->item(0)->setCheckState(Qt::Checked);
  EXPECT_EQ(Line(*window).Flag, 1);
  EXPECT_TRUE(Child<QRadioButton>(*window, "NcRB")->isChecked() || answers.Texts().join(" ").contains("NEC-2"));
}

TEST_F(LinePageTest, ZeroCrossShortAndShownValues) {
  auto window = Yagi3With("TL1");
  QComboBox* z0 = Child<QComboBox>(*window, "TLZ0CB");
  auto type_z0 = [&](const char* keys) {
    z0->setFocus();
    z0->lineEdit()->selectAll();
    QTest::keyClicks(z0->lineEdit(), keys);
  };
  type_z0("50");
  Click(*window, "TLX");
  EXPECT_DOUBLE_EQ(Line(*window).F1, -50.0);
  ShowAgain(*window);
  EXPECT_EQ(z0->currentText(), "50");
  EXPECT_TRUE(Child<QCheckBox>(*window, "TLX")->isChecked());
  type_z0("75");
  EXPECT_DOUBLE_EQ(Line(*window).F1, -75.0);
  Click(*window, "TLX");
  EXPECT_DOUBLE_EQ(Line(*window).F1, 75.0);
  const std::string before = ModelImage(*window);
  for (const char* keys : {"-", ".", "-."}) type_z0(keys);
  EXPECT_EQ(ModelImage(*window), before);

  // A shorted end's admittance reads alike at both ends, ticked now or shown again. (The
  // tick wrote "1E12", the record shown again "1.00e12".)
  Click(*window, "TLEn1XCb");
  Click(*window, "TLEn2XCb");
  for (const char* name : {"TLEn1Y11re", "TLEn2Y22re"}) EXPECT_EQ(Edit(*window, name)->text(), "1.00e12") << name;
  EXPECT_EQ(Edit(*window, "TLEn2Y22im")->text(), "0.0");
  EXPECT_DOUBLE_EQ(Line(*window).F5, 1e12);
  EXPECT_DOUBLE_EQ(Line(*window).F6, 0.0);
  for (const char* name : {"TLEn2Y22re", "TLEn2Y22im", "TLY22reUD", "TLY22imUD"})
    EXPECT_FALSE(Child<QWidget>(*window, name)->isEnabled()) << name;
  ShowAgain(*window);
  for (const char* name : {"TLEn1Y11re", "TLEn2Y22re"}) EXPECT_EQ(Edit(*window, name)->text(), "1.00e12") << name;
  Click(*window, "TLEn1XCb");
  EXPECT_EQ(Edit(*window, "TLEn1Y11re")->text(), "0.0");
  EXPECT_TRUE(Child<QCheckBox>(*window, "TLEn2XCb")->isChecked());  // shows the record
  Click(*window, "TLEn2XCb");
  EXPECT_DOUBLE_EQ(Line(*window).F5, 0.0);
  EXPECT_TRUE(Edit(*window, "TLEn2Y22re")->isEnabled());

  // A small admittance shows rounded and the record keeps it.
  Type(Edit(*window, "TLEn1Y11re"), "0.0001");
  ShowAgain(*window);
  EXPECT_EQ(Edit(*window, "TLEn1Y11re")->text(), "0.0");
  EXPECT_DOUBLE_EQ(Line(*window).F3, 0.0001);

  Type(Edit(*window, "TLLenEd"), "0.05");
  EXPECT_DOUBLE_EQ(Line(*window).F2, 0.05);
  Spin(*window, "TLLenUD", UpDownPair::kDown);
  EXPECT_EQ(Edit(*window, "TLLenEd")->text(), "0.0");
  EXPECT_DOUBLE_EQ(Line(*window).F2, 0.0);
}

// A line filled in as a user does: "Add tr. line", E1's wire number typed into its box, and a
// click where E2's wire box is, which ends that edit; E1's note goes from the place-note under
// the form. Then E2's wire number typed, and a click where E2's segment box was. The form stays
// where it is: it moved 28 px down as the note lost its line, and the second click landed in
// another box than the one aimed at.
TEST_F(LinePageTest, TheFormStaysWhereItIsWhileTheNoteUnderItChanges) {
  auto window = Yagi3With("TL1");
  ActivateForKeys(*window);  // a click in a box of the active window moves the focus
  QApplication::processEvents();
  const char* const names[] = {"TLEn1Wr",    "TLEn2Wr",    "TLEn1Seg",   "TLEn2Seg", "TLEn1Y11re",
                               "TLEn1Y11im", "TLEn2Y22re", "TLEn2Y22im", "TLEn1XCb", "TLEn2XCb",
                               "TLZ0CB",     "TLX",        "TLLenEd"};
  // Each box's name and place in the window, as text a failure shows.
  const auto places = [&] {
    std::vector<std::string> rects;
    for (const char* name : names) {
      auto* box = Child<QWidget>(*window, name);
      const QPoint at = box->mapTo(window.get(), QPoint(0, 0));
      rects.push_back(QString("%1 at %2,%3 %4x%5")
                          .arg(name)
                          .arg(at.x())
                          .arg(at.y())
                          .arg(box->width())
                          .arg(box->height())
                          .toStdString());
    }
    return rects;
  };
  // The centre of a box in the window, where the user aims a click at it.
  const auto centre = [&](const char* name) {
    auto* box = Child<QWidget>(*window, name);
    return box->mapTo(window.get(), box->rect().center());
  };
  // A click at a point of the window, as the user aims it: the box under it takes it.
  const auto click_at = [&](const QPoint& at) {
    QWidget* under = window->childAt(at);
    EXPECT_NE(under, nullptr);
    if (under != nullptr) QTest::mouseClick(under, Qt::LeftButton, {}, under->mapFrom(window.get(), at));
    QApplication::processEvents();
    return under;
  };
  const std::vector<std::string> before = places();
  const QPoint e2_wire = centre("TLEn2Wr"), e2_segment = centre("TLEn2Seg");
  auto* note = Child<QLabel>(*window, "NTTLPlaceLb");
  const QString first_note = note->text();
  ASSERT_EQ(first_note.count("E1: ") + first_note.count("E2: "), 2) << first_note.toStdString();

  Type(Edit(*window, "TLEn1Wr"), "1");
  EXPECT_EQ(click_at(e2_wire), Edit(*window, "TLEn2Wr"));
  EXPECT_EQ(Line(*window).I1, 1);
  EXPECT_FALSE(note->text().contains("E1: ")) << note->text().toStdString();
  EXPECT_EQ(places(), before);

  QTest::keyClick(Edit(*window, "TLEn2Wr"), Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(Edit(*window, "TLEn2Wr"), "3");
  EXPECT_EQ(click_at(e2_segment), Edit(*window, "TLEn2Seg"));
  EXPECT_EQ(QApplication::focusWidget(), Edit(*window, "TLEn2Seg"));
  EXPECT_EQ(Line(*window).I3, 3);
  EXPECT_EQ(places(), before);
}

// What no engine can calculate is refused in the page's words: a Z0 of 0 (a line without
// impedance) keeps the line's Z0, and however the edit ends (Enter, Tab, a click into another
// box) the box shows it again with the note that says why; a minus typed into the length is
// refused with what a length may be.
TEST_F(LinePageTest, AZeroZ0AndANegativeLengthAreRefusedInThePagesWords) {
  auto window = Yagi3With("TL1");
  ActivateForKeys(*window);
  QComboBox* z0 = Child<QComboBox>(*window, "TLZ0CB");
  TypeInto(z0->lineEdit(), "75");
  ASSERT_DOUBLE_EQ(Line(*window).F1, 75.0);
  const struct {
    const char* end;
    std::function<void()> leave;
  } ends[] = {
      {"Enter", [&] { QTest::keyClick(z0, Qt::Key_Return); }},
      {"Tab", [&] { QTest::keyClick(z0, Qt::Key_Tab); }},
      {"a click into the length", [&] { QTest::mouseClick(Edit(*window, "TLLenEd"), Qt::LeftButton); }},
  };
  for (const auto& end : ends) {
    SCOPED_TRACE(end.end);
    TypeInto(z0->lineEdit(), "0");
    EXPECT_DOUBLE_EQ(Line(*window).F1, 75.0);
    EXPECT_TRUE(ShownBoxNote(window.get()).startsWith("Z0 must be above 0 Ohm"))
        << ShownBoxNote(window.get()).toStdString();
    end.leave();
    EXPECT_EQ(z0->currentText(), "75");
    EXPECT_EQ(ShownBoxNote(window.get()),
              "\"0\" was not taken: Z0 must be above 0 Ohm (\"Cross\" or a \"-\" crosses "
              "the line); the line keeps its Z0.");
    EXPECT_DOUBLE_EQ(Line(*window).F1, 75.0);
  }

  const QString length = Edit(*window, "TLLenEd")->text();
  Type(Edit(*window, "TLLenEd"), "-");
  EXPECT_EQ(Edit(*window, "TLLenEd")->text(), length);
  EXPECT_EQ(ShownBoxNote(window.get()),
            "\"-\" is not taken: a line's length is 0 or more (0: the distance between its ends).");
}

TEST_F(LinePageTest, NetworkTermsAndEndsAndRefusalsDuringARun) {
  auto window = Yagi3With("TL2");
  EXPECT_EQ(List(*window, "NTTLLB")->item(0)->text(), "NT0");
  EXPECT_TRUE(Child<QWidget>(*window, "NTPan")->isVisible());
  EXPECT_FALSE(Child<QWidget>(*window, "TLPan")->isVisible());
  Enter(Edit(*window, "NTEn1Wr"), "1");
  const QString first_segment = Edit(*window, "NTEn1Seg")->text();
  Enter(Edit(*window, "NTEn2Wr"), "2");
  EXPECT_EQ(Edit(*window, "NTEn2Seg")->text(), QString::number(Segments(*window, 2) / 2 + 1));
  EXPECT_EQ(Edit(*window, "NTEn1Seg")->text(), first_segment);

  const char* const edits[] = {"Y11reEd", "Y11imEd", "Y12reEd", "Y12imEd", "Y22reEd", "Y22imEd"};
  for (int tag = 1; tag <= 6; ++tag) Type(Edit(*window, edits[tag - 1]), QByteArray::number(tag).constData());
  const ANTCARD& card = Line(*window);
  const double stored[] = {card.F1, card.F2, card.F3, card.F4, card.F5, card.F6};
  for (int tag = 1; tag <= 6; ++tag) EXPECT_DOUBLE_EQ(stored[tag - 1], tag) << edits[tag - 1];
  Type(Edit(*window, "Y11reEd"), "-0.5");
  Spin(*window, "Y11reUD", UpDownPair::kDown);  // network terms may go below zero
  EXPECT_DOUBLE_EQ(Line(*window).F1, -0.6);

  ForgetTheChanges(*window);
  const std::string before = ModelImage(*window);
  {
    auto call = CalculationOf(*window).EngineBusy().BeginEngineCall([] {});
    Type(Edit(*window, "NTEn1Wr"), "3");
    Type(Edit(*window, "Y22imEd"), "9");
    Spin(*window, "NtEn2SegUD", UpDownPair::kUp);
    List(*window, "NTTLLB")->item(0)->setCheckState(Qt::Checked);
    Popup(*window, List(*window, "NTTLLB"), "TL3");
    EXPECT_EQ(ModelImage(*window), before);
  }
  EXPECT_EQ(window->AntDef().Modified, 0);
  Popup(*window, List(*window, "NTTLLB"), "TL3");
  EXPECT_EQ(window->AntDef().LineCount, 0);
  EXPECT_EQ(List(*window, "NTTLLB")->count(), 0);
}

// A new network starts with both ends on the model's first segment: its box clicked, or Enter
// pressed on it, leaves it unticked, and the page says why, also after the click chose it.
// (The reason was written and wiped by the choice that came with the click: nothing said why.)
TEST_F(LinePageTest, ANewNetworkLeftUntickedSaysWhy) {
  auto window = StartWindow();
  OpenThroughMenu(*window, dialogs_, Example("dipole.pzl"));
  ClickTab(*window, kLineTab);
  CheckListBox* list = List(*window, "NTTLLB");
  Popup(*window, list, "TL2");
  ASSERT_EQ(window->AntDef().LineCount, 1);
  const QString why = "NT0 is not calculated: both its ends are on segment 1 of the model";
  const std::function<void()> ticks[] = {
      [list] {  // a click on the item's check box
        QStyleOptionViewItem option;
        option.initFrom(list->viewport());
        option.rect = list->visualItemRect(list->item(0));
        option.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
        option.text = list->item(0)->text();
        const QRect box = list->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, list);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, box.center());
      },
      [list] {  // Enter on the chosen item
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Return);
      }};
  for (const auto& tick : ticks) {
    tick();
    EXPECT_FALSE(list->Checked(0));
    EXPECT_EQ(Line(*window).Flag, 0);
    auto* note = Child<QLabel>(*window, "NTTLPlaceLb");
    EXPECT_TRUE(note->isVisible());
    EXPECT_TRUE(note->text().startsWith(why)) << note->text().toStdString();
  }
}

}  // namespace
}  // namespace vorlix
