#include <benchmark/benchmark.h>

#include <memory>

#include "curtain_model.h"
#include "model/records/antdef.h"
#include "model/wires/real_wires.h"
#include "nec2/geometry/nec_context.h"
#include "platform/core/text_lines.h"
#include "platform/core/worker_pool.h"

namespace {

using vorlix::ANTDEF;
using vorlix::nec_context;

// 40 parallel half-wave wires of 50 segments, 0.2 wavelength apart, radius 0.001
// wavelength, at 299.8 MHz (wavelength 1 m): 2000 unknowns, a source on the first.
struct wire_curtain {
  std::unique_ptr<ANTDEF> model = std::make_unique<ANTDEF>();
  std::unique_ptr<vorlix::CRealWires> wires = std::make_unique<vorlix::CRealWires>();
  std::unique_ptr<nec_context> context = std::make_unique<nec_context>();

  wire_curtain() {
    vorlix_bench::add_curtain_wires(*model);
    vorlix::TextLines summary;
    vorlix::BuildRealWires(*wires, *model, summary);
  }
  // A new context ready to run, as the driver prepares one.
  nec_context& prepare() {
    context = std::make_unique<nec_context>();
    nec_context& c = *context;
    c.reset_context();
    c.geometry.build_from_model(c, *model, *wires);
    c.size_segment_arrays();
    c.set_ground(-1, 0, 0, 0, 0, 0, 0, 0);
    c.set_extended_kernel(-1);
    c.set_frequency(0, 1, 299.8, 0.0);
    c.add_source(0, 1, 25, 0, 1.0, 0, 0, 0, 0, 0);
    return c;
  }
};

// Fill, factorisation and solution of the whole model on one thread and on every processor
// this process may run on (0); compare with BM_Zgetrf/n:2000 of the same run and thread count.
void BM_CompleteRun2000(benchmark::State& state) {
  wire_curtain curtain;
  const int threads = vorlix::EngineThreadCount(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    nec_context& c = curtain.prepare();
    c.thread_count = threads;
    state.ResumeTiming();
    benchmark::DoNotOptimize(c.run_solution(false));
  }
  state.counters["threads"] = threads;
}
BENCHMARK(BM_CompleteRun2000)->Arg(1)->Arg(0)->ArgNames({"threads"})->Unit(benchmark::kMillisecond)->UseRealTime();

// The fill alone on 1, 2, 4 and 8 threads.
void BM_Fill2000(benchmark::State& state) {
  wire_curtain curtain;
  nec_context& c = curtain.prepare();
  c.run_solution(false);  // layout, wavelength scaling
  c.thread_count = vorlix::EngineThreadCount(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(c.fill_matrix(c.equation_count, c.matrix, 1.0));
}
BENCHMARK(BM_Fill2000)
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Arg(8)
    ->ArgNames({"threads"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
