// The antenna view after a real NEC-2 run: the segment currents the driver leaves.
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <cstdlib>

#include "nec2/solver/nec_driver.h"
#include "tests/app/antenna_view_window_fixture.h"

namespace vorlix {
namespace {

namespace C = ViewColour;
constexpr double kHeight = 10.0;  // the example dipole: along Y at 10 m

TEST_F(AntennaViewWindowTest, Nec2RunOfTheDipoleDrawsItsCurrentsAWavelengthOver20AtThePeak) {
  Open("dipole.vxq");
  ChoosePopupItem("YZ1");  // Y to the right, Z up: the currents stand above the wire
  window_->ViewState().ZoomBase = 30.0;
  QTest::mouseClick(window_->findChild<QRadioButton*>("NcRB"), Qt::LeftButton);
  ASSERT_TRUE(window_->NecEngineChosen());
  QTest::mouseClick(window_->findChild<QPushButton*>("CalTrgBtn"), Qt::LeftButton);
  const SegmentCurrentSet& set = TheNecDriver().Currents();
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

}  // namespace
}  // namespace vorlix
