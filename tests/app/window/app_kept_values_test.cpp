// Typed values and settings the window keeps as the user left them, driven as a user does: a
// number out of a box's range is refused and the value in use stays, a setting one engine
// cannot take stays the model's, an edit of the wires leaves the run's frequency, the ETWK
// box and the load type leave the values the run uses in view, a wire goes only with a
// question naming what goes with it, and the small words and notes that say why.
#include <QAbstractItemView>
#include <QMessageBox>
#include <QPlainTextEdit>

#include "platform/gui/box_note.h"
#include "tests/app/fixtures/app_pages_fixture.h"
#include "tests/app/fixtures/window_parts.h"

namespace vorlix {
namespace {

// A half-wave sloper over real ground, the deck of the steps (21 segments).
constexpr const char* kSloperDeck =
    "CM sloper: half-wave at 45 degrees, 16 m down to 1.6 m, real ground\n"
    "CE\n"
    "GW 1 21 0 0 16 14.4 0 1.6 0.001\n"
    "GE 1\n"
    "GN 2 0 0 0 13 0.005\n"
    "EX 0 1 11 0 1 0\n"
    "FR 0 1 0 0 7.1 0\n"
    "EN\n";

// The dipole with 1000 Ohm || 10 uH || 12.65 pF on its feed segment.
constexpr const char* kParallelLoadDeck =
    "CM ld1: parallel R 1000, L 10 uH, C 12.65 pF on the feed segment\n"
    "CE\n"
    "GW 1 21 0 -5.14 10 0 5.14 10 0.001\n"
    "GE 0\n"
    "LD 1 1 11 11 1000 10e-6 12.65e-12\n"
    "EX 0 1 11 0 1 0\n"
    "FR 0 1 0 0 14.15 0\n"
    "EN\n";

class KeptValuesTest : public PagesWindowTest {
 protected:
  // The model file opened through File > Open.
  std::unique_ptr<TMainWnd> OpenThroughFileMenu(const QString& path) {
    auto window = StartWindow();
    OpenThroughMenu(*window, dialogs_, path);
    EXPECT_EQ(window->Doc().ModelFileName(), QFileInfo(path).absoluteFilePath().toStdString());
    return window;
  }
  std::unique_ptr<TMainWnd> OpenDeck(const char* name, const char* deck) {
    return OpenThroughFileMenu(WriteModelText(name, deck));
  }
  static void EndEdit(QWidget* box) { QTest::keyClick(box, Qt::Key_Return); }
  // Chooses the item of a drop-down list with a click into the open list.
  static void ChooseItem(QComboBox* box, int row) {
    box->showPopup();
    QAbstractItemView* list = box->view();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list->window()));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(row, 0)).center());
  }
  static bool GroundShown(TMainWnd& window, int ground) {
    return Child<QRadioButton>(window, QString("CalcSel%1").arg(ground).toLatin1().constData())->isChecked();
  }
};

// A number out of a box's range is refused as the edit ends, and the value in use before
// the edit stays in the model and in the box, with a note; the shorter numbers typed on the
// way ("999" of "99999") are not kept. The run then uses what the boxes show.
TEST_F(KeptValuesTest, CalculationPageBoxesRefuseANumberOutOfRangeAndKeepTheValueInUse) {
  auto window = OpenThroughFileMenu(Example("yagi3.vxq"));
  ActivateForKeys(*window);
  const struct {
    const char* box;
    const char* typed;
    const char* note;
  } cases[] = {
      {"EditEC", "99999", "\"99999\" was not taken: EC is 2 to 5000; the model keeps 2."},
      {"EditEC", "6000", "\"6000\" was not taken: EC is 2 to 5000; the model keeps 2."},
      {"EditSC", "3.01", "\"3.01\" was not taken: SC is above 1 and at most 3; the model keeps 2."},
      {"EditDM2", "39", "\"39\" was not taken: DM2 is 40 or more; the model keeps 80."},
      {"DoFreq", "0", "\"0\" was not taken: a frequency is above 0 MHz; the model keeps 14.15."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.box);
    auto* box = Child<QComboBox>(*window, c.box);
    const QString before = box->currentText();
    const std::string model = ModelImage(*window);
    TypeInto(box->lineEdit(), c.typed);
    QTest::keyClick(box, Qt::Key_Tab);
    EXPECT_EQ(box->currentText(), before);
    EXPECT_EQ(ShownBoxNote(window.get()), c.note);
    EXPECT_TRUE(ModelImage(*window) == model) << "the model changed";
  }
  // A number typed and not ended before Start is judged as leaving the box would judge it.
  auto* ec = Child<QComboBox>(*window, "EditEC");
  TypeInto(ec->lineEdit(), "99999");
  ClickStart(*window);
  EXPECT_EQ(window->AntDef().EC, 2);
  EXPECT_EQ(ec->currentText(), "2");
  EXPECT_TRUE(window->Doc().ResultsAreCurrent());
}

