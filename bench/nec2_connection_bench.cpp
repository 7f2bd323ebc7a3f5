#include <benchmark/benchmark.h>

#include <memory>

#include "model/program/calculation_model.h"
#include "model/records/antdef.h"
#include "model/wires/real_wires.h"
#include "nec2/geometry/basis_table.h"
#include "nec2/geometry/nec_context.h"
#include "nec2/solver/nec_driver.h"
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

// Start's preparation of two parallel wires 0.5 m apart, one of 1 mm segments and one of
// coarser ones (coarse_mm long): every end of the coarse wire searches with a tolerance that
// reaches over many of the fine wire's possible places, which must cost no more than the ends
// it finds. One size on both wires is the floor.
void BM_PreparationOfTwoSegmentSizes(benchmark::State& state) {
  const int fine = static_cast<int>(state.range(0));
  const int coarse = static_cast<int>(state.range(1));
  const double coarse_length = 0.001 * static_cast<double>(state.range(2));
  auto model = std::make_unique<ANTDEF>();
  model->SetDesignFrequency(14.15);
  model->CalcFrequency = 14.15;
  model->Elements[model->ElementCount++] = Wire(1, fine, 0.0, 0.001 * fine, 0.0);
  model->Elements[model->ElementCount++] = Wire(2, coarse, 0.0, coarse_length * coarse, 0.5);
  for (int i = 0; i < 2; ++i) model->Elements[static_cast<std::size_t>(i)].F7 = 0.0001;
  ANTCARD& source = model->Sources[static_cast<std::size_t>(model->SourceCount++)];
  source.Kind = vorlix::CardKind::EX;
  source.I2 = 1;
  source.I3 = fine / 2 + 1;
  source.F1 = 1.0;
  source.Flag = 1;
  auto wires = std::make_unique<vorlix::CRealWires>();
  if (!vorlix::ReadyModelForRun(*model, *wires, vorlix::RealWiresForRun::Rebuilt).empty()) {
    state.SkipWithError("the model could not be readied");
    return;
  }
  vorlix::NecDriver driver;
  for (auto _ : state) {
    if (driver.Prepare(*model, *wires, {}) != 1) {
      state.SkipWithError("the preparation was refused");
      return;
    }
  }
  state.counters["segments"] = fine + coarse;
}
BENCHMARK(BM_PreparationOfTwoSegmentSizes)
    ->Args({4001, 1001, 16})
    ->Args({4001, 4001, 16})
    ->Args({10001, 3001, 24})
    ->Args({10001, 10001, 1})
    ->ArgNames({"fine", "coarse", "coarse_mm"})
    ->Unit(benchmark::kMillisecond);

// The model check's preparation of one-segment radials of 2 m meeting at one point, 10 m up
// (a GR card turning the first into `wires` copies), fed on the first: every end at the hub
// searches among the others for its link, the junction is closed, and the coincidence check
// sweeps wires that all span the hub. The same count of wires 1 m apart in a row (a GM card),
// which meet nowhere, is the floor a hub should come near.
std::unique_ptr<ANTDEF> RadialsModel(int wires, bool hub) {
  auto model = std::make_unique<ANTDEF>();
  model->SetDesignFrequency(14.2);
  model->CalcFrequency = 14.2;
  model->Elements[model->ElementCount++] = Wire(1, 1, 0.0, 0.0, 0.0);
  ANTCARD& radial = model->Elements[0];
  radial.F4 = 2.0, radial.F5 = 0.0, radial.F7 = 0.0001;
  ANTCARD& copies = model->Elements[static_cast<std::size_t>(model->ElementCount++)];
  copies.Kind = hub ? vorlix::CardKind::GR : vorlix::CardKind::GM;
  copies.I1 = 1;
  copies.I2 = hub ? wires : wires - 1;
  if (!hub) copies.F5 = 1.0;
  copies.Flag = 1;
  ANTCARD& source = model->Sources[static_cast<std::size_t>(model->SourceCount++)];
  source.Kind = vorlix::CardKind::EX;
  source.I2 = 1;
  source.I3 = 1;
  source.F1 = 1.0;
  source.Flag = 1;
  return model;
}

void BM_PreparationOfAHub(benchmark::State& state) {
  const std::unique_ptr<ANTDEF> model = RadialsModel(static_cast<int>(state.range(0)), state.range(1) != 0);
  auto real_wires = std::make_unique<vorlix::CRealWires>();
  if (!vorlix::ReadyModelForRun(*model, *real_wires, vorlix::RealWiresForRun::Rebuilt).empty()) {
    state.SkipWithError("the model could not be readied");
    return;
  }
  vorlix::NecDriver driver;
  for (auto _ : state) {
    if (driver.Prepare(*model, *real_wires, {}) != 1) {
      state.SkipWithError("the preparation was refused");
      return;
    }
  }
  state.counters["segments"] = driver.Currents().Count;
}
BENCHMARK(BM_PreparationOfAHub)
    ->ArgsProduct({{1000, 2500, 6000}, {1, 0}})
    ->ArgNames({"wires", "hub"})
    ->Unit(benchmark::kMillisecond);

// The basis table a fill of the hub builds: each member's function takes the junction's charge
// sum once; the radials in a row, which meet nowhere, are its floor.
void BM_BasisTableOfAHub(benchmark::State& state) {
  const std::unique_ptr<ANTDEF> model = RadialsModel(static_cast<int>(state.range(0)), state.range(1) != 0);
  auto real_wires = std::make_unique<vorlix::CRealWires>();
  vorlix::NecDriver driver;
  if (!vorlix::ReadyModelForRun(*model, *real_wires, vorlix::RealWiresForRun::Rebuilt).empty() ||
      driver.Prepare(*model, *real_wires, {}) != 1) {
    state.SkipWithError("the model could not be prepared");
    return;
  }
  vorlix::c_geometry geometry = driver.Context()->geometry;
  geometry.scale_to_frequency(14.2);
  vorlix::basis_table table;
  for (auto _ : state) {
    if (vorlix::build_basis_table(geometry, table, [] { return true; }) != 0) {
      state.SkipWithError("the table could not be built");
      return;
    }
  }
  state.counters["summed"] = static_cast<double>(table.junctions.size());
}
BENCHMARK(BM_BasisTableOfAHub)
    ->ArgsProduct({{1000, 6000}, {1, 0}})
    ->ArgNames({"wires", "hub"})
    ->Unit(benchmark::kMillisecond);

}  // namespace
