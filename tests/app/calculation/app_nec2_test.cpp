// NEC-2 runs in a real window: the engine switch, Start with the driver's memo lines and
// the history entry, Stop in the middle of a run, and the switch back releasing the context.
#include <QCheckBox>
#include <QFileInfo>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTabWidget>
#include <utility>

#include "engine/calculation_engine.h"
#include "model/records/antdef.h"
#include "model/results/result_history.h"
#include "platform/gui/check_list.h"
#include "platform/gui/numeric_edit.h"
#include "tests/app/fixtures/app_model_fixture.h"
#include "tests/app/fixtures/window_parts.h"

namespace vorlix {
namespace {

class Nec2WindowTest : public ModelWindowTest {
 protected:
  // The example dipole opened through File > Open, NEC-2 chosen with its radio button.
  std::unique_ptr<TMainWnd> DipoleWithNec2(EngineMaker make_engine = MakeCalculationEngine) {
    auto window = StartWindow(std::move(make_engine));
    OpenThroughMenu(*window, dialogs_, Example("dipole.pzl"));
    EXPECT_TRUE(Child<QRadioButton>(*window, "MinNRB")->isChecked());
    QTest::mouseClick(Child<QRadioButton>(*window, "NcRB"), Qt::LeftButton);
    EXPECT_TRUE(Child<QRadioButton>(*window, "NcRB")->isChecked());
    EXPECT_TRUE(CalculationOf(*window).NecEngineChosen());
    return window;
  }
};

TEST_F(Nec2WindowTest, StartRunsTheDriverAndItsLinesAndResultReachTheWindow) {
  auto window = DipoleWithNec2();
  ASSERT_TRUE(StartButton(*window)->isEnabled());
  const int runs = window->Doc().ResultHistory().Count();
  ClickStart(*window);

  const QStringList lines = MemoText(*window).split('\n');
  ASSERT_EQ(lines.size(), 6) << MemoText(*window).toStdString();
  EXPECT_EQ(lines[0], "***_NEC-2_***");
  EXPECT_EQ(lines[1], "F = 14.150 MHz");
  EXPECT_EQ(lines[2], "WL = 21.187(m)");
  EXPECT_TRUE(QRegularExpression("^SEG = [0-9]+$").match(lines[3]).hasMatch()) << lines[3].toStdString();
  const QRegularExpressionMatch z = QRegularExpression(R"(^Z1 = ([0-9.]+)([+-])j([0-9.]+) Ohm$)").match(lines[4]);
  ASSERT_TRUE(z.hasMatch()) << lines[4].toStdString();
  // The example is cut to resonance: about 72 Ohm, a reactance of a few Ohm.
  EXPECT_NEAR(z.captured(1).toDouble(), 72.0, 5.0);
  EXPECT_LT(z.captured(3).toDouble(), 12.0);
  EXPECT_TRUE(QRegularExpression(R"(^[0-9]+\.[0-9]{3} sec$)").match(lines[5]).hasMatch());

  ASSERT_EQ(window->Doc().ResultHistory().Count(), std::min(runs + 1, kResultHistoryCapacity));
  const CalcSummary& summary = window->Doc().ResultHistory().SummaryAt(window->Doc().ResultHistory().Count() - 1);
  EXPECT_EQ(summary.Engine, EngineKind::Nec2);
  EXPECT_NEAR(summary.Sources[0].ZRe, z.captured(1).toDouble(), 0.01);
  EXPECT_EQ(StartButton(*window)->text(), "Start");
  EXPECT_TRUE(window->Commands()[Command::PlotFarField3D]->isEnabled());
  EXPECT_TRUE(window->Commands()[Command::PlotNearField]->isEnabled());
  EXPECT_EQ(window->Doc().NecSegmentCurrents().Valid, 1);

  // Back to MININEC: the context and its currents are released.
  QTest::mouseClick(Child<QRadioButton>(*window, "MinNRB"), Qt::LeftButton);
  EXPECT_FALSE(CalculationOf(*window).NecEngineChosen());
  EXPECT_EQ(NecDriverOf(*window)->Context(), nullptr);
  EXPECT_EQ(window->Doc().NecSegmentCurrents().Valid, 0);
  EXPECT_FALSE(window->Commands()[Command::PlotNearField]->isEnabled());
  ASSERT_TRUE(CloseWindow(*window));
}

// One thin radial of 2 m turned about the hub into 6000 by a GR card: every radial's basis
// function reaches all the others. Stop during the run ends it within the stage it is in (here
// the set-up of the basis functions, at the fill's first stop check); the button says "Stop"
// until the call has ended, and the window is unlocked then.
TEST_F(Nec2WindowTest, StopDuringTheRunOfAHubOfManyRadialsEndsItAndUnlocksTheWindow) {
  test::EngineCallHold hold;
  auto window = StartWindow(hold.Maker());
  OpenThroughMenu(*window, dialogs_,
                  WriteModelText("hub.nec",
                                 "CM 6000 radials from one point\nCE\nGW 1 1 0 0 10 2 0 10 0.0001\nGR 1 6000\n"
                                 "GE 0\nEX 0 1 1 0 1 0\nFR 0 1 0 0 14.2 0\nEN\n"));
  QTest::mouseClick(Child<QRadioButton>(*window, "NcRB"), Qt::LeftButton);
  ASSERT_TRUE(CalculationOf(*window).NecEngineChosen());
  ASSERT_TRUE(StartButton(*window)->isEnabled()) << StartButton(*window)->toolTip().toStdString();
  const int runs = window->Doc().ResultHistory().Count();

  hold.HoldAtCheck([](const test::CallProgress& progress) { return progress.phase == ProgressPhase::Fill; });
  QTest::mouseClick(StartButton(*window), Qt::LeftButton);
  ASSERT_TRUE(hold.WaitUntilHolding(60000)) << MemoText(*window).toStdString();
  EXPECT_TRUE(MemoText(*window).split('\n').contains("SEG = 6000")) << MemoText(*window).toStdString();
  QTest::mouseClick(StartButton(*window), Qt::LeftButton);  // Stop
  // A bounded wait, generous for a loaded machine; the button is read at every turn of the loop.
  bool start_while_running = false;
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        const bool running = CalculationOf(*window).CalculationRunning();
        if (running && StartButton(*window)->text() != "Stop") start_while_running = true;
        return !running;
      },
      20000))
      << MemoText(*window).toStdString();
  EXPECT_FALSE(start_while_running);
  EXPECT_EQ(MemoText(*window).split('\n').last(), "CALCULATION IS INTERRUPTED") << MemoText(*window).toStdString();
  EXPECT_EQ(window->Doc().ResultHistory().Count(), runs);
  EXPECT_EQ(StartButton(*window)->text(), "Start");
  EXPECT_TRUE(StartButton(*window)->isEnabled());
  EXPECT_TRUE(window->Commands().file_menu->menuAction()->isEnabled());
  EXPECT_TRUE(window->Commands()[Command::Open]->isEnabled());
  ASSERT_TRUE(CloseWindow(*window));
}

