// NEC-2's note on a lumped load too high for its segment, through the engine interface: the
// two-element trap Yagi for 21 MHz with every segment 0.2 m and each parallel 4 uH / 14.09 pF
// trap on a one-segment wire of its own (about j28 kOhm at 21.0 MHz, j650 ohm at 14.2 MHz).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "deck_calls.h"
#include "engine/calculation_engine.h"

namespace vorlix::test {
namespace {

std::vector<std::string> TrapYagiDeck(const char* megahertz) {
  std::vector<std::string> deck = {"CM N",
                                   "CE",
                                   "GW 1 33 0 -3.3 10 0 3.3 10 0.001",
                                   "GW 2 1 0 3.3 10 0 3.5 10 0.001",
                                   "GW 3 1 0 -3.3 10 0 -3.5 10 0.001",
                                   "GW 4 3 0 3.5 10 0 4.1 10 0.001",
                                   "GW 5 3 0 -3.5 10 0 -4.1 10 0.001",
                                   "GW 6 35 -2.5 -3.5 10 -2.5 3.5 10 0.001",
                                   "GW 7 1 -2.5 3.5 10 -2.5 3.7 10 0.001",
                                   "GW 8 1 -2.5 -3.5 10 -2.5 -3.7 10 0.001",
                                   "GW 9 5 -2.5 3.7 10 -2.5 4.7 10 0.001",
                                   "GW 10 5 -2.5 -3.7 10 -2.5 -4.7 10 0.001",
                                   "GE 0",
                                   "EX 0 1 17 0 1 0"};
  for (const char* trap : {"2", "3", "7", "8"}) deck.push_back(std::string("LD 1 ") + trap + " 1 1 0 4e-6 14.09e-12");
  deck.push_back(std::string("FR 0 1 0 0 ") + megahertz + " 0");
  deck.push_back("EN");
  return deck;
}

// The run's lines on loads too high for their segments, and its first impedance.
struct HighLoadRun {
  std::vector<std::string> lines;
  std::complex<double> z;
};

HighLoadRun RunTrapYagi(const char* megahertz, EngineKind kind) {
  const DeckModel model(TrapYagiDeck(megahertz));
  EXPECT_TRUE(model.ok);
  RecordedLines log;  // with the calculation log, as Start runs it
  const EngineRun run = RunReadiedModel(*model.model, *model.real_wires, kind, &log);
  EXPECT_EQ(run.refusal, "");
  HighLoadRun result;
  if (!run.refusal.empty()) return result;
  for (const std::string& line : run.log_lines)
    if (line.find(" lay across the load ") != std::string::npos) result.lines.push_back(line);
  result.z = run.z.front();
  return result;
}

// At 21.0 MHz NEC-2 gives 42.02 - j21.23 ohm where MININEC and an independent reference give
// about 51.3 - j1.3, and names each trap; at 14.2 MHz the engines agree within 3 % and NEC-2
// says nothing. MININEC, which places a load between segments, never writes the note.
TEST(HighImpedanceLoadsRun, Nec2NamesATrapNearResonanceOnItsSegmentAndNotTheSameTrapFarFromIt) {
  const HighLoadRun nec21 = RunTrapYagi("21.0", EngineKind::Nec2);
  EXPECT_NEAR(nec21.z.real(), 42.02, 0.01);
  EXPECT_NEAR(nec21.z.imag(), -21.23, 0.01);
  ASSERT_EQ(nec21.lines.size(), 4u);
  EXPECT_EQ(nec21.lines[0],
            "NEC-2 results are unreliable: load 1 of about 28 kOhm is on segment 1 of wire 2, 0.2 m long, which "
            "NEC-2 takes as if about 27 kOhm lay across the load (377 Ohm over the segment's length in "
            "wavelengths); the limit is 0.05 times that; shorten its segment to 0.0096 m or less, or calculate with "
            "MININEC.");
  for (std::size_t k = 1; k < 4; ++k)
    EXPECT_NE(nec21.lines[k].find("load " + std::to_string(k + 1) + " of "), std::string::npos);
  EXPECT_TRUE(RunTrapYagi("21.0", EngineKind::Mininec).lines.empty());

  const HighLoadRun nec14 = RunTrapYagi("14.2", EngineKind::Nec2);
  const HighLoadRun mininec14 = RunTrapYagi("14.2", EngineKind::Mininec);
  EXPECT_TRUE(nec14.lines.empty());
  EXPECT_TRUE(mininec14.lines.empty());
  EXPECT_LT(std::abs(nec14.z - mininec14.z), 0.03 * std::abs(mininec14.z));
}

}  // namespace
}  // namespace vorlix::test
