#pragma once
// The first source's impedance of a NEC-2 deck, read, readied and run by one engine as Start
// runs it, for the study programs: NaN where the deck is refused.
#include <cmath>
#include <complex>
#include <memory>
#include <string>
#include <vector>

#include "engine/calculation_engine.h"
#include "model/files/nec_deck.h"
#include "model/files/nec_deck_import.h"
#include "model/program/calculation_model.h"
#include "platform/core/text_lines.h"

inline std::complex<double> DeckImpedance(const std::vector<std::string>& lines, vorlix::EngineKind kind) {
  using namespace vorlix;
  auto model = std::make_unique<ANTDEF>();
  model->Reset();
  std::string comment;
  NecDeck deck;
  if (!ParseNecDeck(TextLines(lines), deck, "study.nec").ok ||
      !BuildFromNecCards(*model, deck, comment, "study.nec").ok)
    return {NAN, NAN};
  auto wires = std::make_unique<CRealWires>();
  if (!ReadyModelForRun(*model, *wires, RealWiresForRun::Rebuilt).empty()) return {NAN, NAN};
  const auto engine = MakeCalculationEngine(kind);
  const auto store = std::make_unique<CResult>();
  if (!engine->Prepare({model.get(), wires.get(), false, store.get(), {}}, {}).Ok) return {NAN, NAN};
  const RunOutcome run = engine->Run({});
  if (!run.Ok) return {NAN, NAN};
  return {run.Summary.Sources[0].ZRe, run.Summary.Sources[0].ZIm};
}
