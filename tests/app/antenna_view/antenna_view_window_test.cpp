// The antenna view in the main window: pixels, mouse and keys, pop-up commands, currents.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <cstdlib>

#include "app/pages/line_page.h"
#include "app/pages/wire_page.h"
#include "model/results/result_history.h"
#include "platform/gui/check_list.h"
#include "platform/gui/numeric_edit.h"
#include "platform/gui/track_bar2.h"
#include "tests/app/fixtures/antenna_view_window_fixture.h"
#include "tests/app/fixtures/window_parts.h"

namespace vorlix {
namespace {

namespace C = ViewColour;
// The example dipole: along Y from -5.14 to 5.14 m at 10 m height.
constexpr double kHalfLength = 5.14;
constexpr double kHeight = 10.0;

TEST_F(AntennaViewWindowTest, WirePixelsLieWhereTheProjectionPutsThemWithWhiteBeside) {
  Open("dipole.vxq");
  ChoosePopupItem("XY1");
  ViewOf(*window_).ViewState().ZoomBase = 30.0;
  ViewOf(*window_).DrawAntenna();
  const QSize size = Picture().size();
  // Turned about the antenna's middle, which sits in the middle of the picture.
  EXPECT_EQ(PixelOf(0, 0, kHeight), QPoint(size.width() / 2, size.height() / 2));
  for (double y : {-4.0, -2.5, 2.5, 4.0}) {
    double u = 0, v = 0;
    ProjectPoint(MakeViewAngles(90, 90), 0, y, 0, u, v);
    const QPoint p(size.width() / 2 + static_cast<int>(std::lround(30 * u)),
                   size.height() / 2 - static_cast<int>(std::lround(30 * v)));
    EXPECT_EQ(At(p), Shown(C::Black)) << y;
    EXPECT_EQ(At(p + QPoint(3, 0)), Shown(C::White)) << y;
    EXPECT_EQ(At(p - QPoint(3, 0)), Shown(C::White)) << y;
  }
}

TEST_F(AntennaViewWindowTest, MouseGesturesTurnPanAndPick) {
  Open("dipole.vxq");
  ChoosePopupItem("XY1");
  EXPECT_EQ(ViewOf(*window_).ViewAzimuthDeg(), 90.0);
  EXPECT_EQ(ViewOf(*window_).ViewElevationDeg(), 90.0);
  const QPoint middle = PixelOf(0, 2, kHeight);  // the dipole stands upright in the picture
  const int h = View().height();

  // A click 3 pixels beside the wire picks it, 4 pixels beside does not.
  Click(middle + QPoint(4, 0));
  EXPECT_EQ(WiresPageOf(*window_).Selected(), 0);
  Click(middle + QPoint(3, 0));
  EXPECT_EQ(WiresPageOf(*window_).Selected(), 1);
  WiresPageOf(*window_).SetSelected(0);
  // Releasing after a drag never picks, even over the wire.
  QTest::mousePress(&View(), Qt::LeftButton, Qt::NoModifier, middle);
  QTest::mouseMove(&View(), middle + QPoint(0, 6));
  QTest::mouseMove(&View(), middle);
  QTest::mouseRelease(&View(), Qt::LeftButton, Qt::NoModifier, middle);
  EXPECT_EQ(WiresPageOf(*window_).Selected(), 0);

  // Ctrl drag moves the picture by exactly the mouse movement and turns nothing.
  ChoosePopupItem("XY1");
  const double panX = ViewOf(*window_).ViewState().PanX, panY = ViewOf(*window_).ViewState().PanY;
  Drag(QPoint(100, 100), QPoint(137, 79), Qt::ControlModifier);
  EXPECT_EQ(ViewOf(*window_).ViewState().PanX - panX, 37);
  EXPECT_EQ(ViewOf(*window_).ViewState().PanY - panY, -21);
  EXPECT_EQ(ViewOf(*window_).ViewElevationDeg(), 90.0);
  EXPECT_EQ(At(PixelOf(0, 2, kHeight)), Shown(C::Black));
  EXPECT_EQ(PixelOf(0, 2, kHeight), middle + QPoint(37, -21));

  // After XY a drag turns from there; the full height upwards turns the elevation by 720 degrees.
  Drag(QPoint(100, 100), QPoint(110, 100));
  EXPECT_NEAR(ViewOf(*window_).ViewAzimuthDeg(), 90.0 - 10 * 720.0 / h, 1e-9);
  const double elevation = ViewOf(*window_).ViewElevationDeg();
  Drag(QPoint(100, h - 1), QPoint(100, -1));
  EXPECT_NEAR(ViewOf(*window_).ViewElevationDeg() - elevation, 720.0, 1e-9);
}

TEST_F(AntennaViewWindowTest, AltClickTogglesTheCheckMarkAndAnEndOnWireCannotBePicked) {
  Open("dipole.vxq");
  ChoosePopupItem("XY1");
  const QPoint onWire = PixelOf(0, 2, kHeight);
  Click(onWire);
  EXPECT_EQ(WiresPageOf(*window_).Selected(), 1);
  EXPECT_EQ(WiresPageOf(*window_).CheckByte(0), 0) << "a plain click only selects";
  Click(onWire, Qt::AltModifier);
  EXPECT_EQ(WiresPageOf(*window_).CheckByte(0), 1);
  EXPECT_EQ(window_->Doc().TheRealWires().Wires[0].CheckMark, 1);
  EXPECT_EQ(At(PixelOf(0, 3.5, kHeight)), Shown(C::Fuchsia)) << "a checked selected wire";
  window_->Doc().Change(ModelChange::kGeometry, [](ANTDEF&) {});
  EXPECT_EQ(window_->Doc().TheRealWires().Wires[0].CheckMark, 1) << "kept through a rebuild";
  Click(onWire, Qt::AltModifier);
  EXPECT_EQ(WiresPageOf(*window_).CheckByte(0), 0);

  WiresPageOf(*window_).SetSelected(0);
  ChoosePopupItem("XZ1");  // the dipole along Y is seen end-on
  Click(PixelOf(0, 0, kHeight));
  EXPECT_EQ(WiresPageOf(*window_).Selected(), 0);
}

// The view's pick and pan belong to the real wires it was made on: they stay while the wires
// keep their tags and extent (a value that builds nothing, another ground, a coordinate typed
// inside the extent) and go when either changes (a coordinate typed beyond it, another model);
// the view then turns about the middle of the new wires.
TEST_F(AntennaViewWindowTest, ThePickAndThePanStayUntilTheWiresTagsOrExtentChange) {
  Open("yagi3.vxq");
  ChoosePopupItem("XY1");
  const auto pick_and_pan = [this] {
    Click(PixelOf(0, 2, 0));  // the driven element
    ASSERT_EQ(ViewOf(*window_).ViewState().PickedTag, 2);
    Drag(QPoint(100, 100), QPoint(130, 90), Qt::ControlModifier);
    ASSERT_EQ(ViewOf(*window_).ViewState().PanX, 30.0);
  };
  const auto kept = [this](std::int32_t tag) {
    EXPECT_EQ(ViewOf(*window_).ViewState().PickedTag, tag);
    EXPECT_EQ(ViewOf(*window_).ViewState().PanX, 30.0);
    EXPECT_EQ(ViewOf(*window_).ViewState().PanY, -10.0);
  };
  pick_and_pan();
  // The reference impedance of the SWR is kept with the model but builds nothing.
  auto* z0 = window_->findChild<QComboBox*>("ZCB");
  z0->setFocus();
  z0->lineEdit()->selectAll();
  QTest::keyClicks(z0, "75");
  QTest::keyClick(z0, Qt::Key_Return);
  ASSERT_EQ(window_->AntDef().Env.Z0R, 75.0f);
  kept(2);
  // Another ground places the wires anew and leaves them as they are.
  QTest::mouseClick(window_->findChild<QRadioButton*>("CalcSel1"), Qt::LeftButton);
  ASSERT_EQ(window_->AntDef().Env.GroundType, GroundType::Perfect);
  kept(2);

  // The director's end typed on the wire page, inside the reflector's span, then beyond it.
  QTabBar* tabs = window_->findChild<QTabWidget*>("ContrPageC")->tabBar();
  QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
  auto* wires = window_->findChild<CheckListBox*>("WrsLB");
  const QRect director = wires->visualItemRect(wires->item(2));
  QTest::mouseClick(wires->viewport(), Qt::LeftButton, {}, QPoint(director.right() - 10, director.center().y()));
  auto* y1 = window_->findChild<NumericEdit*>("Y1Ed");
  y1->setFocus();
  y1->selectAll();
  QTest::keyClicks(y1, "-5.2");
  ASSERT_EQ(window_->AntDef().Elements[2].F2, -5.2);
  kept(3);  // chosen in the list
  y1->selectAll();
  QTest::keyClicks(y1, "-6");
  ASSERT_EQ(window_->AntDef().Elements[2].F2, -6.0);
  EXPECT_EQ(ViewOf(*window_).ViewState().PickedTag, kNoPickedTag);
  EXPECT_EQ(ViewOf(*window_).ViewState().PanX, 0.0);
  EXPECT_EQ(ViewOf(*window_).ViewState().PanY, 0.0);
  const WirePoint middle = ExtentCentre(window_->Doc().TheRealWires());
  EXPECT_EQ(ViewOf(*window_).ViewState().RotationCentre.Y, middle.Y);
  EXPECT_EQ(ViewOf(*window_).ViewState().RotationCentre.Z, middle.Z);

  // So does another model, even one of the same wires.
  ForgetTheChanges(*window_);
  Open("yagi3.vxq");
  pick_and_pan();
  Open("yagi3.vxq");
  EXPECT_EQ(ViewOf(*window_).ViewState().PickedTag, kNoPickedTag);
  EXPECT_EQ(ViewOf(*window_).ViewState().PanX, 0.0);
}

TEST_F(AntennaViewWindowTest, AClickBesideTheWiresPicksALineAndAgainChangesNothing) {
  Open("dipole.vxq");
  EditModel(*window_, [](ANTDEF& model) {
    ANTCARD second = model.Elements[0];
    second.I1 = 2;
    second.F1 = second.F4 = 3.0;  // parallel to the dipole, 3 m along X
    model.Elements[1] = second;
    model.ElementCount = 2;
    ANTCARD& line = model.Lines[0];
    line = ANTCARD{};
    line.Kind = CardKind::TL;
    line.I1 = 1, line.I2 = 10, line.I3 = 2, line.I4 = 10;
    line.F1 = 50.0;
    line.Flag = 1;
    model.LineCount = 1;
  });
  ChoosePopupItem("XY1");
  const LineEndPoints& ends = window_->Doc().TheRealWires().LineEnds[0];
  const QPoint middle =
      (PixelOf(ends.End1.X, ends.End1.Y, ends.End1.Z) + PixelOf(ends.End2.X, ends.End2.Y, ends.End2.Z)) / 2;
  auto* pages = window_->findChild<QTabWidget*>("ContrPageC");
  pages->setCurrentIndex(0);
  Click(middle);
  EXPECT_EQ(WiresPageOf(*window_).Selected(), 0);
  EXPECT_EQ(LinesPageOf(*window_).Selected(), 0);
  EXPECT_EQ(pages->currentIndex(), 4) << "the lines page";
  pages->setCurrentIndex(0);
  Click(middle);
  EXPECT_EQ(pages->currentIndex(), 0) << "the line already selected: nothing changes";
}

TEST_F(AntennaViewWindowTest, RotationCentreButtonsAndSelectedWireOnAnArc) {
  // An arc of radius 2 in the X-Z plane from 0 to 180 degrees, standing on the ground.
  EditModel(*window_, [](ANTDEF& model) {
    ANTCARD& arc = model.Elements[0];
    arc = ANTCARD{};
    arc.Kind = CardKind::GA;
    arc.I1 = 1;
    arc.I2 = 8;
    arc.F1 = 2.0;
    arc.F3 = 180.0;
    arc.F4 = 0.001;
    arc.Flag = 1;
    model.ElementCount = 1;
  });
  ViewOf(*window_).FitViewScale();
  ViewOf(*window_).AllViewBtnClick();

  auto* selectedWire = window_->findChild<QRadioButton*>("WireCenterRB");
  auto* origin = window_->findChild<QRadioButton*>("CenterRb");
  QTest::mouseClick(origin, Qt::LeftButton);
  EXPECT_EQ(ViewOf(*window_).ViewState().CentreMode, 0);
  QTest::mouseClick(selectedWire, Qt::LeftButton);  // nothing selected: the antenna's middle
  EXPECT_EQ(ViewOf(*window_).ViewState().CentreMode, 0) << "the centre mode stays";
  EXPECT_NEAR(ViewOf(*window_).ViewState().RotationCentre.Z, 1.0, 1e-9);

  WiresPageOf(*window_).SetSelected(1);
  QTest::mouseClick(origin, Qt::LeftButton);
  QTest::mouseClick(selectedWire, Qt::LeftButton);
  EXPECT_EQ(ViewOf(*window_).ViewState().CentreMode, 1);
  EXPECT_NEAR(ViewOf(*window_).ViewState().RotationCentre.X, 0.0, 1e-9) << "the middle of the chord";
  EXPECT_NEAR(ViewOf(*window_).ViewState().RotationCentre.Z, 0.0, 1e-9);
}

TEST_F(AntennaViewWindowTest, PenWidthX2IsKeptInTheSettingsFile) {
  Open("dipole.vxq");
  ChoosePopupItem("XY1");
  const QPoint p = PixelOf(0, 2, kHeight);
  EXPECT_EQ(Count(QRect(p.x() - 4, p.y(), 9, 1), C::Black), 1);
  ChoosePopupItem("Penwidthx2");
  EXPECT_EQ(Count(QRect(p.x() - 4, p.y(), 9, 1), C::Black), 2);
  ForgetTheChanges(*window_);
  ASSERT_TRUE(CloseWindow(*window_));
  window_.reset();
  EXPECT_TRUE(ReadBack().ReadBool("GrSetUp", "LnThick", false));
}

// A hand-made NEC-2 current set of the example dipole: a sine distribution, 20 mA peak.
SegmentCurrentSet DipoleCurrents(int segments) {
  SegmentCurrentSet set;
  set.Valid = 1;
  set.Wavelength = 299.8 / 14.15;
  for (int k = 0; k < segments; ++k) {
    const double t = (k + 0.5) / segments;
    SegmentCurrent c;
    c.Tag = 1;
    c.Segment = k + 1;
    c.Y = -kHalfLength + t * 2 * kHalfLength;
    c.Z = kHeight;
    c.Length = 2 * kHalfLength / segments;
    c.Magnitude = 0.02 * std::sin(M_PI * t);
    set.LargestCurrent = std::max(set.LargestCurrent, c.Magnitude);
    set.Items.push_back(c);
  }
  set.Count = segments;
  return set;
}

TEST_F(AntennaViewWindowTest, CurrentsOfTheDipoleStandAWavelengthOver20AtThePeak) {
  Open("dipole.vxq");
  ChoosePopupItem("YZ1");  // Y to the right, Z up: the currents stand above the wire
  ViewOf(*window_).ViewState().ZoomBase = 30.0;
  const SegmentCurrentSet set = DipoleCurrents(window_->Doc().TheRealWires().Wires[0].SegmentSetting);
  ASSERT_EQ(set.Count % 2, 1) << "a middle segment at the peak";
  FinishNecRun(*window_, set);
  QTest::mouseClick(window_->findChild<QCheckBox*>("DspCur"), Qt::LeftButton);
  auto* currentZoom = window_->findChild<TTrackBar2*>("CurrentZoomBar");
  EXPECT_TRUE(currentZoom->isEnabled());

  const QPoint centre = PixelOf(0, 0, kHeight);
  auto peakHeight = [&] {
    for (int y = 0; y < centre.y(); ++y) {
      if (At(QPoint(centre.x(), y)) == Shown(C::Red)) return centre.y() - y;
    }
    return -1;
  };
  const double lambdaOver20 = 299.8 / 14.15 / 20;
  EXPECT_EQ(peakHeight(), std::lround(lambdaOver20 * 30.0));
  currentZoom->setFocus();
  for (int i = 0; i < 10; ++i) QTest::keyClick(currentZoom, Qt::Key_Right);
  EXPECT_EQ(currentZoom->value(), kCurrentZoomNeutral + 10);
  EXPECT_EQ(peakHeight(), std::lround(lambdaOver20 * 30.0 * std::pow(1.07, 10)));
  // A picture of the window with the currents drawn, for the reviewer.
  if (const char* folder = std::getenv("VORLIX_SCREENSHOT_DIR")) {
    window_->grab().save(QString::fromLocal8Bit(folder) + "/vorlix-dipole-currents.png");
  }

  // A change of the model: the currents of the old run are no longer drawn.
  EditModel(*window_, [](ANTDEF&) {});
  EXPECT_FALSE(window_->Doc().ResultsAreCurrent());
  EXPECT_EQ(Count(QRect(centre.x() - 20, centre.y() - 60, 41, 50), C::Red), 0);
}

TEST_F(AntennaViewWindowTest, DuringARunClicksAndPopupCommandsChangeNothing) {
  Open("dipole.vxq");
  ChoosePopupItem("XY1");
  const QPoint onWire = PixelOf(0, 2, kHeight);
  const double panX = ViewOf(*window_).ViewState().PanX;
  {
    EngineBusyState::Scope run = CalculationOf(*window_).EngineBusy().BeginEngineCall([] {});
    Click(onWire);
    Click(onWire, Qt::AltModifier);
    ChoosePopupItem("XZ1");
    ChoosePopupItem("K29", QPoint(300, 200));
    ChoosePopupItem("FM2");
    ChoosePopupItem("FM0");
    ChoosePopupItem("Penwidthx2");
    QTest::mouseDClick(&View(), Qt::LeftButton, Qt::NoModifier, QPoint(View().width() - 40, 40));
    QApplication::processEvents();
  }
  EXPECT_EQ(WiresPageOf(*window_).Selected(), 0);
  EXPECT_EQ(WiresPageOf(*window_).CheckByte(0), 0);
  EXPECT_EQ(ViewOf(*window_).ViewElevationDeg(), 90.0);
  EXPECT_EQ(ViewOf(*window_).ViewState().PanX, panX);
  EXPECT_EQ(ViewOf(*window_).ViewState().PlotKind, 0);
  EXPECT_TRUE(ViewOf(*window_).ViewMenuItem("FM1")->isChecked());
  EXPECT_TRUE(ViewOf(*window_).ViewState().InsetShown);
  EXPECT_TRUE(ViewOf(*window_).ViewMenuItem("FM0")->isChecked());
  EXPECT_FALSE(window_->Commands().pen_width_x2->isChecked());
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(AntennaViewWindowTest, K29CentresTheViewWhereThePopupOpened) {
  Open("dipole.vxq");
  const QPoint at(300, 200);
  ChoosePopupItem("K29", at);
  EXPECT_EQ(ViewOf(*window_).ViewState().PanX, at.x() - View().width() / 2);
  EXPECT_EQ(ViewOf(*window_).ViewState().PanY, at.y() - View().height() / 2);
}

}  // namespace
}  // namespace vorlix
