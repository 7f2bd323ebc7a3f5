#include "views/far_field_2d_window.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QColorDialog>
#include <QFile>
#include <QFontDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <cmath>

#include "model/results/result_history.h"
#include "platform/core/ini_file.h"
#include "tests/views/farfield_runs.h"
#include "tests/views/farfield_window_driver.h"
#include "views/format_by_magnitude.h"

namespace vorlix {
namespace {

using test::ClickOnPlot;
using test::MenuItem;

// The window over a free-space vertical dipole run, with its settings in a scratch folder.
class FarField2DWindowTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(test::AddDipoleRun(history_, {})); }
  void TearDown() override { test::CloseAndDelete(FarField2DWindow(form_)); }

  TFFmField& Open() {
    TFFmField* window = OpenFarField2DWindow(form_, nullptr, folder.path() + "/", history_, true);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
    return *window;
  }

  void WriteFarF(const char* text) {
    QFile file(folder.path() + "/FarF.ini");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
  }

  // The read-out line expected for a value of the cut at an angle as shown.
  static std::vector<std::string> Line(const char* heading, const char* angle, const char* label, double value,
                                       double maxGain) {
    return {heading, angle, label,
            FormatByMagnitude(value) + " dBi =", FormatByMagnitude(value - maxGain) + " dBmax  "};
  }

  QTemporaryDir folder;
  CRESULTAT history_;
  QPointer<TFFmField> form_;  // the window's form variable, as the main window keeps it
};

TEST_F(FarField2DWindowTest, PolarCursorReadsTheSampleOfTheRoundedAngle) {
  TFFmField& window = Open();
  const TDrawGraph& g = *window.Renderer();
  const PatternCuts& cuts = window.ShownCuts();
  const std::vector<PatternPoint>& az = cuts.Horizontal;
  const int cx = g.AzCentreX, cy = g.AzCentreY;
  const struct {
    QPoint at;
    const char* angle;
    int sample;
  } cases[] = {
      {{cx - 100, cy + 1}, "-179.0 deg  ", 181},  // just below the left half of the axis
      {{cx - 100, cy - 1}, "179.0 deg  ", 179},   // just above it
      {{cx, cy + 100}, "-90.0 deg  ", 270},       // straight down
      {{cx + 100, cy - 58}, "30.0 deg  ", 30},
  };
  for (const auto& c : cases) {
    // Pressed near the centre and dragged there.
    test::PressOnPlot(window, {cx + 10, cy - 10});
    test::DragOnPlot(window, c.at);
    test::ReleaseOnPlot(window, c.at);
    EXPECT_EQ(g.Readout().Texts, Line("Angle Azim.= ", c.angle, "GT =", az[c.sample].GainTotal, cuts.MaxGain))
        << c.angle;
    ASSERT_EQ(g.Readout().Markers.size(), 1u);
  }

  // The elevation grid on the right reads the vertical cut, which starts at -180 degrees.
  ClickOnPlot(window, {g.ElCentreX + 100, g.ElCentreY - 1});
  EXPECT_EQ(g.Readout().Texts, Line("Angle Elev.= ", "1.0 deg  ", "GT =", cuts.Vertical[181].GainTotal, cuts.MaxGain));
}

