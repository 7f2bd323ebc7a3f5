// NEC-2 card decks that once reported infinite results as a success, or crawled through the
// fill on a ground without a finite permittivity: each deck is read as the window reads it
// and prepared and run through the engine interface.
#include <gtest/gtest.h>

#include <algorithm>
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
#include "platform/core/text_lines.h"
#include "tests/engine/deck_calls.h"
#include "tests/support/stop_check.h"

namespace vorlix::test {
namespace {

// Prepares and, when prepared, runs the deck on one thread (so the stop checks come in a
// fixed order) with the stop check given.
struct DeckRun {
  RecordedLines log;
  PrepareOutcome prepared;
  RunOutcome run;

  DeckRun(const std::vector<std::string>& deck_lines, StopCheck* stop = nullptr,
          const std::function<void(ANTDEF&)>& change = {}) {
    const DeckModel deck(deck_lines, change);
    EXPECT_TRUE(deck.ok);
    const std::unique_ptr<CalculationEngine> engine = MakeCalculationEngine(EngineKind::Nec2);
    engine->SetThreadSetting(1);
    const EngineHost host{&log, nullptr, stop};
    const auto results = std::make_unique<CResult>();
    prepared = engine->Prepare({deck.model.get(), deck.real_wires.get(), true, results.get(), {}}, host);
    if (prepared.Ok) run = engine->Run(host);
  }
};

TEST(Nec2DeckFaults, ResultBeyondWhatIsStoredFailsTheRun) {
  // A source of 1E39 V: its current is finite as a double and overflows the stored value.
  const DeckRun deck({"CM x", "CE", "GW 1 5 0 0 -0.25 0 0 0.25 0.001", "EX 0 1 3 0 1E39 0", "FR 0 1 0 0 300 0", "EN"});
  ASSERT_TRUE(deck.prepared.Ok);
  EXPECT_FALSE(deck.run.Ok);
  EXPECT_FALSE(deck.run.Stopped);
  EXPECT_TRUE(deck.log.Has("INPUT IMPEDANCE OF SOURCE 1 IS NOT A NUMBER"));
  for (const std::string& line : deck.log.lines) EXPECT_EQ(line.find("inf"), std::string::npos) << line;
}

TEST(Nec2DeckFaults, GroundWithoutFinitePermittivityIsRefusedBeforeTheFill) {
  struct Case {
    std::string wire, ground;  // a wire on the ground takes the program's own kind of real ground
  };
  const std::string standing = "GW 1 107 0 0 2 0 0 30 0.001", on_ground = "GW 1 107 0 0 0 0 0 30 0.001";
  const std::vector<Case> cases = {
      {standing, "GN 2 0 0 0 13 0.005"}, {standing, "GN 0 0 0 0 13 0.005"}, {on_ground, "GN 2 0 0 0 13 0.005"}};
  // The deck import refuses such a conductivity; a model file can still hold it.
  const auto unbounded = [](ANTDEF& model) { model.Env.Media[0].Conductivity = 1e308; };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.wire + " " + c.ground);
    StopAtCheck count_only;
    const DeckRun deck(
        {"CM vertical dipole a", "CE", c.wire, "GE 1", "EX 0 1 54 0 1 0", c.ground, "FR 0 1 0 0 7.3 0", "EN"},
        &count_only, unbounded);
    EXPECT_FALSE(deck.prepared.Ok);
    EXPECT_EQ(count_only.calls, 0);  // no ground grid, no fill
    const std::string line =
        "Ground medium 1 (dielectric constant 13, conductivity 1e+308 S/m) has no finite complex permittivity at "
        "7.300 MHz; NEC-2 cannot calculate this ground";
    EXPECT_TRUE(deck.log.Has(line));
    EXPECT_EQ(deck.prepared.Refusal, line);  // Start is greyed with it
  }
  // The same antenna over a ground of ordinary constants is calculated.
  const DeckRun ordinary({"CM vertical dipole a", "CE", standing, "GE 1", "EX 0 1 54 0 1 0", "GN 2 0 0 0 13 0.005",
                          "FR 0 1 0 0 7.3 0", "EN"});
  EXPECT_TRUE(ordinary.run.Ok);
}

}  // namespace
}  // namespace vorlix::test
