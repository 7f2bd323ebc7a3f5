// The search for wires that touch without a junction, which both engines run at every
// preparation (so at every check of Start after a change): a hub of radials in one or ten
// segments each, as NEC-2 gives its segments, and a screen of wires crossing one another, as
// MININEC gives its wires. It should grow with the pieces, not with their square.
#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "model/wires/unjoined_wires.h"

namespace {

using namespace vorlix;

// radials of 5 m in `segments` segments each, from one point.
std::vector<JoinedPiece> Hub(int radials, int segments) {
  std::vector<JoinedPiece> pieces;
  for (int r = 0; r < radials; ++r) {
    const double angle = 2.0 * std::numbers::pi * r / radials, c = std::cos(angle), s = std::sin(angle);
    for (int k = 0; k < segments; ++k) {
      const double a = 5.0 * k / segments, b = 5.0 * (k + 1) / segments;
      pieces.push_back({r + 1, {a * c, a * s, 0.0}, {b * c, b * s, 0.0}, 0.001});
    }
  }
  return pieces;
}

// count wires along x and as many along y, 0.1 m apart, each one piece: count squared crossings.
std::vector<JoinedPiece> Screen(int count) {
  std::vector<JoinedPiece> pieces;
  const double side = 0.1 * (count + 1);
  for (int k = 1; k <= count; ++k) {
    pieces.push_back({k, {0.1 * k, 0.0, 0.0}, {0.1 * k, side, 0.0}, 0.001});
    pieces.push_back({count + k, {0.0, 0.1 * k, 0.0}, {side, 0.1 * k, 0.0}, 0.001});
  }
  return pieces;
}

void Search(benchmark::State& state, const std::vector<JoinedPiece>& pieces) {
  std::size_t touches = 0;
  for (auto _ : state) {
    touches = UnjoinedTouches(pieces).size();
    benchmark::DoNotOptimize(touches);
  }
  state.counters["pieces"] = static_cast<double>(pieces.size());
  state.counters["touches"] = static_cast<double>(touches);
}

void BM_UnjoinedHubOneSegment(benchmark::State& state) { Search(state, Hub(static_cast<int>(state.range(0)), 1)); }
void BM_UnjoinedHubTenSegments(benchmark::State& state) { Search(state, Hub(static_cast<int>(state.range(0)), 10)); }
void BM_UnjoinedScreen(benchmark::State& state) { Search(state, Screen(static_cast<int>(state.range(0)))); }

BENCHMARK(BM_UnjoinedHubOneSegment)->Arg(1000)->Arg(6000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UnjoinedHubTenSegments)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UnjoinedScreen)->Arg(30)->Arg(100)->Unit(benchmark::kMillisecond);

}  // namespace
