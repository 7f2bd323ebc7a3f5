// MININEC engine: preparation, matrix fill and LU solution of a model of 1000 pulses
// (ten parallel wires of 100 pulses each, half a wavelength long, a quarter apart).
#include <benchmark/benchmark.h>

#include <memory>

#include "mininec/mininec_engine.h"
#include "mininec/mininec_solution.h"
#include "model/records/antdef.h"
#include "model/results/result_records.h"

namespace {

using namespace vorlix;

constexpr int kWires = 10;
constexpr int kSegmentsPerWire = 100;  // a free wire gets one more: 100 pulses each

std::unique_ptr<ANTDEF> MakeArray() {
  auto model = std::make_unique<ANTDEF>();
  model->DesignFrequency = 299.8;  // wavelength 1 m
  model->CalcFrequency = 299.8;
  model->ElementCount = kWires;
  model->CalcWireCount = kWires;
  model->LoadCount = 0;
  model->SourceCount = 1;
  for (int i = 0; i < kWires; ++i) {
    const double x = 0.25 * i;
    ANTCARD& card = model->Elements[static_cast<std::size_t>(i)];
    card.Kind = CardKind::GW;
    card.I1 = i + 1;
    card.I2 = kSegmentsPerWire;
    card.Flag = 1;
    CALCWIRE& calc = model->CalcWires[static_cast<std::size_t>(i)];
    calc.SegmentCount = kSegmentsPerWire;
    calc.ElementIndex = i;
    calc.X1 = x;
    calc.Z1 = -0.25;
    calc.X2 = x;
    calc.Z2 = 0.25;
    calc.Radius = 1e-3;
  }
  ANTCARD& source = model->Sources[0];
  source.Kind = CardKind::EX;
  source.I6 = 1;
  source.F1 = 1.0;
  source.F7 = 0.5;
  source.Flag = 1;
  return model;
}

struct Prepared {
  // The model's calculation wires are given directly: the builder keeps them.
  Prepared()
      : engine([](ANTDEF&, const CRealWires&) { return CalcWireOutcome{}; }),
        model(MakeArray()),
        results(std::make_unique<CResult>()),
        realWires(std::make_unique<CRealWires>()) {
    engine.Prepare(*model, *realWires, kMininecPulseLimit, {}, *results);
  }
  MininecEngine engine;
  std::unique_ptr<ANTDEF> model;
  std::unique_ptr<CResult> results;
  std::unique_ptr<CRealWires> realWires;
};

void BM_MininecPrepare(benchmark::State& state) {
  Prepared prepared;
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        prepared.engine.Prepare(*prepared.model, *prepared.realWires, kMininecPulseLimit, {}, *prepared.results));
  }
  state.counters["pulses"] = prepared.engine.State().PulseCount();
}
BENCHMARK(BM_MininecPrepare)->Unit(benchmark::kMillisecond);

void BM_MininecFill(benchmark::State& state) {
  Prepared prepared;
  MininecState work = prepared.engine.State();
  const auto n = static_cast<std::size_t>(work.PulseCount());
  work.Matrix.assign(n * n, ComplexD(0.0));
  for (auto _ : state) {
    FillMatrix(work, {});
    benchmark::DoNotOptimize(work.Matrix.data());
  }
  state.counters["pulses"] = static_cast<double>(n);
}
BENCHMARK(BM_MininecFill)->Unit(benchmark::kMillisecond);

void BM_MininecFactorAndSolve(benchmark::State& state) {
  Prepared prepared;
  MininecState work = prepared.engine.State();
  const auto n = static_cast<std::size_t>(work.PulseCount());
  work.Matrix.assign(n * n, ComplexD(0.0));
  FillMatrix(work, {});
  const std::vector<ComplexD> filled = work.Matrix;
  for (auto _ : state) {
    state.PauseTiming();
    work.Matrix = filled;
    state.ResumeTiming();
    FactorMatrix(work, {});
    SolveCurrents(work);
    benchmark::DoNotOptimize(work.Currents.data());
  }
  state.counters["pulses"] = static_cast<double>(n);
}
BENCHMARK(BM_MininecFactorAndSolve)->Unit(benchmark::kMillisecond);

}  // namespace
