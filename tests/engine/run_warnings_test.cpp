// The lines a run adds right after its impedances when the method is not to be trusted
// there: a segmentation beyond the engine's limits at the calculation frequency, (NEC-2)
// steps of radius along wires that continue one another, and (NEC-2) sources on segments
// joined where the method cannot model a source. And the elevation of the maximum that the
// results summary gives, the same with both engines.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "deck_calls.h"
#include "engine/calculation_engine.h"
#include "model/files/nec_deck.h"
#include "model/files/nec_deck_import.h"
#include "model/files/pzl_text.h"
#include "model/program/calculation_model.h"
#include "model/results/result_history.h"
#include "model/wires/held_places.h"
#include "reference_results.h"

namespace vorlix::test {
namespace {

constexpr const char* kDiameterStepLine =
    "NEC-2 results on wires with diameter steps are unreliable; the MININEC engine handles tapered wires.";

// A model ready for Start after a change to its records: readied again as Start readies it.
struct ChangedModel {
  std::unique_ptr<CRealWires> wires = std::make_unique<CRealWires>();
  std::unique_ptr<ANTDEF> model;

  ChangedModel(const std::string& example, const std::function<void(ANTDEF&)>& change)
      : model(LoadExampleModel(example, *wires)) {
    change(*model);
    EXPECT_EQ(ReadyModelForRun(*model, *wires, RealWiresForRun::Rebuilt), "");
  }
};

RunOutcome RunOf(EngineKind kind, const ANTDEF& model, const CRealWires& realWires) {
  auto engine = MakeCalculationEngine(kind);
  auto store = std::make_unique<CResult>();
  const PrepareOutcome prepared = engine->Prepare({&model, &realWires, true, store.get(), {}}, {});
  EXPECT_TRUE(prepared.Ok);
  RunOutcome run = prepared.Ok ? engine->Run({}) : RunOutcome{};
  EXPECT_TRUE(run.Ok);
  return run;
}

// The lines right after the last impedance line that say the results are unreliable.
std::vector<std::string> UnreliableLines(const RunOutcome& run) {
  const std::vector<std::string> log = DiagnosticTexts(run.Diagnostics, DiagnosticSeverity::Log);
  const auto impedance = std::find_if(log.rbegin(), log.rend(), [](const std::string& line) {
    return line.starts_with("Z") && line.ends_with(" Ohm");
  });
  EXPECT_NE(impedance, log.rend());
  std::vector<std::string> lines;
  for (auto it = impedance.base(); it != log.end() && it->find(" unreliable") != std::string::npos; ++it)
    lines.push_back(*it);
  return lines;
}

// Two free wires at 100 GHz (3 mm wavelength): a fed one of 6 mm and 1 um radius, within
// both limits, and beside it one of 1 mm radius, which both engines cut into three segments
// of 2 mm, far longer than a tenth of the wavelength (no segment may be shorter than the
// diameter).
constexpr const char* kThickSecondWire =
    "Two wires\n*\n100000\n***Wires***\n2\n"
    "0,\t-0.003,\t1,\t0,\t0.003,\t1,\t0.000001\n"
    "0.01,\t-0.003,\t1,\t0.01,\t0.003,\t1,\t0.001\n"
    "***Source***\n1,\t1\nw1c,\t0,\t1\n***Load***\n0,\t1\n***Segmentation***\n800,\t80,\t2,\t2\n"
    "***G/H/M/R/AzEl/X***\n0,\t0,\t0,\t50\n";

TEST(RunWarnings, TheFirstWireBeyondTheSegmentLimitsIsNamedAfterTheImpedances) {
  auto wires = std::make_unique<CRealWires>();
  auto model = std::make_unique<ANTDEF>();
  model->Reset();
  std::string comment;
  ASSERT_TRUE(ReadPzlText(*model, kThickSecondWire, comment, "two.pzl").ok);
  ASSERT_EQ(ReadyModelForRun(*model, *wires, RealWiresForRun::Rebuilt), "");
  EXPECT_EQ(UnreliableLines(RunOf(EngineKind::Mininec, *model, *wires)),
            std::vector<std::string>{"MININEC results are unreliable: wire 2 has segments as long as 0.667 "
                                     "wavelengths; the limit is 0.1 wavelength."});
  EXPECT_EQ(UnreliableLines(RunOf(EngineKind::Nec2, *model, *wires)),
            std::vector<std::string>{"NEC-2 results are unreliable: wire 2 has segments as long as 0.667 "
                                     "wavelengths; the limit is 0.1 wavelength."});
}

// The NEC-2 segments of the example dipole made thick, or graded in length (a GC record
// after the wire): the wire's longest and shortest segments decide, and the shortest
// length depends on the kernel.
TEST(RunWarnings, NecSegmentsShorterThanTheKernelAllowsOrGradedBeyondBothLimits) {
  const auto thick = [](double radius, int kernel) {
    return [radius, kernel](ANTDEF& model) {
      model.Elements[0].F7 = radius;
      model.Elements[0].I2 = 201;
      model.Sources[0].I3 = 101;
      model.Env.KernelFlag = kernel;
    };
  };
  const auto graded = [](ANTDEF& model) {
    model.Elements[0].F7 = 0.0;
    model.Elements[0].I2 = 5;  // lengths 1 : 3 : 9 : 27 : 81
    model.Elements[1] = ANTCARD{};
    model.Elements[1].Kind = CardKind::GC;
    model.Elements[1].Flag = 1;
    model.Elements[1].F1 = 3.0;
    model.Elements[1].F2 = 0.05;
    model.Elements[1].F3 = 0.05;
    model.ElementCount = 2;
    model.Sources[0].I3 = 3;
  };
  const struct {
    const char* name;
    std::function<void(ANTDEF&)> change;
    std::vector<std::string> lines;
  } cases[] = {
      {"40 mm radius, thin-wire kernel",
       thick(0.04, kThinWireKernel),
       {"NEC-2 results are unreliable: wire 1 has segments as short as 1.28 times its radius; the limit is 2 times "
        "the radius."}},
      {"40 mm radius, extended kernel", thick(0.04, kExtendedKernel), {}},
      {"120 mm radius, extended kernel",
       thick(0.12, kExtendedKernel),
       {"NEC-2 results are unreliable: wire 1 has segments as short as 0.426 times its radius; the limit is 0.5 "
        "times the radius with the extended kernel."}},
      {"graded lengths",
       graded,
       {"NEC-2 results are unreliable: wire 1 has segments as long as 0.325 wavelengths and as short as 1.7 times "
        "its radius; the limits are 0.1 wavelength and 2 times the radius."}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ChangedModel changed("dipole.pzl", c.change);
    EXPECT_EQ(UnreliableLines(RunOf(EngineKind::Nec2, *changed.model, *changed.wires)), c.lines);
  }
}

// The J-pole of 3 mm tube fed on a wire of one 50 mm segment: MININEC's own division of that
// wire (its end segments at the diameter, one more where it meets no wire before it) makes
// segments of 1.33 radii, the deck's own are 16.7 radii, and the note says what made them and
// which DM1 mends it; that DM1 does (and brings MININEC to 164.68 + j31.64 Ohm, beside an
// independent reference of 163.75 + j32.14). Where the deck's own segments are as short, the
// wire makes them, and the note stays as it was.
TEST(RunWarnings, MininecSaysWhereItsOwnDivisionMadeTheShortSegments) {
  const std::vector<std::string> j_pole = {"CM J-pole for 146 MHz",
                                           "GW 1 1 0 0 0 0 0 0.05 0.003",
                                           "GW 2 29 0 0 0.05 0 0 1.463 0.003",
                                           "GW 3 1 0.05 0 0 0.05 0 0.05 0.003",
                                           "GW 4 9 0.05 0 0.05 0.05 0 0.488 0.003",
                                           "GW 5 1 0 0 0 0.05 0 0 0.003",
                                           "GW 6 1 0 0 0.05 0.05 0 0.05 0.003",
                                           "GE 0",
                                           "EX 0 6 1 0 1 0",
                                           "FR 0 1 0 0 146 0",
                                           "EN"};
  const std::string limit =
      "MININEC results are unreliable: wire 1 has segments as short as 1.33 times its radius; the limit is 2 times "
      "the radius.";
  const struct {
    const char* name;
    std::function<void(ANTDEF&)> change;
    std::vector<std::string> lines;
  } cases[] = {
      {"as the deck gives it",
       {},
       {limit + " MININEC's own division near the wire's ends and junctions made them (DM1 = 800, EC = 2, SC = 2 on "
                "the Calc page); the model's own segments of the wire are 16.7 times its radius. A DM1 of 228 or "
                "less gives end segments long enough."}},
      {"with that DM1", [](ANTDEF& model) { model.DM1 = 228; }, {}},
      {"with EC 4, SC 3",
       [](ANTDEF& model) {
         model.EC = 4;
         model.SC = 3.0;
       },
       {"MININEC results are unreliable: wire 1 has segments as short as 1.85 times its radius; the limit is 2 times "
        "the radius. MININEC's own division near the wire's ends and junctions made them (DM1 = 800, EC = 4, SC = 3 "
        "on the Calc page); the model's own segments of the wire are 16.7 times its radius. A DM1 of 273 or less "
        "gives end segments long enough."}},
      {"with EC 4, SC 3 and that DM1",
       [](ANTDEF& model) {
         model.EC = 4;
         model.SC = 3.0;
         model.DM1 = 273;
       },
       {}},
      // 13 segments of 3.85 mm: the deck's own are shorter than 2 radii.
      {"the deck's own segments as short", [](ANTDEF& model) { model.Elements[0].I2 = 13; }, {limit}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const DeckModel deck(j_pole, c.change);
    ASSERT_TRUE(deck.ok);
    EXPECT_EQ(UnreliableLines(RunOf(EngineKind::Mininec, *deck.model, *deck.real_wires)), c.lines);
  }
}

// At their own frequencies the examples are within both engines' limits; only NEC-2 on the
// tapered tubes says what it makes of the steps of diameter. The thin radials joined to
// the thicker radiator meet it at a right angle, which the method handles.
TEST(RunWarnings, TheExamplesGetOnlyTheDiameterStepLineOfTheTaperedTubes) {
  for (const std::string& example : ReferenceExamples())
    for (const EngineKind kind : {EngineKind::Mininec, EngineKind::Nec2}) {
      SCOPED_TRACE(example + (kind == EngineKind::Nec2 ? " NEC-2" : " MININEC"));
      auto wires = std::make_unique<CRealWires>();
      const std::unique_ptr<ANTDEF> model = LoadExampleModel(example, *wires);
      ASSERT_TRUE(model);
      const bool stepped = kind == EngineKind::Nec2 && example == "tapered_dipole.pzl";
      EXPECT_EQ(UnreliableLines(RunOf(kind, *model, *wires)),
                stepped ? std::vector<std::string>{kDiameterStepLine} : std::vector<std::string>{});
    }
}

// NEC-2 names each source it cannot be trusted with after the impedances: the J-pole fed
// across its legs between two junctions of three wires, the discone cage fed between its two
// hubs of nine, the fan dipole fed on its 0.1 m wire between two junctions of four, the dipole
// fed on a 30 mm segment between arms of 0.244 m segments. The
// decks it calculates as an independent reference does (the elevated ground plane fed on a
// 50 mm wire between its hub and its vertical, the ground plane of eight radials) and every
// other deck of the tests that runs get no such line, none but the coil-loaded whip a line on
// a load, and none but the Sterba curtain with crossings 5 cm apart one on close segments.
TEST(RunWarnings, NecNamesASourceBesideLongerSegmentsOrBetweenJunctions) {
  const std::set<std::string> noted = {"discone_cage.nec", "fan_dipole.nec", "feedwire_dipole.nec", "jpole.nec"};
  std::vector<std::filesystem::path> decks;
  for (const std::string& folder :
       {std::string(VORLIX_TEST_DATA) + "/decks", std::string(VORLIX_EXAMPLES_DIR) + "../tests/model/data"})
    for (const auto& entry : std::filesystem::directory_iterator(folder))
      if (entry.path().extension() == ".nec") decks.push_back(entry.path());
  std::sort(decks.begin(), decks.end());
  const auto sourceLines = [](const RunOutcome& run) {
    std::vector<std::string> lines = UnreliableLines(run);
    std::erase_if(lines,
                  [](const std::string& line) { return line.find(" unreliable: source ") == std::string::npos; });
    return lines;
  };
  std::set<std::string> ran;
  for (const std::filesystem::path& path : decks) {
    const std::string name = path.filename().string();
    SCOPED_TRACE(name);
    auto model = std::make_unique<ANTDEF>();
    auto wires = std::make_unique<CRealWires>();
    model->Reset();
    NecDeck deck;
    std::string comment;
    if (!ReadNecFile(path.string(), deck) || !BuildFromNecCards(*model, deck, comment, name) ||
        !ReadyModelForRun(*model, *wires, RealWiresForRun::Rebuilt).empty())
      continue;  // a deck the tests give to be refused
    auto engine = MakeCalculationEngine(EngineKind::Nec2);
    auto store = std::make_unique<CResult>();
    if (!engine->Prepare({model.get(), wires.get(), true, store.get(), {}}, {}).Ok) continue;
    const RunOutcome run = engine->Run({});
    ASSERT_TRUE(run.Ok);
    ran.insert(name);
    EXPECT_EQ(sourceLines(run).size(), noted.contains(name) ? 1u : 0u);
    const std::vector<std::string> lines = UnreliableLines(run);
    const auto count = [&lines](const char* words) {
      return std::count_if(lines.begin(), lines.end(),
                           [words](const std::string& line) { return line.find(words) != std::string::npos; });
    };
    // The coil-loaded whip's coil, which the impedance hangs on, is the one load noted.
    EXPECT_EQ(count(" unreliable: load "), name == "coil_whip.nec" ? 1 : 0)
        << "no other deck as written has a load beside much longer segments or one its impedance hangs on";
    // Only the Sterba curtain's crossings 5 cm apart pass too close.
    EXPECT_EQ(count(" unreliable: segments of wires "), name == "sterba_5cm.nec" ? 4 : 0);
    if (name == "feedwire_dipole.nec") {
      EXPECT_EQ(sourceLines(run), std::vector<std::string>{
                                      "NEC-2 results are unreliable: source 1 is on segment 1 of wire 2, 0.03 m long, "
                                      "which goes on at both ends into segments 8.13 and 8.13 times as long (the limit "
                                      "is 6 for the two multiplied); give the segments beside the source about its "
                                      "length, or calculate with MININEC."});
    }
  }
  for (const char* deck : {"discone_cage.nec", "feedwire_dipole.nec", "feedwire_ground_plane.nec", "ground_plane8.nec",
                           "jpole.nec", "endfeed.nec", "gp_gr.nec", "helix.nec"})
    EXPECT_TRUE(ran.contains(deck)) << deck;
}

// NEC-2 names each lumped load on a stretch of short segments between much longer ones: the
// trap dipole's traps once the model's rule has cut its arms into segments 4.7 and 5.3 times
// as long as the traps (the impedance goes from 58.76 - j45.84 to 61.01 - j12.77 Ohm; MININEC,
// which divides by its own rules, 58.80 - j45.42 with either). The deck as written, its traps
// between arms of their own segment length, gets no such line.
TEST(RunWarnings, NecNamesALoadOnShortSegmentsBesideMuchLongerOnes) {
  for (const bool segmented_again : {false, true}) {
    SCOPED_TRACE(segmented_again ? "segmented again" : "as written");
    auto model = std::make_unique<ANTDEF>();
    auto wires = std::make_unique<CRealWires>();
    model->Reset();
    NecDeck deck;
    std::string comment;
    ASSERT_TRUE(ReadNecFile(std::string(VORLIX_TEST_DATA) + "/decks/trap_dipole.nec", deck));
    ASSERT_TRUE(BuildFromNecCards(*model, deck, comment, "trap_dipole.nec"));
    if (segmented_again) AutoSegmentHoldingPlaces(*model);
    ASSERT_EQ(ReadyModelForRun(*model, *wires, RealWiresForRun::Rebuilt), "");
    const RunOutcome run = RunOf(EngineKind::Nec2, *model, *wires);
    std::vector<std::string> lines = UnreliableLines(run);
    std::erase_if(lines, [](const std::string& line) { return line.find(" unreliable: load ") == std::string::npos; });
    if (!segmented_again) {
      EXPECT_EQ(lines, std::vector<std::string>{});
      continue;
    }
    ASSERT_EQ(lines.size(), 2u);
    for (int load : {1, 2})
      EXPECT_TRUE(lines[static_cast<std::size_t>(load - 1)].starts_with(
          "NEC-2 results are unreliable: load " + std::to_string(load) + " is on segment 2 of wire " +
          std::to_string(2 * load) +
          ", 0.0667 m long, in a stretch of 0.2 m of such segments, which goes on at both "
          "ends into segments "))
          << lines[static_cast<std::size_t>(load - 1)];
  }
}

// The vertical over its own ground radiates alike toward both sides of the vertical cut:
// the summary's elevation is the maximum's angle above the horizon, on whichever side the
// engine found it, and it is the elevation the azimuth cut was taken at.
TEST(RunWarnings, TheSummaryGivesTheElevationAboveTheHorizonWithBothEngines) {
  for (const EngineKind kind : {EngineKind::Mininec, EngineKind::Nec2}) {
    SCOPED_TRACE(kind == EngineKind::Nec2 ? "NEC-2" : "MININEC");
    auto wires = std::make_unique<CRealWires>();
    const std::unique_ptr<ANTDEF> model = LoadExampleModel("vertical_radials.vxq", *wires);
    ASSERT_TRUE(model);
    const RunOutcome run = RunOf(kind, *model, *wires);
    auto history = std::make_unique<CRESULTAT>();
    history->Add(run.Cuts, run.Summary);
    std::vector<std::string> lines;
    ASSERT_EQ(history->Summary(1, lines), 0);
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[3], "Elev.angl = 19.0 deg.");
    EXPECT_EQ(std::fabs(history->CutsAt(0).Horizontal.at(0).FirstAngle), 19.0);
  }
}

}  // namespace
}  // namespace vorlix::test
