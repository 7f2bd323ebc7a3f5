// What the memo says where a method cannot answer for what the model holds, read as a user
// meets it: a deck opened from the File menu, the engine chosen by its button, Start clicked
// once it can be, and the memo read after the run. NEC-2 on the coil-loaded whip (its 30 uH
// coil spread over a 0.109 m segment of 6 mm radius) and on the Sterba curtain whose crossed
// phasing wires pass 5 cm apart; MININEC on deck G, a 10 m dipole of 11 segments fed on
// segment 2, which it feeds 0.13 m from that segment's centre. Each was silent.
#include <QFile>
#include <QPushButton>
#include <QRadioButton>

#include "tests/app/fixtures/app_model_fixture.h"
#include "tests/app/fixtures/window_parts.h"

namespace vorlix {
namespace {

class MethodLimitNotesTest : public OwnWindowTest {
 protected:
  void SetUp() override {
    OwnWindowTest::SetUp();
    window_ = StartWindow();
  }
};

// The whip's coil on the first segment of the upper half: NEC-2's impedance, 11 % from the
// reference's with the coil at a point, has its note; the coil on the fed segment adds its
// reactance exactly, and the memo says nothing of it.
TEST_F(MethodLimitNotesTest, Nec2SaysWhereTheWhipsImpedanceHangsOnItsCoilAndNotWhereTheCoilIsAtTheFeed) {
  OpenTestDeck(*window_, "coil_whip.nec");
  QStringList memo = RunWith(*window_, "NcRB");
  EXPECT_TRUE(memo.contains("Z1 = 9.70+j1095.23 Ohm")) << memo.join('\n').toStdString();
  EXPECT_TRUE(memo.contains(
      "NEC-2 results are unreliable: load 1 of about 1.3 kOhm is spread over segment 1 of wire 2, 0.109 m long and "
      "6 mm in radius, and the impedance hangs on it (it moves 3.9 % for each per cent of the load): the load across "
      "the segment and the load at its centre differ by about 21 % of the impedance; make the segment as long as "
      "the part the load stands for (a coil's own length), or compare with MININEC."))
      << memo.join('\n').toStdString();

  OpenTestDeck(*window_, "coil_whip_fed.nec");
  memo = RunWith(*window_, "NcRB");
  EXPECT_EQ(memo.filter("unreliable: load").size(), 0) << memo.join('\n').toStdString();
}

// The crossings 5 cm apart are named, four of them; 0.3 m apart NEC-2 agrees with the
// reference and says nothing. MININEC, which the note names, says nothing of them.
TEST_F(MethodLimitNotesTest, Nec2NamesTheSterbasCrossingsTooCloseForItsSegmentsAndNotThoseFarEnough) {
  OpenTestDeck(*window_, "sterba_5cm.nec");
  QStringList memo = RunWith(*window_, "NcRB");
  EXPECT_TRUE(memo.contains("Z1 = 843.11-j1610.25 Ohm")) << memo.join('\n').toStdString();
  EXPECT_TRUE(memo.contains(
      "NEC-2 results are unreliable: segments of wires 11 and 12 pass 0.0493 m apart, closer than 0.35 times their "
      "length of 0.503 m, which NEC-2 does not resolve; cut both wires into segments shorter than 0.14 m, or "
      "calculate with MININEC, which holds there."))
      << memo.join('\n').toStdString();
  EXPECT_EQ(memo.filter(" pass ").size(), 4) << memo.join('\n').toStdString();
  memo = RunWith(*window_, "MinNRB");
  EXPECT_EQ(memo.filter(" pass ").size(), 0) << memo.join('\n').toStdString();

  OpenTestDeck(*window_, "sterba_30cm.nec");
  memo = RunWith(*window_, "NcRB");
  EXPECT_EQ(memo.filter(" pass ").size(), 0) << memo.join('\n').toStdString();
}

// MININEC says where it feeds deck G's source, a seventh of the model's segment from its
// centre, which moves the impedance by 18 %; fed at its centre segment, the same wire has no
// such note.
TEST_F(MethodLimitNotesTest, MininecSaysWhereItFeedsASourceOffItsSegmentsCentreAndNotACentreFedDipole) {
  OpenTestDeck(*window_, "feed_off_centre.nec");
  QStringList memo = RunWith(*window_, "MinNRB");
  EXPECT_TRUE(memo.contains("Z1 = 312.70-j253.35 Ohm")) << memo.join('\n').toStdString();
  EXPECT_TRUE(memo.contains(
      "MININEC calculates source 1 at 1.23 m along wire 1, not at the centre of its segment 2 (1.36 m): its division "
      "of the wire has no pulse nearer, and the results follow that place; on a wire of its own it sits where it is "
      "given"))
      << memo.join('\n').toStdString();

  OpenThroughMenu(*window_, dialogs_, Example("dipole.pzl"));
  memo = RunWith(*window_, "MinNRB");
  EXPECT_EQ(memo.filter(" not at the centre of its segment ").size(), 0) << memo.join('\n').toStdString();
}

}  // namespace
}  // namespace vorlix
