// Decks that an engine once calculated into nonsense called a success, or worked on for
// minutes or an hour to no end: each is read as the window reads a deck, and prepared (and
// run, where the preparation takes it) through the engine interface with both engines.
// What a preparation refuses is refused before any table is formed, with a reason that
// names what it concerns, so that Start is greyed with it.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/calculation_engine.h"
#include "model/files/nec_deck.h"
#include "model/files/nec_deck_import.h"
#include "model/program/calculation_model.h"
#include "model/results/input_power.h"
#include "model/wires/real_wires.h"
#include "nec2/geometry/structure_limit.h"
#include "platform/core/number_text.h"
#include "platform/core/text_lines.h"
#include "tests/engine/deck_calls.h"

namespace vorlix::test {
namespace {

// The deck prepared, and run when the preparation took it, by one engine.
struct DeckCall {
  RecordedLines log;
  PrepareOutcome prepared;
  std::optional<RunOutcome> run;

  DeckCall(const std::vector<std::string>& deck_lines, EngineKind kind,
           const std::function<void(ANTDEF&)>& change = {}) {
    const DeckModel deck(deck_lines, change);
    EXPECT_TRUE(deck.ok);
    const std::unique_ptr<CalculationEngine> engine = MakeCalculationEngine(kind);
    const auto results = std::make_unique<CResult>();
    const EngineHost host{&log, nullptr, nullptr};
    prepared = engine->Prepare({deck.model.get(), deck.real_wires.get(), true, results.get(), {}}, host);
    if (prepared.Ok) run = engine->Run(host);
  }
};

constexpr EngineKind kBothEngines[] = {EngineKind::Mininec, EngineKind::Nec2};

std::vector<std::string> Deck(std::vector<std::string> cards) {
  cards.insert(cards.begin(), {"CM deck", "CE"});
  cards.push_back("EN");
  return cards;
}

// Each engine refuses the deck with the reason given (the engine's own where there are two),
// writes it into the log and runs nothing.
struct RefusedDeck {
  std::string name;
  std::vector<std::string> deck;
  std::string mininec;
  std::string nec2;
};

void ExpectRefused(const std::vector<RefusedDeck>& decks) {
  for (const RefusedDeck& d : decks) {
    for (const EngineKind kind : kBothEngines) {
      SCOPED_TRACE(d.name + " (" + EngineName(kind) + ")");
      const DeckCall call(d.deck, kind);
      const std::string& reason = kind == EngineKind::Nec2 ? d.nec2 : d.mininec;
      EXPECT_FALSE(call.prepared.Ok);
      EXPECT_EQ(call.prepared.Refusal, reason);
      // The engine's line, which the reason may go on from.
      EXPECT_TRUE(std::any_of(call.log.lines.begin(), call.log.lines.end(),
                              [&](const std::string& line) { return !line.empty() && reason.starts_with(line); }));
      EXPECT_FALSE(call.run.has_value());
    }
  }
}

TEST(DeckPreparation, WiresInOnePlaceAreRefusedNamingBoth) {
  const std::string wire1 = "GW 1 9 0 0 -10 0 0 10 0.001";
  const std::string two = "Wire 2 coincides with wire 1.";
  ExpectRefused({
      {"the same wire twice",
       Deck({wire1, "GW 2 9 0 0 -10 0 0 10 0.001", "GE 0", "EX 0 2 5 0 1 0", "FR 0 1 0 0 7.1 0"}), two, two},
      {"both moved by a GM card",
       Deck({wire1, "GW 2 9 0 0 -10 0 0 10 0.001", "GM 0 0 10 20 30 1.5 2.5 3.5 0", "GE 0", "EX 0 2 5 0 1 0",
             "FR 0 1 0 0 7.1 0"}),
       two, two},
      {"the second reversed, thicker and with two sources over real ground",
       Deck({wire1, "GW 2 9 0 0 10 0 0 -10 0.002", "GM 0 0 0 0 0 0 0 20 0", "GE 1", "EX 0 2 5 0 1 0", "EX 0 2 5 0 1 0",
             "GN 2 0 0 0 13 0.005", "FR 0 1 0 0 7.1 0"}),
       two, two},
      {"the third on the first",
       Deck({wire1, "GW 2 9 1 0 -10 1 0 10 0.001", "GW 3 9 0 0 -10 0 0 10 0.001", "GE 0", "EX 0 2 5 0 1 0",
             "FR 0 1 0 0 7.1 0"}),
       "Wire 3 coincides with wire 1.", "Wire 3 coincides with wire 1."},
      // The dipole of the examples with a second wire on its middle: NEC-2 once gave 0.01 Ohm
      // as a result, MININEC 96 Ohm.
      {"a wire along the middle of another",
       Deck({"GW 1 21 0 -5.14 10 0 5.14 10 0.001", "GW 2 5 0 -2 10 0 2 10 0.001", "GE 0", "EX 0 1 11 0 1 0",
             "FR 0 1 0 0 14.15 0"}),
       "Wire 2 lies along wire 1.", "Wire 2 lies along wire 1."},
      {"a wire reaching past the end of another, half a radius off its axis",
       Deck({wire1, "GW 2 9 0 0.0005 5 0 0.0005 30 0.001", "GE 0", "EX 0 1 5 0 1 0", "FR 0 1 0 0 7.1 0"}),
       "Wire 2 lies along wire 1.", "Wire 2 lies along wire 1."},
  });
  // A wire beside the other, a hundredth of a wavelength away, one going on from its end in
  // line, one crossing it and radials meeting at its foot are calculated.
  const std::vector<std::vector<std::string>> structures = {
      {wire1, "GW 2 9 0.4 0 -10 0.4 0 10 0.001"},
      {wire1, "GW 2 9 0 0 10 0 0 20 0.001"},
      {wire1, "GW 2 9 -5 0 0 5 0 0 0.001"},
      {wire1, "GW 2 5 0 0 -10 5 0 -12 0.001", "GW 3 5 0 0 -10 -5 0 -12 0.001", "GW 4 5 0 0 -10 0 5 -12 0.001"},
  };
  for (const EngineKind kind : kBothEngines) {
    for (std::vector<std::string> cards : structures) {
      SCOPED_TRACE(std::string(EngineName(kind)) + " " + cards[1]);
      for (const char* card : {"GE 0", "EX 0 2 3 0 1 0", "FR 0 1 0 0 7.1 0"}) cards.emplace_back(card);
      const DeckCall calculated(Deck(cards), kind);
      ASSERT_TRUE(calculated.prepared.Ok) << calculated.prepared.Refusal;
      EXPECT_TRUE(calculated.run->Ok);
    }
  }
}

TEST(DeckPreparation, ExcitationsOtherThanAVoltageSourceAreRefusedBeforeAnyDirectionIsSolved) {
  // A 191-segment wire lit from a million directions once ran for an hour and then failed
  // for want of an input power; more directions than the engine holds were refused without
  // a reason, so Start stayed enabled.
  const std::string wire = "GW 1 191 0 0 -10 0 0 10 0.001";
  const std::string wave1 =
      "Source 1 is a plane wave (EX type 1), which this program does not calculate: it calculates voltage sources "
      "(EX types 0 and 5) only.";
  const std::string wave3 =
      "Source 1 is a plane wave (EX type 3), which this program does not calculate: it calculates voltage sources "
      "(EX types 0 and 5) only.";
  const std::string element =
      "Source 1 is a current element (EX type 4), which this program does not calculate: it calculates voltage "
      "sources (EX types 0 and 5) only.";
  const std::string second =
      "Source 2 is a plane wave (EX type 2), which this program does not calculate: it calculates voltage sources "
      "(EX types 0 and 5) only.";
  ExpectRefused({
      {"a million directions", Deck({wire, "GE 0", "EX 1 1000 1000 0 0 0 0 1 1 0", "FR 0 1 0 0 14 0"}), wave1, wave1},
      {"more directions than the engine holds",
       Deck({wire, "GE 0", "EX 3 2147483647 1 0 0 0 0 1 1 0", "FR 0 1 0 0 14 0"}), wave3, wave3},
      {"a current element", Deck({wire, "GE 0", "EX 4 0 0 0 0 0 0.1 90 0 0.01", "FR 0 1 0 0 14 0"}), element, element},
      {"a plane wave after a voltage source",
       Deck({wire, "GE 0", "EX 0 1 96 0 1 0", "EX 2 1 1 0 0 0 0 0 0 0", "FR 0 1 0 0 14 0"}), second, second},
  });
}

TEST(DeckPreparation, SegmentsBeyondAnySenseOfTheMethodAreRefusedNamingTheWire) {
  // A wire 5e20 m long once took seconds per row of its fill and then failed; one of a
  // micrometre has segments whose integrals are differences of equal numbers. MININEC
  // cuts its own segments, a wavelength / DM2 and finer, and meets its pulse limit first.
  ExpectRefused({
      {"segments of 4e17 wavelengths",
       Deck({"GW 1 54 0 0 0 0 0 5e20 0.001", "GE 0", "EX 0 1 27 0 1 0", "FR 0 1 0 0 14.15 0"}),
       "PULSE NUMBER EXCEEDS DIMENSION (MAX=8192): MININEC takes at most 8192 pulses; use fewer segments or NEC-2",
       "Wire 1 has segments 4.29e+17 wavelengths long; segments longer than 1000 wavelengths are beyond the "
       "method."},
      {"segments of a hundredth of a millionth of a wavelength",
       Deck({"GW 1 3 0 0 -10 0 0 10 0.001", "GW 2 5 0 1 0 0 1 1e-6 1e-9", "GE 0", "EX 0 1 2 0 1 0",
             "FR 0 1 0 0 14.15 0"}),
       "Wire 2 has segments 1.57e-08 wavelengths long; segments shorter than 1e-06 wavelengths are beyond the "
       "method.",
       "Wire 2 has segments 9.44e-09 wavelengths long; segments shorter than 1e-06 wavelengths are beyond the "
       "method."},
  });
}

TEST(DeckPreparation, SourcesOfNoVoltageAreRefusedBeforeTheRun) {
  // A 0 V source once left Start enabled, and the run ended with "INPUT POWER IS ZERO".
  const std::string dipole = "GW 1 21 0 -5.14 10 0 5.14 10 0.001";
  const std::string one =
      "Source 1 has a voltage of 0 V: the antenna takes no power, so there is nothing to calculate; give the source "
      "a voltage.";
  const std::string every =
      "Every ticked source has a voltage of 0 V: the antenna takes no power, so there is nothing to calculate; give "
      "a source a voltage.";
  ExpectRefused({
      {"one source of 0 V", Deck({dipole, "GE 0", "EX 0 1 11 0 0 0", "FR 0 1 0 0 14.15 0"}), one, one},
      {"two sources of 0 V", Deck({dipole, "GE 0", "EX 0 1 5 0 0 0", "EX 0 1 17 0 0 0", "FR 0 1 0 0 14.15 0"}), every,
       every},
  });
  // A 0 V source beside a driven one is a short across its gap, and is calculated.
  for (const EngineKind kind : kBothEngines) {
    SCOPED_TRACE(EngineName(kind));
    const DeckCall shorted(Deck({dipole, "GE 0", "EX 0 1 11 0 1 0", "EX 0 1 5 0 0 0", "FR 0 1 0 0 14.15 0"}), kind);
    ASSERT_TRUE(shorted.prepared.Ok) << shorted.prepared.Refusal;
    EXPECT_TRUE(shorted.run->Ok);
  }
}

TEST(DeckPreparation, RadiiBeyondAnySenseOfTheMethodAreRefusedWithTheRadiusAsTheModelHoldsIt) {
  // A radius of 1e155 m with the extended kernel once filled for seconds to minutes and then
  // failed; MININEC's reason printed "R = inf mm".
  const auto deck = [](const std::string& radius, const std::string& kernel) {
    return Deck({"GW 1 21 0 -5.14 10 0 5.14 10 " + radius, "GE 0", kernel, "EX 0 1 11 0 1 0", "FR 0 1 0 0 14.15 0"});
  };
  const std::string huge = "Wire 1: R = 1e+155 m is not less than half the wavelength (10.594 m).";
  const std::string largest = "Wire 1: R = 1e+308 m is not less than half the wavelength (10.594 m).";
  const std::string half = "Wire 1: R = 10.6 m is not less than half the wavelength (10.594 m).";
  ExpectRefused({
      {"1e155 m, extended kernel", deck("1e155", "EK 0"), huge, huge},
      {"1e308 m, thin-wire kernel", deck("1e308", "CM thin"), largest, largest},
      {"just beyond half the wavelength", deck("10.6", "EK 0"), half, half},
  });
  // NEC-2 takes the deck's segments: far shorter than the radius is refused too. (MININEC
  // cuts its own, none shorter than the diameter.)
  const DeckCall discs(Deck({"GW 1 100 0 0 9 0 0 10 2", "GE 0", "EK 0", "EX 0 1 50 0 1 0", "FR 0 1 0 0 14.15 0"}),
                       EngineKind::Nec2);
  EXPECT_FALSE(discs.prepared.Ok);
  EXPECT_TRUE(discs.prepared.Refusal.starts_with("Wire 1: R = 2 m is ")) << discs.prepared.Refusal;
  EXPECT_TRUE(discs.prepared.Refusal.ends_with(
      " times its segments' length; segments shorter than 0.01 times the radius are beyond the method."));
  // Thick wires within the kernel's warning limits are still calculated.
  for (const EngineKind kind : kBothEngines) {
    SCOPED_TRACE(EngineName(kind));
    const DeckCall thick(deck("0.2", "EK 0"), kind);
    ASSERT_TRUE(thick.prepared.Ok) << thick.prepared.Refusal;
  }
}

TEST(DeckPreparation, NecPatchesBeyondTheMethodAreRefusedAndLargeOnesNamedAfterTheImpedances) {
  // A 2.4 m monopole at 29 MHz (10.34 m wavelength) with one patch 2 m away: a patch of
  // 30000 square metres once gave an Ok run of 45.59 dBi without a word.
  const auto deck = [](const std::string& area) {
    return Deck({"GW 1 9 0 0 0.1 0 0 2.5 0.001", "SP 0 0 2 0 1.3 90 0 " + area, "GE 1", "GN 1", "EX 0 1 1 0 1 0",
                 "FR 0 1 0 0 29 0"});
  };
  // The deck reader leaves an SP card's patch unticked; ticked, as a model file can hold it.
  const auto ticked = [](ANTDEF& model) { model.Elements[1].Flag = 1; };
  const DeckCall huge(deck("30000"), EngineKind::Nec2, ticked);
  EXPECT_FALSE(huge.prepared.Ok);
  EXPECT_EQ(huge.prepared.Refusal,
            "Patch 1 has an area of 281 square wavelengths; patches of 1 square wavelength or more are beyond the "
            "method.");
  EXPECT_FALSE(huge.run.has_value());
  // A patch of 0.1 square wavelengths is calculated, and the line after the impedances names it.
  const DeckCall large(deck("10.7"), EngineKind::Nec2, ticked);
  ASSERT_TRUE(large.prepared.Ok) << large.prepared.Refusal;
  ASSERT_TRUE(large.run && large.run->Ok);
  EXPECT_TRUE(large.log.Has(
      "NEC-2 results are unreliable: patch 1 has an area of 0.1 square wavelengths; the limit is 0.04 square "
      "wavelength."));
  // A small one has no line. (The monopole's foot, 0.1 m above the ground, is an open end: its
  // source has a line of its own.)
  const DeckCall small(deck("0.04"), EngineKind::Nec2, ticked);
  ASSERT_TRUE(small.run && small.run->Ok);
  for (const std::string& line : small.log.lines) EXPECT_EQ(line.find("unreliable: patch"), std::string::npos) << line;
}

TEST(DeckPreparation, WiresEndingOnPatchesAreRefusedWhenThePatchesCutForThemExceedTheLimit) {
  // A one-segment wire ending at the centre of a small patch, copied 5999 times: 18000
  // equations as given, 54000 once each patch is cut into four, past the int range of the
  // matrix's elements. Once prepared without a word and run into an overflowing size.
  const int limit = structure_equation_limit();
  ASSERT_GE(limit, 18000);  // else the cards themselves are refused
  const auto ticked = [](ANTDEF& model) { model.Elements[0].Flag = 1; };
  const DeckCall call(Deck({"SP 0 0 0 0 5 90 0 0.0005", "GW 1 1 0 0 5 0 0 5.2 0.001", "GM 1 5999 0 0 0 0.1 0 0 1",
                            "GE 0", "EX 0 1 1 0 1 0", "FR 0 1 0 0 14.2 0"}),
                      EngineKind::Nec2, ticked);
  EXPECT_FALSE(call.prepared.Ok);
  EXPECT_EQ(call.prepared.Refusal,
            FormatText("The structure is too large for NEC-2 in this computer's memory: it calculates at most %d "
                       "segments (a patch counts as two), and the model has 54000 once each patch a wire ends on is "
                       "cut into four. Use fewer segments or copies (GEOMETRY DATA CARD ERROR: STRUCTURE TOO LARGE "
                       "FOR THE INSTALLED MEMORY, SEGMENTS + 2 x PATCHES MUST NOT EXCEED %d)",
                       limit, limit));
  EXPECT_FALSE(call.run.has_value());
}

TEST(DeckPreparation, RunWhoseInputPowerIsNotPositiveFailsWithTheSameLineInBothEngines) {
  // A series load of -5000 Ohm feeds more power in than the source: MININEC once gave
  // -4936 Ohm, every gain -101 dBi and called the run a success.
  const std::vector<std::string> deck =
      Deck({"GW 1 11 0 -5 10 0 5 10 0.001", "GE 0", "LD 0 1 6 6 -5000 0 0", "EX 0 1 6 0 1 0", "FR 0 1 0 0 14.15 0"});
  for (const EngineKind kind : kBothEngines) {
    SCOPED_TRACE(EngineName(kind));
    const DeckCall call(deck, kind);
    ASSERT_TRUE(call.prepared.Ok);
    EXPECT_FALSE(call.run->Ok);
    EXPECT_FALSE(call.run->Stopped);
    EXPECT_TRUE(call.log.Has(kNoInputPowerText));
    EXPECT_FALSE(call.log.Has("No FATAL ERROR(S)"));
  }
}

TEST(DeckPreparation, TwoSourcesOnOneSegmentDriveItWithTheirSumInBothEngines) {
  // Two 1 V sources in one gap are one of 2 V: the current is the same, each source's
  // impedance half the gap's, the gain the same. (MININEC once kept the second source's
  // voltage only and counted the power of both, 3 dB low.) The runs of one engine differ
  // only in rounding, so a float's digits hold.
  for (const EngineKind kind : kBothEngines) {
    SCOPED_TRACE(EngineName(kind));
    const DeckCall two(Deck({"GW 1 21 0 -5.14 10 0 5.14 10 0.001", "GE 0", "EX 0 1 11 0 1 0", "EX 0 1 11 0 1 0",
                             "FR 0 1 0 0 14.15 0"}),
                       kind);
    const DeckCall one(Deck({"GW 1 21 0 -5.14 10 0 5.14 10 0.001", "GE 0", "EX 0 1 11 0 2 0", "FR 0 1 0 0 14.15 0"}),
                       kind);
    ASSERT_TRUE(two.run && two.run->Ok && one.run && one.run->Ok);
    const SourceResult& single = one.run->Summary.Sources[0];
    for (int s = 0; s < 2; ++s) {
      const SourceResult& each = two.run->Summary.Sources[static_cast<std::size_t>(s)];
      EXPECT_NEAR(each.ZRe, single.ZRe / 2, 1e-4 * single.ZRe);
      EXPECT_NEAR(each.ZIm, single.ZIm / 2, 1e-4 * single.ZRe);
    }
    EXPECT_NEAR(two.run->Cuts.MaxGain, one.run->Cuts.MaxGain, 1e-3);
    EXPECT_NEAR(two.run->InputPower, one.run->InputPower, 1e-5 * one.run->InputPower);
  }
}

}  // namespace
}  // namespace vorlix::test