// A wire or segment number out of the model's range is refused with its note; the source
// stays where it was, on its segment. A number in range moves it when the edit ends.
TEST_F(KeptValuesTest, SourceWireAndSegmentBoxesRefuseNumbersOutOfRange) {
  auto window = OpenThroughFileMenu(Example("yagi3.vxq"));  // its source drives wire 2
  ClickTab(*window, kSourceTab);
  const ANTCARD& source = window->AntDef().Sources[0];
  const int segment = source.I3;
  const int segments = window->Doc().TheRealWires().Wires[1].Segments;
  const std::string before = ModelImage(*window);

  Type(Edit(*window, "SposEd"), "99");
  EXPECT_EQ(source.I3, segment);  // nothing moves while the number is typed
  EndEdit(Edit(*window, "SposEd"));
  EXPECT_EQ(Edit(*window, "SposEd")->text(), QString::number(segment));
  EXPECT_EQ(ShownBoxNote(window.get()),
            QString("\"99\" was not taken: wire 2 has segments 1 to %1; the source stays on segment %2.")
                .arg(segments)
                .arg(segment));
  Type(Edit(*window, "SwrEd"), "9");
  EndEdit(Edit(*window, "SwrEd"));
  EXPECT_EQ(Edit(*window, "SwrEd")->text(), "2");
  EXPECT_EQ(ShownBoxNote(window.get()),
            "\"9\" was not taken: the wires are numbered 1 to 3; the source stays on wire 2.");
  EXPECT_TRUE(ModelImage(*window) == before);

  Type(Edit(*window, "SposEd"), "3");
  EndEdit(Edit(*window, "SposEd"));
  EXPECT_EQ(source.I3, 3);
}

// A page's box that the model does not take shows the value in use again with its note,
// not a number the model does not hold: a wire of length 0, a load's resonance of 0.
TEST_F(KeptValuesTest, PageBoxesRefuseValuesTheModelCannotTake) {
  auto window = OpenDeck("ld1.nec", kParallelLoadDeck);
  ActivateForKeys(*window);
  ClickTab(*window, kWireTab);
  ClickItem(List(*window, "WrsLB"), 0);
  QTest::mouseClick(Child<QRadioButton>(*window, "PolarRB"), Qt::LeftButton);
  NumericEdit* length = Edit(*window, "LengEd");
  const QString shown = length->text();
  const std::string before = ModelImage(*window);
  Type(length, "0");
  EndEdit(length);
  EXPECT_EQ(length->text(), shown);
  EXPECT_EQ(ShownBoxNote(window.get()), "\"0\" was not taken: a wire's length is above 0; the wire keeps its length.");
  EXPECT_TRUE(ModelImage(*window) == before);

  ClickTab(*window, kLoadTab);
  ClickItem(List(*window, "LoadsLB"), 0);
  QTest::mouseClick(Child<QCheckBox>(*window, "LfrCB"), Qt::LeftButton, {}, QPoint(6, 6));
  NumericEdit* resonance = Edit(*window, "LFrEd");
  ASSERT_TRUE(resonance->isEnabled());
  const QString frequency = resonance->text();
  Type(resonance, "0");
  EndEdit(resonance);
  EXPECT_EQ(resonance->text(), frequency);
  EXPECT_TRUE(ShownBoxNote(window.get()).startsWith("\"0\" was not taken: the resonance is above 0 MHz"));
  EXPECT_TRUE(ModelImage(*window) == before);
}

