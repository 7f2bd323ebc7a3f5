// What the memo says beside a run's results, read as a user meets it: a deck opened from the
// File menu, the engine chosen by its button, Start clicked once it can be, and the memo read
// after the run. MININEC names the settings of its own division where that made the segments
// too short, and its ground line sends the user to NEC-2 only for a ground NEC-2 calculates.
#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>

#include "tests/app/fixtures/app_model_fixture.h"
#include "tests/app/fixtures/window_parts.h"

namespace vorlix {
namespace {

class MemoNotesTest : public OwnWindowTest {
 protected:
  // A deck of the engine tests' data in a window of its own, opened through the File menu.
  void OpenDeck(const char* name) {
    window_ = StartWindow();
    OpenTestDeck(*window_, name);
  }
  static qsizetype LinesWith(const QStringList& memo, const char* words) {
    return std::count_if(memo.begin(), memo.end(), [words](const QString& line) { return line.contains(words); });
  }
};

// The two-band trap dipole, whose traps are one-segment wires of 0.2 m between arms of 0.2 m
// segments: the frequency it already shows typed into "F of calculation" segments it by the
// model's rule. The memo says once which of the deck's counts were replaced, before and after,
// and again at the head of the next run's memo; NEC-2 names each trap, now a stretch of short
// segments between much longer ones, after its impedance. (Nothing was said: the impedance
// went from 58.76 - j45.84 to 61.01 - j12.77 Ohm without a word.)
TEST_F(MemoNotesTest, ATypedFrequencySaysWhichOwnSegmentCountsItReplacedAndNecNamesTheLoadsThenBesideLongerSegments) {
  OpenDeck("trap_dipole.nec");
  QStringList memo = RunWith(*window_, "NcRB");
  EXPECT_TRUE(memo.contains("SEG = 169")) << memo.join('\n').toStdString();
  EXPECT_TRUE(memo.contains("Z1 = 58.76-j45.84 Ohm")) << memo.join('\n').toStdString();
  EXPECT_EQ(LinesWith(memo, "unreliable"), 0) << memo.join('\n').toStdString();

  auto* run_frequency = Child<QComboBox>(*window_, "DoFreq");
  ASSERT_EQ(run_frequency->currentText(), "3.75");
  TypeInto(run_frequency, "3.75");
  QTest::keyClick(run_frequency, Qt::Key_Tab);
  const char* const replaced =
      "The wires were segmented again by DM2 = 80 per wavelength at 3.75 MHz, replacing the model's own segment "
      "counts: wire 1 from 33 to 7, wire 2 from 1 to 3, wire 3 from 101 to 19, wire 4 from 1 to 3, wire 5 from 33 to "
      "7.";
  memo = MemoText(*window_).split('\n');
  EXPECT_EQ(memo.count(replaced), 1) << memo.join('\n').toStdString();
  EXPECT_EQ(LinesWith(memo, "segmented again"), 1) << memo.join('\n').toStdString();

  memo = StartOnceEnabled(*window_);
  EXPECT_TRUE(memo.contains("SEG = 39")) << memo.join('\n').toStdString();
  EXPECT_EQ(memo.count(replaced), 1) << memo.join('\n').toStdString();
  for (int load : {1, 2}) {
    const QString note = QString(
                             "NEC-2 results are unreliable: load %1 is on segment 2 of wire %2, 0.0667 m long, in a "
                             "stretch of 0.2 m of such segments, which goes on at both ends into segments ")
                             .arg(load)
                             .arg(load == 1 ? 2 : 4);
    EXPECT_EQ(std::count_if(memo.begin(), memo.end(), [&note](const QString& line) { return line.startsWith(note); }),
              1)
        << memo.join('\n').toStdString();
  }
  // Said once: the next run of the model as it now is does not say it again.
  memo = StartOnceEnabled(*window_);
  EXPECT_EQ(LinesWith(memo, "segmented again"), 0) << memo.join('\n').toStdString();
  EXPECT_EQ(LinesWith(memo, "unreliable: load"), 2) << memo.join('\n').toStdString();
  ForgetTheChanges(*window_);
}

// A new DM2 on the Calc page segments the wires again too, and says which of the deck's own
// counts it replaced.
TEST_F(MemoNotesTest, ANewDm2SaysWhichOwnSegmentCountsItReplaced) {
  OpenDeck("trap_dipole.nec");
  auto* dm2 = Child<QComboBox>(*window_, "EditDM2");
  TypeInto(dm2, "160");
  QTest::keyClick(dm2, Qt::Key_Tab);
  ASSERT_EQ(window_->AntDef().DM2, 160);
  const QStringList memo = MemoText(*window_).split('\n');
  EXPECT_EQ(memo.count(QString("The wires were segmented again by DM2 = 160 per wavelength at 3.75 MHz, replacing "
                               "the model's own segment counts: wire 1 from 33 to %1, wire 2 from 1 to 3, wire 3 from "
                               "101 to %2, wire 4 from 1 to 3, wire 5 from 33 to %1.")
                           .arg(window_->AntDef().Elements[0].I2)
                           .arg(window_->AntDef().Elements[2].I2)),
            1)
      << memo.join('\n').toStdString();
  ForgetTheChanges(*window_);
}

// A model segmented by the model's own rule: a new calculation frequency that segments it again
// replaces no count of its own and says nothing of it.
TEST_F(MemoNotesTest, ATypedFrequencySaysNothingOfCountsTheRuleGave) {
  window_ = StartWindow();
  OpenThroughMenu(*window_, dialogs_, Example("dipole.pzl"));
  auto* run_frequency = Child<QComboBox>(*window_, "DoFreq");
  for (const char* typed : {"14.2", "7"}) {
    TypeInto(run_frequency, typed);
    QTest::keyClick(run_frequency, Qt::Key_Tab);
    EXPECT_EQ(LinesWith(MemoText(*window_).split('\n'), "segmented again"), 0) << MemoText(*window_).toStdString();
  }
  ForgetTheChanges(*window_);
}

// A deck at 1e-300 MHz, which no run takes: the memo's head shows the frequency as the deck
// gives it and no wavelength. (It showed "F = 0.000 MHz" and a wavelength of 300 digits.)
TEST_F(MemoNotesTest, TheHeadOfARefusedFrequencyShowsItAsGivenAndNoWavelength) {
  window_ = StartWindow();
  const QString deck = WriteModelText("tiny_frequency.nec",
                                      "CM a dipole far below any run's frequency\nCE\n"
                                      "GW 1 11 0 -5 10 0 5 10 0.001\nGE 0\n"
                                      "EX 0 1 6 0 1 0\nFR 0 1 0 0 1e-300 0\nEN\n");
  OpenThroughMenu(*window_, dialogs_, deck);
  ASSERT_EQ(window_->CurrentModelFile(), deck);
  const QStringList memo = MemoText(*window_).split('\n');
  EXPECT_TRUE(memo.contains("F = 1e-300 MHz")) << memo.join('\n').toStdString();
  EXPECT_EQ(LinesWith(memo, "LW = "), 0) << memo.join('\n').toStdString();
  for (const QString& line : memo) EXPECT_LT(line.size(), 200) << line.toStdString();
  EXPECT_FALSE(Child<QPushButton>(*window_, "CalTrgBtn")->isEnabled());
}

// The J-pole fed on a wire of one 50 mm segment of 3 mm tube: MININEC's own division of that
// wire makes segments of 1.33 radii. The note named only the radius; it says that MININEC's
// division made them, with its settings on the Calc page and the DM1 that mends it.
TEST_F(MemoNotesTest, MininecNamesItsOwnDivisionWhereItMadeTheShortSegments) {
  OpenDeck("jpole.nec");
  const QStringList memo = RunWith(*window_, "MinNRB");
  EXPECT_TRUE(memo.contains("Z1 = 164.97+j15.18 Ohm")) << memo.join('\n').toStdString();
  EXPECT_TRUE(memo.contains(
      "MININEC results are unreliable: wire 1 has segments as short as 1.33 times its radius; the limit is 2 times "
      "the radius. MININEC's own division near the wire's ends and junctions made them (DM1 = 800, EC = 2, SC = 2 "
      "on the Calc page); the model's own segments of the wire are 16.7 times its radius. A DM1 of 228 or less "
      "gives end segments long enough."))
      << memo.join('\n').toStdString();
}

// A quarter-wave vertical standing on "Real S/N" with a radial screen: NEC-2 calculates such an
// antenna over the "Mininec" ground too, so MININEC's line does not send the user there. (It
// said "(NEC-2 calculates that)".)
TEST_F(MemoNotesTest, MininecsGroundLineOffersNec2OnlyWhereNec2CalculatesThatGround) {
  OpenDeck("vertical_on_radial_screen.nec");
  ASSERT_EQ(window_->AntDef().Env.GroundType, GroundType::RealSN);
  const QStringList memo = RunWith(*window_, "MinNRB");
  EXPECT_TRUE(
      memo.contains("MININEC calculates over the \"Mininec\" ground in place of the model's \"Real S/N\" "
                    "(so does NEC-2: a wire touches the ground (z = 0))."))
      << memo.join('\n').toStdString();
  EXPECT_FALSE(memo.join('\n').contains("NEC-2 calculates that")) << memo.join('\n').toStdString();
  ForgetTheChanges(*window_);
}

}  // namespace
}  // namespace vorlix
