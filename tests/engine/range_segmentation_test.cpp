// A load on a range of segments through a new segmentation (the calculation frequency typed
// again, even the value shown): it runs as the same antenna written with the new counts, in both
// engines. Each segment of a lumped range keeps its load where it sat, a range per metre its
// extent, a load on the whole of a wire its wire.
//
// And where a segment lies along its wire is read one way by both engines: after a new
// segmentation both feed the same segment, and MININEC says where a load sits when its division
// has no pulse near its segment's centre.
#include <gtest/gtest.h>

#include <complex>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "model/wires/held_places.h"
#include "platform/core/number_text.h"
#include "tests/engine/deck_calls.h"
#include "tests/engine/same_impedance.h"

namespace vorlix::test {
namespace range_segmentation_test {

std::vector<std::string> Deck(std::vector<std::string> cards) {
  cards.insert(cards.begin(), {"CM range", "CE"});
  cards.emplace_back("EN");
  return cards;
}

// The deck as File > Open leaves it (grounded wires turned), segmented again if asked, then
// readied as Start readies it and run.
EngineRun RunDeck(const std::vector<std::string>& lines, bool segmentAgain, EngineKind kind,
                  RecordedLines* log = nullptr) {
  auto model = std::make_unique<ANTDEF>();
  model->Reset();
  NecDeck cards;
  std::string comment;
  if (!ParseNecDeck(TextLines(lines), cards, "deck.nec") || !BuildFromNecCards(*model, cards, comment, "deck.nec"))
    return NotRun("not read");
  auto wires = std::make_unique<CRealWires>();
  if (const HeldPlaces::Outcome turned = TurnGroundedWires(*model, *wires); !turned.parked.empty())
    return NotRun(turned.parked.front().text);
  TextLines summary;
  BuildRealWires(*wires, *model, summary);
  if (segmentAgain) AutoSegmentHoldingPlaces(*model);
  if (const std::string refusal = ReadyModelForRun(*model, *wires, RealWiresForRun::Rebuilt); !refusal.empty())
    return NotRun(refusal);
  RecordedLines own;
  return RunReadiedModel(*model, *wires, kind, log != nullptr ? log : &own);
}

// Deck F's wires (two collinear wires of 10 m and a fed one of 20 m beside them) at 14.2 MHz,
// with `records`; segmented again they hold 37, 37 and 75 segments.
std::vector<std::string> DeckF(const char* counts, const std::vector<std::string>& records) {
  int a = 0, b = 0, c = 0;
  std::sscanf(counts, "%d %d %d", &a, &b, &c);
  std::vector<std::string> cards = {"GW 1 " + std::to_string(a) + " -10 0 10 0 0 10 0.001",
                                    "GW 2 " + std::to_string(b) + " 0 0 10 10 0 10 0.001",
                                    "GW 3 " + std::to_string(c) + " -10 3 10 10 3 10 0.001", "GE 0",
                                    "EX 0 3 " + std::to_string((c + 1) / 2) + " 0 1 0"};
  cards.insert(cards.end(), records.begin(), records.end());
  cards.emplace_back("FR 0 1 0 0 14.2 0");
  return Deck(cards);
}

// A dipole whose feed is a wire of one segment between arms of 11 (segmented again: 3 between
// 19), `records` on it.
std::vector<std::string> FedOnShortWire(int arm, int feed, const std::vector<std::string>& records) {
  std::vector<std::string> cards = {"GW 1 " + std::to_string(arm) + " 0 -5.1 10 0 -0.1 10 0.001",
                                    "GW 2 " + std::to_string(feed) + " 0 -0.1 10 0 0.1 10 0.001",
                                    "GW 3 " + std::to_string(arm) + " 0 0.1 10 0 5.1 10 0.001", "GE 0",
                                    "EX 0 2 " + std::to_string((feed + 1) / 2) + " 0 1 0"};
  cards.insert(cards.end(), records.begin(), records.end());
  cards.emplace_back("FR 0 1 0 0 14.2 0");
  return Deck(cards);
}

struct RangeCase {
  const char* name;
  std::vector<std::string> deck;       // as the user gave it
  std::vector<std::string> segmented;  // the same antenna written with the new counts
};

// One 300 ohm load on each of `segments` of `tag`.
std::vector<std::string> Singles(int tag, std::vector<int> segments, const char* value = "300 0") {
  std::vector<std::string> cards;
  for (const int s : segments) cards.push_back(FormatText("LD 4 %d %d %d %s", tag, s, s, value));
  return cards;
}

// Deck F's ranges (issue decks F and P, the loaded dipole and the short feed wire), segmented
// again: each segment's load of a lumped range goes on the new segment its old centre lies in
// (segment s of 11 at (s - 0.5) / 11, in segments of 37); per metre a load keeps its stretch
// of wire; a load on every segment stays on every segment.
std::vector<RangeCase> RangeCases() {
  return {
      {"lumped on one wire, by its tag", DeckF("11 11 21", {"LD 4 2 2 4 300 0"}),
       DeckF("37 37 75", Singles(2, {6, 9, 12}))},
      {"lumped on one wire, on tag 0", DeckF("11 11 21", {"LD 4 0 13 15 300 0"}),
       DeckF("37 37 75", Singles(0, {43, 46, 49}))},
      {"lumped across the joint of two wires, on tag 0", DeckF("11 11 21", {"LD 4 0 10 13 300 0"}),
       DeckF("37 37 75", Singles(0, {32, 36, 39, 43}))},
      {"lumped at a wire's end, by its tag", DeckF("11 11 21", {"LD 4 2 1 3 300 0"}),
       DeckF("37 37 75", Singles(2, {2, 6, 9}))},
      {"per metre, by its tag", DeckF("11 11 21", {"LD 2 2 2 4 30 1e-6 0"}),
       DeckF("37 37 75", {"LD 2 2 4 13 30 1e-6 0"})},
      {"per metre across the joint, on tag 0", DeckF("11 11 21", {"LD 2 0 10 13 30 1e-6 0"}),
       DeckF("37 37 75", {"LD 2 0 31 44 30 1e-6 0"})},
      {"every segment of the model across a one-segment wire, on tag 0", FedOnShortWire(11, 1, {"LD 5 0 1 23 1e5"}),
       FedOnShortWire(19, 3, {"LD 5 0 1 41 1e5"})},
      {"every segment of a wire given by number, lumped, by its tag", FedOnShortWire(11, 1, {"LD 4 3 1 11 10 0"}),
       FedOnShortWire(19, 3, Singles(3, {1, 3, 5, 7, 8, 10, 12, 13, 15, 17, 19}, "10 0"))},
      {"the whole of a wire, lumped", FedOnShortWire(11, 1, {"LD 4 3 0 0 10 0"}),
       FedOnShortWire(19, 3, {"LD 4 3 0 0 10 0"})},
      {"the top of a wire written down to a perfect ground, on tag 0",
       Deck({"GW 1 11 0 -5 10 0 5 10 0.001", "GW 2 11 0 5 10 0 5 0 0.001", "GE 1", "LD 4 0 12 14 300 0 0",
             "EX 0 1 6 0 1 0", "GN 1", "FR 0 1 0 0 14.2 0"}),
       Deck({"GW 1 37 0 -5 10 0 5 10 0.001", "GW 2 37 0 5 0 0 5 10 0.001", "GE 1", "LD 4 2 29 29 300 0 0",
             "LD 4 2 32 32 300 0 0", "LD 4 2 36 36 300 0 0", "EX 0 1 19 0 1 0", "GN 1", "FR 0 1 0 0 14.2 0"})},
  };
}

TEST(RangeSegmentation, ARangeRunsAsTheDeckWrittenWithTheNewCounts) {
  for (const RangeCase& c : RangeCases()) {
    for (const EngineKind kind : {EngineKind::Nec2, EngineKind::Mininec}) {
      SCOPED_TRACE(std::string(c.name) + ", " + EngineName(kind));
      ExpectSameImpedance(RunDeck(c.deck, true, kind), RunDeck(c.segmented, false, kind));
    }
  }
}

// Deck G: a source on segment 2 of 11 (at 1.5 / 11 of the wire) segmented again to 37 lies in
// segment 6; both engines feed it there, as the deck written with 37 segments and the source on
// the sixth.
TEST(RangeSegmentation, BothEnginesFeedTheSegmentTheSourceLiesInAfterANewSegmentation) {
  const auto deck = [](int segments, int segment) {
    return Deck({"GW 1 " + std::to_string(segments) + " -5 0 10 5 0 10 0.001", "GE 0",
                 "EX 0 1 " + std::to_string(segment) + " 0 1 0", "FR 0 1 0 0 14.2 0"});
  };
  for (const EngineKind kind : {EngineKind::Nec2, EngineKind::Mininec}) {
    SCOPED_TRACE(EngineName(kind));
    ExpectSameImpedance(RunDeck(deck(11, 2), true, kind), RunDeck(deck(37, 6), false, kind));
  }
}

// Deck H, a trap Yagi whose four traps (4 uH / 14.09 pF, about +j28 kohm at 21 MHz) are loads on
// segments 4 and 38 of a 41-segment driven element and 6 and 42 of a 47-segment reflector: the
// traps' place sets the elements' length, and MININEC's own division of the wires has no pulse
// within a quarter segment of those segments' centres, so the memo says where each trap sits.
// The same traps on one-segment wires of their own (deck N) have their pulses at their place:
// MININEC is within 1 % of an independent reference (51.30 - j1.43), and says nothing.
TEST(RangeSegmentation, MininecSaysWhereALoadSitsWhenNoPulseLiesAtItsSegment) {
  const std::vector<std::string> h =
      Deck({"GW 1 41 0 -4.1 10 0 4.1 10 0.001", "GW 2 47 -2.5 -4.7 10 -2.5 4.7 10 0.001", "GE 0", "EX 0 1 21 0 1 0",
            "LD 1 1 4 4 0 4e-6 14.09e-12", "LD 1 1 38 38 0 4e-6 14.09e-12", "LD 1 2 6 6 0 4e-6 14.09e-12",
            "LD 1 2 42 42 0 4e-6 14.09e-12", "FR 0 1 0 0 21.0 0"});
  RecordedLines log;
  ASSERT_EQ(RunDeck(h, false, EngineKind::Mininec, &log).refusal, "");
  const std::string end =
      ": its division of the wire has no pulse nearer, and the results follow that place; on a wire of its own it "
      "sits where it is given";
  for (const std::string& line :
       {"MININEC calculates load 1 at 0.65 m along wire 1, not at the centre of its segment 4 (0.70 m)" + end,
        "MININEC calculates load 2 at 7.55 m along wire 1, not at the centre of its segment 38 (7.50 m)" + end,
        "MININEC calculates load 3 at 1.02 m along wire 2, not at the centre of its segment 6 (1.10 m)" + end,
        "MININEC calculates load 4 at 8.38 m along wire 2, not at the centre of its segment 42 (8.30 m)" + end})
    EXPECT_TRUE(log.Has(line)) << line;

  const std::vector<std::string> n = Deck(
      {"GW 1 33 0 -3.3 10 0 3.3 10 0.001", "GW 2 1 0 3.3 10 0 3.5 10 0.001", "GW 3 1 0 -3.3 10 0 -3.5 10 0.001",
       "GW 4 3 0 3.5 10 0 4.1 10 0.001", "GW 5 3 0 -3.5 10 0 -4.1 10 0.001", "GW 6 35 -2.5 -3.5 10 -2.5 3.5 10 0.001",
       "GW 7 1 -2.5 3.5 10 -2.5 3.7 10 0.001", "GW 8 1 -2.5 -3.5 10 -2.5 -3.7 10 0.001",
       "GW 9 5 -2.5 3.7 10 -2.5 4.7 10 0.001", "GW 10 5 -2.5 -3.7 10 -2.5 -4.7 10 0.001", "GE 0", "EX 0 1 17 0 1 0",
       "LD 1 2 1 1 0 4e-6 14.09e-12", "LD 1 3 1 1 0 4e-6 14.09e-12", "LD 1 7 1 1 0 4e-6 14.09e-12",
       "LD 1 8 1 1 0 4e-6 14.09e-12", "FR 0 1 0 0 21.0 0"});
  RecordedLines own;
  const EngineRun wires = RunDeck(n, false, EngineKind::Mininec, &own);
  ASSERT_EQ(wires.z.size(), 1u) << wires.refusal;
  EXPECT_LT(std::abs(wires.z[0] - std::complex<double>(51.30, -1.43)), 0.01 * 51.3) << ImpedanceText(wires);
  for (const std::string& line : own.lines)
    EXPECT_EQ(line.find(" not at the centre of its segment "), std::string::npos);
}

// A load on every segment of a 10 m dipole (10 ohm each, deck M, 11 and 41 segments): each
// segment's load on the pulse nearest its centre, MININEC is within 1 % of an independent
// reference, as NEC-2 is. Taken at the slot s / (N + 1) of each segment among MININEC's own
// pulses, the loads near the wire's ends sat nearer its middle, where the current is higher:
// 128.35 - j39.88 and 273.14 - j64.89.
TEST(RangeSegmentation, ALoadOnEverySegmentLoadsTheWireAsTheReferenceDoes) {
  const struct {
    int segments;
    std::complex<double> reference;
  } cases[] = {{11, {121.36, -40.14}}, {41, {267.59, -63.82}}};
  for (const auto& c : cases) {
    for (const EngineKind kind : {EngineKind::Nec2, EngineKind::Mininec}) {
      SCOPED_TRACE(std::to_string(c.segments) + " segments, " + EngineName(kind));
      const EngineRun run = RunDeck(
          Deck({"GW 1 " + std::to_string(c.segments) + " 0 -5 10 0 5 10 0.001", "GE 0",
                "EX 0 1 " + std::to_string((c.segments + 1) / 2) + " 0 1 0", "LD 4 1 0 0 10 0", "FR 0 1 0 0 14.2 0"}),
          false, kind);
      ASSERT_EQ(run.z.size(), 1u) << run.refusal;
      EXPECT_LT(std::abs(run.z[0] - c.reference), 0.01 * std::abs(c.reference)) << ImpedanceText(run);
    }
  }
}

}  // namespace range_segmentation_test
}  // namespace vorlix::test
