// The loads page: Q and R shown at the calculation frequency, the resonance held and moved,
// the type layout, stored per-metre values, arrows, wire and segment boxes, refusals.
#include <QComboBox>
#include <QFile>
#include <cmath>
#include <cstring>

#include "model/text/number_format.h"
#include "model/wires/real_wires.h"
#include "platform/gui/box_note.h"
#include "tests/app/fixtures/app_pages_fixture.h"
#include "tests/app/fixtures/window_parts.h"

namespace vorlix {
namespace {

class LoadPageTest : public PagesWindowTest {
 protected:
  // The dipole with one load added through the pop-up menu, shown on the loads page.
  std::unique_ptr<TMainWnd> DipoleWithLoad() {
    auto window = OpenOnPage("dipole.vxq", kWireTab);
    ClickItem(List(*window, "WrsLB"), 0);
    ClickTab(*window, kLoadTab);
    Popup(*window, List(*window, "LoadsLB"), "Ld1");
    EXPECT_EQ(window->AntDef().LoadCount, 1);
    return window;
  }
  static const ANTCARD& Load(TMainWnd& window) { return window.AntDef().Loads[0]; }
  // The model holds other values for the load.
  template <typename Edit>
  static void EditLoad(TMainWnd& window, Edit edit) {
    window.Doc().Change(ModelChange::kRecords, [&edit](ANTDEF& model) { edit(model, model.Loads[0]); });
  }
  // Shows the load again as a click on its item does.
  static void ShowAgain(TMainWnd& window) { ClickItem(List(window, "LoadsLB"), 0); }
  static void ChooseType(TMainWnd& window, int type) {
    auto* box = Child<QComboBox>(window, "LoadCB");
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Home);
    for (int i = 0; i < type; ++i) QTest::keyClick(box, Qt::Key_Down);
  }
};

TEST_F(LoadPageTest, QAndRAreDerivedWhenTheLoadIsShown) {
  auto window = DipoleWithLoad();
  struct Case {
    int type;
    double r, q;
    const char* q_text;
    const char* r_text;
    double stored_r;
  };
  const double w = 2.0 * 3.141592653589793 * 14.15;  // ohm per microhenry at 14.15 MHz
  const Case cases[] = {{LoadType::RlcSeries, 5.0, 0.0, "17.78", "5.0", 5.0},
                        {LoadType::RlcParallel, 5.0, 0.0, "0.06", "5.0", 5.0},
                        {LoadType::RlcSeries, 0.0, 250.0, "250.0", "0.36", w / 250.0},
                        {LoadType::RlcSeries, 0.0, 0.0, "\u221e", "0.0", 0.0}};  // lossless: an infinite Q
  for (const Case& c : cases) {
    const ANTCARD& load = Load(*window);
    EditLoad(*window, [&c](ANTDEF&, ANTCARD& edited) {
      edited.I1 = c.type;
      edited.F1 = c.r;
      edited.F2 = 1e-6;
      edited.F4 = c.q;
    });
    ShowAgain(*window);
    EXPECT_EQ(Edit(*window, "QEd")->text(), QString::fromUtf8(c.q_text)) << c.type << " " << c.r << " " << c.q;
    EXPECT_EQ(Edit(*window, "REd")->text(), c.r_text) << c.type << " " << c.r << " " << c.q;
    EXPECT_NEAR(load.F1, c.stored_r, 1e-12);
  }
  // Showing takes the calculation frequency, as the engines do.
  EditLoad(*window, [](ANTDEF& model, ANTCARD& edited) {
    model.CalcFrequency = 28.3;
    edited.F1 = 5.0;
  });
  ShowAgain(*window);
  EXPECT_NEAR(Load(*window).F4, 2.0 * 3.141592653589793 * 28.3 / 5.0, 1e-9);
}

// A deck's resistor (LD 0 with R alone) has no inductance and so no Q: the page shows its R
// entered, as the run takes it, and Q can be chosen again once an inductance is typed.
TEST_F(LoadPageTest, ADecksSeriesResistorIsShownWithItsResistanceEntered) {
  const QByteArray deck =
      "CM dipole 10 m up over real ground, 50 ohm load, 300 ohm line to a dummy wire\nCE\n"
      "GW 1 21 0 -5.14 10 0 5.14 10 0.001\nGW 2 3 3 -0.2 10 3 0.2 10 0.001\nGE 1\nGN 2 0 0 0 13 0.005\n"
      "LD 0 1 3 3 50 0 0\nLD 5 1 0 0 3.7e7\nTL 1 11 2 2 300 1.5 0 0 0 0\nEX 0 1 11 0 1 0\n"
      "FR 0 6 0 0 13.9 0.1\nRP 0 91 1 1000 0 0 1 0\nEN\n";
  auto window = StartWindow();
  {
    MessageBoxAnswers boxes;  // a deck may ask for NEC-2
    ASSERT_TRUE(window->OpenModelFile(WriteModelText("resistor.nec", deck)));
  }
  ClickTab(*window, kLoadTab);
  ASSERT_EQ(List(*window, "LoadsLB")->currentRow(), 0);
  EXPECT_EQ(Child<QComboBox>(*window, "LoadCB")->currentText(), "RLC ser");
  auto* q = Child<QCheckBox>(*window, "QCB");
  EXPECT_FALSE(q->isChecked());
  EXPECT_FALSE(q->isEnabled());
  EXPECT_FALSE(Edit(*window, "QEd")->isEnabled());
  EXPECT_TRUE(Edit(*window, "REd")->isEnabled());
  EXPECT_EQ(Edit(*window, "REd")->text(), "50.0");
  EXPECT_DOUBLE_EQ(Load(*window).F1, 50.0);

  Type(Edit(*window, "LEd"), "1");
  EXPECT_TRUE(q->isEnabled());
  EXPECT_FALSE(q->isChecked());
  EXPECT_DOUBLE_EQ(Load(*window).F1, 50.0);  // R stays what was entered; Q follows it
  EXPECT_NEAR(Load(*window).F4, 2.0 * 3.141592653589793 * 13.9 / 50.0, 1e-9);
}

// The trap dipole's lossless parallel traps (LD 1 with L and C and no R) show an infinite Q,
// ticked or with R entered, and their records stay as the deck gave them: no R, no Q. (Q
// showed ticked and 0.0.) A Q typed makes the trap lossy, and R follows it.
TEST_F(LoadPageTest, ADecksLosslessTrapShowsAnInfiniteQAndKeepsItsRecord) {
  auto window = StartWindow();
  OpenTestDeck(*window, "trap_dipole.nec");
  ClickTab(*window, kLoadTab);
  ClickItem(List(*window, "LoadsLB"), 0);
  const QString infinite = QString::fromUtf8("\u221e");
  EXPECT_EQ(Child<QComboBox>(*window, "LoadCB")->currentText(), "RLC par");
  auto* q = Child<QCheckBox>(*window, "QCB");
  ASSERT_TRUE(q->isChecked());
  EXPECT_EQ(Edit(*window, "QEd")->text(), infinite);
  EXPECT_EQ(Edit(*window, "REd")->text(), "0.0");
  EXPECT_FALSE(Edit(*window, "REd")->isEnabled());
  Click(*window, "QCB");  // R entered
  EXPECT_EQ(Edit(*window, "QEd")->text(), infinite);
  EXPECT_FALSE(Edit(*window, "QEd")->isEnabled());
  EXPECT_TRUE(Edit(*window, "REd")->isEnabled());
  Type(Edit(*window, "LEd"), "9");  // another coil, as lossless
  EXPECT_DOUBLE_EQ(Load(*window).F2, 9e-6);
  EXPECT_EQ(Edit(*window, "QEd")->text(), infinite);
  ShowAgain(*window);
  EXPECT_EQ(Edit(*window, "QEd")->text(), infinite);
  EXPECT_EQ(Load(*window).F1, 0.0);
  EXPECT_EQ(Load(*window).F4, 0.0);
  EXPECT_DOUBLE_EQ(Load(*window).F3, 60e-12);

  Click(*window, "QCB");  // Q entered
  Type(Edit(*window, "QEd"), "100");
  EXPECT_DOUBLE_EQ(Load(*window).F4, 100.0);
  EXPECT_NEAR(Load(*window).F1, 100.0 * 2.0 * 3.141592653589793 * 3.75 * 9.0, 1e-6);
  EXPECT_EQ(Edit(*window, "REd")->text(), QString::fromStdString(FloatToText1(Load(*window).F1)));
  ShowAgain(*window);
  EXPECT_EQ(Edit(*window, "QEd")->text(), "100.0");
  ForgetTheChanges(*window);
}

TEST_F(LoadPageTest, ResonanceIsHeldOrMovedWithTheExactValuesKept) {
  auto window = DipoleWithLoad();
  EditLoad(*window, [](ANTDEF&, ANTCARD& edited) {
    edited.F2 = 1e-6;
    edited.F3 = 126.5e-12;
  });
  ShowAgain(*window);
  EXPECT_EQ(Edit(*window, "LFrEd")->text(), "14.151");
  EXPECT_FALSE(Edit(*window, "LFrEd")->isEnabled());
  Click(*window, "LfrCB");
  ASSERT_TRUE(Edit(*window, "LFrEd")->isEnabled());

  ForgetTheChanges(*window);
  Type(Edit(*window, "LFrEd"), "28.3");
  EXPECT_EQ(Edit(*window, "CEd")->text(), "63.3");
  EXPECT_EQ(Edit(*window, "LEd")->text(), "0.5");
  const double ratio = 28.3 / (1.0 / (std::sqrt(126.5) * 2.0 * 3.141592653589793 * 0.001));
  EXPECT_NEAR(Load(*window).F3, 126.5e-12 / ratio, 1e-22);  // not the shown 63.3 pF
  EXPECT_NEAR(Load(*window).F2, 1e-6 / ratio, 1e-16);
  EXPECT_EQ(window->AntDef().Modified, 1);

  Type(Edit(*window, "LFrEd"), "14.15");
  Type(Edit(*window, "LEd"), "2");
  EXPECT_NEAR(Load(*window).F3 * 1e12, 63.26, 0.01);
  EXPECT_EQ(Edit(*window, "CEd")->text(), "63.3");

  // No value that would need a division by zero is stored.
  const ANTCARD before = Load(*window);
  for (const char* edit : {"LEd", "CEd", "LFrEd"}) {
    Type(Edit(*window, edit), "0");
    EXPECT_EQ(std::memcmp(&before, &Load(*window), sizeof before), 0) << edit;
  }
  for (double v : {Load(*window).F1, Load(*window).F2, Load(*window).F3, Load(*window).F4})
    EXPECT_TRUE(std::isfinite(v));
}

TEST_F(LoadPageTest, TypesRelabelStoreAndArrowsStopAtZero) {
  auto window = DipoleWithLoad();
  ChooseType(*window, LoadType::ResistanceReactance);
  EXPECT_EQ(Load(*window).I1, LoadType::ResistanceReactance);
  EXPECT_EQ(Child<QLabel>(*window, "LLb")->text(), "R (Ohm)");
  EXPECT_EQ(Child<QLabel>(*window, "CLb")->text(), "jX (Ohm)");
  EXPECT_EQ(List(*window, "LoadsLB")->item(0)->text(), "L1  R + jX");
  EXPECT_EQ(window->AntDef().Modified, 1);
  Type(Edit(*window, "LEd"), "50");
  Type(Edit(*window, "CEd"), "25");
  EXPECT_DOUBLE_EQ(Load(*window).F1, 50.0);
  EXPECT_DOUBLE_EQ(Load(*window).F2, 25.0);
  EXPECT_DOUBLE_EQ(Load(*window).F3, 0.0);

  ChooseType(*window, LoadType::RlcPerMetreSeries);  // per-metre values are stored too
  EXPECT_EQ(Child<QLabel>(*window, "LLb")->text(), "L/m (uH/m)");
  Type(Edit(*window, "LEd"), "2");
  Type(Edit(*window, "CEd"), "30");
  EXPECT_DOUBLE_EQ(Load(*window).F2, 2e-6);
  EXPECT_DOUBLE_EQ(Load(*window).F3, 30e-12);

  ChooseType(*window, LoadType::Conductivity);  // its one value, the conductivity, in the first box
  EXPECT_TRUE(Edit(*window, "LEd")->isEnabled());
  for (const char* edit : {"CEd", "QEd"}) EXPECT_FALSE(Edit(*window, edit)->isEnabled()) << edit;
  EXPECT_FALSE(Child<QPushButton>(*window, "LSBtn")->isVisible());

  ChooseType(*window, LoadType::RlcSeries);
  ASSERT_EQ(Load(*window).I1, LoadType::RlcSeries);
  EXPECT_TRUE(Child<QCheckBox>(*window, "QCB")->isEnabled());
  Type(Edit(*window, "LEd"), "0.05");
  EXPECT_FALSE(Child<QCheckBox>(*window, "QCB")->isChecked());  // cleared by the per-metre type: R entered
  Type(Edit(*window, "REd"), "0.5");
  for (const char* spin : {"LUD", "RUD"}) {
    Spin(*window, spin, UpDownPair::kDown);
    Spin(*window, spin, UpDownPair::kDown);
  }
  EXPECT_EQ(Edit(*window, "LEd")->text(), "0.0");
  EXPECT_EQ(Edit(*window, "REd")->text(), "0.0");
  Click(*window, "QCB");
  EXPECT_TRUE(Child<QCheckBox>(*window, "QCB")->isChecked());
  EXPECT_TRUE(Edit(*window, "QEd")->isEnabled());
  Type(Edit(*window, "QEd"), "5");
  EXPECT_EQ(Edit(*window, "QEd")->text(), "5");
  Spin(*window, "QUD", UpDownPair::kDown);  // step 10
  EXPECT_EQ(Edit(*window, "QEd")->text(), "0.0");
}

TEST_F(LoadPageTest, WireAndSegmentBoxesMoveTheLoadAndEveryChangeMarksTheModel) {
  auto window = OpenOnPage("yagi3.vxq", kWireTab);
  ClickItem(List(*window, "WrsLB"), 1);
  ClickTab(*window, kLoadTab);
  EXPECT_FALSE(Child<QWidget>(*window, "LodPan")->isEnabled());
  EXPECT_FALSE(Child<QCheckBox>(*window, "LfrCB")->isChecked());
  for (const char* edit : {"LEd", "CEd", "QEd", "LWrEd", "LPosEd", "LFrEd"})
    EXPECT_TRUE(Edit(*window, edit)->text().isEmpty()) << edit;
  Popup(*window, List(*window, "LoadsLB"), "Ld1");
  const ANTDEF& model = window->AntDef();
  ASSERT_EQ(model.LoadCount, 1);
  EXPECT_TRUE(Child<QWidget>(*window, "LodPan")->isEnabled());

  ForgetTheChanges(*window);
  Enter(Edit(*window, "LWrEd"), "1");
  EXPECT_EQ(Edit(*window, "LWrEd")->text(), "1");
  const ANTCARD& load = model.Loads[0];
  EXPECT_EQ(load.I2, 1);
  const int n = window->Doc().TheRealWires().Wires[0].Segments;
  EXPECT_EQ(load.I3, n / 2 + 1);
  EXPECT_DOUBLE_EQ(load.F7, (load.I3 - 0.5) / n);
  EXPECT_EQ(model.Modified, 1);
  ForgetTheChanges(*window);
  Enter(Edit(*window, "LPosEd"), "2");
  EXPECT_EQ(load.I3, 2);
  EXPECT_DOUBLE_EQ(load.F7, 1.5 / n);
  EXPECT_EQ(model.Modified, 1);

  ForgetTheChanges(*window);
  CheckListBox* loads = List(*window, "LoadsLB");
  loads->setFocus();
  QTest::keyClick(loads, Qt::Key_Return);
  EXPECT_EQ(load.Flag, loads->Checked(0) ? 1 : 0);
  EXPECT_EQ(model.Modified, 1);

  ForgetTheChanges(*window);
  const std::string before = ModelImage(*window);
  for (const char* edit : {"LEd", "CEd", "LFrEd"}) {
    Edit(*window, edit)->selectAll();
    Edit(*window, edit)->insert(".");
  }
  {
    auto call = CalculationOf(*window).EngineBusy().BeginEngineCall([] {});
    Type(Edit(*window, "LEd"), "3");
    Type(Edit(*window, "LWrEd"), "3");
    ChooseType(*window, LoadType::ResistanceReactance);
    QTest::keyClick(loads, Qt::Key_Return);
    EXPECT_EQ(ModelImage(*window), before);
  }
  EXPECT_EQ(model.Modified, 0);
}

// A deck's wire-conductivity load (LD 5, copper on the dipole's wire) opened from the File
// menu: the Load page shows its conductivity in S/m and takes a new one typed within the one
// range the readers and both engines take, refusing one outside it with the reason; the "S"
// button, which has no action, is not offered. (The boxes were empty and greyed, and "S" did
// nothing.)
TEST_F(LoadPageTest, AWireConductivityLoadShowsAndTakesItsConductivity) {
  auto window = StartWindow();
  const QString deck = Folder() + "copper_wire.nec";
  QFile::remove(deck);
  ASSERT_TRUE(QFile::copy(VORLIX_SOURCE_DIR "/tests/engine/data/decks/copper_wire.nec", deck));
  OpenThroughMenu(*window, dialogs_, deck);
  ASSERT_EQ(window->CurrentModelFile(), deck);
  ClickTab(*window, kLoadTab);
  ClickItem(List(*window, "LoadsLB"), 0);
  EXPECT_EQ(List(*window, "LoadsLB")->item(0)->text(), "L1  Conductiv.");
  EXPECT_EQ(Child<QLabel>(*window, "LLb")->text(), "Sigma (S/m)");
  NumericEdit* sigma = Edit(*window, "LEd");
  EXPECT_TRUE(sigma->isEnabled());
  EXPECT_EQ(sigma->text(), "58000000");
  EXPECT_FALSE(Child<QPushButton>(*window, "LSBtn")->isVisible());

  Type(sigma, "35000000");  // aluminium
  EXPECT_EQ(Load(*window).F1, 3.5e7);
  EXPECT_EQ(window->AntDef().Modified, 1);
  Type(sigma, "0");  // no conductor: refused, the load keeps its conductivity
  EXPECT_EQ(Load(*window).F1, 3.5e7);
  EXPECT_TRUE(ShownBoxNote(window.get()).contains("a wire conductivity of 0 S/m, outside 0.0001..1e+12 S/m"))
      << ShownBoxNote(window.get()).toStdString();
  QTest::keyClick(sigma, Qt::Key_Return);
  EXPECT_EQ(sigma->text(), "35000000");
  ShowAgain(*window);
  EXPECT_EQ(sigma->text(), "35000000");
  ForgetTheChanges(*window);
}

}  // namespace
}  // namespace vorlix
