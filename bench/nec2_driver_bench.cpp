// The whole NEC-2 Start run through the driver (preparation, impedance pass, two cuts) and
// the 3-D pattern of the solved model at 5-degree steps, on one thread and on every processor
// this process may run on (0).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "curtain_model.h"
#include "model/program/calculation_model.h"
#include "model/records/antdef.h"
#include "model/wires/real_wires.h"
#include "nec2/solver/nec_driver.h"
#include "platform/core/worker_pool.h"

namespace {

using namespace vorlix;

// The 2000-segment curtain in free space, the first wire fed in its middle, readied as Start
// readies it, with its real wires; no model when it cannot be run.
struct curtain {
  std::unique_ptr<ANTDEF> model = std::make_unique<ANTDEF>();
  std::unique_ptr<CRealWires> wires = std::make_unique<CRealWires>();
};

curtain curtain_model() {
  curtain c;
  ANTDEF& model = *c.model;
  model.Reset();
  model.SetDesignFrequency(299.8);
  model.CalcFrequency = 299.8;
  vorlix_bench::add_curtain_wires(model);
  ANTCARD& s = model.Sources[static_cast<std::size_t>(model.SourceCount++)];
  s.Kind = CardKind::EX;
  s.I2 = 1;
  s.I3 = 25;
  s.F1 = 1.0;
  s.Flag = 1;
  model.Env.Z0R = 50.0f;
  if (!ReadyModelForRun(model, *c.wires, RealWiresForRun::Rebuilt).empty()) c.model.reset();
  return c;
}

// Start: the driver's prepare and run, as the calculation control calls them (threads: 0 every
// processor this process may run on).
void BM_NecStartRun2000(benchmark::State& state) {
  const curtain c = curtain_model();
  if (!c.model) {
    state.SkipWithError("the model could not be readied");
    return;
  }
  NecDriver driver;
  driver.SetThreadSetting(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    benchmark::DoNotOptimize(driver.Prepare(*c.model, *c.wires, {}));
    benchmark::DoNotOptimize(driver.Run(*c.model, {}));
  }
  state.counters["threads"] = EngineThreadCount(static_cast<int>(state.range(0)));
}
BENCHMARK(BM_NecStartRun2000)->Arg(1)->Arg(0)->ArgNames({"threads"})->Unit(benchmark::kMillisecond)->UseRealTime();

// The 3-D window's grid at 5-degree steps: 37 elevations by 72 azimuths.
void BM_NecPattern3D2000(benchmark::State& state) {
  const curtain c = curtain_model();
  NecDriver driver;
  if (!c.model || driver.Prepare(*c.model, *c.wires, {}) != 1 || driver.Run(*c.model, {}) != 1) {
    state.SkipWithError("the model did not run");
    return;
  }
  driver.SetThreadSetting(static_cast<int>(state.range(0)));
  std::vector<PatternPoint> points(37 * 72);
  for (auto _ : state) benchmark::DoNotOptimize(driver.Pattern3D(5, 5, 72, 37, points, {}));
  state.counters["threads"] = EngineThreadCount(static_cast<int>(state.range(0)));
}
BENCHMARK(BM_NecPattern3D2000)->Arg(1)->Arg(0)->ArgNames({"threads"})->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
