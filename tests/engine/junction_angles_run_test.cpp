// Wires leaving a junction at small angles, run as Start runs them: the fan dipoles of a 0.5 m
// feed wire whose 3.13 m arms leave its ends 1, 5.47, 45 and 90 degrees from its 4.8 m arms,
// and the fan dipole of three dipoles on a 0.1 m feed wire. MININEC took the pulses of two wires
// a few degrees apart for one and gave thousands of ohms; NEC-2 departs from MININEC as the
// angle closes and says so.
#include <gtest/gtest.h>

#include <algorithm>
#include <complex>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <set>
#include <string>
#include <vector>

#include "tests/engine/deck_calls.h"

namespace vorlix::test {
namespace {

std::vector<std::string> DeckLines(const std::string& name) {
  std::ifstream file(std::string(VORLIX_TEST_DATA) + "/decks/" + name);
  std::vector<std::string> lines;
  for (std::string line; std::getline(file, line);) lines.push_back(line);
  return lines;
}

struct JunctionRun {
  EngineRun run;
  std::vector<std::string> junction_lines;  // the log's lines on wires leaving a junction
};

JunctionRun RunLines(const std::vector<std::string>& lines, EngineKind kind, int dm1 = 0) {
  const DeckModel deck(lines, [dm1](ANTDEF& model) {
    if (dm1 > 0) model.DM1 = dm1;
  });
  EXPECT_TRUE(deck.ok) << lines.front();
  RecordedLines log;
  JunctionRun result{RunReadiedModel(*deck.model, *deck.real_wires, kind, &log), {}};
  for (const std::string& line : log.lines)
    if (line.find(" leave the junction ") != std::string::npos) result.junction_lines.push_back(line);
  return result;
}

JunctionRun RunDeck(const std::string& name, EngineKind kind, int dm1 = 0) {
  return RunLines(DeckLines(name), kind, dm1);
}

// MININEC's own division cuts the wires at the junction into 26.5 mm segments (DM1 800) or
// 0.106 m ones (DM1 200): a sound method gives the same impedance with both, and the fan's
// dipole-like resistance with a small reactance (its arms are cut for 14.15 MHz). Both were
// thousands of ohms capacitive (31.58 - j5593 and 27.31 - j3475 ohm for the fan of three).
TEST(JunctionAnglesRun, MininecCalculatesWiresLeavingAJunctionAFewDegreesApart) {
  for (const char* deck : {"fan_5.nec", "fan_dipole.nec"}) {
    SCOPED_TRACE(deck);
    const JunctionRun fine = RunDeck(deck, EngineKind::Mininec);
    const JunctionRun coarse = RunDeck(deck, EngineKind::Mininec, 200);
    ASSERT_EQ(fine.run.z.size(), 1u) << fine.run.refusal;
    ASSERT_EQ(coarse.run.z.size(), 1u) << coarse.run.refusal;
    const std::complex<double> z = fine.run.z[0];
    EXPECT_NEAR(z.real(), 64.0, 4.0) << ImpedanceText(fine.run);
    EXPECT_NEAR(z.imag(), -7.0, 5.0) << ImpedanceText(fine.run);
    // The division's own change, as on a straight dipole cut so: about 1 %.
    EXPECT_LT(std::abs(z - coarse.run.z[0]), 0.02 * std::abs(z)) << ImpedanceText(coarse.run);
    EXPECT_TRUE(fine.junction_lines.empty());
  }
}

// Arms 1 degree apart overlap over MININEC's 26.5 mm end segments: the note names them, at
// both junctions.
TEST(JunctionAnglesRun, MininecNotesWiresThatOverlapAtTheirJunction) {
  const JunctionRun overlapping = RunDeck("fan_1.nec", EngineKind::Mininec);
  ASSERT_EQ(overlapping.junction_lines.size(), 2u);
  EXPECT_EQ(overlapping.junction_lines[0],
            "MININEC results are unreliable: wires 2 and 4 leave the junction at (0, -0.25, 10) m 1 degree apart, so "
            "close that they overlap over their first segments there; open the angle, or lengthen the segments at the "
            "junction with a lower DM1 on the Calc page.");
  EXPECT_TRUE(RunDeck("fan_45.nec", EngineKind::Mininec).junction_lines.empty());
}

// NEC-2 names each junction of the fans at 5.47 and 45 degrees and of the fan of three, and
// stays silent at 90 degrees, where it agrees with MININEC.
TEST(JunctionAnglesRun, NecNotesArmsOfDifferentLengthAtAnAcuteAngle) {
  const struct {
    const char* deck;
    std::size_t lines;
  } cases[] = {{"fan_5.nec", 2}, {"fan_45.nec", 2}, {"fan_dipole.nec", 2}, {"fan_90.nec", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.deck);
    EXPECT_EQ(RunDeck(c.deck, EngineKind::Nec2).junction_lines.size(), c.lines);
  }
  EXPECT_EQ(RunDeck("fan_45.nec", EngineKind::Nec2).junction_lines[1],
            "NEC-2 results are unreliable: wires 3 and 5 leave the junction of 3 wires at (0, 0.25, 10) m 45 degrees "
            "apart; NEC-2 divides a junction's current by the wires' radii whatever their angle, which holds for "
            "wires of different lengths only from 75 degrees apart; open the angle to 75 degrees or more, or "
            "calculate with MININEC.");
  const std::complex<double> nec = RunDeck("fan_90.nec", EngineKind::Nec2).run.z.at(0);
  const std::complex<double> mininec = RunDeck("fan_90.nec", EngineKind::Mininec).run.z.at(0);
  // The two methods on one structure without such a junction: within 2 %.
  EXPECT_LT(std::abs(nec - mininec), 0.02 * std::abs(mininec));
}

// The note judges wires, whatever their numbers: wires of one tag (a deck's, or a GR or GM card's
// copies with a tag step of 0) were taken for one wire, their lengths summed. The fan with every
// wire tag 7 got no note; a hub of a long and a short radial of tag 7 turned by GR 0 2 got none;
// three equal wires of which GM 0 1 copied one gave a note on wires "of different length".
TEST(JunctionAnglesRun, NecNotesWiresOfOneTagAsWires) {
  const auto deck = [](std::initializer_list<const char*> structure) {
    std::vector<std::string> lines = {"CM wires of one tag", "CE"};
    lines.insert(lines.end(), structure.begin(), structure.end());
    for (const char* tail : {"GE 0", "FR 0 1 0 0 14.2 0", "EN"}) lines.emplace_back(tail);
    return lines;
  };
  const auto note = [](const char* wires, int members, const char* point, const char* angle) {
    return std::string("NEC-2 results are unreliable: ") + wires + " leave the junction of " + std::to_string(members) +
           " wires at " + point + " " + angle +
           " apart; NEC-2 divides a junction's current by the wires' radii whatever their angle, which holds for "
           "wires of different lengths only from 75 degrees apart; open the angle to 75 degrees or more, or "
           "calculate with MININEC.";
  };
  const std::vector<std::string> fan =
      deck({"GW 7 1 0 -0.25 10 0 0.25 10 0.001", "GW 7 11 0 0.25 10 0 5.05 10 0.001",
            "GW 7 7 0 0.25 10 0 3.368089405 10.27279747 0.001", "GW 7 11 0 -0.25 10 0 -5.05 10 0.001",
            "GW 7 7 0 -0.25 10 0 -3.368089405 10.27279747 0.001", "EX 0 7 1 0 1 0"});
  EXPECT_EQ(RunLines(fan, EngineKind::Nec2).junction_lines,
            (std::vector<std::string>{note("two wires numbered 7", 3, "(0, -0.25, 10) m", "5 degrees"),
                                      note("two wires numbered 7", 3, "(0, 0.25, 10) m", "5 degrees")}));
  const std::vector<std::string> turned_hub =
      deck({"GW 7 11 0 0 10 4.8 0 10 0.001", "GW 7 7 0 0 10 3.118089 0.272797 10 0.001", "GR 0 2", "EX 0 7 1 0 1 0"});
  EXPECT_EQ(RunLines(turned_hub, EngineKind::Nec2).junction_lines,
            std::vector<std::string>{note("two wires numbered 7", 4, "(0, 0, 10) m", "5 degrees")});
  // A 5 m wire up from the junction and two 5 m wires leaving it 60 degrees from it, the second
  // a copy of the first: no two differ in length.
  const std::vector<std::string> copied_arm =
      deck({"GW 1 5 0 0 10 0 0 15 0.001", "GW 2 5 0 0 10 0 4.330127019 12.5 0.001", "GM 0 1 0 0 180 0 0 0 2",
            "EX 0 1 3 0 1 0"});
  EXPECT_TRUE(RunLines(copied_arm, EngineKind::Nec2).junction_lines.empty());
}

// Of the tests' decks only the fans get a NEC-2 junction note: the ground plane of eight equal
// radials 45 degrees apart, the discone's cage and disc, the J-pole and the rest run without.
TEST(JunctionAnglesRun, OnlyTheFansOfTheTestsDecksGetANecJunctionNote) {
  const std::set<std::string> noted = {"fan_1.nec", "fan_45.nec", "fan_5.nec", "fan_dipole.nec"};
  std::set<std::string> found, ran;
  for (const auto& entry : std::filesystem::directory_iterator(std::string(VORLIX_TEST_DATA) + "/decks")) {
    const std::string name = entry.path().filename().string();
    if (entry.path().extension() != ".nec") continue;
    const DeckModel deck(DeckLines(name));
    if (!deck.ok) continue;  // a deck the tests give to be refused
    RecordedLines log;
    if (!RunReadiedModel(*deck.model, *deck.real_wires, EngineKind::Nec2, &log).refusal.empty()) continue;
    ran.insert(name);
    if (std::any_of(log.lines.begin(), log.lines.end(),
                    [](const std::string& line) { return line.find(" leave the junction ") != std::string::npos; }))
      found.insert(name);
  }
  EXPECT_TRUE(ran.contains("ground_plane8.nec") && ran.contains("discone_cage.nec") && ran.contains("jpole.nec"));
  EXPECT_EQ(found, noted);
}

}  // namespace
}  // namespace vorlix::test
