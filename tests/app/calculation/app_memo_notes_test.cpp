// What the memo says beside a run's results, read as a user meets it: a deck opened from the
// File menu, the engine chosen by its button, Start clicked once it can be, and the memo read
// after the run. MININEC names the settings of its own division where that made the segments
// too short, and its ground line sends the user to NEC-2 only for a ground NEC-2 calculates.
#include <QFile>
#include <QPushButton>
#include <QRadioButton>

#include "tests/app/fixtures/app_model_fixture.h"
#include "tests/app/fixtures/window_parts.h"

namespace vorlix {
namespace {

class MemoNotesTest : public ModelWindowTest {
 protected:
  void TearDown() override {
    if (window_) {
      EXPECT_TRUE(CloseWindow(*window_));
    }
    ModelWindowTest::TearDown();
  }

  // A deck of the engine tests' data, opened through the File menu.
  void OpenDeck(const char* name) {
    const QString deck = Folder() + name;
    QFile::remove(deck);
    ASSERT_TRUE(QFile::copy(QString(VORLIX_SOURCE_DIR "/tests/engine/data/decks/") + name, deck));
    window_ = StartWindow();
    OpenThroughMenu(*window_, dialogs_, deck);
    ASSERT_EQ(window_->CurrentModelFile(), deck);
  }

  // MININEC chosen by its button; Start clicked once it is enabled, as a user waits for it;
  // the memo's lines after the run.
  QStringList RunWithMininec() {
    QTest::mouseClick(Child<QRadioButton>(*window_, "MinNRB"), Qt::LeftButton);
    EXPECT_FALSE(CalculationOf(*window_).NecEngineChosen());
    auto* start = Child<QPushButton>(*window_, "CalTrgBtn");
    EXPECT_TRUE(QTest::qWaitFor([&] { return start->isEnabled(); }, 10000)) << MemoText(*window_).toStdString();
    const int runs = window_->Doc().SuccessfulRuns();
    QTest::mouseClick(start, Qt::LeftButton);
    EXPECT_TRUE(WaitForTheRunToEnd(*window_));
    EXPECT_EQ(window_->Doc().SuccessfulRuns(), runs + 1) << MemoText(*window_).toStdString();
    return MemoText(*window_).split('\n');
  }

  std::unique_ptr<TMainWnd> window_;
};

// The J-pole fed on a wire of one 50 mm segment of 3 mm tube: MININEC's own division of that
// wire makes segments of 1.33 radii. The note named only the radius; it says that MININEC's
// division made them, with its settings on the Calc page and the DM1 that mends it.
TEST_F(MemoNotesTest, MininecNamesItsOwnDivisionWhereItMadeTheShortSegments) {
  OpenDeck("jpole.nec");
  const QStringList memo = RunWithMininec();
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
  const QStringList memo = RunWithMininec();
  EXPECT_TRUE(
      memo.contains("MININEC calculates over the \"Mininec\" ground in place of the model's \"Real S/N\" "
                    "(so does NEC-2: a wire touches the ground (z = 0))."))
      << memo.join('\n').toStdString();
  EXPECT_FALSE(memo.join('\n').contains("NEC-2 calculates that")) << memo.join('\n').toStdString();
  ForgetTheChanges(*window_);
}

}  // namespace
}  // namespace vorlix
