// The searches over the pairs of a hub's members: the junction-angle notes of both engines and
// NEC-2's radius-step check, on a hub of members of different lengths and radii. Each must cost
// about the members, not their pairs, where the members' directions are spread.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "model/records/antdef.h"
#include "model/wires/junction_angles.h"
#include "model/wires/real_wires.h"
#include "nec2/geometry/nec_context.h"
#include "platform/core/text_lines.h"

namespace {

using namespace vorlix;

// How the hub's radials leave it.
enum class hub_kind {
  circle = 0,          // all round a horizontal circle, each of its own length and radius
  half_circle = 1,     // round half of it only: no two radials nearly opposite
  equal_and_mast = 2,  // equal radials all round, and a longer, thicker vertical
};

// Radial k of `count` at its turn about the vertical, 2 to 3 m long and 0.1 to 0.2 mm thick.
struct radial {
  std::array<double, 3> direction;
  double length, radius;
};
std::vector<radial> hub_radials(int count, hub_kind kind) {
  std::vector<radial> radials;
  const bool equal = kind == hub_kind::equal_and_mast;
  const double sweep = kind == hub_kind::half_circle ? std::numbers::pi * 0.8 : 2.0 * std::numbers::pi;
  for (int k = 0; k < count; ++k) {
    const double turn = sweep * k / count;
    // A stride through the range, so that neighbours differ.
    const double share = equal ? 0.0 : (k * 37 % 101) / 100.0;
    radials.push_back({{std::cos(turn), std::sin(turn), 0.0}, 2.0 + share, 0.0001 * (1.0 + share)});
  }
  if (equal) radials.push_back({{0.0, 0.0, 1.0}, 10.0, 0.002});
  return radials;
}

void BM_JunctionNotesOfAHub(benchmark::State& state) {
  Junction junction{{0.0, 0.0, 10.0}, {}};
  int wire = 0;
  for (const radial& r : hub_radials(static_cast<int>(state.range(0)), static_cast<hub_kind>(state.range(1)))) {
    ++wire;
    junction.Members.push_back({wire, wire, r.direction, r.length, r.length, r.radius});
  }
  const Junction junctions[] = {junction};
  std::size_t lines = 0;
  for (auto _ : state) {
    lines = NecJunctionAngleLines(junctions).size() + MininecJunctionOverlapLines(junctions).size();
    benchmark::DoNotOptimize(lines);
  }
  state.counters["lines"] = static_cast<double>(lines);
}
BENCHMARK(BM_JunctionNotesOfAHub)
    ->Args({6000, 0})
    ->Args({6000, 1})
    ->Args({6000, 2})
    ->ArgNames({"members", "hub"})
    ->Unit(benchmark::kMillisecond);

// The same hubs as one-segment wires of a NEC-2 structure, 10 m up.
void BM_RadiusStepOfAHub(benchmark::State& state) {
  auto model = std::make_unique<ANTDEF>();
  int tag = 0;
  for (const radial& r : hub_radials(static_cast<int>(state.range(0)), static_cast<hub_kind>(state.range(1)))) {
    ANTCARD& wire = model->Elements[static_cast<std::size_t>(model->ElementCount++)];
    wire.Kind = CardKind::GW;
    wire.I1 = ++tag;
    wire.I2 = 1;
    wire.F3 = 10.0;
    wire.F4 = r.length * r.direction[0];
    wire.F5 = r.length * r.direction[1];
    wire.F6 = 10.0 + r.length * r.direction[2];
    wire.F7 = r.radius;
    wire.Flag = 1;
  }
  auto wires = std::make_unique<CRealWires>();
  TextLines summary;
  BuildRealWires(*wires, *model, summary);
  auto context = std::make_unique<nec_context>();
  if (context->geometry.build_from_model(*context, *model, *wires) < 0) {
    state.SkipWithError("the structure could not be built");
    return;
  }
  bool step = false;
  for (auto _ : state) {
    step = context->geometry.has_radius_step();
    benchmark::DoNotOptimize(step);
  }
  state.counters["step"] = step ? 1.0 : 0.0;
  state.counters["junctions"] = static_cast<double>(context->geometry.junctions.size());
}
BENCHMARK(BM_RadiusStepOfAHub)
    ->Args({6000, 0})
    ->Args({6000, 1})
    ->Args({6000, 2})
    ->ArgNames({"members", "hub"})
    ->Unit(benchmark::kMillisecond);

}  // namespace
