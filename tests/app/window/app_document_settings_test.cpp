// The settings beside the model as the document keeps them, driven as a user does: a length in
// the wavelength unit means what the design frequency now gives it, a typed coordinate costs
// one check of the model per burst of keys, and a ground the model holds stays its ground.
#include <QComboBox>
#include <QRadioButton>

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
  // The timers of the window's event loop run: the checks scheduled so far are done.
  static void Settle() { QTest::qWait(20); }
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

// Every key of a typed coordinate changes the wire at once; the model is checked for Start
// once the keys have settled, not once per key. The end of a run checks Start once as well.
TEST_F(DocumentSettingsTest, ATypedCoordinateChecksTheModelOncePerBurst) {
  auto window = OpenOnPage("yagi3.vxq", kWireTab);
  ClickItem(List(*window, "WrsLB"), 2);
  Settle();
  const CalculationControl& calculation = CalculationOf(*window);
  const int before = calculation.ModelChecks();
  Type(Edit(*window, "Y1Ed"), "-4.85");  // "-4", "-4.8" and "-4.85" each move the wire
  EXPECT_DOUBLE_EQ(Element(*window, 2).F2, -4.85);
  Settle();
  EXPECT_EQ(calculation.ModelChecks() - before, 1);
  EXPECT_TRUE(StartButton(*window)->isEnabled());
  Type(Edit(*window, "Y1Ed"), "-4.9");
  Settle();
  EXPECT_EQ(calculation.ModelChecks() - before, 2);

  const int before_run = calculation.ModelChecks();
  ClickStart(*window);
  ASSERT_TRUE(window->Doc().ResultsAreCurrent());
  Settle();
  EXPECT_EQ(calculation.ModelChecks() - before_run, 1);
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