TEST_F(Nec2WindowTest, StopDuringTheRunEndsItInterruptedWithoutAHistoryEntry) {
  test::EngineCallHold hold;
  auto window = DipoleWithNec2(hold.Maker());
  const int runs = window->Doc().ResultHistory().Count();
  // The run waits at its first stop check until the second press, which is Stop, has come.
  hold.HoldAtCheck();
  QTest::mouseClick(StartButton(*window), Qt::LeftButton);
  ASSERT_TRUE(hold.WaitUntilHolding());
  EXPECT_EQ(StartButton(*window)->text(), "Stop");
  QTest::mouseClick(StartButton(*window), Qt::LeftButton);
  ASSERT_TRUE(WaitForTheRunToEnd(*window));

  const QStringList lines = MemoText(*window).split('\n');
  EXPECT_EQ(lines.last(), "CALCULATION IS INTERRUPTED") << MemoText(*window).toStdString();
  EXPECT_EQ(lines.count("CALCULATION IS INTERRUPTED"), 1);
  EXPECT_EQ(window->Doc().ResultHistory().Count(), runs);
  EXPECT_EQ(StartButton(*window)->text(), "Start");
  EXPECT_TRUE(StartButton(*window)->isEnabled());
  EXPECT_FALSE(window->Commands()[Command::PlotFarField3D]->isEnabled());
  EXPECT_EQ(window->Doc().NecSegmentCurrents().Valid, 0);

  // The next Start runs to the end.
  ClickStart(*window);
  EXPECT_TRUE(MemoText(*window).trimmed().endsWith(" sec"));
  EXPECT_EQ(window->Doc().ResultHistory().Count(), std::min(runs + 1, kResultHistoryCapacity));
  ASSERT_TRUE(CloseWindow(*window));
}

}  // namespace
}  // namespace vorlix

