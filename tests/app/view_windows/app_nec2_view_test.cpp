// The antenna view after a real NEC-2 run: the segment currents the driver leaves.
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <cstdlib>

#include "model/results/result_history.h"
#include "platform/gui/check_list.h"
#include "platform/gui/numeric_edit.h"
#include "platform/gui/track_bar2.h"
#include "tests/app/fixtures/antenna_view_window_fixture.h"
#include "tests/app/fixtures/window_parts.h"

namespace vorlix {
namespace {

namespace C = ViewColour;
constexpr double kHeight = 10.0;  // the example dipole: along Y at 10 m

TEST_F(AntennaViewWindowTest, Nec2RunOfTheDipoleDrawsItsCurrentsAWavelengthOver20AtThePeak) {
  Open("dipole.vxq");
  ChoosePopupItem("YZ1");  // Y to the right, Z up: the currents stand above the wire
  ViewOf(*window_).ViewState().ZoomBase = 30.0;
  QTest::mouseClick(window_->findChild<QRadioButton*>("NcRB"), Qt::LeftButton);
  ASSERT_TRUE(CalculationOf(*window_).NecEngineChosen());
  QTest::mouseClick(window_->findChild<QPushButton*>("CalTrgBtn"), Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !CalculationOf(*window_).CalculationRunning(); }, 120000));
  const SegmentCurrentSet& set = window_->Doc().NecSegmentCurrents();
  ASSERT_EQ(set.Valid, 1);
  QTest::mouseClick(window_->findChild<QCheckBox*>("DspCur"), Qt::LeftButton);

  // The largest current (at the feed, the middle) stands a twentieth of a wavelength high.
  const QPoint centre = PixelOf(0, 0, kHeight);
  int peak = -1;
  for (int y = 0; y < centre.y() && peak < 0; ++y)
    if (At(QPoint(centre.x(), y)) == Shown(C::Red)) peak = centre.y() - y;
  const double lambdaOver20 = 299.8 / 14.15 / 20;
  EXPECT_NEAR(peak, lambdaOver20 * 30.0, 1.0);
  // Towards the ends the current falls: nothing red high above the wire near its end.
  const QPoint nearEnd = PixelOf(0, 4.9, kHeight);
  EXPECT_EQ(Count(QRect(nearEnd.x() - 2, nearEnd.y() - peak, 5, peak / 2), C::Red), 0);
  if (const char* folder = std::getenv("VORLIX_SCREENSHOT_DIR")) {
    window_->grab().save(QString::fromLocal8Bit(folder) + "/vorlix-nec2-dipole-currents.png");
  }
}

// The Yagi (free space, its three elements along Y at z = 0) seen with Y to the right and
// Z up, the result inset hidden: the current curves stand above the wires, where nothing
// else is drawn in red.
class Nec2CurrentsViewTest : public AntennaViewWindowTest {
 protected:
  static constexpr int kWireTab = 1;

