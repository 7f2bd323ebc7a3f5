// A program without the window (print_impedance) reaches the engines through the same
// interface and readies the model with the same function as the window: it says the same
// when the engine refuses a model, and calculates the same impedance.
#include <QProcess>
#include <QRadioButton>

#include "model/results/result_history.h"
#include "tests/app/fixtures/app_model_fixture.h"
#include "tests/app/fixtures/window_parts.h"

namespace vorlix {
namespace {

class ProgramMessagesTest : public ModelWindowTest {
 protected:
  struct ProgramRun {
    int exit_code = -1;
    QStringList out;
    QStringList errors;
  };
  static ProgramRun RunPrintImpedance(const QString& model, const char* engine) {
    QProcess program;
    program.start(VORLIX_PRINT_IMPEDANCE, {model, engine});
    ProgramRun run;
    if (!program.waitForFinished(120000)) return run;
    run.exit_code = program.exitCode();
    run.out = QString::fromUtf8(program.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    run.errors = QString::fromUtf8(program.readAllStandardError()).split('\n', Qt::SkipEmptyParts);
    return run;
  }
};

// The first wire names a taper wire set (radius -500 mm) that the model does not hold:
// MININEC's calculation-wire build says so, a message of the program's text table.
TEST_F(ProgramMessagesTest, ARefusedModelGivesTheWindowsMessagesWithoutTheWindow) {
  const QString model = WriteModelText(
      "no_taper_set.pzl",
      "Refusals\r\n*\r\n14.15\r\n***Wires***\r\n3\r\n-4.2,\t-5.35,\t10,\t-4.2,\t5.35,\t10,\t-0.5\r\n"
      "0,\t-5.08,\t10,\t0,\t5.08,\t10,\t0.006\r\n3.2,\t-4.9,\t10,\t3.2,\t4.9,\t10,\t0.006\r\n"
      "***Source***\r\n1,\t1\r\nw2c,\t0,\t1\r\n***Load***\r\n0,\t1\r\n***Segmentation***\r\n800,\t80,\t2,\t2\r\n"
      "***G/H/M/R/AzEl/X***\r\n0,\t0,\t0,\t50\r\n");
  auto window = StartWindow();
  QStringList shown;
  {
    MessageBoxAnswers boxes;
    ASSERT_TRUE(window->OpenModelFile(model));
    ASSERT_FALSE(CalculationOf(*window).NecEngineChosen());
    EXPECT_EQ(boxes.Titles(), QStringList{"Info"});
    shown = boxes.Texts();
  }
  const QString reason = StartButton(*window)->toolTip();
  EXPECT_EQ(shown, QStringList{"R = -500.0  No description for this R(Taper wire set) "});
  EXPECT_EQ(reason, "Wire 1: R = -500.0  No description for this R(Taper wire set)");

  const ProgramRun run = RunPrintImpedance(model, "mininec");
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_TRUE(run.out.isEmpty()) << run.out.join('\n').toStdString();
  EXPECT_EQ(run.errors, shown + QStringList{reason});
}

TEST_F(ProgramMessagesTest, TheWindowAndThePlainProgramCalculateTheSameImpedance) {
  const QString model = Example("dipole.pzl");
  auto window = StartWindow();
  ASSERT_TRUE(window->OpenModelFile(model));
  ASSERT_FALSE(CalculationOf(*window).NecEngineChosen());
  ClickStart(*window);
  const CRESULTAT& history = window->Doc().ResultHistory();
  ASSERT_GT(history.Count(), 0);
  const SourceResult& source = history.SummaryAt(history.Count() - 1).Sources[0];

  const ProgramRun run = RunPrintImpedance(model, "mininec");
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_TRUE(run.errors.isEmpty()) << run.errors.join('\n').toStdString();
  EXPECT_EQ(run.out, QStringList{QString::asprintf("Z = %.2f %+.2f j Ohm", static_cast<double>(source.ZRe),
                                                   static_cast<double>(source.ZIm))});
}

}  // namespace
}  // namespace vorlix
