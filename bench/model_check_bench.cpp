// Start's check of a model as the window runs it after a change: the model and its real wires
// copied, readied as Start readies them, and prepared by the chosen engine (no matrix). The
// decks: a dipole of 999999 and of 9999999 segments with a lumped load on every segment
// (MININEC), hubs of 6000 wires 2 m long and 0.5 m thick meeting in one point and of 9999
// copies of one wire in one place (NEC-2), both refused as wires in one place, and copies of a
// wire ending at a patch centre (NEC-2), each patch cut into four where the wire ends on it.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/calculation_engine.h"
#include "model/files/nec_deck.h"
#include "model/files/nec_deck_import.h"
#include "model/program/calculation_model.h"
#include "model/records/antdef.h"
#include "model/wires/real_wires.h"
#include "platform/core/text_lines.h"

namespace {

using namespace vorlix;

std::vector<std::string> LoadedDipole(int segments) {
  return {"CM a dipole loaded on every segment",
          "CE",
          "GW 1 " + std::to_string(segments) + " -5 0 10 5 0 10 0.001",
          "GE 0",
          "EX 0 1 " + std::to_string((segments + 1) / 2) + " 0 1 0",
          "LD 4 1 0 0 50 0",
          "FR 0 1 0 0 14.2 0",
          "EN"};
}

// A wire turned about the z axis count times by a GR card, its row ticked as the user ticks it.
std::vector<std::string> Hub(const std::string& wire, int count) {
  return {"CM a hub", "CE", wire, "GR 1 " + std::to_string(count), "GE 0", "EX 0 1 1 0 1 0", "FR 0 1 0 0 14.2 0", "EN"};
}

// A one-segment wire ending at the centre of a small patch, copied by a GM card: with 3000
// copies the cut patches fit this computer's memory, with 6000 they do not.
std::vector<std::string> WiresOnPatches(int copies) {
  return {"CM wires ending on patches",
          "CE",
          "SP 0 0 0 0 5 90 0 0.0005",
          "GW 1 1 0 0 5 0 0 5.2 0.001",
          "GM 1 " + std::to_string(copies - 1) + " 0 0 0 0.1 0 0 1",
          "GE 0",
          "EX 0 1 1 0 1 0",
          "FR 0 1 0 0 14.2 0",
          "EN"};
}

// The model and real wires as the window holds them after the deck was opened, its GR and SP
// rows ticked as the user ticks them.
struct Opened {
  explicit Opened(const std::vector<std::string>& lines) {
    model->Reset();
    NecDeck deck;
    std::string comment;
    if (!ParseNecDeck(TextLines(lines), deck, "bench.nec").ok ||
        !BuildFromNecCards(*model, deck, comment, "bench.nec").ok)
      return;
    for (int e = 0; e < model->ElementCount; ++e)
      if (const int kind = model->Elements[static_cast<std::size_t>(e)].Kind;
          kind == CardKind::GR || kind == CardKind::SP)
        model->Elements[static_cast<std::size_t>(e)].Flag = 1;
    TextLines summary;
    BuildRealWires(*wires, *model, summary);
    read = true;
  }
  std::unique_ptr<ANTDEF> model = std::make_unique<ANTDEF>();
  std::unique_ptr<CRealWires> wires = std::make_unique<CRealWires>();
  bool read = false;
};

void CheckModel(benchmark::State& state, const std::vector<std::string>& lines, EngineKind kind) {
  const Opened opened(lines);
  if (!opened.read) {
    state.SkipWithError("the deck was not read");
    return;
  }
  const std::unique_ptr<CalculationEngine> engine = MakeCalculationEngine(kind);
  auto model = std::make_unique<ANTDEF>();
  auto wires = std::make_unique<CRealWires>();
  std::string refusal;
  for (auto _ : state) {
    *model = *opened.model;
    *wires = *opened.wires;
    refusal = ReadyModelForRun(*model, *wires, RealWiresForRun::AsBuilt);
    if (refusal.empty()) {
      const PrepareOutcome prepared = engine->Prepare({model.get(), wires.get(), false, nullptr, {}}, {});
      refusal = prepared.Ok ? std::string() : prepared.Refusal;
    }
    benchmark::DoNotOptimize(refusal.data());
  }
  state.SetLabel(refusal.empty() ? "prepared" : refusal);
}

void BM_ModelCheckLoadedDipole(benchmark::State& state) {
  CheckModel(state, LoadedDipole(static_cast<int>(state.range(0))), EngineKind::Mininec);
}
BENCHMARK(BM_ModelCheckLoadedDipole)
    ->Arg(999999)
    ->Arg(9999999)
    ->ArgNames({"segments"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_ModelCheckThickHub(benchmark::State& state) {
  CheckModel(state, Hub("GW 1 1 0 0 10 2 0 10 0.5", 6000), EngineKind::Nec2);
}
BENCHMARK(BM_ModelCheckThickHub)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ModelCheckCollapsedHub(benchmark::State& state) {
  CheckModel(state, Hub("GW 1 1 0 0 10 0 0 12 0.001", 9999), EngineKind::Nec2);
}
BENCHMARK(BM_ModelCheckCollapsedHub)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ModelCheckWiresOnPatches(benchmark::State& state) {
  CheckModel(state, WiresOnPatches(static_cast<int>(state.range(0))), EngineKind::Nec2);
}
BENCHMARK(BM_ModelCheckWiresOnPatches)
    ->Arg(3000)
    ->Arg(6000)
    ->ArgNames({"copies"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