  void OpenYagiWithCurrentsTicked() {
    Open("yagi3.pzl");
    ChoosePopupItem("YZ1");
    ChoosePopupItem("FM0");
    ASSERT_FALSE(ViewOf(*window_).ViewState().InsetShown);
    Press("DspCur");
  }
  void Press(const char* name) {
    auto* button = window_->findChild<QAbstractButton*>(name);
    ASSERT_NE(button, nullptr) << name;
    QTest::mouseClick(
        button, Qt::LeftButton, {},
        qobject_cast<QCheckBox*>(button) != nullptr ? QPoint(8, button->height() / 2) : button->rect().center());
  }
  // Red pixels from 10 pixels above the wires up to 2 m above them, over the Yagi's length.
  int CurrentPixels() const {
    const QPoint wires_left = PixelOf(0, -5.6, 0.0);
    const QPoint top_right = PixelOf(0, 5.6, 2.0);
    return Count(QRect(QPoint(wires_left.x(), top_right.y()), QPoint(top_right.x(), wires_left.y() - 10)), C::Red);
  }
  double LastResistance() const {
    return window_->Doc().ResultHistory().SummaryAt(window_->Doc().ResultHistory().Count() - 1).Sources[0].ZRe;
  }
  // The reflector lengthened on the wire page, confirmed with OK.
  void LengthenReflector(const char* length) {
    QTabBar* tabs = window_->findChild<QTabWidget*>("ContrPageC")->tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(kWireTab).center());
    auto* wires = window_->findChild<CheckListBox*>("WrsLB");
    const QRect first = wires->visualItemRect(wires->item(0));
    QTest::mouseClick(wires->viewport(), Qt::LeftButton, {}, QPoint(first.right() - 10, first.center().y()));
    auto* edit = window_->findChild<NumericEdit*>("LengEd");
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, length);
    Press("OKEdBtn");
  }
  // Start, and the wait for the run on its worker thread.
  void StartAndWait() {
    Press("CalTrgBtn");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !CalculationOf(*window_).CalculationRunning(); }, 120000));
  }
};

// After every successful NEC-2 run the view shows that run's currents and "Zoom currents"
// can be used; after an edit, a stopped run or an engine switch it shows none.
TEST_F(Nec2CurrentsViewTest, EveryNec2RunShowsItsOwnCurrentsAndNothingElseDoes) {
  OpenYagiWithCurrentsTicked();
  auto* current_zoom = window_->findChild<TTrackBar2*>("CurrentZoomBar");
  EXPECT_FALSE(current_zoom->isEnabled());
  EXPECT_EQ(CurrentPixels(), 0);
  Press("NcRB");
  ASSERT_TRUE(CalculationOf(*window_).NecEngineChosen());

  // A twentieth of a wavelength (about 1 m) at the largest current: hundreds of pixels.
  constexpr int kDrawn = 100;
  StartAndWait();
  ASSERT_EQ(window_->Doc().NecSegmentCurrents().Valid, 1);
  EXPECT_GT(CurrentPixels(), kDrawn);
  EXPECT_TRUE(current_zoom->isEnabled());
  const double first_resistance = LastResistance();

  LengthenReflector("11.2");
  EXPECT_EQ(CurrentPixels(), 0) << "the currents of the wire before the edit";
  StartAndWait();
  EXPECT_NE(LastResistance(), first_resistance);
  EXPECT_GT(CurrentPixels(), kDrawn);
  EXPECT_TRUE(current_zoom->isEnabled());

  // A stopped run: it waits at its first stop check until the second press, which is Stop,
  // has come.
  hold_.HoldAtCheck();
  Press("CalTrgBtn");
  ASSERT_TRUE(hold_.WaitUntilHolding());
  ASSERT_TRUE(CalculationOf(*window_).CalculationRunning());
  Press("CalTrgBtn");
  ASSERT_TRUE(QTest::qWaitFor([&] { return !CalculationOf(*window_).CalculationRunning(); }, 120000));
  EXPECT_FALSE(window_->Doc().ResultsAreCurrent());
  EXPECT_EQ(window_->Doc().NecSegmentCurrents().Valid, 0);
  EXPECT_EQ(CurrentPixels(), 0);
  StartAndWait();
  EXPECT_GT(CurrentPixels(), kDrawn);

  // An engine switch: none with MININEC, none back on NEC-2 until the next run.
  Press("MinNRB");
  EXPECT_EQ(CurrentPixels(), 0);
  Press("NcRB");
  EXPECT_EQ(CurrentPixels(), 0);
  StartAndWait();
  EXPECT_GT(CurrentPixels(), kDrawn);
  if (const char* folder = std::getenv("VORLIX_SCREENSHOT_DIR")) {
    window_->grab().save(QString::fromLocal8Bit(folder) + "/vorlix-nec2-yagi-currents-after-edit.png");
  }
}

}  // namespace
}  // namespace vorlix
