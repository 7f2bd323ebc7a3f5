// The main window during a long NEC-2 run: one straight wire of 4000 segments in free space,
// in its matrix fill or in its factorisation. Each run is started with a click on Start.
//   BM_EventLoopGap: the longest wait of the window's event loop between two ticks of a 10 ms
//     timer over the stage's first 300 ms (less when the stage ends sooner): the benchmark's
//     time, the mean of the runs (window_gap_ms_max the largest). An idle thread's over the
//     same time is the machine's own noise (idle_gap_ms, idle_gap_ms_max).
//   BM_StopToEnd: the time from a click on Stop, as soon as the stage shows, to the call's end,
//     when the window has taken the run's end over: the benchmark's time, the mean of the runs
//     (stop_ms_max the largest).
// The window test of the same run asserts only what a loaded machine still gives (counts and
// order); these are its figures. Run under xvfb-run; "taskset -c 0" gives a one-core machine.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <clocale>
#include <functional>
#include <memory>

#include "bench/scratch_window.h"
#include "platform/core/worker_pool.h"
#include "platform/gui/command_application.h"

namespace {

using namespace vorlix;

constexpr int kMeasureMs = 300;
constexpr int kHangGuardMs = 600000;  // a run that never gets there is reported, not waited for

// A 10 ms timer that measures its own lateness: the longest gap between two of its ticks.
class GapMeter : public QObject {
 public:
  GapMeter() {
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setInterval(10);
    connect(&timer_, &QTimer::timeout, this, [this] {
      const qint64 now = clock_.nsecsElapsed();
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
  double LongestMs() const { return static_cast<double>(longest_) / 1e6; }

 private:
  QTimer timer_{this};  // a child: it moves to the meter's thread
  QElapsedTimer clock_;
  qint64 last_ = -1;
  qint64 longest_ = 0;
};

// The figures of the runs: their mean and the largest.
struct Figures {
  void Add(double value) {
    sum += value;
    largest = std::max(largest, value);
    ++count;
  }
  double Mean() const { return count > 0 ? sum / count : 0.0; }
  double sum = 0.0;
  double largest = 0.0;
  int count = 0;
};

// Handles the window's events until `done` holds; false when the hang guard ran out first.
bool HandleEventsUntil(const std::function<bool()>& done, int limit_ms = kHangGuardMs) {
  return bench::HandleEventsUntil(done, limit_ms);
}

// The main window in a scratch folder (settings included) with the long wire open on NEC-2.
class LongRunWindow : public bench::ScratchWindow {
 public:
  LongRunWindow()
      : ScratchWindow("long_wire.nec",
                      "CM a long wire\nCE\nGW 1 4000 0 0 0 200 0 0 0.001\nGE 0\nEX 0 1 2000 0 1 0\n"
                      "FR 0 1 0 0 14.15 0\nEN\n",
                      false) {
    auto* nec2 = Window().findChild<QRadioButton*>("NcRB");
    if (ScratchWindow::Ready() && !nec2->isChecked()) QTest::mouseClick(nec2, Qt::LeftButton);
    nec2_ = nec2->isChecked();
  }

  bool Ready() const { return ScratchWindow::Ready() && nec2_; }
  QString Phase() { return Window().findChild<QLabel*>("CalcPhase")->text(); }
  bool Running() { return Calculation().CalculationRunning(); }

 private:
  bool nec2_ = false;
};

// Starts a run and handles the window's events until it is in the stage; false (the run
// reported as an error) when it ended or hung first.
bool StartAndReach(benchmark::State& state, LongRunWindow& run, const char* stage) {
  QTest::mouseClick(run.StartButton(), Qt::LeftButton);
  if (HandleEventsUntil([&] { return run.Phase() == stage || !run.Running(); }) && run.Running()) return true;
  state.SkipWithError("the run did not reach the stage");
  return false;
}

// Clicks Stop and handles the window's events until the call has ended; false (reported as
// an error) when it did not.
bool StopAndWait(benchmark::State& state, LongRunWindow& run) {
  QTest::mouseClick(run.StartButton(), Qt::LeftButton);
  if (HandleEventsUntil([&] { return !run.Running(); })) return true;
  state.SkipWithError("the run did not end after Stop");
  return false;
}

void BM_EventLoopGap(benchmark::State& state, const char* stage) {
  LongRunWindow run;
  if (!run.Ready()) {
    state.SkipWithError("the window did not open the model on NEC-2");
    return;
  }
  GapMeter window_gaps;
  QThread idle_thread;
  GapMeter idle_gaps;
  idle_gaps.moveToThread(&idle_thread);
  idle_thread.start();
  Figures window_gaps_ms, idle_gaps_ms;
  for (auto _ : state) {
    if (!StartAndReach(state, run, stage)) break;
    QMetaObject::invokeMethod(
        &idle_gaps, [&] { idle_gaps.Start(); }, Qt::BlockingQueuedConnection);
    window_gaps.Start();
    QElapsedTimer measured;
    measured.start();
    HandleEventsUntil([&] { return measured.elapsed() >= kMeasureMs || run.Phase() != stage; });
    window_gaps.Stop();
    QMetaObject::invokeMethod(
        &idle_gaps, [&] { idle_gaps.Stop(); }, Qt::BlockingQueuedConnection);
    window_gaps_ms.Add(window_gaps.LongestMs());
    idle_gaps_ms.Add(idle_gaps.LongestMs());
    state.SetIterationTime(window_gaps.LongestMs() / 1e3);
    if (!StopAndWait(state, run)) break;
  }
  idle_thread.quit();
  idle_thread.wait();
  state.counters["window_gap_ms_max"] = window_gaps_ms.largest;
  state.counters["idle_gap_ms"] = idle_gaps_ms.Mean();
  state.counters["idle_gap_ms_max"] = idle_gaps_ms.largest;
  state.counters["threads"] = EngineThreadCount(0);
}
BENCHMARK_CAPTURE(BM_EventLoopGap, fill, "Matrix fill")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(BM_EventLoopGap, factorisation, "Factorisation")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

void BM_StopToEnd(benchmark::State& state, const char* stage) {
  LongRunWindow run;
  if (!run.Ready()) {
    state.SkipWithError("the window did not open the model on NEC-2");
    return;
  }
  Figures stops_ms;
  for (auto _ : state) {
    if (!StartAndReach(state, run, stage)) break;
    QElapsedTimer stopping;
    stopping.start();
    if (!StopAndWait(state, run)) break;
    const double stop_seconds = static_cast<double>(stopping.nsecsElapsed()) / 1e9;
    state.SetIterationTime(stop_seconds);
    stops_ms.Add(stop_seconds * 1e3);
  }
  state.counters["stop_ms_max"] = stops_ms.largest;
  state.counters["threads"] = EngineThreadCount(0);
}
BENCHMARK_CAPTURE(BM_StopToEnd, fill, "Matrix fill")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(BM_StopToEnd, factorisation, "Factorisation")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
  vorlix::CommandApplication app(argc, argv);  // the user's commands are marked as in the program
  std::setlocale(LC_NUMERIC, "C");
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
