#include <benchmark/benchmark.h>

#include <memory>

#include "model/records/antdef.h"
#include "model/wires/real_wires.h"
#include "nec2/geometry/nec_context.h"
#include "platform/core/text_lines.h"

namespace {

using vorlix::ANTCARD;
using vorlix::ANTDEF;
using vorlix::nec_context;

ANTCARD Wire(int tag, int segments, double y1, double y2, double x) {
  ANTCARD wire;
  wire.Kind = vorlix::CardKind::GW;
  wire.I1 = tag;
  wire.I2 = segments;
  wire.F1 = x, wire.F2 = y1, wire.F4 = x, wire.F5 = y2;
  wire.F3 = wire.F6 = 10.0;
  wire.F7 = 0.001;
  wire.Flag = 1;
  return wire;
}

// The structure build with its connection search: a wire of many short segments beside one
// long segment (the search's cells once took the long segment's tolerance for every end,
// so each short end looked through all the others), and the short wire alone for the floor.
void BM_ConnectionsBesideALongSegment(benchmark::State& state) {
  const int segments = static_cast<int>(state.range(0));
  const bool long_wire = state.range(1) != 0;
  auto model = std::make_unique<ANTDEF>();
  model->Elements[model->ElementCount++] = Wire(1, segments, -5.0, 5.0, 0.0);
  if (long_wire) model->Elements[model->ElementCount++] = Wire(2, 1, -500.0, 500.0, 1.0);
  auto wires = std::make_unique<vorlix::CRealWires>();
  vorlix::TextLines summary;
  vorlix::BuildRealWires(*wires, *model, summary);
  for (auto _ : state) {
    state.PauseTiming();
    auto context = std::make_unique<nec_context>();
    state.ResumeTiming();
    benchmark::DoNotOptimize(context->geometry.build_from_model(*context, *model, *wires));
  }
  state.counters["segments"] = segments + (long_wire ? 1 : 0);
}
BENCHMARK(BM_ConnectionsBesideALongSegment)
    ->Args({9001, 1})
    ->Args({9001, 0})
    ->Args({20001, 1})
    ->ArgNames({"short", "long"})
    ->Unit(benchmark::kMillisecond);

}  // namespace
