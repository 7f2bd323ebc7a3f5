// NEC-2 card decks that once ran without end, reported infinite results as a success, or
// crawled through the fill on a ground without a finite permittivity: each deck is read as
// the window reads it and prepared and run through the engine interface.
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
#include "tests/support/stop_check.h"

namespace vorlix::test {
namespace {

class DeckLog final : public TextLog {
 public:
  void AddLine(std::string_view line) override { lines.emplace_back(line); }
  bool Has(std::string_view line) const { return std::find(lines.begin(), lines.end(), line) != lines.end(); }
  std::vector<std::string> lines;
};

// The deck's model as the window hands it to Start.
struct DeckModel {
  std::unique_ptr<ANTDEF> model = std::make_unique<ANTDEF>();
  std::unique_ptr<CRealWires> real_wires = std::make_unique<CRealWires>();

  // `change` alters the model read before it is readied, for what no deck may give.
  explicit DeckModel(const std::vector<std::string>& deck_lines, const std::function<void(ANTDEF&)>& change = {}) {
    model->Reset();
    NecDeck deck;
    std::string comment;
    ok =
        ParseNecDeck(TextLines(deck_lines), deck, "fault.nec") && BuildFromNecCards(*model, deck, comment, "fault.nec");
    if (change) change(*model);
    PrepareModelForCalculation(*model, *real_wires, RealWiresForRun::Rebuilt);
  }
  bool ok = false;
};

// Prepares and, when prepared, runs the deck on one thread (so the stop checks come in a
// fixed order) with the stop check given.
struct DeckRun {
  DeckLog log;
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

// A dipole lit by a linear plane wave from theta_count x phi_count directions.
std::vector<std::string> PlaneWaveDeck(const std::string& theta_count, const std::string& phi_count) {
  return {"CM plane wave",
          "CE",
          "GW 1 5 0 0 -0.25 0 0 0.25 0.001",
          "GE 0",
          "EX 1 " + theta_count + " " + phi_count + " 0 0 0 0 1 0 0",
          "FR 0 1 0 0 300 0",
          "EN"};
}

TEST(Nec2DeckFaults, PlaneWaveFromMoreDirectionsThanTheEngineCalculatesIsRefused) {
  struct Case {
    std::string theta, phi;
    std::string line;
  };
  const std::vector<Case> cases = {
      {"2147483647", "1",
       "EX card of source 1: a plane wave from 2147483647 x 1 directions is more than NEC-2 calculates "
       "(at most 1000000 directions)"},
      {"1", "1000000000",
       "EX card of source 1: a plane wave from 1 x 1000000000 directions is more than NEC-2 calculates "
       "(at most 1000000 directions)"},
      {"1001", "1000",
       "EX card of source 1: a plane wave from 1001 x 1000 directions is more than NEC-2 calculates "
       "(at most 1000000 directions)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.theta + " x " + c.phi);
    StopAtCheck stop_at_once(1);  // a count that got through would not keep the test waiting
    const DeckRun deck(PlaneWaveDeck(c.theta, c.phi), &stop_at_once);
    EXPECT_FALSE(deck.prepared.Ok);
    EXPECT_TRUE(deck.log.Has(c.line));
  }
  // As many directions as the engine calculates are taken (only prepared here).
  StopAtCheck stop_at_once(1);
  const DeckRun largest(PlaneWaveDeck("1000", "1000"), &stop_at_once);
  EXPECT_TRUE(largest.prepared.Ok);
}

TEST(Nec2DeckFaults, EveryIncidenceDirectionReadsTheStopToken) {
  // The checks of a run that is never stopped: those of the fill and the factorisation,
  // then one per incidence direction after the first.
  auto checks = [](int directions) {
    StopAtCheck count_only;
    const DeckRun deck(PlaneWaveDeck(std::to_string(directions), "1"), &count_only);
    EXPECT_TRUE(deck.prepared.Ok);
    return count_only.calls;
  };
  const int checks_of_200 = checks(200);
  EXPECT_EQ(checks(400) - checks_of_200, 200);

  // A stop half way through the directions ends the run as stopped.
  const int at = checks_of_200 - 100;
  StopAtCheck stop(at);
  const DeckRun deck(PlaneWaveDeck("200", "1"), &stop);
  ASSERT_TRUE(deck.prepared.Ok);
  EXPECT_FALSE(deck.run.Ok);
  EXPECT_TRUE(deck.run.Stopped);
  EXPECT_EQ(stop.calls, at);
  EXPECT_TRUE(deck.log.Has("CALCULATION IS INTERRUPTED"));
}

TEST(Nec2DeckFaults, ResultBeyondWhatIsStoredFailsTheRun) {
  // A wire 1E19 m long: the impedance is finite as a double and overflows the stored value.
  const DeckRun deck({"CM x", "CE", "GW 1 5 0 1E19 0 0 0 0 1", "EX 0 1 3 0 1 0", "FR 0 1 0 0 300 0", "EN"});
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
    EXPECT_TRUE(
        deck.log.Has("Ground medium 1 (dielectric constant 13, conductivity 1e+308 S/m) has no finite complex "
                     "permittivity at 7.300 MHz; NEC-2 cannot calculate this ground"));
  }
  // The same antenna over a ground of ordinary constants is calculated.
  const DeckRun ordinary({"CM vertical dipole a", "CE", standing, "GE 1", "EX 0 1 54 0 1 0", "GN 2 0 0 0 13 0.005",
                          "FR 0 1 0 0 7.3 0", "EN"});
  EXPECT_TRUE(ordinary.run.Ok);
}

}  // namespace
}  // namespace vorlix::test
