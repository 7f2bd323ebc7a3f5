// Opens a ".pzl" model, runs it with the engine named on the command line ("mininec" or
// "nec2") through the engine interface and prints the impedance of its first source.
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "engine/calculation_engine.h"
#include "model/files/pzl_text.h"
#include "model/program/calculation_model.h"

int main(int argc, char** argv) {
  using namespace vorlix;
  if (argc != 3) return std::fprintf(stderr, "usage: %s model.pzl mininec|nec2\n", argv[0]), 2;
  std::stringstream text;
  text << std::ifstream(argv[1], std::ios::binary).rdbuf();
  auto model = std::make_unique<ANTDEF>();
  model->Reset();
  std::string comment;
  if (!ReadPzlText(*model, text.str(), comment, argv[1]).ok) return 1;
  auto wires = std::make_unique<CRealWires>();
  PrepareModelForCalculation(*model, *wires, RealWiresForRun::Rebuilt);  // as the window hands it over

  const auto engine = MakeCalculationEngine(std::string(argv[2]) == "nec2" ? EngineKind::Nec2 : EngineKind::Mininec);
  const auto store = std::make_unique<CResult>();
  if (!engine->Prepare({model.get(), wires.get(), true, store.get(), {}}, {}).Ok) return 1;
  const RunOutcome run = engine->Run({});
  if (!run.Ok) return 1;
  std::printf("Z = %.2f %+.2f j Ohm\n", run.Summary.Sources[0].ZRe, run.Summary.Sources[0].ZIm);
  return 0;
}
