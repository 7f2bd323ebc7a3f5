// Start runs the engine on a worker thread: during a long NEC-2 run the window's event loop
// keeps handling events, the antenna view turns and follows a resize, the progress shows the
// stages in the engine's order, and Stop ends the call. What a loaded machine still gives is
// asserted: counts and order; where the test acts during a run, the run is held at a stop check
// until it has acted. How fast (the loop's longest gap, the time from Stop to the end) is
// measured by the window benchmark, vorlix_window_bench.
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QProgressBar>
#include <QRadioButton>
#include <QTimer>
#include <algorithm>
#include <limits>
#include <vector>

#include "app/antenna_view/antenna_view_image.h"
#include "app/picture_tool/screenshot_option.h"
#include "model/results/result_history.h"
#include "tests/app/fixtures/app_model_fixture.h"
#include "tests/app/fixtures/window_parts.h"

namespace vorlix {
namespace {

// One change of the progress bar as the user sees it: the stage named beside the bar, the
// bar's position and its end.
struct ProgressStep {
  QString phase;
  int value = 0;
  int maximum = 0;
};

TEST_F(ModelWindowTest, ALongNec2RunKeepsTheWindowLiveAndStopEndsIt) {
  test::EngineCallHold hold;
  auto window = StartWindow(hold.Maker());
  // One straight wire of 4000 segments in free space: its matrix fill alone takes seconds.
  const QString path = WriteModelText("long_wire.nec",
                                      "CM a long wire\nCE\nGW 1 4000 0 0 0 200 0 0 0.001\nGE 0\n"
                                      "EX 0 1 2000 0 1 0\nFR 0 1 0 0 14.15 0\nEN\n");
  ASSERT_TRUE(window->OpenModelFile(path));
  if (!CalculationOf(*window).NecEngineChosen())
    QTest::mouseClick(Child<QRadioButton>(*window, "NcRB"), Qt::LeftButton);
  ASSERT_TRUE(CalculationOf(*window).NecEngineChosen());
  const int runs = window->Doc().ResultHistory().Count();

  // The fill runs free; the run then waits at the factorisation's first stop check, so that it
  // is still under way when the test turns the view, resizes the window and presses Stop.
  hold.HoldAtCheck([](const test::CallProgress& progress) { return progress.phase == ProgressPhase::Factorisation; });
  QTest::mouseClick(StartButton(*window), Qt::LeftButton);
  ASSERT_TRUE(CalculationOf(*window).CalculationRunning());
  EXPECT_EQ(StartButton(*window)->text(), "Stop");
  QProgressBar* bar = CalculationOf(*window).CalculationProgressBar();
  const QLabel* phase_label = CalculationOf(*window).CalculationPhaseLabel();
  std::vector<ProgressStep> steps;
  QObject recorder;  // goes before the steps, and its connection with it
  const auto recording = QObject::connect(bar, &QProgressBar::valueChanged, &recorder, [&](int value) {
    steps.push_back({phase_label->text(), value, bar->maximum()});
  });
  // A 10 ms timer of the window's thread: each tick is an event its loop handled.
  int ticks = 0;
  QTimer ticker;
  QObject::connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
  ticker.start(10);

  // The fill's rows arrive one after another while the window's loop goes on handling its
  // events (the waits are hang guards only).
  const auto fill_rows = [&] {
    return std::count_if(steps.begin(), steps.end(),
                         [](const ProgressStep& s) { return s.phase == "Matrix fill" && s.value > 0; });
  };
  ASSERT_TRUE(QTest::qWaitFor([&] { return fill_rows() >= 3; }, 120000)) << MemoText(*window).toStdString();
  ASSERT_TRUE(QTest::qWaitFor([&] { return ticks >= 20; }, 120000)) << ticks << " ticks";
  EXPECT_TRUE(MemoText(*window).contains("SEG = 400")) << MemoText(*window).toStdString();
  EXPECT_TRUE(bar->isVisible());

  // Turning the antenna view with the mouse during the run.
  QWidget* view = window->findChild<QWidget*>("ViewImage");
  ASSERT_NE(view, nullptr);
  const double azimuth = ViewOf(*window).ViewAzimuthDeg();
  const QPoint from(view->width() / 2, view->height() / 2);
  QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, from);
  QTest::mouseMove(view, from + QPoint(40, 0));
  QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, from + QPoint(40, 0));
  EXPECT_TRUE(QTest::qWaitFor([&] { return ViewOf(*window).ViewAzimuthDeg() != azimuth; }, 60000));
  ASSERT_TRUE(CalculationOf(*window).CalculationRunning()) << "the run must still go on to be stopped";
  EXPECT_FALSE(phase_label->text().isEmpty());