TEST_F(FarField2DWindowTest, CursorShowsBothComponentsForVAndHAndNothingUnderTheInformationBlock) {
  TFFmField& window = Open();
  const TDrawGraph& g = *window.Renderer();
  const PatternCuts& cuts = window.ShownCuts();
  QTest::mouseClick(test::RadioButton(window, "V+H"), Qt::LeftButton);
  ASSERT_EQ(g.FieldSel, TDrawGraph::kFieldVH);
  // Elevation 30 degrees on the elevation grid: index 210 of the vertical cut.
  const int cx = g.ElCentreX, cy = g.ElCentreY;
  ClickOnPlot(window, {cx + 100, cy - 58});
  const PatternPoint& point = cuts.Vertical[210];
  const std::vector<std::string>& texts = g.Readout().Texts;
  ASSERT_EQ(texts.size(), 8u);
  EXPECT_EQ(texts[2], "GH =");
  // The vertical dipole radiates no horizontal field: far below -100 dBi.
  ASSERT_LT(point.GainH, -100.0);
  EXPECT_EQ(texts[3], "-xxx dBi =");
  EXPECT_EQ(texts[4], "-xxx dBmax  ");
  EXPECT_EQ(texts[5], "GV = ");
  EXPECT_EQ(texts[6], FormatByMagnitude(point.GainV) + " dBi =");
  EXPECT_EQ(texts[7], FormatByMagnitude(point.GainV - cuts.MaxGain) + " dBmax  ");
  ASSERT_EQ(g.Readout().Markers.size(), 2u);
  EXPECT_EQ(g.Readout().Markers[0], QPoint(cx, cy));  // H at the centre
  const double r = g.Radius * std::pow(10.0, 0.025 * (point.GainV - cuts.MaxGain));
  EXPECT_NEAR(g.Readout().Markers[1].x(), cx + r * std::cos(M_PI / 6), 1.5);
  EXPECT_NEAR(g.Readout().Markers[1].y(), cy - r * std::sin(M_PI / 6), 1.5);

  // Below the elevation grid's centre the information block is shown: no marker, no read-out.
  QTest::mouseClick(test::RadioButton(window, "All"), Qt::LeftButton);
  ClickOnPlot(window, {cx + 50, cy + 100});
  EXPECT_TRUE(g.Readout().Texts.empty());
  EXPECT_TRUE(g.Readout().Markers.empty());
  // Without the block the same place reads the cut.
  MenuItem(window, {"View", "Show data"})->trigger();
  ClickOnPlot(window, {cx + 50, cy + 100});
  EXPECT_EQ(g.Readout().Markers.size(), 1u);
  EXPECT_GT(g.Readout().Markers[0].y(), cy + 10);
}

TEST_F(FarField2DWindowTest, CartesianCursorInterpolatesThePlottedValues) {
  TFFmField& window = Open();
  const TDrawGraph& g = *window.Renderer();
  const PatternCuts& cuts = window.ShownCuts();
  QTest::mouseClick(window.findChild<QRadioButton*>("LinRB"), Qt::LeftButton);
  ASSERT_EQ(g.PlotForm, TDrawGraph::kCartesian);
  ASSERT_EQ(g.PlotKind, TDrawGraph::kPlotAzimuth);
  const int y = g.PlotTop + g.PlotHeight / 2;
  // The left edge is azimuth 180, read as -180.
  ClickOnPlot(window, {g.PlotLeft, y});
  EXPECT_EQ(g.Readout().Texts,
            Line("Angle Azim.= ", "-180.0 deg  ", "GT =", cuts.Horizontal[180].GainTotal, cuts.MaxGain));
  // Left of the plot the position is held at the edge.
  ClickOnPlot(window, {g.PlotLeft - 20, y});
  EXPECT_EQ(g.Readout().Angle, -180.0);
  // The middle is azimuth 0.
  ClickOnPlot(window, {g.PlotLeft + g.PlotWidth / 2, y});
  EXPECT_DOUBLE_EQ(g.Readout().Angle, 0.0);
  EXPECT_DOUBLE_EQ(g.Readout().Value, cuts.Horizontal[0].GainTotal);

  // Right of the plot, between the range arrows, the hand shows; a click there keeps the
  // cursor where it was.
  const QPoint beside(g.PlotRight + 8, y);
  test::HoverOnPlot(window, beside);
  EXPECT_EQ(window.Image().cursor().shape(), Qt::PointingHandCursor);
  ClickOnPlot(window, beside);
  EXPECT_DOUBLE_EQ(g.Readout().Angle, 0.0);
  test::HoverOnPlot(window, {g.PlotLeft + 40, y});
  EXPECT_EQ(window.Image().cursor().shape(), Qt::CrossCursor);

  // The elevation plot of a free-space run runs from -180 to 180 degrees.
  QTest::mouseClick(window.findChild<QCheckBox*>("ElevCB"), Qt::LeftButton);
  ASSERT_EQ(g.PlotKind, TDrawGraph::kPlotElevation);
  EXPECT_EQ(g.AngleLo, -180.0);
  EXPECT_EQ(g.AngleHi, 180.0);
  ClickOnPlot(window, {g.PlotLeft + g.PlotWidth / 4, y});
  EXPECT_DOUBLE_EQ(g.Readout().Angle, -90.0);
  EXPECT_DOUBLE_EQ(g.Readout().Value, cuts.Vertical[90].GainTotal);
}

