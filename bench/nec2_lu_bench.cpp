#include <benchmark/benchmark.h>

#include <complex>
#include <random>

#include "nec2/geometry/matrix_algebra.h"
#include "nec2/geometry/safe_array.h"

namespace {

using vorlix::safe_array;

// Factors a fresh copy of one random complex matrix of order N per iteration; the copy
// is made with timing paused.
void BM_LuFactor(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  std::mt19937 random(1);
  std::uniform_real_distribution<double> part(-1.0, 1.0);
  safe_array<std::complex<double>> matrix;
  matrix.resize(n * n);
  for (auto& z : matrix) z = {part(random), part(random)};
  safe_array<std::complex<double>> work;
  safe_array<int> pivots;
  pivots.resize(n);
  const vorlix::EngineHost host;
  for (auto _ : state) {
    state.PauseTiming();
    work.copy_from(matrix);
    state.ResumeTiming();
    benchmark::DoNotOptimize(vorlix::lu_factor(n, work, pivots, n, host));
    benchmark::ClobberMemory();
  }
  // About n³/3 complex multiply-adds, 8 real operations each.
  state.counters["flops"] =
      benchmark::Counter(8.0 / 3.0 * n * n * static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_LuFactor)->Arg(500)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace
