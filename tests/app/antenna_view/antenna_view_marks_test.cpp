// What the view's "Segments" and "Currents" ticks draw after a run of either engine: the
// segment marks of the engine chosen, and a word where MININEC's currents are not drawn.
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <cmath>

#include "app/dialogs/move_dlg_box.h"
#include "platform/gui/numeric_edit.h"
#include "tests/app/fixtures/antenna_view_window_fixture.h"
#include "tests/app/fixtures/window_parts.h"

namespace vorlix {
namespace {

namespace C = ViewColour;

class AntennaViewMarksTest : public AntennaViewWindowTest {
 protected:
  void RunWith(const char* engine) {
    QTest::mouseClick(window_->findChild<QRadioButton*>(engine), Qt::LeftButton);
    const int before = window_->Doc().SuccessfulRuns();
    QTest::mouseClick(window_->findChild<QPushButton*>("CalTrgBtn"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !CalculationOf(*window_).CalculationRunning(); }, 60000));
    ASSERT_EQ(window_->Doc().SuccessfulRuns(), before + 1);
    QApplication::processEvents();
  }
  void Tick(const char* box, bool on) {
    auto* check = window_->findChild<QCheckBox*>(box);
    if (check->isChecked() != on) QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(8, check->height() / 2));
    ASSERT_EQ(check->isChecked(), on);
  }
  int CountAll(std::uint32_t colour) const { return Count(Picture().rect(), colour); }
  static double Length(const SegmentMark& s) {
    return std::hypot(s.End2.X - s.End1.X, s.End2.Y - s.End1.Y, s.End2.Z - s.End1.Z);
  }
};

// "Segments" draws a tick across the wire at the ends of every segment of the chosen engine:
// NEC-2's even segments, MININEC's graded ones (shorter at the wire ends, where its pulses
// crowd). The tick drew nothing after either engine's run.
TEST_F(AntennaViewMarksTest, SegmentsTickDrawsTheChosenEnginesSegments) {
  Open("dipole.vxq");
  ChoosePopupItem("YZ1");  // across the view: each tick stands apart
  for (const char* engine : {"NcRB", "MinNRB"}) {
    SCOPED_TRACE(engine);
    RunWith(engine);
    Tick("DspPlus", false);
    const int without = CountAll(C::Blue);
    Tick("DspPlus", true);
    // Each of the 20-odd segment ends gets a tick 7 pixels across the wire.
    EXPECT_GT(CountAll(C::Blue) - without, 60);
    const REALWIRE& wire = window_->Doc().TheRealWires().Wires[0];
    const std::vector<SegmentMark> segments =
        EngineSegments(window_->AntDef(), window_->Doc().TheRealWires(), engine == std::string("MinNRB"));
    ASSERT_GE(segments.size(), 3u);
    const double whole = std::hypot(wire.X2 - wire.X1, wire.Y2 - wire.Y1, wire.Z2 - wire.Z1);
    double total = 0.0;
    for (const SegmentMark& s : segments) total += Length(s);
    EXPECT_NEAR(total, whole, 1e-9 * whole);
    const double end = Length(segments.front());
    const double middle = Length(segments[segments.size() / 2]);
    if (engine == std::string("NcRB")) {
      EXPECT_EQ(static_cast<int>(segments.size()), wire.Segments);
      EXPECT_NEAR(end, middle, 1e-12 * whole);
    } else {
      EXPECT_LT(end, 0.5 * middle);
    }
  }
}

// "Currents" with MININEC chosen draws no current along the wires; a red line at the bottom
// left says that currents are drawn after NEC-2 runs. Without the tick, or with NEC-2 chosen,
// it is not there.
TEST_F(AntennaViewMarksTest, CurrentsTickWithMininecSaysTheyComeFromNec2Runs) {
  Open("dipole.vxq");
  RunWith("MinNRB");
  const QRect corner(0, Picture().height() - 40, 400, 40);
  Tick("DspCur", false);
  EXPECT_EQ(Count(corner, C::Red), 0);
  Tick("DspCur", true);
  EXPECT_GT(Count(corner, C::Red), 20);
  QTest::mouseClick(window_->findChild<QRadioButton*>("NcRB"), Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_EQ(Count(corner, C::Red), 0);
}

// A load spread over segments 3 to 8 of the dipole's 21 is marked in the middle of its range,
// where segments 5 and 6 meet, not on its first segment. (It sat on segment 3.)
TEST_F(AntennaViewMarksTest, ALoadRangeIsMarkedInTheMiddleOfItsSegments) {
  ASSERT_TRUE(window_->OpenModelFile(VORLIX_SOURCE_DIR "/tests/engine/data/decks/load_range.nec"));
  QApplication::processEvents();
  ChoosePopupItem("YZ1");  // across the view
  const auto along = [this](double segments) { return PixelOf(0.0, -5.085 + 10.17 * segments / 21.0, 10.0); };
  const auto red_near = [this](QPoint p) { return Count(QRect(p - QPoint(4, 4), QSize(9, 9)), C::Red); };
  EXPECT_GE(red_near(along(5.0)), 8);  // the cross's strokes
  EXPECT_EQ(red_near(along(2.5)), 0);  // the centre of segment 3
}

// Ctrl+M opens the move dialog, which takes the focus before the keys are let go: their
// release reaches the dialog, not the main window. The marks were no longer drawn after the
// move, however often "Segments" was ticked again.
TEST_F(AntennaViewMarksTest, SegmentsAreDrawnAfterAMoveOpenedWithCtrlM) {
  Open("dipole.vxq");
  ChoosePopupItem("YZ1");
  Tick("DspPlus", true);
  ASSERT_GT(CountAll(C::Blue), 60);
  window_->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
  QTest::keyPress(window_.get(), Qt::Key_M, Qt::ControlModifier);  // Ctrl goes down, then M
  TMoveDlgBox* dialog = EditCommandsOf(*window_).MoveDialog();
  ASSERT_NE(dialog, nullptr);
  // The dialog takes the focus (the window manager gives it to a new window), and both keys
  // come up there.
  dialog->activateWindow();
  ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == dialog; }, 5000));
  QTest::keyRelease(dialog, Qt::Key_M, Qt::ControlModifier);
  auto* along_z = dialog->findChild<NumericEdit*>("EditZ");
  along_z->setFocus();
  along_z->selectAll();
  QTest::keyClicks(along_z, "1");
  QTest::mouseClick(dialog->findChild<QPushButton*>("OKBtn"), Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([&] { return EditCommandsOf(*window_).MoveDialog() == nullptr; }, 5000));
  EXPECT_DOUBLE_EQ(window_->AntDef().Elements[0].F3, 11.0);
  EXPECT_GT(CountAll(C::Blue), 60);
  Tick("DspPlus", false);
  Tick("DspPlus", true);
  EXPECT_GT(CountAll(C::Blue), 60);
}

}  // namespace
}  // namespace vorlix