// A radius far from any wire's, which the model check refuses, shows in the radius box as
// the model holds it: neither the tail of its hundreds of fixed digits nor 0.
TEST_F(KeptValuesTest, TheRadiusBoxShowsARadiusFarFromAnyWiresAsTheModelHoldsIt) {
  const struct {
    const char* radius;  // m, as the deck gives it
    double metres;
    const char* shown;  // mm
  } cases[] = {{"1e155", 1e155, "1.00e158"}, {"1e-12", 1e-12, "1.00e-09"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.radius);
    const std::string deck = std::string("CM radius\nCE\nGW 1 21 0 -5.085 10 0 5.085 10 ") + c.radius +
                             "\nGE 0\nEX 0 1 11 0 1 0\nFR 0 1 0 0 14.15 0\nEN\n";
    auto window = OpenDeck("radius.nec", deck.c_str());
    ASSERT_EQ(window->AntDef().Elements[0].F7, c.metres);
    ClickTab(*window, kWireTab);
    ClickItem(List(*window, "WrsLB"), 0);
    EXPECT_EQ(Child<QLineEdit>(*window, "RadEd")->text(), c.shown);
  }
}

// MININEC calculates a real ground as its own "Mininec" ground and says so; the model keeps
// its ground, and NEC-2 calculates it again.
TEST_F(KeptValuesTest, TheModelKeepsItsGroundThroughTheEngineSwitch) {
  auto window = OpenDeck("sloper.nec", kSloperDeck);
  ASSERT_TRUE(CalculationOf(*window).NecEngineChosen());
  ASSERT_TRUE(GroundShown(*window, GroundType::RealSN));
  QTest::mouseClick(Child<QRadioButton>(*window, "MinNRB"), Qt::LeftButton);
  ASSERT_FALSE(CalculationOf(*window).NecEngineChosen());
  EXPECT_TRUE(GroundShown(*window, GroundType::RealSN));
  EXPECT_EQ(window->AntDef().Env.GroundType, GroundType::RealSN);
  ClickStart(*window);
  ASSERT_TRUE(window->Doc().ResultsAreCurrent());
  EXPECT_TRUE(MemoText(*window).contains(
      "MININEC calculates over the \"Mininec\" ground in place of the model's \"Real S/N\" (NEC-2 calculates that)."));
  EXPECT_EQ(window->AntDef().Env.GroundType, GroundType::RealSN);

  QTest::mouseClick(Child<QRadioButton>(*window, "NcRB"), Qt::LeftButton);
  ASSERT_TRUE(CalculationOf(*window).NecEngineChosen());
  EXPECT_TRUE(GroundShown(*window, GroundType::RealSN));
  ClickStart(*window);
  EXPECT_EQ(window->AntDef().Env.GroundType, GroundType::RealSN);
  EXPECT_FALSE(MemoText(*window).contains("in place of"));
}

// The frequency typed for the run stays through adding and deleting wires, and the run
// takes it.
TEST_F(KeptValuesTest, TheRunFrequencyStaysThroughWireEdits) {
  auto window = OpenThroughFileMenu(Example("yagi3_tuned.vxq"));
  auto* run = Child<QComboBox>(*window, "DoFreq");
  TypeInto(run->lineEdit(), "14");
  EndEdit(run);
  ClickTab(*window, kWireTab);
  CheckListBox* wires = List(*window, "WrsLB");
  ClickItem(wires, 2);
  {
    MessageBoxAnswers yes({QMessageBox::Yes});  // what goes with W003
    Popup(*window, wires, "Wr2");
  }
  ASSERT_EQ(window->AntDef().ElementCount, 2);
  EXPECT_EQ(run->currentText(), "14");
  ClickItem(wires, 1);
  Popup(*window, wires, "Wr1");
  ASSERT_EQ(window->AntDef().ElementCount, 3);
  EXPECT_EQ(run->currentText(), "14");
  ClickStart(*window);
  EXPECT_TRUE(MemoText(*window).contains("F = 14.000 MHz")) << MemoText(*window).toStdString();
}

