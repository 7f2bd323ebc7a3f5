// What both engines say of wires that touch without a junction, through the engine interface:
// the preparation's notes (the window shows them when it opens the model) and the same lines
// after the run's impedances. Deck L: a 10 m wire of 11 segments with a 5 m wire hanging from
// the middle of its middle segment.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "deck_calls.h"
#include "engine/calculation_engine.h"

namespace vorlix::test {
namespace {

// Deck L with its second wire given by `second` (a GW card's fields from the segment count on)
// and its first as `first` gives it.
std::vector<std::string> HangingWireDeck(const std::string& second, const std::string& first = "11 -5 0 10 5 0 10") {
  return {"CM L", "CE", "GW 1 " + first + " 0.001", "GW 2 " + second, "GE 0", "EX 0 1 4 0 1 0", "FR 0 1 0 0 14.2 0",
          "EN"};
}

// The preparation's notes, and the lines of the run after its last impedance line that are
// not its time.
struct NotedRun {
  std::vector<std::string> notes;
  std::vector<std::string> after_impedances;
};

NotedRun RunNoted(const std::vector<std::string>& deck, EngineKind kind) {
  const DeckModel model(deck);
  EXPECT_TRUE(model.ok);
  RecordedLines log;  // with the calculation log, as Start runs it
  const EngineRun run = RunReadiedModel(*model.model, *model.real_wires, kind, &log);
  EXPECT_EQ(run.refusal, "");
  NotedRun noted{run.notes, {}};
  std::size_t after = 0;
  for (std::size_t k = 0; k < run.log_lines.size(); ++k)
    if (run.log_lines[k].starts_with("Z") && run.log_lines[k].ends_with(" Ohm")) after = k + 1;
  for (std::size_t k = after; k < run.log_lines.size(); ++k)
    if (run.log_lines[k].starts_with("Wire")) noted.after_impedances.push_back(run.log_lines[k]);
  return noted;
}

constexpr const char* kHangingWireLine =
    "Wires 2 and 1 touch without a junction: wire 2 ends at (0, 0, 10) m on wire 1 away from its ends, and the "
    "calculation takes the two apart; to join them, cut wire 1 in two at that point.";

// Both engines name deck L's wires and the point at the preparation and beside the run, and the
// crossing of two wires at their middles; neither notes the wire 1 cm away, nor the same wires
// joined where the hanging wire ends on its own wire's end. With the first wire from -5 to 4 m in
// 9 segments the hanging wire ends where two of its segments meet: NEC-2 joins them there,
// MININEC, which joins only the ends of its wires, does not.
TEST(UnjoinedWiresRun, BothEnginesNameWiresThatTouchWithoutAJunction) {
  const std::vector<std::string> hanging = {kHangingWireLine};
  const std::vector<std::string> crossing = {
      "Wires 1 and 2 touch without a junction: they cross at (0, 0, 10) m, and the calculation takes the two apart; "
      "to join them, cut both wires in two at that point."};
  const std::vector<std::string> none;
  const struct {
    const char* name;
    std::vector<std::string> deck;
    std::vector<std::string> mininec, nec2;
  } cases[] = {
      {"deck L", HangingWireDeck("5 0 0 10 0 0 5 0.001"), hanging, hanging},
      {"1 cm apart", HangingWireDeck("5 0 0 9.99 0 0 5 0.001"), none, none},
      {"crossing", HangingWireDeck("11 0 -5 10 0 5 10 0.001"), crossing, crossing},
      {"on a joint of segments", HangingWireDeck("5 0 0 10 0 0 5 0.001", "9 -5 0 10 4 0 10"), hanging, none},
      {"at the end", HangingWireDeck("5 5 0 10 5 0 5 0.001"), none, none},
  };
  for (const auto& c : cases)
    for (const EngineKind kind : {EngineKind::Mininec, EngineKind::Nec2}) {
      SCOPED_TRACE(std::string(c.name) + ", " + EngineName(kind));
      const NotedRun run = RunNoted(c.deck, kind);
      const std::vector<std::string>& expected = kind == EngineKind::Nec2 ? c.nec2 : c.mininec;
      EXPECT_EQ(run.notes, expected);
      EXPECT_EQ(run.after_impedances, expected);
    }
}

// Both engines' preparations of `model` note deck L's hanging wire and nothing else.
void ExpectBothPreparationsNameOnlyTheHangingWire(const DeckModel& model) {
  ASSERT_TRUE(model.ok);
  for (const EngineKind kind : {EngineKind::Mininec, EngineKind::Nec2}) {
    SCOPED_TRACE(EngineName(kind));
    const std::unique_ptr<CalculationEngine> engine = MakeCalculationEngine(kind);
    const auto store = std::make_unique<CResult>();
    const PrepareOutcome prepared =
        engine->Prepare({model.model.get(), model.real_wires.get(), false, store.get(), {}}, {});
    ASSERT_TRUE(prepared.Ok) << prepared.Refusal;
    EXPECT_EQ(prepared.Notes, std::vector<std::string>{kHangingWireLine});
  }
}

// A model over ground, raised by its added height: the point is where the model puts it.
TEST(UnjoinedWiresRun, ThePointIsInTheModelsCoordinatesOverGround) {
  const DeckModel model(HangingWireDeck("5 0 0 10 0 0 5 0.001"), [](ANTDEF& m) {
    m.Env.GroundType = GroundType::Perfect;
    m.Env.AntHeight = 3.0;
  });
  ExpectBothPreparationsNameOnlyTheHangingWire(model);
}

// Deck L with a third wire 1e20 m away: the structure spans far more cells of the search than an
// integer numbers (the checked build's sanitizer stops a conversion beyond it). Both engines'
// preparations still name the hanging wire, and nothing of the far one.
TEST(UnjoinedWiresRun, AWireFarAwayAgainstItsLengthLeavesTheSearchWhole) {
  std::vector<std::string> deck = HangingWireDeck("5 0 0 10 0 0 5 0.001");
  deck.insert(deck.begin() + 4, "GW 3 1 1e20 0 10 1e20 1 10 0.001");
  const DeckModel model(deck);
  ExpectBothPreparationsNameOnlyTheHangingWire(model);
}

}  // namespace
}  // namespace vorlix::test