TEST_F(FarField2DWindowTest, OverGroundTheCartesianElevationAxisRunsFrom0To180) {
  history_.Clear();
  ASSERT_TRUE(test::AddDipoleRun(history_, {300.0, 1, 2.0}));
  TFFmField& window = Open();
  const TDrawGraph& g = *window.Renderer();
  EXPECT_FALSE(g.FullCircle);
  // Polar: below the elevation grid's axis the cursor is held on the axis.
  MenuItem(window, {"View", "Show data"})->trigger();
  ClickOnPlot(window, {g.ElCentreX + 100, g.ElCentreY + 60});
  EXPECT_EQ(g.Readout().Kind, TDrawGraph::kPlotElevation);
  EXPECT_DOUBLE_EQ(g.Readout().Angle, 0.0);
  EXPECT_DOUBLE_EQ(g.Readout().Value, window.ShownCuts().Vertical[0].GainTotal);
  ASSERT_EQ(g.Readout().Markers.size(), 1u);
  EXPECT_LE(g.Readout().Markers[0].y(), g.ElCentreY);

  QTest::mouseClick(window.findChild<QRadioButton*>("LinRB"), Qt::LeftButton);
  QTest::mouseClick(window.findChild<QCheckBox*>("ElevCB"), Qt::LeftButton);
  EXPECT_EQ(g.AngleDivisions, 12);
  EXPECT_EQ(g.AngleLo, 0.0);
  EXPECT_EQ(g.AngleHi, 180.0);
  EXPECT_EQ(g.ElPlotValues().size(), 181u);
  // The right edge reads the last sample and no further.
  ClickOnPlot(window, {g.PlotRight + 2, g.PlotTop + 20});
  EXPECT_DOUBLE_EQ(g.Readout().Angle, 180.0);
  EXPECT_DOUBLE_EQ(g.Readout().Value, window.ShownCuts().Vertical[180].GainTotal);
}

TEST_F(FarField2DWindowTest, FontDialogSetsThePlotFontAndItsColourWhichFarFIniKeeps) {
  TFFmField& window = Open();
  const int plotWidth = window.Renderer()->PlotWidth;
  test::AnswerNextDialog<QFontDialog>([](QFontDialog& dialog) {
    QFont font("DejaVu Sans");  // a family the machine has, with a bold style
    font.setPointSize(14);
    font.setBold(true);
    dialog.setCurrentFont(font);
    test::AnswerNextDialog<QColorDialog>([](QColorDialog& colours) {
      colours.setCurrentColor(QColor(0, 0, 200));
      colours.accept();
    });
    dialog.findChild<QPushButton*>("FontColourButton")->click();
    dialog.accept();
  });
  MenuItem(window, {"Font", "Font"})->trigger();
  const TDrawGraph& g = *window.Renderer();
  EXPECT_EQ(g.Font.family(), "DejaVu Sans");
  EXPECT_EQ(g.Font.pointSize(), 14);
  EXPECT_TRUE(g.Font.bold());
  EXPECT_EQ(g.FontColor, 0xC80000u);
  EXPECT_LT(g.PlotWidth, plotWidth);  // the wider labels take room from the plot

  test::CloseAndDelete(FarField2DWindow(form_));
  const IniFile ini((folder.path() + "/FarF.ini").toStdString());
  EXPECT_EQ(ini.ReadInteger("Font", "Size", 0), 14);
  EXPECT_EQ(ini.ReadInteger("Font", "Bold", 0), 1);
  EXPECT_EQ(ini.ReadInteger("Font", "Ital", 1), 0);
  EXPECT_EQ(ini.ReadInteger("Font", "Color", 0), 0xC80000);
  TFFmField& again = Open();
  EXPECT_EQ(again.Renderer()->Font.pointSize(), 14);
  EXPECT_TRUE(again.Renderer()->Font.bold());
  EXPECT_EQ(again.Renderer()->FontColor, 0xC80000u);
}

