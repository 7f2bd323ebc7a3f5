// The dense LU alone (no transposition): compare with BM_Zgetrf of the same order and thread
// count in the same run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <complex>
#include <random>
#include <vector>

#include "numeric/dense_lu.h"
#include "platform/core/worker_pool.h"

namespace {

using Complex = std::complex<double>;

std::vector<Complex> random_block(std::size_t count, unsigned seed) {
  std::mt19937 random(seed);
  std::uniform_real_distribution<double> part(-1.0, 1.0);
  std::vector<Complex> block(count);
  for (Complex& z : block) z = {part(random), part(random)};
  return block;
}

// The dense LU on a column-major matrix, without the NEC-2 entry's transposition.
void BM_DenseLu(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const int threads = vorlix::EngineThreadCount(static_cast<int>(state.range(1)));
  const std::vector<Complex> matrix = random_block(static_cast<std::size_t>(n) * n, 1);
  std::vector<Complex> work;
  std::vector<int> pivots(static_cast<std::size_t>(n));
  for (auto _ : state) {
    state.PauseTiming();
    work = matrix;
    state.ResumeTiming();
    benchmark::DoNotOptimize(
        vorlix::LuFactor<double>(n, work.data(), n, pivots.data(), threads, [] { return true; }).outcome);
    benchmark::ClobberMemory();
  }
  state.counters["threads"] = threads;
}
BENCHMARK(BM_DenseLu)
    ->ArgsProduct({{1000, 2000}, {1}})
    ->ArgsProduct({{2000, 4000}, {0}})
    ->ArgNames({"n", "threads"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// How long a stop takes at N = 6000 on every processor this process may run on: Stop counts as pressed 0.2 s after
// the start; the factorisation sees it at the calling thread's next poll (after each of its
// blocks) and returns once the blocks other threads are running have finished. The counter
// stop_ms is the time from the press to the return.
void BM_DenseLuStop6000(benchmark::State& state) {
  const int n = 6000;
  const int threads = vorlix::EngineThreadCount(0);
  const std::vector<Complex> matrix = random_block(static_cast<std::size_t>(n) * n, 1);
  std::vector<Complex> work;
  std::vector<int> pivots(static_cast<std::size_t>(n));
  double latency_sum = 0.0;
  for (auto _ : state) {
    state.PauseTiming();
    work = matrix;
    state.ResumeTiming();
    const auto pressed = std::chrono::steady_clock::now() + std::chrono::milliseconds(200);
    const auto outcome = vorlix::LuFactor<double>(n, work.data(), n, pivots.data(), threads,
                                                  [&] { return std::chrono::steady_clock::now() < pressed; });
    latency_sum += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - pressed).count();
    benchmark::DoNotOptimize(outcome.outcome);
  }
  state.counters["stop_ms"] = benchmark::Counter(latency_sum, benchmark::Counter::kAvgIterations);
  state.counters["threads"] = threads;
}
BENCHMARK(BM_DenseLuStop6000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace
