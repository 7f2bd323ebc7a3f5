// Records on tag 0 as a NEC-2 deck means them, calculated by both engines as Start readies the
// model: a segment number counted through the model's segments, and a load on every wire when
// both its segment numbers are 0. Such a deck runs as the same deck with the records on their
// wires' tags, and stacked it runs as the stack built by hand, each copy with its own source
// and load, a load on every wire once on every copy.
#include <gtest/gtest.h>

#include <complex>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/calculation_engine.h"
#include "tests/engine/deck_calls.h"

namespace vorlix::test {
namespace tag_zero_test {

EngineRun RunDeck(const std::vector<std::string>& cards, EngineKind kind,
                  const std::function<void(ANTDEF&)>& change = {}) {
  const DeckModel deck(cards, change);
  if (!deck.ok) return NotRun("not read");
  RecordedLines log;
  return RunReadiedModel(*deck.model, *deck.real_wires, kind, &log);
}

// The decks of the tests, the wires first and FR and EN last.
std::vector<std::string> Deck(std::vector<std::string> wires, const std::vector<std::string>& records) {
  wires.insert(wires.begin(), {"CM tag 0", "CE"});
  wires.emplace_back("GE 0");
  wires.insert(wires.end(), records.begin(), records.end());
  wires.insert(wires.end(), {"FR 0 1 0 0 14.2 0", "EN"});
  return wires;
}

// A 5 m vertical from 5 m down to perfect ground.
std::vector<std::string> VerticalDeck(const std::string& ex) {
  return {"CM vertical", "CE", "GW 1 10 0 0 5 0 0 0 0.001", "GE 1", "GN 1", ex, "FR 0 1 0 0 14.2 0", "EN"};
}

const std::vector<std::string> kOneWire = {"GW 1 11 -5 0 10 5 0 10 0.001"};
// A wire of 11 segments, an arc of 6 pieces the import raises to 7, a wire of 5: the deck's
// segment 18 is wire 3's first.
const std::vector<std::string> kWireArcWire = {"GW 1 11 2 0 -5 2 0 0 0.001", "GA 2 6 2 0 90 0.001",
                                               "GW 3 5 0 0 2 -3 0 2 0.001"};
const std::vector<std::string> kTwoWires = {"GW 1 11 -5 0 10 5 0 10 0.001", "GW 2 11 -5 2 10 5 2 10 0.001"};
// The two stacked 2 x 1, 5 m apart along Y, by hand: the copy's wires tagged on past the
// antenna's.
const std::vector<std::string> kOneWireTwice = {"GW 1 11 -5 0 10 5 0 10 0.001", "GW 2 11 -5 5 10 5 5 10 0.001"};
const std::vector<std::string> kTwoWiresTwice = {"GW 1 11 -5 0 10 5 0 10 0.001", "GW 2 11 -5 2 10 5 2 10 0.001",
                                                 "GW 3 11 -5 5 10 5 5 10 0.001", "GW 4 11 -5 7 10 5 7 10 0.001"};

void StackTwoSideBySide(ANTDEF& model) {
  model.HorizontalStackCount = 2;
  model.VerticalStackCount = 1;
  model.HorizontalStackSpacing = 5.0;
}

struct TagZeroCase {
  const char* name;
  std::vector<std::string> deck;      // with records on tag 0
  std::vector<std::string> expected;  // the same antenna with them on their wires' tags
  bool stacked = false;               // the deck stacked 2 x 1 by its counts
};

// A, B and C of the report: a lossy dipole, a load on segment 17 of the model (wire 2's
// sixth) and a source on its segment 6 (wire 1's sixth); and the lines and a network of NEC-2.
std::vector<TagZeroCase> TagZeroCases() {
  return {
      {"A: LD 5 0 0 0", Deck(kOneWire, {"EX 0 1 6 0 1 0", "LD 5 0 0 0 1e3"}),
       Deck(kOneWire, {"EX 0 1 6 0 1 0", "LD 5 1 0 0 1e3"})},
      {"B: LD 4 0 17 17", Deck(kTwoWires, {"EX 0 1 6 0 1 0", "LD 4 0 17 17 1000 0"}),
       Deck(kTwoWires, {"EX 0 1 6 0 1 0", "LD 4 2 6 6 1000 0"})},
      {"C: EX 0 0 6", Deck(kTwoWires, {"EX 0 0 6 0 1 0"}), Deck(kTwoWires, {"EX 0 1 6 0 1 0"})},
      {"an arc raised by the import: EX 0 0 18", Deck(kWireArcWire, {"EX 0 0 18 0 1 0"}),
       Deck(kWireArcWire, {"EX 0 3 1 0 1 0"})},
      // Every run turns a wire that ends on the ground to start there: segment 10, at the
      // ground, stays the fed one.
      {"a vertical down to perfect ground fed at its foot: EX 0 0 10", VerticalDeck("EX 0 0 10 0 1 0"),
       VerticalDeck("EX 0 1 10 0 1 0")},
      {"A stacked 2 x 1", Deck(kOneWire, {"EX 0 1 6 0 1 0", "LD 5 0 0 0 1e3"}),
       Deck(kOneWireTwice, {"EX 0 1 6 0 1 0", "EX 0 2 6 0 1 0", "LD 5 0 0 0 1e3"}), true},
      {"B stacked 2 x 1", Deck(kTwoWires, {"EX 0 1 6 0 1 0", "LD 4 0 17 17 1000 0"}),
       Deck(kTwoWiresTwice, {"EX 0 1 6 0 1 0", "EX 0 3 6 0 1 0", "LD 4 2 6 6 1000 0", "LD 4 4 6 6 1000 0"}), true},
      {"C stacked 2 x 1", Deck(kTwoWires, {"EX 0 0 6 0 1 0"}),
       Deck(kTwoWiresTwice, {"EX 0 1 6 0 1 0", "EX 0 3 6 0 1 0"}), true},
  };
}

// Tag 0 is the deck's meaning: the same segments as the tags name, so the same equations and
// the same impedances to the engines' rounding (identical structures, sources and loads; a
// stacked copy's wires are moved by exactly 5 m, and only the order in which the loads are
// listed differs): 1e-6 of |Z|.
TEST(TagZeroRecords, DecksRunAsTheirRecordsOnTheirWires) {
  for (const TagZeroCase& c : TagZeroCases()) {
    for (const EngineKind kind : {EngineKind::Mininec, EngineKind::Nec2}) {
      SCOPED_TRACE(std::string(c.name) + ", " + EngineName(kind));
      const EngineRun run =
          RunDeck(c.deck, kind, c.stacked ? std::function<void(ANTDEF&)>(StackTwoSideBySide) : nullptr);
      const EngineRun expected = RunDeck(c.expected, kind);
      EXPECT_EQ(run.refusal, "");
      EXPECT_EQ(expected.refusal, "");
      EXPECT_EQ(run.z.size(), expected.z.size());
      if (run.z.size() != expected.z.size()) continue;  // the other cases still tell
      for (std::size_t s = 0; s < run.z.size(); ++s)
        EXPECT_LT(std::abs(run.z[s] - expected.z[s]), 1e-6 * std::abs(expected.z[s]))
            << ImpedanceText(run) << " against " << ImpedanceText(expected);
      std::printf("[ tag 0 ] %s, %s: %s (on their tags: %s)\n", c.name, EngineName(kind), ImpedanceText(run).c_str(),
                  ImpedanceText(expected).c_str());
    }
  }
}

// A record on tag 0 that counts past the model's segments sits nowhere: both engines refuse
// it, naming it and the segments the model has.
TEST(TagZeroRecords, ARecordPastTheModelsSegmentsIsRefusedByName) {
  const struct {
    const char* what;
    std::vector<std::string> deck;
    const char* reason;
  } cases[] = {
      {"a source", Deck(kTwoWires, {"EX 0 0 6 0 1 0"}),
       "Source 1 is on segment 30 of the model, which has 22 segments: put it on one of them"},
      {"a load", Deck(kTwoWires, {"EX 0 1 6 0 1 0", "LD 4 0 17 17 1000 0"}),
       "Load 1 is on segment 30 of the model, which has 22 segments: put it on one of them"},
  };
  for (const auto& c : cases) {
    for (const EngineKind kind : {EngineKind::Mininec, EngineKind::Nec2}) {
      SCOPED_TRACE(std::string(c.what) + ", " + EngineName(kind));
      // The deck reader refuses such a card; a model's record may still come to it (a wire
      // deleted before it).
      const EngineRun run = RunDeck(c.deck, kind, [&](ANTDEF& model) {
        (std::string(c.what) == "a source" ? model.Sources[0] : model.Loads[0]).I3 = 30;
        if (std::string(c.what) == "a load") model.Loads[0].I4 = 30;
      });
      EXPECT_EQ(run.refusal.substr(0, std::string(c.reason).size()), c.reason) << run.refusal;
    }
  }
}

}  // namespace tag_zero_test
}  // namespace vorlix::test