// The kernel changes how a segment is calculated, not the segment counts a deck gives.
TEST_F(KeptValuesTest, TheEtwkBoxKeepsTheDecksSegmentCounts) {
  auto window = OpenDeck("sloper.nec", kSloperDeck);
  ASSERT_EQ(window->AntDef().Elements[0].I2, 21);
  auto* etwk = Child<QCheckBox>(*window, "EtwkCB");
  const bool ticked = etwk->isChecked();
  QTest::mouseClick(etwk, Qt::LeftButton, {}, QPoint(6, etwk->height() / 2));
  ASSERT_NE(etwk->isChecked(), ticked);
  EXPECT_EQ(window->AntDef().Elements[0].I2, 21);
  QTest::mouseClick(etwk, Qt::LeftButton, {}, QPoint(6, etwk->height() / 2));
  EXPECT_EQ(window->AntDef().Elements[0].I2, 21);
  ClickStart(*window);
  EXPECT_TRUE(MemoText(*window).contains("SEG = 21")) << MemoText(*window).toStdString();
}

// A wire goes with the lines, sources and loads on it only after a question naming them;
// No keeps everything.
TEST_F(KeptValuesTest, DeletingAWireAsksForWhatGoesWithIt) {
  auto window = OpenThroughFileMenu(Example("yagi3_tuned.vxq"));  // TL0 from wire 1 to wire 3
  ASSERT_EQ(window->AntDef().LineCount, 1);
  ClickTab(*window, kWireTab);
  CheckListBox* wires = List(*window, "WrsLB");
  ClickItem(wires, 2);
  const std::string before = ModelImage(*window);
  {
    MessageBoxAnswers no({QMessageBox::No});
    Popup(*window, wires, "Wr2");
    ASSERT_EQ(no.Texts().size(), 1);
    EXPECT_EQ(no.Texts().front(), "Deleting W003 also deletes TL0 (on that wire). Delete W003 and TL0?");
  }
  EXPECT_TRUE(ModelImage(*window) == before);
  {
    MessageBoxAnswers yes({QMessageBox::Yes});
    Popup(*window, wires, "Wr2");
  }
  EXPECT_EQ(window->AntDef().ElementCount, 2);
  EXPECT_EQ(window->AntDef().LineCount, 0);
  // A wire with nothing on it goes without a question.
  ClickItem(wires, 1);
  Popup(*window, wires, "Wr1");  // appended after the last wire
  ASSERT_EQ(window->AntDef().ElementCount, 3);
  MessageBoxAnswers none({QMessageBox::No});
  ClickItem(wires, 2);
  Popup(*window, wires, "Wr2");
  EXPECT_EQ(window->AntDef().ElementCount, 2);
  EXPECT_TRUE(none.Texts().isEmpty());
}

// After a load's type changes its boxes show what the run reads; an inductance alone adds no
// resistance from the greyed Q.
TEST_F(KeptValuesTest, LoadBoxesShowWhatTheRunUses) {
  auto window = OpenDeck("ld1.nec", kParallelLoadDeck);
  ClickTab(*window, kLoadTab);
  ClickItem(List(*window, "LoadsLB"), 0);
  ChooseItem(Child<QComboBox>(*window, "LoadCB"), LoadType::ResistanceReactance);
  const ANTCARD& load = window->AntDef().Loads[0];
  ASSERT_EQ(load.I1, LoadType::ResistanceReactance);
  EXPECT_EQ(Edit(*window, "LEd")->Value(), load.F1);  // R
  EXPECT_DOUBLE_EQ(load.F1, 1000.0);
  EXPECT_NEAR(Edit(*window, "CEd")->Value().value_or(-1.0), load.F2, 1e-3);  // jX

  auto fresh = OpenThroughFileMenu(Example("yagi3.vxq"));
  ClickTab(*fresh, kLoadTab);
  Popup(*fresh, List(*fresh, "LoadsLB"), "Ld1");
  ASSERT_EQ(fresh->AntDef().LoadCount, 1);
  EXPECT_FALSE(Edit(*fresh, "QEd")->isEnabled());
  Type(Edit(*fresh, "LEd"), "7.644");
  ClickItem(List(*fresh, "LoadsLB"), 0);  // shown again
  EXPECT_DOUBLE_EQ(fresh->AntDef().Loads[0].F2, 7.644e-6);
  EXPECT_EQ(fresh->AntDef().Loads[0].F1, 0.0);
  EXPECT_EQ(fresh->AntDef().Loads[0].F4, 0.0);  // no Q the engines would take for a loss
  EXPECT_EQ(Edit(*fresh, "REd")->Value(), 0.0);
}

