// Prints the table of records given on tag 0 (an absolute segment number) for a report: for
// each pair of NEC-2 decks on the command line (the records on tag 0, then the same records on
// their wires' tags), the impedance of every source with each engine, with the deck as opened,
// after the calculation frequency is typed again (the wires segmented again) and after wire
// 1's radius is edited to 1.1 mm; a line each:
//   b.nec | typed frequency | NEC-2 | 72.01 -0.36 j | 72.01 -0.36 j
// The engine tests check that the two columns agree; the decks of those tests are in
// tests/engine/data/places/.
#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "model/wires/held_places.h"
#include "tests/engine/deck_calls.h"

namespace {

using namespace vorlix;

// The deck as File > Open reads it (its grounded wires turned), `step` done to it, then readied
// and calculated as Start calculates it; why it was not, as ImpedanceText gives it.
test::EngineRun RunDeck(const std::string& path, const std::function<void(ANTDEF&)>& step, EngineKind kind) {
  std::ifstream file(path, std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(file, line);) lines.push_back(line);
  if (!file.eof()) return test::NotRun("can not read " + path);
  auto model = std::make_unique<ANTDEF>();
  model->Reset();
  NecDeck deck;
  std::string comment;
  const ModelFileResult parsed = ParseNecDeck(TextLines(lines), deck, path);
  const ModelFileResult read = parsed ? BuildFromNecCards(*model, deck, comment, path) : parsed;
  if (!read) return test::NotRun(read.MessageWithDetail());
  auto wires = std::make_unique<CRealWires>();
  (void)TurnGroundedWires(*model, *wires);
  TextLines summary;
  BuildRealWires(*wires, *model, summary);
  if (step) step(*model);
  if (const std::string refusal = ReadyModelForRun(*model, *wires, RealWiresForRun::Rebuilt); !refusal.empty())
    return test::NotRun(refusal);
  return test::RunReadiedModel(*model, *wires, kind);
}

std::string FileName(const std::string& path) { return path.substr(path.find_last_of('/') + 1); }

}  // namespace

int main(int argc, char** argv) {
  using namespace vorlix;
  if (argc < 3 || argc % 2 == 0)
    return std::fprintf(stderr, "usage: %s TAG0.nec TAGGED.nec [TAG0.nec TAGGED.nec]...\n", argv[0]), 2;
  const struct {
    const char* name;
    std::function<void(ANTDEF&)> change;
  } steps[] = {
      {"as opened", nullptr},
      {"typed frequency", [](ANTDEF& m) { AutoSegmentHoldingPlaces(m); }},
      {"wire edit",
       [](ANTDEF& m) {
         m.Elements[0].F7 = 0.0011;
         AutoSegmentHoldingPlaces(m);
       }},
  };
  for (int pair = 1; pair + 1 < argc; pair += 2) {
    for (const auto& step : steps) {
      for (const EngineKind kind : {EngineKind::Nec2, EngineKind::Mininec}) {
        const test::EngineRun absolute = RunDeck(argv[pair], step.change, kind);
        const test::EngineRun tagged = RunDeck(argv[pair + 1], step.change, kind);
        std::printf("%s | %s | %s | %s | %s\n", FileName(argv[pair]).c_str(), step.name, test::EngineName(kind),
                    test::ImpedanceText(absolute).c_str(), test::ImpedanceText(tagged).c_str());
      }
    }
  }
  return 0;
}
