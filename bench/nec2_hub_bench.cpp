// A whole NEC-2 Start run (preparation, fill, factorisation, solution, two cuts) of one-segment
// radials meeting at one point, beside the same count of wires that meet nowhere: every basis
// function of a hub reaches all its members, which must cost about what the matrix costs.
#include <benchmark/benchmark.h>

#include <memory>

#include "model/program/calculation_model.h"
#include "model/records/antdef.h"
#include "model/wires/real_wires.h"
#include "nec2/solver/nec_driver.h"
#include "platform/core/worker_pool.h"

namespace {

using namespace vorlix;

// How the one radial becomes many.
enum class layout { row = 0, turned = 1, turned_unsymmetric = 2 };

// Radials of 2 m, 0.1 mm thick, 10 m up at 14.2 MHz, fed on the first: a GR card turns the
// first into `wires` copies about one point (sections the solution transforms between); a GM
// card's turns make the same hub as wires of their own (the whole matrix, each row summing the
// hub once); without a hub a GM card copies it 1 m apart in a row.
struct radial_model {
  std::unique_ptr<ANTDEF> model = std::make_unique<ANTDEF>();
  std::unique_ptr<CRealWires> wires = std::make_unique<CRealWires>();
};

radial_model radials(int count, layout kind) {
  radial_model r;
  ANTDEF& model = *r.model;
  model.SetDesignFrequency(14.2);
  model.CalcFrequency = 14.2;
  ANTCARD& radial = model.Elements[static_cast<std::size_t>(model.ElementCount++)];
  radial.Kind = CardKind::GW;
  radial.I1 = 1;
  radial.I2 = 1;
  radial.F3 = radial.F6 = 10.0;
  radial.F4 = 2.0;
  radial.F7 = 0.0001;
  radial.Flag = 1;
  ANTCARD& copies = model.Elements[static_cast<std::size_t>(model.ElementCount++)];
  copies.Kind = kind == layout::turned ? CardKind::GR : CardKind::GM;
  copies.I1 = 1;
  copies.I2 = kind == layout::turned ? count : count - 1;
  if (kind == layout::row) copies.F5 = 1.0;
  if (kind == layout::turned_unsymmetric) copies.F3 = 360.0 / count;
  copies.Flag = 1;
  ANTCARD& source = model.Sources[static_cast<std::size_t>(model.SourceCount++)];
  source.Kind = CardKind::EX;
  source.I2 = 1;
  source.I3 = 1;
  source.F1 = 1.0;
  source.Flag = 1;
  if (!ReadyModelForRun(model, *r.wires, RealWiresForRun::Rebuilt).empty()) r.model.reset();
  return r;
}

void BM_NecRunOfRadials(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  radial_model r = radials(count, static_cast<layout>(state.range(1)));
  if (!r.model) {
    state.SkipWithError("the model could not be readied");
    return;
  }
  NecDriver driver;
  driver.SetThreadSetting(static_cast<int>(state.range(2)));
  for (auto _ : state) {
    if (driver.Prepare(*r.model, *r.wires, {}) != 1 || driver.Run(*r.model, {}) != 1) {
      state.SkipWithError("the model did not run");
      return;
    }
  }
  state.counters["segments"] = driver.Currents().Count;
  state.counters["threads"] = EngineThreadCount(static_cast<int>(state.range(2)));
}
BENCHMARK(BM_NecRunOfRadials)
    ->Args({250, 1, 1})
    ->Args({500, 1, 1})
    ->Args({1000, 1, 1})
    ->Args({1000, 0, 1})
    ->Args({1000, 1, 0})
    ->Args({1000, 0, 0})
    ->Args({1000, 2, 1})
    ->Args({1000, 2, 0})
    ->ArgNames({"wires", "hub", "threads"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
