// Opens a ".pzl" model or a NEC-2 card deck (".nec"), runs it with the engine named on the command line ("mininec" or
// "nec2") through the engine interface and prints the impedance of its first source. The
// messages the window shows beside its memo (its information boxes and message log), and the
// reason of a model the engine refuses, go to the error output, one per line.
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/calculation_engine.h"
#include "model/files/nec_deck.h"
#include "model/files/nec_deck_import.h"
#include "model/files/pzl_text.h"
#include "model/program/calculation_model.h"
#include "platform/core/text_lines.h"

namespace {

void PrintMessages(const std::vector<vorlix::Diagnostic>& diagnostics) {
  for (const vorlix::Diagnostic& diagnostic : diagnostics)
    if (diagnostic.Severity != vorlix::DiagnosticSeverity::Log && !diagnostic.Text.empty())
      std::fprintf(stderr, "%s\n", diagnostic.Text.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  using namespace vorlix;
  if (argc != 3) return std::fprintf(stderr, "usage: %s model.pzl|deck.nec mininec|nec2\n", argv[0]), 2;
  std::stringstream text;
  text << std::ifstream(argv[1], std::ios::binary).rdbuf();
  auto model = std::make_unique<ANTDEF>();
  model->Reset();
  std::string comment;
  const std::string name = argv[1];
  if (name.ends_with(".nec")) {
    std::vector<std::string> lines;
    for (std::string line; std::getline(text, line);) lines.push_back(line);
    NecDeck deck;
    ModelFileResult read = ParseNecDeck(TextLines(lines), deck, name);
    if (read.ok) read = BuildFromNecCards(*model, deck, comment, name);
    if (!read.ok) return std::fprintf(stderr, "%s\n", read.MessageWithDetail().c_str()), 1;
  } else if (const ModelFileResult read = ReadPzlText(*model, text.str(), comment, name); !read.ok) {
    return std::fprintf(stderr, "%s\n", read.MessageWithDetail().c_str()), 1;
  }
  auto wires = std::make_unique<CRealWires>();
  // As Start readies it: the stack built, the model placed, its calculation frequency.
  if (const std::string refusal = ReadyModelForRun(*model, *wires, RealWiresForRun::Rebuilt); !refusal.empty()) {
    std::fprintf(stderr, "%s\n", refusal.c_str());
    return 1;
  }

  const auto engine = MakeCalculationEngine(std::string(argv[2]) == "nec2" ? EngineKind::Nec2 : EngineKind::Mininec);
  const auto store = std::make_unique<CResult>();
  const PrepareOutcome prepared = engine->Prepare({model.get(), wires.get(), true, store.get(), {}}, {});
  PrintMessages(prepared.Diagnostics);
  if (!prepared.Ok) {
    if (!prepared.Refusal.empty()) std::fprintf(stderr, "%s\n", prepared.Refusal.c_str());
    return 1;
  }
  const RunOutcome run = engine->Run({});
  PrintMessages(run.Diagnostics);
  if (!run.Ok) return 1;
  std::printf("Z = %.2f %+.2f j Ohm\n", run.Summary.Sources[0].ZRe, run.Summary.Sources[0].ZIm);
  return 0;
}
