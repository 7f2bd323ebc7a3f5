#include <benchmark/benchmark.h>

#include "nec2/geometry/c_ggrid.h"
#include "platform/core/host.h"

// One Sommerfeld grid fill (257 evaluations of the integrals), the cost of a
// Sommerfeld-Norton ground per frequency. Average ground at 14 MHz.
static void BM_GroundGridFill(benchmark::State& state) {
  const vorlix::EngineHost host;
  vorlix::EngineErrorRecord error;
  vorlix::c_ggrid grid(error);
  for (auto _ : state) {
    benchmark::DoNotOptimize(grid.fill(13.0, 0.005, 14.0, host));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_GroundGridFill)->Unit(benchmark::kMillisecond);
