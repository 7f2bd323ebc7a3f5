// The 3-D far-field window's work for a 200-pulse MININEC model (two parallel half-wave
// wires of 100 pulses, a quarter wavelength apart, in free space): the 1 degree by 1 degree
// grid (181 cuts of 361 directions), and every display-list build of the window for it.
// Targets: the grid under 2 s, the list builds under 0.1 s. Run under xvfb-run.
#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <clocale>
#include <memory>

#include "bench/bench_models.h"
#include "engine/mininec_calculation_engine.h"
#include "mininec/mininec_engine.h"
#include "model/records/antdef.h"
#include "model/results/result_records.h"
#include "model/wires/real_wires.h"
#include "views/engine_call_gate.h"
#include "views/opengl_form.h"
#include "views/pattern3d_view.h"

namespace {

using namespace vorlix;

constexpr int kWires = 2;
constexpr int kSegmentsPerWire = 100;

// The solved model, shared by both benchmarks.
struct Solved {
  Solved()
      : engine(bench::KeepGivenCalcWires),
        model(bench::MakeParallelWires(kWires, kSegmentsPerWire)),
        results(std::make_unique<CResult>()),
        realWires(bench::RealWiresOf(*model)) {
    ok = engine.Prepare(*model, *realWires, kMininecPulseLimit, {}, *results) && engine.Run({}, *results);
  }
  MininecEngine engine;
  std::unique_ptr<ANTDEF> model;
  std::unique_ptr<CResult> results;
  std::unique_ptr<CRealWires> realWires;
  bool ok = false;
};

Solved& TheSolved() {
  static Solved solved;
  return solved;
}

const Pattern3DShape kShape = MakePattern3DShape(1, 1, true);

void BM_Grid1DegreeFreeSpace(benchmark::State& state) {
  Solved& solved = TheSolved();
  if (!solved.ok) {
    state.SkipWithError("the model did not solve");
    return;
  }
  std::vector<PatternPoint> raw(static_cast<std::size_t>(kShape.RawSize()));
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        solved.engine.Pattern3D(kShape.EvStep, kShape.AzStep, kShape.CutCount, kShape.CutPointCount, raw, {}));
  }
  state.counters["pulses"] = solved.engine.State().PulseCount();
  state.counters["directions"] = kShape.RawSize();
}
BENCHMARK(BM_Grid1DegreeFreeSpace)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// Serves the grid computed once, so that only the window's own work is timed.
class SolvedSource : public Pattern3DGridSource {
 public:
  bool RunOverFreeSpace() const override { return true; }
  bool IsNec() const override { return false; }
  bool ComputeGrid(const Pattern3DShape& shape, std::vector<PatternPoint>& raw, double& peak,
                   const EngineHost& host) override {
    const bool done =
        TheSolved().engine.Pattern3D(shape.EvStep, shape.AzStep, shape.CutCount, shape.CutPointCount, raw, host);
    peak = -999.0;
    for (const PatternPoint& p : raw) peak = std::max(peak, p.GainTotal);
    return done;
  }
};

void BM_AllListBuilds1DegreeGrid(benchmark::State& state) {
  if (!TheSolved().ok) {
    state.SkipWithError("the model did not solve");
    return;
  }
  Pattern3DViewData grid;  // the grid a document keeps for the window
  grid.EvStep = 1;
  grid.AzStep = 1;
  // The window's call borrows an engine of the source's kind, which this source leaves alone.
  MininecCalculationEngine spare_engine;
  LocalEngineCallGate gate(&spare_engine);
  Pattern3DOpening opening;
  opening.Source = std::make_unique<SolvedSource>();
  opening.Gate = &gate;
  opening.Antenna = {{0, 0, -0.25, 0, 0, 0.25}, {0.25, 0, -0.25, 0.25, 0, 0.25}};
  opening.RunNumber = 1;  // the grid kept is of no run: computed
  opening.SettingsFolder = QDir::tempPath() + "/vorlix-bench-";
  const auto form = std::make_unique<TOpenGL_Form>(std::move(opening), grid);
  form->show();
  QElapsedTimer clock;
  clock.start();
  while (!form->GridShown() && clock.elapsed() < 60000) QApplication::processEvents(QEventLoop::AllEvents, 20);
  if (!form->GridShown()) {
    state.SkipWithError("the window showed no grid");
    return;
  }
  for (auto _ : state) {
    form->View()->WithContext([&form] {
      form->BuildAllLists();
      glFinish();  // the driver's share of the list compilation counts too
    });
  }
  state.counters["grid points"] = grid.Shape.GridSize();
  form->close();
  QApplication::processEvents();
}
BENCHMARK(BM_AllListBuilds1DegreeGrid)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  std::setlocale(LC_NUMERIC, "C");
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
