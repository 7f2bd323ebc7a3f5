// The notes where a method cannot answer for what the model holds, through the engine
// interface as Start runs a deck: NEC-2's on a load the impedance hangs on and on segments of
// different wires passing too close, and MININEC's on a source it feeds away from its
// segment's centre; each against the thin-wire reference (tests/engine/reference/) where
// that is cheap, and each silent where the method holds.
#include <gtest/gtest.h>

#include <algorithm>
#include <complex>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "deck_calls.h"
#include "tests/engine/reference/deck_reference.h"

namespace vorlix::test {
namespace {

std::vector<std::string> LimitDeck(const std::string& name) {
  std::vector<std::string> lines;
  std::ifstream file(std::string(VORLIX_TEST_DATA) + "/decks/" + name);
  for (std::string line; std::getline(file, line);) lines.push_back(line);
  return lines;
}

// A deck's first impedance and the run's lines that hold `words`.
struct LimitRun {
  std::complex<double> z;
  std::vector<std::string> lines;
};

LimitRun RunLimitDeck(const std::vector<std::string>& deck, EngineKind kind, const char* words) {
  const DeckModel model(deck);
  EXPECT_TRUE(model.ok);
  RecordedLines log;  // with the calculation log, as Start runs it
  const EngineRun run = RunReadiedModel(*model.model, *model.real_wires, kind, &log);
  LimitRun result;
  EXPECT_EQ(run.refusal, "");
  if (!run.refusal.empty()) return result;
  result.z = run.z.front();
  for (const std::vector<std::string>* lines : {&std::as_const(log.lines), &run.log_lines})
    for (const std::string& line : *lines)
      if (line.find(words) != std::string::npos &&
          std::find(result.lines.begin(), result.lines.end(), line) == result.lines.end())
        result.lines.push_back(line);
  return result;
}

std::complex<double> LimitReference(const std::vector<std::string>& deck, double refinement) {
  const DeckProblem problem = ReferenceProblemOfDeck(deck, refinement);
  EXPECT_TRUE(problem.ok);
  return ReferenceImpedance(problem.problem);
}

// The coil-loaded whip: NEC-2 spreads the 30 uH coil (j1338 ohm) over its 0.109 m segment of
// 6 mm radius, and the impedance moves 4 % for each per cent of the coil: NEC-2's 9.70 +
// j1095.23 ohm is the reference's with the coil across that segment (10.25 + j1101.54 on
// segments of 1.4 cm), and the reference with the coil at a point of the same wires and
// segments gives 10.81 + j1227.94, 11 % away. NEC-2 says so beside its impedance. With the
// coil on the fed segment, in series with the source, it adds the coil's reactance exactly
// (the whip alone 2.44 - j521.29, within 0.5 % of the reference), and NEC-2 says nothing;
// MININEC, which places the coil between its own segments, says nothing either.
TEST(MethodLimitNotes, Nec2SaysWhereTheImpedanceHangsOnALoadSpreadOverAThickSegment) {
  const std::vector<std::string> whip = LimitDeck("coil_whip.nec");
  const LimitRun nec = RunLimitDeck(whip, EngineKind::Nec2, "NEC-2 results are unreliable: load");
  EXPECT_NEAR(nec.z.real(), 9.70, 0.01);
  EXPECT_NEAR(nec.z.imag(), 1095.23, 0.01);
  ASSERT_EQ(nec.lines.size(), 1u);
  EXPECT_EQ(nec.lines[0],
            "NEC-2 results are unreliable: load 1 of about 1.3 kOhm is spread over segment 1 of wire 2, 0.109 m long "
            "and 6 mm in radius, and the impedance hangs on it (it moves 3.9 % for each per cent of the load): the "
            "load across the segment and the load at its centre differ by about 21 % of the impedance; make the "
            "segment as long as the part the load stands for (a coil's own length), or compare with MININEC.");
  // The reference with the coil at a point of the deck's own segments, within 1 % of another
  // independent Galerkin evaluation of the same wires and segments (10.83 + j1231.24): the
  // two differ in their integrals and in how a point load's gap is meshed.
  const std::complex<double> point = LimitReference(whip, 1.0);
  EXPECT_LT(std::abs(point - std::complex<double>(10.83, 1231.24)), 0.01 * 1231.0);
  EXPECT_GT(std::abs(nec.z - point), 0.1 * std::abs(point));
  EXPECT_TRUE(RunLimitDeck(whip, EngineKind::Mininec, "unreliable: load").lines.empty());

  const LimitRun fed = RunLimitDeck(LimitDeck("coil_whip_fed.nec"), EngineKind::Nec2, "unreliable: load");
  EXPECT_TRUE(fed.lines.empty());
  const double coil = 2.0 * 3.14159265358979 * 7.1e6 * 30e-6;
  EXPECT_NEAR(fed.z.imag(), -521.29 + coil, 0.05);
}

// The Sterba curtain (0.5 m segments of 1 mm wire) with its crossed phasing wires 5 cm apart
// at their middles: NEC-2 names each crossing, its wires and their distance, beside 843.11 -
// j1610.25 ohm, 10 % from the reference (703.73 - j1517.01 on a mesh four times finer);
// MININEC, 734.32 - j1540.67, holds there: within 3 % of the reference on the deck's own
// segments (726.90 - j1540.15), which lies within 3.5 % of the finer one and 16 % below NEC-2
// in resistance. With the crossings
// 0.3 m apart NEC-2 says nothing (531.11 - j273.19 against 510.25 - j289.41).
TEST(MethodLimitNotes, Nec2NamesCrossingWiresTooCloseForItsSegmentsAndNotThoseFarEnough) {
  const std::vector<std::string> close = LimitDeck("sterba_5cm.nec");
  const LimitRun nec = RunLimitDeck(close, EngineKind::Nec2, "pass ");
  EXPECT_NEAR(nec.z.real(), 843.11, 0.01);
  ASSERT_EQ(nec.lines.size(), 4u);
  EXPECT_EQ(nec.lines[0],
            "NEC-2 results are unreliable: segments of wires 11 and 12 pass 0.0493 m apart, closer than 0.35 times "
            "their length of 0.503 m, which NEC-2 does not resolve; cut both wires into segments shorter than 0.14 m, "
            "or calculate with MININEC, which holds there.");
  for (const auto& [wire, other] : {std::pair{14, 15}, {17, 18}, {20, 21}})
    EXPECT_NE(std::find_if(nec.lines.begin(), nec.lines.end(),
                           [&](const std::string& line) {
                             return line.starts_with("NEC-2 results are unreliable: segments of wires " +
                                                     std::to_string(wire) + " and " + std::to_string(other) + " ");
                           }),
              nec.lines.end());
  const LimitRun mininec = RunLimitDeck(close, EngineKind::Mininec, "pass ");
  EXPECT_TRUE(mininec.lines.empty());
  const std::complex<double> reference = LimitReference(close, 1.0);
  EXPECT_LT(std::abs(mininec.z - reference), 0.03 * std::abs(reference));
  EXPECT_GT(nec.z.real(), 1.1 * reference.real());

  EXPECT_TRUE(RunLimitDeck(LimitDeck("sterba_30cm.nec"), EngineKind::Nec2, "pass ").lines.empty());
}

// Deck G, a 10 m dipole of 11 segments fed on segment 2 (1.36 m from its end): MININEC's
// division has its pulse at 1.23 m, where MININEC's 312.70 - j253.35 ohm lies within 1 % of
// the reference there, and 18 % from the reference at 1.36 m (270.77 - j208.93, NEC-2 283.27
// - j212.24); the shift is a seventh of the model's segment, and MININEC says where it feeds.
// Fed at its centre it says nothing.
TEST(MethodLimitNotes, MininecSaysWhereItFeedsASourceWhoseShiftMovesTheImpedanceHoweverLongTheSegment) {
  const std::vector<std::string> g = LimitDeck("feed_off_centre.nec");
  const LimitRun mininec = RunLimitDeck(g, EngineKind::Mininec, " not at the centre of its segment ");
  ASSERT_EQ(mininec.lines.size(), 1u);
  EXPECT_EQ(mininec.lines[0],
            "MININEC calculates source 1 at 1.23 m along wire 1, not at the centre of its segment 2 (1.36 m): its "
            "division of the wire has no pulse nearer, and the results follow that place; on a wire of its own it "
            "sits where it is given");
  DeckProblem problem = ReferenceProblemOfDeck(g, 1.0);
  problem.problem.longest_segment = 0.05;
  const std::complex<double> at_centre = ReferenceImpedance(problem.problem);
  problem.problem.feed.along = 1.23;
  const std::complex<double> at_pulse = ReferenceImpedance(problem.problem);
  EXPECT_LT(std::abs(mininec.z - at_pulse), 0.01 * std::abs(at_pulse));
  EXPECT_GT(std::abs(mininec.z - at_centre), 0.15 * std::abs(at_centre));

  std::vector<std::string> centred = g;
  std::replace(centred.begin(), centred.end(), std::string("EX 0 1 2 0 1 0"), std::string("EX 0 1 6 0 1 0"));
  EXPECT_TRUE(RunLimitDeck(centred, EngineKind::Mininec, " not at the centre of its segment ").lines.empty());
}

}  // namespace
}  // namespace vorlix::test
