// What the memo says of wires leaving a junction at small angles, read as a user meets it: a
// deck opened from the File menu, the engine chosen by its button, Start clicked once it can
// be, and the memo read after the run. The fan dipoles: a 0.5 m feed wire with 4.8 m arms and
// 3.13 m arms leaving its ends 1, 5.47, 45 or 90 degrees from them, and three dipoles on a
// 0.1 m feed wire whose shorter arms leave 5 to 7 degrees from the longest.
#include <QFile>
#include <QPushButton>
#include <QRadioButton>

#include "tests/app/fixtures/app_model_fixture.h"
#include "tests/app/fixtures/window_parts.h"

namespace vorlix {
namespace {

class JunctionNotesTest : public OwnWindowTest {
 protected:
  void SetUp() override {
    OwnWindowTest::SetUp();
    window_ = StartWindow();
  }

  // The memo's lines on wires leaving a junction.
  static QStringList JunctionLines(const QStringList& memo) { return memo.filter(" leave the junction "); }
};

// NEC-2 names both junctions of each fan whose arms leave 5.47 or 45 degrees apart, and the fan
// of three, and stays silent at 90 degrees, where it agrees with MININEC.
TEST_F(JunctionNotesTest, Nec2NamesTheJunctionsOfArmsAtAcuteAngles) {
  const struct {
    const char* deck;
    int lines;
  } cases[] = {{"fan_5.nec", 2}, {"fan_45.nec", 2}, {"fan_dipole.nec", 2}, {"fan_90.nec", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.deck);
    OpenTestDeck(*window_, c.deck);
    const QStringList memo = RunWith(*window_, "NcRB");
    EXPECT_EQ(JunctionLines(memo).size(), c.lines) << memo.join('\n').toStdString();
    if (std::string(c.deck) == "fan_5.nec") {
      EXPECT_TRUE(memo.contains(
          "NEC-2 results are unreliable: wires 2 and 4 leave the junction of 3 wires at (0, -0.25, 10) m 5.47 degrees "
          "apart; NEC-2 divides a junction's current by the wires' radii whatever their angle, which holds for wires "
          "of different lengths only from 75 degrees apart; open the angle to 75 degrees or more, or calculate with "
          "MININEC."))
          << memo.join('\n').toStdString();
    }
  }
}

// MININEC gave the fan of three 31.58 - j5593.01 ohm with "No FATAL ERROR(S)"; it now gives
// the fan's impedance without a note, and notes only arms that overlap at their junction.
TEST_F(JunctionNotesTest, MininecCalculatesTheFanAndNotesOnlyArmsThatOverlap) {
  OpenTestDeck(*window_, "fan_dipole.nec");
  QStringList memo = RunWith(*window_, "MinNRB");
  EXPECT_TRUE(memo.contains("Z1 = 62.87-j8.69 Ohm")) << memo.join('\n').toStdString();
  EXPECT_TRUE(JunctionLines(memo).isEmpty()) << memo.join('\n').toStdString();

  OpenTestDeck(*window_, "fan_1.nec");
  memo = RunWith(*window_, "MinNRB");
  EXPECT_EQ(JunctionLines(memo),
            QStringList({"MININEC results are unreliable: wires 2 and 4 leave the junction at (0, -0.25, 10) m 1 "
                         "degree apart, so close that they overlap over their first segments there; open the angle, "
                         "or lengthen the segments at the junction with a lower DM1 on the Calc page.",
                         "MININEC results are unreliable: wires 3 and 5 leave the junction at (0, 0.25, 10) m 1 "
                         "degree apart, so close that they overlap over their first segments there; open the angle, "
                         "or lengthen the segments at the junction with a lower DM1 on the Calc page."}))
      << memo.join('\n').toStdString();
}

// The examples (a dipole, a vertical with four radials at right angles, a Yagi) run without a
// junction note from either engine.
TEST_F(JunctionNotesTest, TheExamplesHaveNoJunctionNote) {
  for (const char* example : {"dipole.pzl", "vertical_radials.vxq", "yagi3.vxq"}) {
    SCOPED_TRACE(example);
    const QString path = Example(example);
    OpenThroughMenu(*window_, dialogs_, path);
    ASSERT_EQ(window_->CurrentModelFile(), path);
    for (const char* engine : {"MinNRB", "NcRB"}) {
      const QStringList memo = RunWith(*window_, engine);
      EXPECT_TRUE(JunctionLines(memo).isEmpty()) << memo.join('\n').toStdString();
    }
  }
}

}  // namespace
}  // namespace vorlix
