// The whole NEC-2 Start run through the driver (preparation, impedance pass, two cuts) and
// the 3-D pattern of the solved model at 5-degree steps, on one thread and on all.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "model/records/antdef.h"
#include "nec2/geometry/engine_threads.h"
#include "nec2/solver/nec_driver.h"

namespace {

using namespace vorlix;

// 40 parallel half-wave wires of 50 segments, 0.2 wavelength apart, at 299.8 MHz: 2000
// segments in free space, the first wire fed in its middle.
std::unique_ptr<ANTDEF> curtain_model() {
  auto model = std::make_unique<ANTDEF>();
  model->Reset();
  model->DesignFrequency = model->CalcFrequency = 299.8;
  model->Wavelength = 1.0;
  for (int k = 0; k < 40; ++k) {
    ANTCARD& w = model->Elements[static_cast<std::size_t>(model->ElementCount++)];
    w.Kind = CardKind::GW;
    w.I1 = k + 1;
    w.I2 = 50;
    w.F1 = w.F4 = 0.2 * k;
    w.F3 = -0.25;
    w.F6 = 0.25;
    w.F7 = 0.001;
    w.Flag = 1;
  }
  ANTCARD& s = model->Sources[static_cast<std::size_t>(model->SourceCount++)];
  s.Kind = CardKind::EX;
  s.I2 = 1;
  s.I3 = 25;
  s.F1 = 1.0;
  s.Flag = 1;
  model->Env.Z0R = 50.0f;
  return model;
}

// Start: nec_prepare and nec_run, as the calculation control calls them (threads: 0 all).
void BM_NecStartRun2000(benchmark::State& state) {
  auto model = curtain_model();
  engine_thread_setting = static_cast<int>(state.range(0));
  for (auto _ : state) {
    benchmark::DoNotOptimize(nec_prepare(*model, {}));
    benchmark::DoNotOptimize(nec_run(*model, {}));
  }
  engine_thread_setting = 0;
  nec_release();
}
BENCHMARK(BM_NecStartRun2000)->Arg(1)->Arg(0)->ArgNames({"threads"})->Unit(benchmark::kMillisecond)->UseRealTime();

// The 3-D window's grid at 5-degree steps: 37 elevations by 72 azimuths.
void BM_NecPattern3D2000(benchmark::State& state) {
  auto model = curtain_model();
  engine_thread_setting = 0;
  if (nec_prepare(*model, {}) != 1 || nec_run(*model, {}) != 1) {
    state.SkipWithError("the model did not run");
    return;
  }
  engine_thread_setting = static_cast<int>(state.range(0));
  std::vector<PatternPoint> points(37 * 72);
  for (auto _ : state) benchmark::DoNotOptimize(nec_pattern_3d(5, 5, 72, 37, points, {}));
  engine_thread_setting = 0;
  nec_release();
}
BENCHMARK(BM_NecPattern3D2000)->Arg(1)->Arg(0)->ArgNames({"threads"})->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
