// The settings beside the model as the document keeps them, driven as a user does: a length in
// the wavelength unit means what the design frequency now gives it, a typed coordinate costs
// one check of the model per pause in the keys, and a ground the model holds stays its ground.
#include <QComboBox>
#include <QElapsedTimer>
#include <QPushButton>
#include <QRadioButton>

#include "app/calculation/start_verdict.h"
#include "model/records/job_settings.h"
#include "model/text/length_units.h"
#include "tests/app/fixtures/app_pages_fixture.h"

namespace vorlix {
namespace {

class DocumentSettingsTest : public PagesWindowTest {
 protected:
  using ModelWindowTest::TypeInto;  // the calculation page's boxes
  // The unit chosen as in the wire definition dialog's box, here the window's own.
  static void ChooseWavelengths(TMainWnd& window) {
    auto* unit = Child<QComboBox>(window, "UnitCB");
    unit->setFocus();
    QTest::keyClick(unit, Qt::Key_Down);  // "Lambda"
    ASSERT_EQ(window.Doc().JobSettings().LengthUnit, kUnitWavelengths);
  }
};

// The reflector's Y1 is -5.35 m: a quarter of a wavelength at 14.15 MHz, half of one at
// 28.3 MHz. What the page shows and what a typed length means follow the design frequency.
TEST_F(DocumentSettingsTest, TheWavelengthUnitFollowsTheDesignFrequency) {
  auto window = OpenOnPage("yagi3.vxq", kWireTab);
  CheckListBox* wires = List(*window, "WrsLB");
  ClickItem(wires, 0);
  ChooseWavelengths(*window);
  EXPECT_EQ(Edit(*window, "Y1Ed")->text(), "-0.253");
  EXPECT_EQ(wires->item(0)->text(), "W001  L = 0.505(LW)");

  TypeInto(Child<QComboBox>(*window, "Freq"), "28.3");
  ASSERT_DOUBLE_EQ(window->AntDef().DesignFrequency, 28.3);
  EXPECT_EQ(Edit(*window, "Y1Ed")->text(), "-0.505");
  EXPECT_EQ(wires->item(0)->text(), "W001  L = 1.01(LW)");

  Type(Edit(*window, "Y2Ed"), "0.5");
  EXPECT_NEAR(Element(*window, 0).F5, 299.8 / 28.3 / 2, 1e-12);  // 5.30 m, not 10.59 m
  EXPECT_NEAR(window->Doc().ShownUnit().RValue, 299.8 / 28.3, 1e-12);
}

// Five keys typed 100 ms apart into a coordinate box: each moves the wire at once, and the
// model is checked for Start once, when the keys have paused, not once per key; Start then
// follows the value typed. Start pressed before that check ends the edit and gets its verdict
// first, and the end of a run, which leaves the model as it was, checks nothing.
TEST_F(DocumentSettingsTest, KeysTypedAtAPaceCheckTheModelOnceThePauseHasCome) {
  auto window = OpenOnPage("yagi3.vxq", kWireTab);
  ClickItem(List(*window, "WrsLB"), 2);
  CalculationControl& calculation = CalculationOf(*window);
  auto* start = Child<QPushButton>(*window, "CalTrgBtn");
  NumericEdit* y1 = Edit(*window, "Y1Ed");
  Enter(y1, "4.9");  // on its other end: a wire of no length
  ASSERT_FALSE(start->isEnabled());
  const QString refused = start->toolTip();
  ASSERT_FALSE(refused.isEmpty());

  const int before = calculation.ModelChecks();
  y1->setFocus();
  y1->selectAll();
  // A loaded machine may stall between two keys until the check's delay has passed: a check
  // may then run between them, and only then.
  QElapsedTimer clock;
  clock.start();
  qint64 last_change = -1;
  int stalls = 0;
  const char keys[] = "-4.85";
  for (const char* key = keys; *key != 0; ++key) {
    if (key != keys) QTest::qWait(100);
    const qint64 sent = clock.elapsed();
    const double y = Element(*window, 2).F2;
    QTest::keyClick(y1, *key);
    if (Element(*window, 2).F2 == y) continue;  // "-" and "-4." move nothing
    if (last_change >= 0 && clock.elapsed() - last_change >= CalculationControl::kStartCheckDelayMs) ++stalls;
    last_change = sent;
  }
  EXPECT_DOUBLE_EQ(Element(*window, 2).F2, -4.85);
  const int while_typing = calculation.ModelChecks() - before;
  EXPECT_LE(while_typing, stalls);
  EXPECT_TRUE(QTest::qWaitFor([&] { return calculation.ModelChecks() - before > while_typing; }, 10000));
  QTest::qWait(2 * CalculationControl::kStartCheckDelayMs);
  EXPECT_EQ(calculation.ModelChecks() - before, while_typing + 1);
  EXPECT_TRUE(start->isEnabled());
  EXPECT_TRUE(start->toolTip().isEmpty());
  EXPECT_FALSE(MemoText(*window).contains(refused));

  // Pressed at once after a key that spoils the model: the check runs first, and refuses.
  const int before_press = calculation.ModelChecks();
  Type(y1, "4.9");
  ASSERT_TRUE(start->isEnabled());  // not yet checked
  EXPECT_EQ(start->toolTip(), kStartCheckPendingHint);
  QTest::mouseClick(start, Qt::LeftButton);
  EXPECT_FALSE(calculation.CalculationRunning());
  EXPECT_FALSE(start->isEnabled());
  EXPECT_EQ(start->toolTip(), refused);
  EXPECT_EQ(calculation.ModelChecks() - before_press, 1);

  Type(y1, "-4.9");
  const int before_run = calculation.ModelChecks();
  ClickStart(*window);
  ASSERT_TRUE(window->Doc().ResultsAreCurrent());
  QTest::qWait(2 * CalculationControl::kStartCheckDelayMs);
  EXPECT_EQ(calculation.ModelChecks() - before_run, 1);  // the one pressing Start ran; the run's end changed nothing
}

// A quarter-wave vertical on the ground, calculated with NEC-2 over "Real S/N" while raised:
// lowered onto the ground plane (or given another frequency) it keeps its ground, and the run,
// which calculates such an antenna over the "Mininec" kind, says so.
TEST_F(DocumentSettingsTest, AModelOnTheGroundKeepsItsRealGroundAndTheRunSaysWhatItCalculates) {
  auto window = StartWindow();
  ASSERT_NO_FATAL_FAILURE(OpenGroundedVerticalOnNec2(*window));
  MessageBoxAnswers answers;
  QTest::mouseClick(Child<QRadioButton>(*window, "CalcSel1"), Qt::LeftButton);  // "Perfect": a height
  auto* height = Child<QComboBox>(*window, "AntHeight");
  TypeInto(height, "1");
  QTest::mouseClick(Child<QRadioButton>(*window, "CalcSel4"), Qt::LeftButton);
  ASSERT_EQ(window->AntDef().Env.GroundType, GroundType::RealSN);

  TypeInto(height, "0");
  ASSERT_EQ(window->AntDef().GroundedWire, 1);
  TypeInto(Child<QComboBox>(*window, "DoFreq"), "14.2");
  EXPECT_EQ(window->AntDef().Env.GroundType, GroundType::RealSN);
  EXPECT_TRUE(Child<QRadioButton>(*window, "CalcSel4")->isChecked());
  EXPECT_TRUE(answers.Texts().isEmpty());

  ClickStart(*window);
  ASSERT_TRUE(window->Doc().ResultsAreCurrent()) << MemoText(*window).toStdString();
  EXPECT_TRUE(MemoText(*window).contains(
      "NEC-2 calculates over the \"Mininec\" ground in place of the model's \"Real S/N\": a wire touches the ground "
      "(z = 0). Raise the antenna (Add Height) to calculate over \"Real S/N\"."));
  const CRESULTAT& history = window->Doc().ResultHistory();
  EXPECT_EQ(history.SummaryAt(history.Count() - 1).GroundType, GroundType::Mininec);
  EXPECT_EQ(window->AntDef().Env.GroundType, GroundType::RealSN);

  // Raised again, it is calculated over its own ground, and the memo says nothing of it.
  TypeInto(height, "1");
  ClickStart(*window);
  ASSERT_TRUE(window->Doc().ResultsAreCurrent());
  EXPECT_FALSE(MemoText(*window).contains("in place of"));
  EXPECT_EQ(history.SummaryAt(history.Count() - 1).GroundType, GroundType::RealSN);
  ForgetTheChanges(*window);
}

}  // namespace
}  // namespace vorlix
