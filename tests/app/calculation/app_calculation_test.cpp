// Calculation control in a real window: Start and Stop, the under-ground check, the engine
// switch, the number boxes and the commands that arrive while the engine runs.
#include <QButtonGroup>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QSignalBlocker>

#include "model/records/antdef.h"
#include "model/results/result_history.h"
#include "nec2/geometry/nec_context.h"
#include "tests/app/fixtures/app_model_fixture.h"
#include "tests/app/fixtures/window_parts.h"

namespace vorlix {
namespace {

TEST_F(ModelWindowTest, StopDuringARunInterruptsItAndKeepsTheHistory) {
  test::EngineCallHold hold;
  auto window = StartWindow(hold.Maker());
  ASSERT_TRUE(window->OpenModelFile(Example("yagi3.pzl")));
  ClickStart(*window);  // one good run first
  ASSERT_TRUE(window->Commands()[Command::PlotFarField3D]->isEnabled());
  const int runs = window->Doc().ResultHistory().Count();
  SegmentFinely(*window);
  // The solution was of the coarser segmentation: the 3-D view has none of the model now.
  ASSERT_FALSE(window->Commands()[Command::PlotFarField3D]->isEnabled());

  EXPECT_EQ(StartButton(*window)->text(), "Start");
  // The run waits at its first stop check until the second press, which is Stop, has come.
  hold.HoldAtCheck();
  QTest::mouseClick(StartButton(*window), Qt::LeftButton);
  ASSERT_TRUE(hold.WaitUntilHolding());
  ASSERT_TRUE(CalculationOf(*window).CalculationRunning());
  QTest::mouseClick(StartButton(*window), Qt::LeftButton);
  EXPECT_EQ(StartButton(*window)->text(), "Stop");  // until the call has ended
  ASSERT_TRUE(WaitForTheRunToEnd(*window));
  EXPECT_EQ(StartButton(*window)->text(), "Start");
  EXPECT_TRUE(Child<QPlainTextEdit>(*window, "MessageLog")->toPlainText().endsWith("The calculation was interrupted"));
  // Said once in the memo, in the engine's words.
  const QStringList memo = MemoText(*window).split('\n');
  EXPECT_EQ(memo.last(), "CALCULATION IS INTERRUPTED.");
  EXPECT_FALSE(memo.contains("The calculation was interrupted"));
  EXPECT_EQ(window->Doc().ResultHistory().Count(), runs);
  EXPECT_FALSE(CalculationOf(*window).CalculationRunning());
  EXPECT_FALSE(window->Doc().ResultsAreCurrent());
  // The solution the 3-D and near-field views would use is gone.
  EXPECT_FALSE(window->Commands()[Command::PlotFarField3D]->isEnabled());
  EXPECT_FALSE(window->Commands()[Command::PlotNearField]->isEnabled());
  EXPECT_TRUE(StartButton(*window)->isEnabled());
  EXPECT_TRUE(window->Commands().file_menu->menuAction()->isEnabled());  // unlocked again
}

// The dipole hangs at 10 m. Over "Perfect" ground an added height of -6 m leaves it 4 m up
// (the height counts once) and it is calculated; -11 m puts it 1 m under the ground and Start
// stays disabled until free space is chosen, where the same model is calculated.
TEST_F(ModelWindowTest, AnAntennaUnderTheGroundIsRefusedUnlessInFreeSpace) {
  auto window = StartWindow();
  const auto open_at = [&](const char* height) {
    QByteArray text = FileBytes(Example("dipole.pzl"));
    text.replace("0,\t0,\t0,\t50", QByteArray("1,\t") + height + ",\t0,\t50");
    return window->OpenModelFile(WriteModelText("low.pzl", text));
  };
  ASSERT_TRUE(open_at("-6"));
  EXPECT_TRUE(Child<QRadioButton>(*window, "CalcSel1")->isChecked());
  EXPECT_EQ(Child<QComboBox>(*window, "AntHeight")->currentText(), "-6");
  ASSERT_TRUE(StartButton(*window)->isEnabled());
  int runs = window->Doc().SuccessfulRuns();
  ClickStart(*window);
  EXPECT_EQ(window->Doc().SuccessfulRuns(), runs + 1);

  // A height that reaches the box without its change handler is still checked at Start: the
  // engine's own check refuses the antenna 1 m under the ground, nothing is calculated.
  {
    const QSignalBlocker quiet(Child<QComboBox>(*window, "AntHeight"));
    Child<QComboBox>(*window, "AntHeight")->setEditText("-11");
  }
  runs = window->Doc().SuccessfulRuns();
  ClickStart(*window);
  EXPECT_TRUE(MemoText(*window).contains("WIRE 1 IS UNDER GROUND. HEIGHT = -1.00 M"));
  EXPECT_EQ(window->Doc().SuccessfulRuns(), runs);
  EXPECT_FALSE(CalculationOf(*window).CalculationRunning());
  EXPECT_EQ(StartButton(*window)->text(), "Start");

  ASSERT_TRUE(open_at("-11"));
  EXPECT_FALSE(StartButton(*window)->isEnabled());
  QTest::mouseClick(Child<QRadioButton>(*window, "CalcSel0"), Qt::LeftButton);
  ASSERT_TRUE(StartButton(*window)->isEnabled());
  MessageBoxAnswers boxes;
  ClickStart(*window);
  EXPECT_TRUE(boxes.Texts().isEmpty());
  EXPECT_EQ(window->Doc().SuccessfulRuns(), runs + 1);
}

TEST_F(ModelWindowTest, MininecTakesNoGroundBeyondItsOwnAndTheSwitchToNec2DropsTheSolution) {
  auto window = StartWindow();
  ASSERT_TRUE(window->OpenModelFile(Example("vertical_radials.pzl")));
  {
    MessageBoxAnswers refused;
    QTest::mouseClick(Child<QRadioButton>(*window, "CalcSel4"), Qt::LeftButton);  // "Real S/N"
    EXPECT_TRUE(Child<QRadioButton>(*window, "CalcSel2")->isChecked());           // "Mininec"
    EXPECT_EQ(window->AntDef().Env.GroundType, GroundType::Mininec);
    // The click is refused with a word, as a refused engine choice is.
    ASSERT_EQ(refused.Texts().size(), 1);
    EXPECT_EQ(refused.Texts().front().toStdString(),
              "\"Real S/N\" needs the NEC-2 engine: MININEC calculates in free space, over perfect ground and over "
              "the \"Mininec\" ground.");
  }

  ClickStart(*window);
  ASSERT_TRUE(window->Commands()[Command::PlotFarField3D]->isEnabled());
  MessageBoxAnswers boxes;
  QTest::mouseClick(Child<QRadioButton>(*window, "NcRB"), Qt::LeftButton);
  EXPECT_TRUE(boxes.Texts().isEmpty());
  EXPECT_TRUE(Child<QRadioButton>(*window, "NcRB")->isChecked());
  EXPECT_TRUE(CalculationOf(*window).NecEngineChosen());
  EXPECT_FALSE(window->Commands()[Command::PlotFarField3D]->isEnabled());  // MININEC's solution is gone
}

TEST_F(ModelWindowTest, NumberBoxesKeepTheModelValidAndTakeOnlyNumbers) {
  auto window = StartWindow();
  ASSERT_TRUE(window->OpenModelFile(Example("dipole.pzl")));
  const ANTDEF& model = window->AntDef();
  auto* run = Child<QComboBox>(*window, "DoFreq");

  TypeInto(run, "-");  // no sign can be typed
  EXPECT_EQ(run->currentText(), "14.15");
  // "," is the decimal point, once: the second is refused, and with it the whole edit, whose
  // text is not the number typed; Enter puts back the frequency in use.
  TypeInto(run, "14,1,5");
  EXPECT_EQ(run->currentText(), "14.15");
  QTest::keyClick(run, Qt::Key_Return);
  EXPECT_EQ(run->currentText(), "14.15");
  EXPECT_DOUBLE_EQ(model.CalcFrequency, 14.15);

  struct Case {
    const char* box;
    const char* typed;
    int ANTDEF::*field;
    int expected;
  } whole[] = {
      {"EditEC", "0", &ANTDEF::EC, 2},                                               // below 2 end segments: kept
      {"EditEC", "5", &ANTDEF::EC, 5},     {"EditDM1", "800.9", &ANTDEF::DM1, 800},  // whole numbers, cut
      {"EditDM2", "0", &ANTDEF::DM2, 80},                                            // below 40: kept
      {"EditDM2", "60", &ANTDEF::DM2, 60},
  };
  for (const Case& c : whole) {
    SCOPED_TRACE(std::string(c.box) + " " + c.typed);
    TypeInto(Child<QComboBox>(*window, c.box), c.typed);
    EXPECT_EQ(model.*(c.field), c.expected);
  }
  TypeInto(Child<QComboBox>(*window, "EditSC"), "1");
  EXPECT_DOUBLE_EQ(model.SC, 2.0);  // not above 1: kept
  TypeInto(Child<QComboBox>(*window, "EditSC"), "2.5");
  EXPECT_DOUBLE_EQ(model.SC, 2.5);
  TypeInto(Child<QComboBox>(*window, "Freq"), "0");
  EXPECT_DOUBLE_EQ(model.DesignFrequency, 14.15);  // not above 0: kept
  auto* material = Child<QComboBox>(*window, "MaterialSel");
  material->setFocus();
  QTest::keyClicks(material, "C");  // no search by typing: "Copper" is not chosen
  EXPECT_EQ(material->currentIndex(), 0);
  TypeInto(Child<QComboBox>(*window, "ZCB"), "75");
  EXPECT_FLOAT_EQ(model.Env.Z0R, 75.0f);

  // What the window copies into a model: a design frequency of 0 is 299.8 MHz; a height
  // that is no number is 0 and the box says so.
  QTest::mouseClick(Child<QRadioButton>(*window, "CalcSel1"), Qt::LeftButton);
  Child<QComboBox>(*window, "AntHeight")->setEditText("abc");
  EXPECT_DOUBLE_EQ(model.Env.AntHeight, 0.0);
  // The controls' values as the window copies them into a model.
  const auto copy_into = [&window](ANTDEF& target) {
    const std::optional<ControlValues> values =
        CalculationOf(*window).ControlValuesShown(window->findChild<QLineEdit*>("AntName")->text().toStdString());
    if (values) ApplyControlValues(target, *values);
  };
  ANTDEF copy;
  copy_into(copy);
  EXPECT_DOUBLE_EQ(copy.DesignFrequency, kSpeedOfLight);
  EXPECT_DOUBLE_EQ(copy.CalcFrequency, 14.15);
  EXPECT_EQ(copy.DM2, 60);
  EXPECT_EQ(copy.EC, 5);
  EXPECT_EQ(Child<QComboBox>(*window, "AntHeight")->currentText(), "0");

  // A box that holds no number: nothing at all is copied.
  run->setEditText("abc");
  EXPECT_DOUBLE_EQ(model.CalcFrequency, 14.15);
  ANTDEF untouched;
  untouched.DM2 = 7;
  copy_into(untouched);
  EXPECT_EQ(untouched.DM2, 7);
  EXPECT_EQ(untouched.CalcFrequency, 0.0);
}

// Commands that arrive during a run are refused: the model stays
// as it was and the run completes.
TEST_F(ModelWindowTest, CommandsDuringARunAreRefusedAndTheRunCompletes) {
  auto window = StartWindow();
  const QString yagi = Example("yagi3.vxq");
  ASSERT_TRUE(window->OpenModelFile(Example("dipole.vxq")));
  ASSERT_TRUE(window->OpenModelFile(yagi));
  dialogs_.open_answers.push_back(Example("vertical_radials.pzl"));
  const int runs = window->Doc().SuccessfulRuns();

  std::string image_during;
  bool busy = false;
  // Right after Start, while the worker runs: a run this small could end before a timer.
  const auto during_the_run = [&] {
    busy = CalculationOf(*window).CalculationRunning();
    image_during = ModelImage(*window);
    const std::string comment = window->Doc().ModelComment();
    ChangeTheModel(*window);  // so that New and Open would ask and go on
    for (Command command : {Command::New, Command::Open, Command::Save, Command::SaveAs})
      window->Commands()[command]->trigger();
    window->Commands().recent_items[1]->trigger();  // the dipole
    QTest::keySequence(window.get(), QKeySequence("Ctrl+O"));
    Child<QRadioButton>(*window, "NcRB")->click();
    Child<QRadioButton>(*window, "CalcSel1")->click();
    Child<QComboBox>(*window, "EditDM2")->setEditText("20");
    window->Doc().ChangeComment(comment);
    ForgetTheChanges(*window);
  };
  MessageBoxAnswers boxes;
  QTest::mouseClick(StartButton(*window), Qt::LeftButton);
  during_the_run();
  ASSERT_TRUE(WaitForTheRunToEnd(*window));
  ASSERT_TRUE(busy);
  EXPECT_TRUE(boxes.Texts().isEmpty());
  EXPECT_TRUE(dialogs_.open_requests.empty());
  EXPECT_TRUE(dialogs_.save_requests.empty());
  EXPECT_TRUE(ModelImage(*window) == image_during);
  EXPECT_EQ(window->CurrentModelFile(), yagi);
  EXPECT_EQ(window->Doc().SuccessfulRuns(), runs + 1);
  EXPECT_FALSE(CalculationOf(*window).NecEngineChosen());
}

TEST_F(ModelWindowTest, ClosingDuringARunStopsItAndThenCloses) {
  test::EngineCallHold hold;
  auto window = StartWindow(hold.Maker());
  ASSERT_TRUE(window->OpenModelFile(Example("yagi3.vxq")));
  const int history = window->Doc().ResultHistory().Count();
  hold.HoldAtCheck();  // the run waits at its first stop check until the close has come
  QTest::mouseClick(StartButton(*window), Qt::LeftButton);
  ASSERT_TRUE(hold.WaitUntilHolding());
  ASSERT_TRUE(CalculationOf(*window).CalculationRunning());
  window->close();
  ASSERT_TRUE(WaitForTheRunToEnd(*window));
  EXPECT_EQ(window->Doc().ResultHistory().Count(), history);  // stopped: nothing entered
  EXPECT_TRUE(QTest::qWaitFor([&] { return !window->isVisible(); }, 2000));
}

// A model with an enabled transmission line needs NEC-2: the file selects it, NEC-2
// calculates it with the line, and MININEC is refused while the line is there.
TEST_F(ModelWindowTest, AModelWithAnEnabledLineIsCalculatedByNec2Only) {
  auto window = StartWindow();
  ASSERT_TRUE(window->OpenModelFile(Example("dipole.vxq")));
  ANTDEF model = window->AntDef();
  ASSERT_EQ(model.AddTwoPort(false), 1);
  model.Lines[0].Flag = 1;
  model.Lines[0].I1 = model.Lines[0].I3 = 1;
  model.Lines[0].I2 = 1;
  model.Lines[0].I4 = 2;
  model.Lines[0].F1 = 50.0;
  const QString path = Folder() + "with_line.vxq";
  ASSERT_TRUE(SaveModelFile(model, path.toStdString(), "", 1));

  MessageBoxAnswers boxes;
  ASSERT_TRUE(window->OpenModelFile(path));
  EXPECT_TRUE(boxes.Texts().isEmpty());
  EXPECT_TRUE(Child<QRadioButton>(*window, "NcRB")->isChecked());
  ASSERT_TRUE(StartButton(*window)->isEnabled());
  ClickStart(*window);
  EXPECT_TRUE(MemoText(*window).contains("Z1 = ")) << MemoText(*window).toStdString();
  ASSERT_NE(NecDriverOf(*window), nullptr);
  EXPECT_EQ(NecDriverOf(*window)->Context()->network_count, 1);

  QTest::mouseClick(Child<QRadioButton>(*window, "MinNRB"), Qt::LeftButton);
  EXPECT_TRUE(Child<QRadioButton>(*window, "NcRB")->isChecked());
  EXPECT_TRUE(CalculationOf(*window).NecEngineChosen());
}

}  // namespace
}  // namespace vorlix
