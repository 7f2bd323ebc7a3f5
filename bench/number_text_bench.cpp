/*
 * Times ShortestNumberText on a double that starts at 0.0008 and rises each iteration.
 */
#include <benchmark/benchmark.h>

#include "platform/core/number_text.h"

static void BM_ShortestNumberText(benchmark::State& state) {
  double value = 0.0008;
  for (auto _ : state) {
    benchmark::DoNotOptimize(vorlix::ShortestNumberText(value));
    // A new input each pass keeps the compiler from hoisting the call.
    value += 1e-7;
  }
}
BENCHMARK(BM_ShortestNumberText);
