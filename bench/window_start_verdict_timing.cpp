// Start's verdict in the main window, as the user meets it:
//   BM_FreeSpaceClickToStart: a dipole reaching 5 mm below z = 0 over "Perfect" ground (Start
//     greyed); the time from a click on "Free space" to an enabled Start, handling the window's
//     events meanwhile (after each, "Perfect" is clicked again, unmeasured).
//   BM_FiveKeysAtAPace: five keys typed 100 ms apart into a wire's end box; the benchmark's time
//     is the time from the last key to Start's verdict (the pause the check waits for),
//     `preparations` the model checks a value typed so costs, and `stalls` the gaps between two
//     of its keys that a loaded machine stretched to the pause itself (each may add a check).
// `load1` is the machine's load average over the last minute as the benchmark ends. The window
// tests assert what a loaded machine still gives (Start enabled right after the click, one
// check for the keys); these are its times. Run under xvfb-run.
#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <algorithm>
#include <functional>
#include <memory>

#include "bench/scratch_window.h"
#include "platform/gui/check_list.h"
#include "platform/gui/numeric_edit.h"

namespace {

using namespace vorlix;

constexpr int kGuardMs = 60000;  // a verdict that never comes is reported, not waited for

bool HandleEventsUntil(const std::function<bool()>& done) {
  return bench::HandleEventsUntil(done, kGuardMs, QEventLoop::AllEvents);
}

double LoadAverage() {
  QFile file("/proc/loadavg");
  if (!file.open(QIODevice::ReadOnly)) return -1.0;
  return file.readLine().split(' ').value(0).toDouble();
}

// The main window in a scratch folder (settings included), active, with the sloping dipole
// open: end 1 at z = -0.005 m over "Perfect" ground.
class VerdictWindow : public bench::ScratchWindow {
 public:
  VerdictWindow()
      : ScratchWindow("sunk.pzl",
                      "Sunk dipole\r\n*\r\n14.15\r\n***Wires***\r\n1\r\n0,\t-5.14,\t-0.005,\t0,\t5.14,\t10,\t0.001\r\n"
                      "***Source***\r\n1,\t1\r\nw1c,\t0,\t1\r\n***Load***\r\n0,\t1\r\n***Segmentation***\r\n"
                      "800,\t80,\t2,\t2\r\n***G/H/M/R/AzEl/X***\r\n1,\t0,\t0,\t50\r\n",
                      true) {}

  bool Ready() { return ScratchWindow::Ready() && !StartButton()->isEnabled(); }
  void Click(const char* name) { QTest::mouseClick(Window().findChild<QAbstractButton*>(name), Qt::LeftButton); }
  // The wire page with the wire chosen: its end boxes.
  NumericEdit* WireBox(const char* name) {
    QTabBar* tabs = Window().findChild<QTabWidget*>("ContrPageC")->tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
    auto* wires = Window().findChild<CheckListBox*>("WrsLB");
    QTest::mouseClick(wires->viewport(), Qt::LeftButton, {}, wires->visualItemRect(wires->item(0)).center());
    return Window().findChild<NumericEdit*>(name);
  }
};

void BM_FreeSpaceClickToStart(benchmark::State& state) {
  VerdictWindow window;
  if (!window.Ready()) {
    state.SkipWithError("the window did not open the model with Start greyed");
    return;
  }
  for (auto _ : state) {
    QElapsedTimer clock;
    clock.start();
    window.Click("CalcSel0");  // "Free space"
    if (!HandleEventsUntil([&] { return window.StartButton()->isEnabled(); })) {
      state.SkipWithError("Start stayed greyed");
      return;
    }
    state.SetIterationTime(static_cast<double>(clock.nsecsElapsed()) / 1e9);
    window.Click("CalcSel1");  // "Perfect": greyed again
    if (window.StartButton()->isEnabled()) {
      state.SkipWithError("Start stayed enabled over \"Perfect\"");
      return;
    }
  }
  state.counters["load1"] = LoadAverage();
}
BENCHMARK(BM_FreeSpaceClickToStart)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_FiveKeysAtAPace(benchmark::State& state) {
  VerdictWindow window;
  if (!window.Ready()) {
    state.SkipWithError("the window did not open the model with Start greyed");
    return;
  }
  NumericEdit* z1 = window.WireBox("Z1Ed");
  const int checks_before = window.Calculation().ModelChecks();
  int iterations = 0;
  int stalls = 0;
  for (auto _ : state) {
    z1->setFocus();
    z1->selectAll();
    const char* keys = iterations % 2 == 0 ? "1.234" : "-1.25";  // a mending value, then a spoiling one
    // A check runs between two keys only when the gap from the send of the one before (whose
    // change restarted the wait) to the end of the next reached the pause.
    QElapsedTimer typing;
    typing.start();
    qint64 previous_send = -1;
    for (const char* key = keys; *key != 0; ++key) {
      if (key != keys) QTest::qWait(100);
      const qint64 send = typing.elapsed();
      QTest::keyClick(z1, *key);
      if (previous_send >= 0 && typing.elapsed() - previous_send >= CalculationControl::kStartCheckDelayMs) ++stalls;
      previous_send = send;
    }
    QElapsedTimer clock;
    clock.start();
    const bool mended = iterations % 2 == 0;
    if (!HandleEventsUntil([&] {
          return window.Calculation().Verdict().kind ==
                 (mended ? StartVerdict::Kind::Runs : StartVerdict::Kind::Refused);
        })) {
      state.SkipWithError("Start's verdict did not come");
      return;
    }
    state.SetIterationTime(static_cast<double>(clock.nsecsElapsed()) / 1e9);
    ++iterations;
  }
  state.counters["preparations"] =
      static_cast<double>(window.Calculation().ModelChecks() - checks_before) / std::max(iterations, 1);
  state.counters["stalls"] = static_cast<double>(stalls) / std::max(iterations, 1);
  state.counters["load1"] = LoadAverage();
}
BENCHMARK(BM_FiveKeysAtAPace)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(6);

}  // namespace