TEST_F(FarField2DWindowTest, SettingsOutOfRangeAreLimitedAndADashStyleTicksDot) {
  WriteFarF(
      "[FFForm]\nLeft=-5000\nTop=90000\nWidth=20\nHeight=99999\nTWidth=0\nHWidth=7\nVWidth=3\n"
      "[Font]\nSize=-3\n[Grid]\npnStyle=1\n");
  TFFmField& window = Open();
  const TDrawGraph& g = *window.Renderer();
  EXPECT_EQ(g.TWidth, 1);
  EXPECT_EQ(g.HWidth, 3);
  EXPECT_EQ(g.VWidth, 3);
  EXPECT_TRUE(MenuItem(window, {"Lines", "Width of the trace lines", "Total  Field", "1 px"})->isChecked());
  EXPECT_TRUE(MenuItem(window, {"Lines", "Width of the trace lines", "Horizontal polarization", "3 px"})->isChecked());
  EXPECT_EQ(g.GridStyle, TDrawGraph::kGridDash);
  EXPECT_TRUE(MenuItem(window, {"Lines", "Style of the grid lines", "Dot"})->isChecked());
  EXPECT_GT(g.Font.pointSize(), 0);
  const QRect screen = window.screen()->availableVirtualGeometry();
  EXPECT_TRUE(screen.contains(window.pos()));
  EXPECT_GE(window.width(), 512);
  EXPECT_LE(window.height(), screen.height());

  WriteFarF("[Grid]\npnStyle=9\n");
  test::CloseAndDelete(FarField2DWindow(form_));
  WriteFarF("[Grid]\npnStyle=9\n");
  TFFmField& again = Open();
  EXPECT_EQ(again.Renderer()->GridStyle, TDrawGraph::kGridSolid);
  EXPECT_TRUE(MenuItem(again, {"Lines", "Style of the grid lines", "Sollid"})->isChecked());
}

TEST_F(FarField2DWindowTest, KeepsItsRunWhenTheHistoryDropsIt) {
  TFFmField& window = Open();
  const PatternCuts shown = window.ShownCuts();
  const std::vector<std::string> summary = window.SummaryLines();
  const QImage picture = window.Image().Picture;
  ClickOnPlot(window, {window.Renderer()->AzCentreX + 100, window.Renderer()->AzCentreY - 58});
  const std::vector<std::string> readout = window.Renderer()->Readout().Texts;
  // Twelve further runs at other frequencies: the window's run leaves the history.
  for (int i = 1; i <= 12; ++i) ASSERT_TRUE(test::AddDipoleRun(history_, {300.0 + 10.0 * i}));
  ASSERT_EQ(history_.Count(), 10);
  ClickOnPlot(window, {window.Renderer()->AzCentreX + 100, window.Renderer()->AzCentreY - 58});
  EXPECT_EQ(window.Renderer()->Readout().Texts, readout);
  EXPECT_EQ(window.SummaryLines(), summary);
  EXPECT_EQ(window.ShownCuts().Horizontal.size(), shown.Horizontal.size());
  EXPECT_EQ(window.ShownCuts().MaxGain, shown.MaxGain);
  window.Image().Picture = QImage();
  MenuItem(window, {"Lines", "Style of the grid lines", "Sollid"})->trigger();  // the style it has: a redraw
  EXPECT_EQ(window.Image().Picture, picture);

  test::CloseAndDelete(FarField2DWindow(form_));
  TFFmField& reopened = Open();
  std::vector<std::string> newest;
  history_.Summary(history_.Count(), newest);
  EXPECT_EQ(reopened.SummaryLines(), newest);
  EXPECT_EQ(newest[1], "F = 420.000 MHz");
}

}  // namespace
}  // namespace vorlix