// "Add source" that adds none says why.
TEST_F(KeptValuesTest, AddSourceSaysWhyItAddsNone) {
  auto window = OpenThroughFileMenu(Example("dipole.pzl"));  // its source on the middle of W001
  ClickTab(*window, kSourceTab);
  MessageBoxAnswers answers;
  Popup(*window, List(*window, "SourceLB"), "Sr1");
  EXPECT_EQ(window->AntDef().SourceCount, 1);
  EXPECT_EQ(answers.Texts(), QStringList{"W001 has a source already (S1), and a wire takes one: choose another wire on "
                                         "the Wire page or in the view, then \"Add source\"."});
}

// A refusal note goes when the user moves on: it lies over the boxes below its own.
TEST_F(KeptValuesTest, ABoxNoteGoesWhenTheFocusMovesOn) {
  auto window = OpenThroughFileMenu(Example("yagi3_tuned.vxq"));
  ActivateForKeys(*window);
  ClickTab(*window, kLineTab);
  ClickItem(List(*window, "NTTLLB"), 0);
  NumericEdit* length = Edit(*window, "TLLenEd");
  Type(length, "-");  // refused key
  EXPECT_FALSE(ShownBoxNote(window.get()).isEmpty());
  QTest::keyClick(length, Qt::Key_Tab);
  EXPECT_TRUE(ShownBoxNote(window.get()).isEmpty());

  // The note of an edit that ended as the focus left stays until the next move.
  NumericEdit* segment = Edit(*window, "TLEn1Seg");
  Type(segment, "999");
  QTest::keyClick(segment, Qt::Key_Tab);
  EXPECT_TRUE(ShownBoxNote(window.get()).startsWith("\"999\" was not taken: wire 1 has segments 1 to "))
      << ShownBoxNote(window.get()).toStdString();
  QTest::mouseClick(List(*window, "NTTLLB")->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_TRUE(ShownBoxNote(window.get()).isEmpty());
}

// The material box's tip gives the values the wire loss is calculated with.
TEST_F(KeptValuesTest, TheMaterialTipGivesTheMaterialsOwnValues) {
  auto window = OpenThroughFileMenu(Example("dipole.pzl"));
  auto* material = Child<QComboBox>(*window, "MaterialSel");
  ChooseItem(material, 5);  // Brass
  EXPECT_EQ(material->toolTip(), "Resistivity = 6.41e-08(sim), permeability = 1.0");
  ChooseItem(material, 2);  // Aluminium
  EXPECT_EQ(material->toolTip(), "Resistivity = 2.65e-08(sim), permeability = 1.0");
}

// After File > New over perfect ground the first wire of Ctrl+A hangs above the ground, so
// NEC-2 can calculate it.
TEST_F(KeptValuesTest, ANewModelsFirstWireLiesAboveTheGround) {
  auto window = OpenThroughFileMenu(Example("dipole.pzl"));
  QTest::mouseClick(Child<QRadioButton>(*window, "CalcSel1"), Qt::LeftButton);  // Perfect
  {
    MessageBoxAnswers no({QMessageBox::No});  // not saved
    window->Commands()[Command::New]->trigger();
  }
  ASSERT_EQ(window->AntDef().ElementCount, 0);
  ASSERT_EQ(window->AntDef().Env.GroundType, GroundType::Perfect);
  ActivateForKeys(*window);
  ClickTab(*window, kWireTab);
  CheckListBox* wires = List(*window, "WrsLB");
  wires->setFocus();
  QTest::keyClick(wires, Qt::Key_A, Qt::ControlModifier);
  ASSERT_EQ(window->AntDef().ElementCount, 1);
  EXPECT_GT(window->Doc().TheRealWires().LowestZ, 0.0);
  ClickTab(*window, kSourceTab);
  Popup(*window, List(*window, "SourceLB"), "Sr1");
  QTest::mouseClick(Child<QRadioButton>(*window, "NcRB"), Qt::LeftButton);
  ASSERT_TRUE(CalculationOf(*window).NecEngineChosen());
  EXPECT_TRUE(QTest::qWaitFor([&] { return StartButton(*window)->isEnabled(); }, 5000))
      << StartButton(*window)->toolTip().toStdString();
}

}  // namespace
}  // namespace vorlix
