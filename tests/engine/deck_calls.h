#pragma once
// What the engine tests of NEC-2 decks share: a log that keeps its lines, a deck read as the
// window reads it and readied for a calculation as Start readies it, and a readied model
// calculated by one engine as Start calculates it.
#include <algorithm>
#include <complex>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/calculation_engine.h"
#include "model/files/nec_deck.h"
#include "model/files/nec_deck_import.h"
#include "model/program/calculation_model.h"
#include "model/wires/real_wires.h"
#include "platform/core/host.h"
#include "platform/core/text_lines.h"

namespace vorlix::test {

class RecordedLines final : public TextLog {
 public:
  void AddLine(std::string_view line) override { lines.emplace_back(line); }
  bool Has(std::string_view line) const { return std::find(lines.begin(), lines.end(), line) != lines.end(); }
  std::vector<std::string> lines;
};

// The deck's model as the window hands it to Start; `change` alters the model read before it
// is readied, for what no deck may give.
struct DeckModel {
  explicit DeckModel(const std::vector<std::string>& deck_lines, const std::function<void(ANTDEF&)>& change = {}) {
    model->Reset();
    NecDeck deck;
    std::string comment;
    const bool read =
        ParseNecDeck(TextLines(deck_lines), deck, "deck.nec") && BuildFromNecCards(*model, deck, comment, "deck.nec");
    if (change) change(*model);
    ok = ReadyModelForRun(*model, *real_wires, RealWiresForRun::Rebuilt).empty() && read;
  }
  std::unique_ptr<ANTDEF> model = std::make_unique<ANTDEF>();
  std::unique_ptr<CRealWires> real_wires = std::make_unique<CRealWires>();
  bool ok = false;  // read and readied
};

// A readied model calculated by one engine: why it was not, or each source's impedance and
// the pattern's maximum gain; and what it said of the model.
struct EngineRun {
  std::string refusal;                  // empty when it ran
  std::vector<std::complex<double>> z;  // per source, in the order of the run's summary
  double gain = 0.0;                    // dBi
  std::vector<std::string> notes;       // the preparation's, which the window shows at opening
  std::vector<std::string> log_lines;   // the run's lines for the memo
};
// A model not calculated, and why.
inline EngineRun NotRun(std::string why) {
  EngineRun run;
  run.refusal = std::move(why);
  return run;
}

inline EngineRun RunReadiedModel(const ANTDEF& model, const CRealWires& real_wires, EngineKind kind,
                                 TextLog* log = nullptr) {
  EngineRun result;
  const std::unique_ptr<CalculationEngine> engine = MakeCalculationEngine(kind);
  const auto store = std::make_unique<CResult>();
  const EngineHost host{log, nullptr, nullptr};
  const PrepareOutcome prepared = engine->Prepare({&model, &real_wires, log != nullptr, store.get(), {}}, host);
  result.notes = prepared.Notes;
  if (!prepared.Ok || prepared.AntennaUnderGround) {
    result.refusal = prepared.Refusal.empty() ? "refused" : prepared.Refusal;
    return result;
  }
  const RunOutcome run = engine->Run(host);
  if (!run.Ok) {
    result.refusal = "run failed";
    return result;
  }
  for (int s = 0; s < run.Summary.SourceCount; ++s)
    result.z.emplace_back(run.Summary.Sources[static_cast<std::size_t>(s)].ZRe,
                          run.Summary.Sources[static_cast<std::size_t>(s)].ZIm);
  result.gain = run.Cuts.MaxGain;
  result.log_lines = DiagnosticTexts(run.Diagnostics, DiagnosticSeverity::Log);
  return result;
}

inline const char* EngineName(EngineKind kind) { return kind == EngineKind::Nec2 ? "NEC-2" : "MININEC"; }

// "72.01 -0.36 j / 71.90 -0.40 j", or why the model was not calculated.
inline std::string ImpedanceText(const EngineRun& run) {
  std::string text;
  for (const std::complex<double>& z : run.z) {
    char one[64];
    std::snprintf(one, sizeof one, "%s%.2f %+.2f j", text.empty() ? "" : " / ", z.real(), z.imag());
    text += one;
  }
  return text.empty() ? run.refusal : text;
}

}  // namespace vorlix::test
