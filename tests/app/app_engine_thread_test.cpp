// Start runs the engine on a worker thread: during a long NEC-2 run the window's event loop
// keeps its pace, the antenna view turns, the progress shows the stage, and Stop ends the
// call at once.
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QProgressBar>
#include <QRadioButton>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <atomic>

#include "app/antenna_view_image.h"
#include "app/screenshot_option.h"
#include "app_model_fixture.h"
#include "model/results/result_history.h"

namespace vorlix {
namespace {

// A 10 ms timer that measures its own lateness: the longest gap between two of its ticks.
class GapMeter : public QObject {
 public:
  GapMeter() {
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setInterval(10);
    connect(&timer_, &QTimer::timeout, this, [this] {
      const qint64 now = clock_.elapsed();
      if (last_ >= 0) longest_ = std::max(longest_, now - last_);
      last_ = now;
    });
  }
  void Start() {
    clock_.start();
    last_ = -1;
    longest_ = 0;
    timer_.start();
  }
  void Stop() { timer_.stop(); }
  qint64 Longest() const { return longest_; }

 private:
  QTimer timer_{this};  // a child: it moves to the meter's thread
  QElapsedTimer clock_;
  qint64 last_ = -1;
  qint64 longest_ = 0;
};

TEST_F(ModelWindowTest, ALongNec2RunKeepsTheWindowLiveAndStopEndsItAtOnce) {
  auto window = StartWindow();
  // One straight wire of 4000 segments in free space: its matrix fill alone takes seconds.
  const QString path = WriteModelText("long_wire.nec",
                                      "CM a long wire\nCE\nGW 1 4000 0 0 0 200 0 0 0.001\nGE 0\n"
                                      "EX 0 1 2000 0 1 0\nFR 0 1 0 0 14.15 0\nEN\n");
  ASSERT_TRUE(window->OpenModelFile(path));
  if (!window->NecEngineChosen()) QTest::mouseClick(Child<QRadioButton>(*window, "NcRB"), Qt::LeftButton);
  ASSERT_TRUE(window->NecEngineChosen());
  const int runs = window->Doc().ResultHistory.Count();

  QTest::mouseClick(StartButton(*window), Qt::LeftButton);
  ASSERT_TRUE(window->CalculationRunning());
  EXPECT_EQ(StartButton(*window)->text(), "Stop");
  ASSERT_TRUE(QTest::qWaitFor([&] { return window->CalculationPhaseLabel()->text() == "Matrix fill"; }, 120000))
      << MemoText(*window).toStdString();
  EXPECT_TRUE(MemoText(*window).contains("SEG = 400")) << MemoText(*window).toStdString();
  EXPECT_TRUE(window->CalculationProgressBar()->isVisible());

  // The window's event loop and, as the machine's own noise, an idle thread's event loop,
  // measured over the same half second.
  GapMeter window_gaps;
  QThread idle_thread;
  GapMeter idle_gaps;
  idle_gaps.moveToThread(&idle_thread);
  idle_thread.start();
  QMetaObject::invokeMethod(
      &idle_gaps, [&] { idle_gaps.Start(); }, Qt::BlockingQueuedConnection);
  window_gaps.Start();

  // Turning the antenna view with the mouse during the run.
  QWidget* view = window->findChild<QWidget*>("ViewImage");
  ASSERT_NE(view, nullptr);
  const double azimuth = window->ViewAzimuthDeg();
  const QPoint from(view->width() / 2, view->height() / 2);
  QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, from);
  QTest::mouseMove(view, from + QPoint(40, 0));
  QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, from + QPoint(40, 0));
  QTest::qWait(500);