namespace vorlix {
namespace {

TEST_F(Nec2WindowTest, ARealGroundUnderAnAntennaOnTheGroundBecomesTheMininecKind) {
  auto window = StartWindow();
  ASSERT_NO_FATAL_FAILURE(OpenGroundedVerticalOnNec2(*window));
  ASSERT_EQ(window->AntDef().LowestZ, 0.0);
  // The refused click says why, naming the ground clicked.
  for (const char* real : {"CalcSel3", "CalcSel4"}) {
    MessageBoxAnswers answers;
    QTest::mouseClick(Child<QRadioButton>(*window, real), Qt::LeftButton);
    EXPECT_TRUE(Child<QRadioButton>(*window, "CalcSel2")->isChecked()) << real;
    EXPECT_EQ(window->AntDef().Env.GroundType, GroundType::Mininec);
    ASSERT_EQ(answers.Texts().size(), 1) << real;
    EXPECT_TRUE(answers.Texts().front().startsWith("A wire touches the ground (z = 0)"));
    EXPECT_TRUE(answers.Texts().front().contains(Child<QRadioButton>(*window, real)->text()));
  }
  // The run feeds the driver the contact: the context takes the MININEC kind of ground.
  ClickStart(*window);
  ASSERT_NE(NecDriverOf(*window)->Context(), nullptr) << MemoText(*window).toStdString();
  EXPECT_EQ(window->Doc().ResultHistory().SummaryAt(window->Doc().ResultHistory().Count() - 1).GroundType,
            GroundType::Mininec);
  EXPECT_EQ(window->AntDef().GroundedWire, 1);
  ForgetTheChanges(*window);  // the ground chosen is the model's: not to be saved here
  ASSERT_TRUE(CloseWindow(*window));
}

// NEC-2 on the tapered dipole: the line after the impedance says the result is unreliable
// and names the engine for tapered wires. The uniform dipole gets no such line.
TEST_F(Nec2WindowTest, ARunOnWiresWithDiameterStepsSaysItIsUnreliable) {
  const QString warning =
      "NEC-2 results on wires with diameter steps are unreliable; the MININEC engine handles tapered wires.";
  auto window = StartWindow();
  for (const auto& [file, warned] : {std::pair{"tapered_dipole.pzl", true}, std::pair{"dipole.pzl", false}}) {
    SCOPED_TRACE(file);
    OpenThroughMenu(*window, dialogs_, Example(file));
    QTest::mouseClick(Child<QRadioButton>(*window, "NcRB"), Qt::LeftButton);
    ClickStart(*window);
    ASSERT_TRUE(NecSolved(*window)) << MemoText(*window).toStdString();
    const QStringList lines = MemoText(*window).split('\n');
    const qsizetype impedance = lines.indexOf(QRegularExpression("^Z1 = .* Ohm$"));
    ASSERT_GE(impedance, 0) << MemoText(*window).toStdString();
    EXPECT_EQ(lines.count(warning), warned ? 1 : 0) << MemoText(*window).toStdString();
    if (warned) {
      EXPECT_EQ(lines.value(impedance + 1), warning);
    }
  }
  ASSERT_TRUE(CloseWindow(*window));
}

// The ETWK box shows the model's kernel flag however the model arrives, and a NEC-2 run
// uses what it shows: its impedance is that of the same model run with the shown kernel
// set explicitly, and differs from a run with the other kernel.
TEST_F(Nec2WindowTest, TheEtwkBoxShowsTheModelsKernelAndTheRunUsesIt) {
  auto window = StartWindow();
  auto* box = Child<QCheckBox>(*window, "EtwkCB");

  // A ticked box saved to a new ".vxq" file is ticked again when the file is opened; New
  // gives the thin-wire kernel of a new model.
  OpenThroughMenu(*window, dialogs_, Example("dipole.pzl"));
  ASSERT_FALSE(box->isChecked());
  QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
  EXPECT_EQ(window->AntDef().Env.KernelFlag, kExtendedKernel);
  EXPECT_EQ(window->AntDef().Modified, 1);  // the flag is stored with the model
  const QString ticked = Folder() + "ticked.vxq";
  dialogs_.save_answers.push_back(ticked);
  window->Commands()[Command::SaveAs]->trigger();
  ASSERT_TRUE(QFileInfo::exists(ticked));
  window->Commands()[Command::New]->trigger();
  EXPECT_FALSE(box->isChecked());
  EXPECT_EQ(window->AntDef().Env.KernelFlag, kThinWireKernel);

  const QByteArray deck =
      "CM dipole\nCE\nGW 1 21 0 -5.14 10 0 5.14 10 0.001\nKERNEL\nEX 0 1 11 0 1 0\n"
      "FR 0 1 0 0 14.15\nEN\n";
  const struct {
    QString file;
    bool extended;
  } cases[] = {
      {ticked, true},
      {Example("dipole.vxq"), false},  // the example stores the thin-wire kernel
      {Example("dipole.pzl"), false},  // a text model has no kernel flag: the thin-wire one of a new model
      {WriteModelText("ek.nec", QByteArray(deck).replace("KERNEL\n", "EK 0\n")), true},
      {WriteModelText("plain.nec", QByteArray(deck).replace("KERNEL\n", "")), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file.toStdString());
    OpenThroughMenu(*window, dialogs_, c.file);
    ASSERT_EQ(window->CurrentModelFile(), c.file);
    EXPECT_EQ(box->isChecked(), c.extended);
    if (!CalculationOf(*window).NecEngineChosen())
      QTest::mouseClick(Child<QRadioButton>(*window, "NcRB"), Qt::LeftButton);
    ClickStart(*window);
    ASSERT_TRUE(NecSolved(*window)) << MemoText(*window).toStdString();
    const SourceResult shown =
        window->Doc().ResultHistory().SummaryAt(window->Doc().ResultHistory().Count() - 1).Sources[0];
    for (const bool extended : {c.extended, !c.extended}) {
      auto model = std::make_unique<ANTDEF>(window->AntDef());
      model->Env.KernelFlag = extended ? kExtendedKernel : kThinWireKernel;
      const auto engine = MakeCalculationEngine(EngineKind::Nec2);
      const auto store = std::make_unique<CResult>();
      ASSERT_TRUE(engine->Prepare({model.get(), &window->Doc().TheRealWires(), true, store.get(), {}}, {}).Ok);
      const RunOutcome outcome = engine->Run({});
      ASSERT_TRUE(outcome.Ok);
      const SourceResult& run = outcome.Summary.Sources[0];
      EXPECT_EQ(run.ZRe == shown.ZRe && run.ZIm == shown.ZIm, extended == c.extended)
          << "explicit " << (extended ? "extended" : "thin-wire") << " kernel: " << run.ZRe << " " << run.ZIm
          << ", shown run " << shown.ZRe << " " << shown.ZIm;
    }
  }

  // Reset of a wire edit keeps the box with the model's flag.
  OpenThroughMenu(*window, dialogs_, ticked);
  QTabBar* tabs = Child<QTabWidget>(*window, "ContrPageC")->tabBar();
  QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
  auto* wires = Child<CheckListBox>(*window, "WrsLB");
  QTest::mouseClick(wires->viewport(), Qt::LeftButton, {}, wires->visualItemRect(wires->item(0)).center());
  auto* length = Child<NumericEdit>(*window, "LengEd");
  length->setFocus();
  length->selectAll();
  QTest::keyClicks(length, "11");
  ASSERT_TRUE(WiresPageOf(*window).EditPending());
  QTest::mouseClick(Child<QPushButton>(*window, "CancEdBtn"), Qt::LeftButton);
  EXPECT_FALSE(WiresPageOf(*window).EditPending());
  EXPECT_TRUE(box->isChecked());
  EXPECT_EQ(window->AntDef().Env.KernelFlag, kExtendedKernel);
  ForgetTheChanges(*window);
  ASSERT_TRUE(CloseWindow(*window));
}

}  // namespace
}  // namespace vorlix
