// How often a NEC-2 run of a large hub asks its stop check, counted in each stretch of the run
// the log and the progress bar mark: Stop is heard once per so much work in every stretch, not
// once per stage. The hubs: one-segment radials of 2 m from one point, turned by a GR card (as
// many sections, the transforms between them) or given by a GW card each (the whole matrix).
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "tests/engine/deck_calls.h"

namespace vorlix::test {
namespace {

// The stretches of a run, each begun by what the window shows: the set-up before the fill, the
// fill stage, the factorisation stage with the solution and its currents up to the impedance
// line, the notes after that line up to the pattern stage, the pattern stage.
enum HubStretch { kSetUp, kFill, kSolution, kNotes, kPattern, kHubStretches };

class HubCheckRecorder final : public StopCheck, public TextLog, public ProgressSink {
 public:
  bool StopRequested() override {
    ++checks[stretch_];
    if (stretch_ == kSolution) ++since_factorisation_began;
    return false;
  }
  void AddLine(std::string_view line) override {
    if (line.starts_with("Z1 = ")) stretch_ = kNotes;
    lines.emplace_back(line);
  }
  void SetRange(int, int) override {}
  void SetPosition(int) override {}
  void SetPhase(ProgressPhase phase) override {
    if (phase == ProgressPhase::Fill && stretch_ == kSetUp) stretch_ = kFill;
    if (phase == ProgressPhase::Factorisation && stretch_ == kFill) stretch_ = kSolution;
    if (phase == ProgressPhase::Factorisation) since_factorisation_began = 0;
    if (phase == ProgressPhase::Pattern) stretch_ = kPattern;
  }

  std::array<long, kHubStretches> checks{};
  // The checks of the solution stretch since the last factorisation began (a GR card's sections
  // are factorised one by one, each of them then a single unknown).
  long since_factorisation_began = 0;
  std::vector<std::string> lines;

 private:
  HubStretch stretch_ = kSetUp;
};

std::vector<std::string> HubDeck(int radials, bool turned) {
  std::vector<std::string> lines = {"CM radials from one point", "CE"};
  for (int k = 0; k < (turned ? 1 : radials); ++k) {
    const double turn = 2.0 * std::acos(-1.0) * k / radials;
    char line[128];
    std::snprintf(line, sizeof line, "GW %d 1 0 0 10 %.12g %.12g 10 0.0001", k + 1, 2.0 * std::cos(turn),
                  2.0 * std::sin(turn));
    lines.emplace_back(line);
  }
  if (turned) lines.push_back("GR 1 " + std::to_string(radials));
  for (const char* tail : {"GE 0", "EX 0 1 1 0 1 0", "FR 0 1 0 0 14.2 0", "EN"}) lines.emplace_back(tail);
  return lines;
}

// Each radial's basis function reaches all the others. Runs asked once per million products, or
// not at all: the GW hub's set-up (the matrix touched at once) never, the GR hub's transforms
// between sections once each. The GR hub's set-up keeps one phase per section: nothing there to
// ask about. The currents after the solution sum the radials' parts on one another once per hub:
// they cost the radials, not their pairs.
TEST(NecHubStopChecks, EveryStretchOfTheRunOfALargeHubAsksTheStopCheckAsItsWorkGoes) {
  constexpr int kRadials = 1500;
  for (const bool turned : {true, false}) {
    SCOPED_TRACE(turned ? "GR card" : "GW cards");
    const DeckModel deck(HubDeck(kRadials, turned));
    ASSERT_TRUE(deck.ok);
    const std::unique_ptr<CalculationEngine> engine = MakeCalculationEngine(EngineKind::Nec2);
    const auto store = std::make_unique<CResult>();
    HubCheckRecorder recorder;
    const EngineHost host{&recorder, &recorder, &recorder};
    ASSERT_TRUE(engine->Prepare({deck.model.get(), deck.real_wires.get(), true, store.get(), {}}, host).Ok);
    recorder.checks = {};
    ASSERT_TRUE(engine->Run(host).Ok) << recorder.lines.back();

    // The set-up: the GW hub's matrix of the square of the radials, touched a slice at a time.
    if (!turned) {
      EXPECT_GE(recorder.checks[kSetUp], 1);
    }
    EXPECT_GE(recorder.checks[kFill], 1);
    // The solution and the currents after the last factorisation began still ask. (The GR hub's
    // sections are factorised one unknown each: its checks after the last section began are the
    // solution's.)
    EXPECT_GE(recorder.since_factorisation_began, 1);
    EXPECT_GE(recorder.checks[kPattern], 2);
  }
}

}  // namespace
}  // namespace vorlix::test