  // A smaller window during the run: the view is laid out anew at its size, and the run's
  // progress stays in its lower left corner.
  auto* antenna_view = qobject_cast<AntennaViewImage*>(view);
  ASSERT_NE(antenna_view, nullptr);
  const QSize view_before = view->size();
  window->resize(window->width() - 120, window->height() - 120);
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        return view->isVisible() && view->size() != view_before && antenna_view->Picture().size() == view->size();
      },
      60000));
  ASSERT_TRUE(CalculationOf(*window).CalculationRunning()) << "the run must still go on to be stopped";
  const QWidget* progress = bar->parentWidget();
  EXPECT_TRUE(progress->isVisible());
  EXPECT_TRUE(view->rect().contains(progress->geometry())) << progress->y() << " in " << view->height();

  // The bar's steps came in the engine's order: the fill's rows counting up within its range,
  // then, if the run got there, the factorisation.
  QObject::disconnect(recording);
  const QStringList phases = {"Matrix fill", "Factorisation"};
  int phase_at = 0;
  int value_at = std::numeric_limits<int>::min();
  for (const ProgressStep& step : steps) {
    const int phase = static_cast<int>(phases.indexOf(step.phase));
    ASSERT_GE(phase, phase_at) << "\"" << step.phase.toStdString() << "\" at " << step.value;
    if (phase > phase_at) value_at = std::numeric_limits<int>::min();
    phase_at = phase;
    EXPECT_GT(step.value, value_at) << step.phase.toStdString();
    EXPECT_LE(step.value, step.maximum) << step.phase.toStdString();
    value_at = step.value;
  }

  // Stop: the engine reads its stop token between its steps, so the call ends interrupted
  // (the wait is a hang guard: unstopped, the run would end with its results instead).
  QTest::mouseClick(StartButton(*window), Qt::LeftButton);
  ASSERT_TRUE(WaitForTheRunToEnd(*window));
  EXPECT_TRUE(MemoText(*window).trimmed().endsWith("CALCULATION IS INTERRUPTED")) << MemoText(*window).toStdString();
  EXPECT_EQ(window->Doc().ResultHistory().Count(), runs);
  EXPECT_FALSE(bar->isVisible());
  EXPECT_EQ(StartButton(*window)->text(), "Start");
  ASSERT_TRUE(CloseWindow(*window));
}

// "--screenshot=FILE --run-progress" pictures the window during a MININEC run once its bar
// has moved (the fill counts its rows), then stops the run and closes the window;
// "--run-stopped" takes the picture just after that Stop.
TEST_F(ModelWindowTest, TheRunProgressPictureShowsAMininecRunUnderWayThenStopsIt) {
  for (const char* option : {"--run-progress", "--run-stopped"}) {
    test::EngineCallHold hold;
    auto window = StartWindow(hold.Maker());
    // One wire of 120 m in free space, finely segmented: some 1700 pulses.
    const QString path = WriteModelText("long_wire.pzl",
                                        "A long wire\n*\n14.15\n***Wires***\n1\n0,\t-60,\t10,\t0,\t60,\t10,\t0.001\n"
                                        "***Source***\n1,\t1\nw1c,\t0,\t1\n***Load***\n0,\t1\n***Segmentation***\n"
                                        "800,\t300,\t2,\t2\n***G/H/M/R/AzEl/X***\n0,\t0,\t0,\t50\n");
    ASSERT_TRUE(window->OpenModelFile(path)) << option;
    ASSERT_FALSE(CalculationOf(*window).NecEngineChosen());
    const int runs = window->Doc().ResultHistory().Count();
    const QString picture = Folder() + option + ".png";
    // The run waits at the first stop check after its fill has moved the bar by the 5 % the
    // picture waits for, until the picture's Stop has come.
    hold.HoldAtCheck([](const test::CallProgress& progress) {
      return progress.phase == ProgressPhase::Fill &&
             20 * (progress.position - progress.minimum) >= progress.maximum - progress.minimum;
    });
    ScheduleScreenshot(*window, {"--screenshot=" + picture, option});
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(picture); }, 60000))
        << option << MemoText(*window).toStdString();
    EXPECT_FALSE(QImage(picture).isNull()) << option;
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window->isVisible(); }, 10000)) << option;
    EXPECT_FALSE(CalculationOf(*window).CalculationRunning()) << option;
    EXPECT_TRUE(MemoText(*window).trimmed().endsWith("CALCULATION IS INTERRUPTED."))
        << option << MemoText(*window).toStdString();
    EXPECT_EQ(window->Doc().ResultHistory().Count(), runs) << option;
  }
}

// A window that goes away without its close (the program ending abnormally) stops its call
// and waits for it before its members go: nothing of the call reaches a freed window.
TEST_F(ModelWindowTest, AWindowDestroyedDuringARunStopsItFirst) {
  // The run waits at its first stop check until it is stopped; the hold fails the test when
  // nothing stopped it.
  test::EngineCallHold hold;
  auto window = StartWindow(hold.Maker());
  ASSERT_TRUE(window->OpenModelFile(Example("yagi3.vxq")));
  hold.HoldAtCheck();
  QTest::mouseClick(StartButton(*window), Qt::LeftButton);
  ASSERT_TRUE(hold.WaitUntilHolding());
  window.reset();
  QTest::qWait(50);  // what the worker had posted is not delivered
}

}  // namespace
}  // namespace vorlix
