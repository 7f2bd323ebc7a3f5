// MININEC engine: preparation, matrix fill and LU solution of a model of 1000 pulses
// (ten parallel wires of 100 pulses each, half a wavelength long, a quarter apart).
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/bench_models.h"
#include "mininec/mininec_engine.h"
#include "mininec/mininec_solution.h"
#include "model/records/antdef.h"
#include "model/results/result_records.h"
#include "platform/core/worker_pool.h"

namespace {

using namespace vorlix;

constexpr int kWires = 10;
constexpr int kSegmentsPerWire = 100;  // a free wire gets one more: 100 pulses each

std::unique_ptr<ANTDEF> MakeArray() { return bench::MakeParallelWires(kWires, kSegmentsPerWire); }

struct Prepared {
  Prepared()
      : engine(bench::KeepGivenCalcWires),
        model(MakeArray()),
        results(std::make_unique<CResult>()),
        realWires(bench::RealWiresOf(*model)) {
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

// The fill on 1 and 8 threads.
void BM_MininecFill(benchmark::State& state) {
  Prepared prepared;
  MininecState work = prepared.engine.State();
  const auto n = static_cast<std::size_t>(work.PulseCount());
  const int threads = static_cast<int>(state.range(0));
  work.Matrix.assign(n * n, ComplexD(0.0));
  for (auto _ : state) {
    FillMatrix(work, {}, threads);
    benchmark::DoNotOptimize(work.Matrix.data());
  }
  state.counters["pulses"] = static_cast<double>(n);
}
BENCHMARK(BM_MininecFill)->Arg(1)->Arg(8)->ArgNames({"threads"})->Unit(benchmark::kMillisecond)->UseRealTime();

// Compare with BM_Zgetrf/n:1000 of the same run and thread count (the pulses are 1000).
void BM_MininecFactorAndSolve(benchmark::State& state) {
  Prepared prepared;
  MininecState work = prepared.engine.State();
  const auto n = static_cast<std::size_t>(work.PulseCount());
  const int threads = EngineThreadCount(static_cast<int>(state.range(0)));
  work.Matrix.assign(n * n, ComplexD(0.0));
  FillMatrix(work, {}, 1);
  const auto filled = work.Matrix;
  for (auto _ : state) {
    state.PauseTiming();
    work.Matrix = filled;
    state.ResumeTiming();
    FactorMatrix(work, {}, threads);
    SolveCurrents(work);
    benchmark::DoNotOptimize(work.Currents.data());
  }
  state.counters["pulses"] = static_cast<double>(n);
  state.counters["threads"] = threads;
}
BENCHMARK(BM_MininecFactorAndSolve)
    ->Arg(1)
    ->Arg(0)
    ->ArgNames({"threads"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
