// The source a wire's open end carries, which the two methods model differently: on the
// segment at an end that touches no other wire and not the ground, whichever end it is.
#include "model/wires/open_end_sources.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/files/nec_deck.h"
#include "model/files/nec_deck_import.h"
#include "model/program/calculation_model.h"
#include "platform/core/text_lines.h"
#include "tests/model/wire_cards.h"

namespace vorlix {
namespace {

// The deck's model readied as Start readies it.
struct ReadiedDeck {
  explicit ReadiedDeck(const std::vector<std::string>& lines) {
    model->Reset();
    NecDeck deck;
    std::string comment;
    const ModelFileResult read = ParseNecDeck(TextLines(lines), deck, "deck.nec");
    EXPECT_TRUE(read) << read.detail;
    const ModelFileResult built = BuildFromNecCards(*model, deck, comment, "deck.nec");
    EXPECT_TRUE(built) << built.detail;
    EXPECT_EQ(ReadyModelForRun(*model, *wires, RealWiresForRun::Rebuilt), "");
  }
  std::unique_ptr<ANTDEF> model = std::make_unique<ANTDEF>();
  std::unique_ptr<CRealWires> wires = std::make_unique<CRealWires>();
};

std::vector<std::string> Deck(std::vector<std::string> geometry, const std::string& ground, const std::string& ex) {
  geometry.push_back(ground.empty() ? "GE 0" : "GE 1");
  if (!ground.empty()) geometry.push_back(ground);
  geometry.push_back(ex);
  geometry.emplace_back("FR 0 1 0 0 14.15 0");
  return geometry;
}

TEST(OpenEndSources, ASourceOnASegmentAtAnEndThatTouchesNothingIsAtAnOpenEnd) {
  const std::string dipole = "GW 1 21 0 -5.085 10 0 5.085 10 0.001";
  const std::string vertical = "GW 1 11 0 0 0 0 0 5 0.001";
  const std::string helix = "GH 1 96 0.158 1.264 0.11 0.11 0.11 0.11 0.001";
  const std::string helix_feed = "GW 2 1 0.11 0 0 0.11 0 0.03 0.001";
  const struct {
    const char* name;
    std::vector<std::string> deck;
    bool open;
  } cases[] = {
      {"the dipole fed at its first segment", Deck({dipole}, "", "EX 0 1 1 0 1 0"), true},
      {"the dipole fed at its last segment", Deck({dipole}, "", "EX 0 1 21 0 1 0"), true},
      {"the dipole fed at its centre", Deck({dipole}, "", "EX 0 1 11 0 1 0"), false},
      {"the dipole fed one segment in", Deck({dipole}, "", "EX 0 1 2 0 1 0"), false},
      {"the dipole over ground, fed at its end", Deck({dipole}, "GN 1", "EX 0 1 1 0 1 0"), true},
      {"a vertical fed at the ground", Deck({vertical}, "GN 1", "EX 0 1 1 0 1 0"), false},
      {"a vertical fed at its top", Deck({vertical}, "GN 1", "EX 0 1 11 0 1 0"), true},
      {"the vertical in free space, fed at its foot", Deck({vertical}, "", "EX 0 1 1 0 1 0"), true},
      {"a vertical fed where the radial meets it",
       Deck({"GW 1 10 0 0 10 0 0 15 0.001", "GW 2 10 0 0 10 5 0 10 0.001"}, "", "EX 0 1 1 0 1 0"), false},
      {"a one-segment wire between two halves",
       Deck({"GW 1 10 -5 0 10 -0.05 0 10 0.001", "GW 2 1 -0.05 0 10 0.05 0 10 0.001", "GW 3 10 0.05 0 10 5 0 10 0.001"},
            "", "EX 0 2 1 0 1 0"),
       false},
      {"the helix in free space, fed at its first segment", Deck({helix}, "", "EX 0 1 1 0 1 0"), true},
      {"the helix fed through its wire from the ground",
       Deck({helix, "GM 0 0 0 0 0 0 0 0.03 0", helix_feed}, "GN 1", "EX 0 2 1 0 1 0"), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ReadiedDeck readied(c.deck);
    EXPECT_EQ(SourceAtOpenEnd(*readied.model, *readied.wires, 0), c.open);
    EXPECT_EQ(OpenEndSourceLines(*readied.model, *readied.wires).size(), c.open ? 1u : 0u);
  }
}

// A monopole standing on the centre of a plate's middle patch, fed at its base: NEC-2 joins
// that end to the patch, and names it among the ends it joins; MININEC, which has no patches,
// leaves it open. A point beside the end, or the other end, does not join it.
TEST(OpenEndSources, AnEndTheEngineJoinsToAPatchIsNoOpenEnd) {
  const ReadiedDeck readied({"GW 1 7 0 0 0 0 0 2.5 0.002", "SM 3 3 -1 -1 0 1 -1 0", "SC 0 0 1 1 0", "GE 0",
                             "EX 0 1 1 0 1 0", "FR 0 1 0 0 29.9 0"});
  const struct {
    const char* name;
    std::vector<WirePoint> joined;
    bool open;
  } cases[] = {
      {"no end joined (MININEC)", {}, true},
      {"the base joined to the patch (NEC-2)", {{0.0, 0.0, 0.0}}, false},
      {"a point a centimetre beside the base", {{0.01, 0.0, 0.0}}, true},
      {"the top end", {{0.0, 0.0, 2.5}}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(SourceAtOpenEnd(*readied.model, *readied.wires, 0, c.joined), c.open);
    EXPECT_EQ(OpenEndSourceLines(*readied.model, *readied.wires, c.joined).size(), c.open ? 1u : 0u);
  }
}

// A wire whose length has no square in a double (1e300 m, as a ".pzl" text or a ".vxq" file may
// hold it; the deck import refuses it): its segments are found all the same. The source's place
// along it once came out as no number and was converted to an integer, putting a source in the
// middle at an open end.
TEST(OpenEndSources, AWireTooLongToSquareKeepsItsSegments) {
  const struct {
    int segment;
    bool open;
  } cases[] = {{6, false}, {1, true}, {11, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.segment);
    auto model = std::make_unique<ANTDEF>();
    model->Reset();
    model->Elements[0] = testing_cards::StraightWire(1, 11, 0.0, 0.0, 10.0, 1e300, 0.0, 10.0);
    model->ElementCount = 1;
    model->Sources[0] = testing_cards::VoltageSource(1, c.segment);
    model->SourceCount = 1;
    auto wires = std::make_unique<CRealWires>();
    ASSERT_EQ(ReadyModelForRun(*model, *wires, RealWiresForRun::Rebuilt), "");
    EXPECT_EQ(SourceAtOpenEnd(*model, *wires, 0), c.open);
  }
}

// One line per enabled source at an open end, naming it and its wire; an unticked source
// has none, as it is not calculated.
TEST(OpenEndSources, EachEnabledSourceAtAnOpenEndGetsItsLine) {
  ReadiedDeck readied({"GW 1 21 0 -5.085 10 0 5.085 10 0.001", "GW 2 5 3 0 0 3 0 4 0.001", "GE 0", "EX 0 1 11 0 1 0",
                       "EX 0 2 5 0 1 0", "EX 0 1 21 0 1 0", "FR 0 1 0 0 14.15 0"});
  EXPECT_EQ(OpenEndSourceLines(*readied.model, *readied.wires),
            (std::vector<std::string>{
                "Source 2's impedance is unreliable: it is on segment 5 of wire 2, at an end that touches no other "
                "wire nor the ground, where MININEC and NEC-2 model a source differently; feed the wire at least one "
                "segment in from its end.",
                "Source 3's impedance is unreliable: it is on segment 21 of wire 1, at an end that touches no other "
                "wire nor the ground, where MININEC and NEC-2 model a source differently; feed the wire at least one "
                "segment in from its end."}));
  readied.model->Sources[1].Flag = 0;
  EXPECT_EQ(OpenEndSourceLines(*readied.model, *readied.wires).size(), 1u);
}

}  // namespace
}  // namespace vorlix
