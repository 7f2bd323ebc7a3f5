// The NEC-2 factorisation (transposition and the dense LU of numeric/) against OpenBLAS's
// zgetrf on the same matrices and the same number of threads, in the same run.
#include <benchmark/benchmark.h>

#include <complex>
#include <random>

#include "lapack_reference.h"
#include "nec2/geometry/matrix_algebra.h"
#include "nec2/geometry/safe_array.h"
#include "platform/core/worker_pool.h"

namespace {

using vorlix::safe_array;

safe_array<std::complex<double>> random_matrix(int n) {
  std::mt19937 random(1);
  std::uniform_real_distribution<double> part(-1.0, 1.0);
  safe_array<std::complex<double>> matrix;
  matrix.resize(n * n);
  for (auto& z : matrix) z = {part(random), part(random)};
  return matrix;
}

// About n³/3 complex multiply-adds, 8 real operations each.
void count_flops(benchmark::State& state, int n) {
  state.counters["flops"] =
      benchmark::Counter(8.0 / 3.0 * n * n * static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate);
}

// Factors a fresh copy of one random complex matrix of order N per iteration (the copy is
// made with timing paused), on the thread count of the second argument (0: the processors this process may run on).
void BM_LuFactor(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const int threads = vorlix::EngineThreadCount(static_cast<int>(state.range(1)));
  const safe_array<std::complex<double>> matrix = random_matrix(n);
  safe_array<std::complex<double>> work;
  safe_array<int> pivots;
  pivots.resize(n);
  const vorlix::EngineHost host;
  for (auto _ : state) {
    state.PauseTiming();
    work.copy_from(matrix);
    state.ResumeTiming();
    benchmark::DoNotOptimize(vorlix::lu_factor(n, work, pivots, n, host, threads));
    benchmark::ClobberMemory();
  }
  count_flops(state, n);
  state.counters["threads"] = threads;
}
BENCHMARK(BM_LuFactor)
    ->ArgsProduct({{1000, 2000}, {1}})
    ->ArgsProduct({{1000, 2000, 4000, 6000}, {0}})
    ->ArgNames({"n", "threads"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The floor: LAPACK zgetrf of OpenBLAS on the same matrices and thread count.
void BM_Zgetrf(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const int threads = vorlix::EngineThreadCount(static_cast<int>(state.range(1)));
  const safe_array<std::complex<double>> matrix = random_matrix(n);
  safe_array<std::complex<double>> work;
  std::vector<int> pivots(static_cast<std::size_t>(n));
  for (auto _ : state) {
    state.PauseTiming();
    work.copy_from(matrix);
    state.ResumeTiming();
    benchmark::DoNotOptimize(vorlix_bench::zgetrf_on(threads, n, &work[0], pivots.data()));
    benchmark::ClobberMemory();
  }
  count_flops(state, n);
  state.counters["threads"] = threads;
}
BENCHMARK(BM_Zgetrf)
    ->ArgsProduct({{1000, 2000}, {1}})
    ->ArgsProduct({{1000, 2000, 4000, 6000}, {0}})
    ->ArgNames({"n", "threads"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
