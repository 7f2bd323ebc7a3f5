#pragma once
// What the engine tests of NEC-2 decks share: a log that keeps its lines, and a deck read as
// the window reads it and readied for a calculation as Start readies it.
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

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

}  // namespace vorlix::test