  window_gaps.Stop();
  QMetaObject::invokeMethod(
      &idle_gaps, [&] { idle_gaps.Stop(); }, Qt::BlockingQueuedConnection);
  idle_thread.quit();
  idle_thread.wait();
  EXPECT_NE(window->ViewAzimuthDeg(), azimuth);
  ASSERT_TRUE(window->CalculationRunning()) << "the run must still go on to be stopped";
  EXPECT_FALSE(window->CalculationPhaseLabel()->text().isEmpty());
  // The engine never holds the event loop: its longest gap stays under 50 ms beyond what
  // the machine itself makes an idle thread wait.
  EXPECT_LT(window_gaps.Longest(), 50 + idle_gaps.Longest())
      << "window " << window_gaps.Longest() << " ms, idle thread " << idle_gaps.Longest() << " ms";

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
      3000));
  ASSERT_TRUE(window->CalculationRunning()) << "the run must still go on to be stopped";
  const QWidget* progress = window->CalculationProgressBar()->parentWidget();
  EXPECT_TRUE(progress->isVisible());
  EXPECT_TRUE(view->rect().contains(progress->geometry())) << progress->y() << " in " << view->height();

  QElapsedTimer stop_clock;
  stop_clock.start();
  QTest::mouseClick(StartButton(*window), Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !window->CalculationRunning(); }, 10000));
  EXPECT_LT(stop_clock.elapsed(), 300);
  EXPECT_TRUE(MemoText(*window).trimmed().endsWith("CALCULATION IS INTERRUPTED")) << MemoText(*window).toStdString();
  EXPECT_EQ(window->Doc().ResultHistory.Count(), runs);
  EXPECT_FALSE(window->CalculationProgressBar()->isVisible());
  EXPECT_EQ(StartButton(*window)->text(), "Start");
  ASSERT_TRUE(CloseWindow(*window));
}

// "--screenshot=FILE --run-progress" pictures the window during a MININEC run once its bar
// has moved (the fill counts its rows), then stops the run and closes the window.
TEST_F(ModelWindowTest, TheRunProgressPictureShowsAMininecRunUnderWayThenStopsIt) {
  auto window = StartWindow();
  // One wire of 120 m in free space, finely segmented: some 1700 pulses.
  const QString path = WriteModelText("long_wire.pzl",
                                      "A long wire\n*\n14.15\n***Wires***\n1\n0,\t-60,\t10,\t0,\t60,\t10,\t0.001\n"
                                      "***Source***\n1,\t1\nw1c,\t0,\t1\n***Load***\n0,\t1\n***Segmentation***\n"
                                      "800,\t300,\t2,\t2\n***G/H/M/R/AzEl/X***\n0,\t0,\t0,\t50\n");
  ASSERT_TRUE(window->OpenModelFile(path));
  ASSERT_FALSE(window->NecEngineChosen());
  const int runs = window->Doc().ResultHistory.Count();
  const QString picture = Folder() + "running.png";
  ScheduleScreenshot(*window, {"--screenshot=" + picture, "--run-progress"}, {});
  ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(picture); }, 60000)) << MemoText(*window).toStdString();
  EXPECT_FALSE(QImage(picture).isNull());
  ASSERT_TRUE(QTest::qWaitFor([&] { return !window->isVisible(); }, 10000));
  EXPECT_FALSE(window->CalculationRunning());
  EXPECT_TRUE(MemoText(*window).trimmed().endsWith("CALCULATION IS INTERRUPTED.\nThe calculation was interrupted"))
      << MemoText(*window).toStdString();
  EXPECT_EQ(window->Doc().ResultHistory.Count(), runs);
}

// A window that goes away without its close (the program ending abnormally) stops its call
// and waits for it before its members go: nothing of the call reaches a freed window.
TEST_F(ModelWindowTest, AWindowDestroyedDuringARunStopsItFirst) {
  auto window = StartWindow();
  ASSERT_TRUE(window->OpenModelFile(Example("yagi3.vxq")));
  QTest::mouseClick(StartButton(*window), Qt::LeftButton);
  ASSERT_TRUE(window->CalculationRunning());
  window.reset();
  QTest::qWait(50);  // what the worker had posted is not delivered
}

}  // namespace
}  // namespace vorlix
