#include "views/draw_graph.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "model/results/result_history.h"
#include "tests/views/farfield_runs.h"

namespace vorlix {
namespace {

constexpr WinColour kWhite = 0xFFFFFF;
constexpr WinColour kGreen = 0x00FF00;
constexpr WinColour kRed = 0x0000FF;
constexpr WinColour kBlack = 0;
constexpr WinColour kPurple = 0x990099;

double ArrlFraction(double db) { return std::pow(10.0, 0.025 * db); }

// A free-space pair of cuts, one sample per degree, whose gains are simple functions of the
// angle; the azimuth cut's total gain is its sample index.
PatternCuts SyntheticCuts() {
  PatternCuts cuts;
  cuts.MaxGain = 2.146;
  for (int i = 0; i < 361; ++i) {
    cuts.Horizontal.push_back({-30.0, static_cast<double>(i), -1.0, -2.0, static_cast<double>(i)});
    cuts.Vertical.push_back({-180.0 + i, 90.0, -1.0, -2.0, 0.0});
  }
  return cuts;
}

class DrawGraphTest : public ::testing::Test {
 protected:
  void SetUp() override {
    graph = std::make_unique<TDrawGraph>(900, 700, 0, 0, 40, 20, kWhite, kGreen, kBlack);
    graph->Font = QFont("DejaVu Sans");
    graph->Font.setPointSize(8);
    int left = 0, top = 0, width = 0, height = 0;
    graph->Layout(QSize(900, 700), left, top, width, height);
    graph->dB3Color = kRed;
    graph->TotColor = kPurple;
    graph->Cuts = &cuts;
  }

  bool Is(int x, int y, WinColour colour) const {
    return graph->Bitmap.rect().contains(x, y) && graph->Bitmap.pixelColor(x, y) == WinQColor(colour);
  }

  int CountIn(QRect rect, WinColour colour) const {
    int count = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
      for (int x = rect.left(); x <= rect.right(); ++x) count += Is(x, y, colour) ? 1 : 0;
    }
    return count;
  }

  // The pixels of a colour whose direction from (cx, cy) lies between two angles (degrees,
  // counter-clockwise from +x, y up).
  std::vector<QPoint> PixelsInWedge(int cx, int cy, double from, double to, WinColour colour) const {
    std::vector<QPoint> pixels;
    for (int y = 0; y < graph->BmpHeight; ++y) {
      for (int x = 0; x < graph->BmpWidth; ++x) {
        double a = std::atan2(cy - y, x - cx) * 180.0 / M_PI;
        if (a < 0.0) a += 360.0;
        if (a >= from && a <= to && Is(x, y, colour)) pixels.emplace_back(x, y);
      }
    }
    return pixels;
  }

  // Distances from (cx, cy) of the pixels of a colour along a ray.
  std::vector<double> HitsAlongRay(int cx, int cy, double degrees, WinColour colour) const {
    std::vector<double> hits;
    const double a = degrees * M_PI / 180.0;
    for (double r = 0.0; r < graph->Radius + 4.0; r += 0.2) {
      const int x = static_cast<int>(std::lround(cx + r * std::cos(a)));
      const int y = static_cast<int>(std::lround(cy - r * std::sin(a)));
      if (Is(x, y, colour)) hits.push_back(std::hypot(x - cx, y - cy));
    }
    return hits;
  }

  PatternCuts cuts = SyntheticCuts();
  QImage picture;
  std::unique_ptr<TDrawGraph> graph;
};

TEST_F(DrawGraphTest, ArrlPolarRingsLieAtTheirFractionOfTheRadiusAndTheCentreIsBlank) {
  graph->PlotKind = TDrawGraph::kPlotAzimuth;
  graph->Scale = TDrawGraph::kArrl;
  graph->Draw(picture);
  const int cx = graph->CentreX, cy = graph->CentreY;
  const double R = graph->Radius;
  ASSERT_GT(R, 150.0);
  EXPECT_EQ(picture, graph->Bitmap);

  // ARRL ring points truncate their coordinates, which centres the drawn circles half a
  // pixel up and left of the grid centre. Measured from there a ring pixel is off its radius
  // by the truncation (at most 0.71 px) and by the rasterising of the 1-degree chords
  // (about half a pixel).
  constexpr double kRingTolerance = 1.25;
  const auto ringDistance = [&](double x, double y) { return std::hypot(x - (cx - 0.5), y - (cy - 0.5)); };
  // Between two diameters there are only the rings and the rim of the centre disc.
  std::vector<double> hits;
  for (const QPoint& pixel : PixelsInWedge(cx, cy, 280.0, 290.0, kGreen)) {
    hits.push_back(ringDistance(pixel.x(), pixel.y()));
  }
  const double disc = R * ArrlFraction(-50.0);
  for (double level : {0.0, -10.0, -20.0, -30.0, -40.0}) {
    const double r = R * ArrlFraction(level);
    EXPECT_TRUE(std::any_of(hits.begin(), hits.end(), [r](double d) { return std::fabs(d - r) <= kRingTolerance; }))
        << level;
  }
  for (double d : hits) {
    bool onRing = std::fabs(d - disc) <= 1.5;
    for (double level : {0.0, -10.0, -20.0, -30.0, -40.0})
      onRing |= std::fabs(d - R * ArrlFraction(level)) <= kRingTolerance;
    EXPECT_TRUE(onRing) << d;
  }

  // Every pixel of the -3 dB colour lies on the -3 dB ring.
  const double r3 = R * ArrlFraction(-3.0);
  int red = 0;
  for (int y = 0; y < graph->BmpHeight; ++y) {
    for (int x = 0; x < graph->BmpWidth; ++x) {
      if (!Is(x, y, kRed)) continue;
      ++red;
      EXPECT_NEAR(ringDistance(x, y), r3, kRingTolerance) << x << "," << y;
    }
  }
  EXPECT_GT(red, 200);

  // The centre disc blanks the crowded middle, diameters included.
  const int inner = static_cast<int>(disc - 1.5);
  for (int y = cy - inner; y <= cy + inner; ++y) {
    for (int x = cx - inner; x <= cx + inner; ++x) {
      if (std::hypot(x - cx, y - cy) < disc - 1.5) {
        EXPECT_TRUE(Is(x, y, kWhite)) << x << "," << y;
      }
    }
  }
}

TEST_F(DrawGraphTest, OverGroundTheElevationGridOfThePairHasNoLowerHalf) {
  for (int scale : {TDrawGraph::kLinear, TDrawGraph::kArrl}) {
    for (bool fullCircle : {false, true}) {
      graph->PlotKind = TDrawGraph::kPlotBoth;
      graph->Scale = scale;
      graph->FullCircle = fullCircle;
      graph->Draw(picture);
      const int r = static_cast<int>(graph->Radius);
      const int cy = graph->AzCentreY;
      const auto lowerHalf = [&](int cx) { return QRect(QPoint(cx - r + 2, cy + 3), QPoint(cx + r - 2, cy + r - 3)); };
      const auto upperHalf = [&](int cx) { return QRect(QPoint(cx - r + 2, cy - r + 3), QPoint(cx + r - 2, cy - 3)); };
      EXPECT_GT(CountIn(lowerHalf(graph->AzCentreX), kGreen), 100) << scale;
      EXPECT_GT(CountIn(upperHalf(graph->ElCentreX), kGreen), 100) << scale;
      if (fullCircle) {
        EXPECT_GT(CountIn(lowerHalf(graph->ElCentreX), kGreen), 100) << scale;
      } else {
        EXPECT_EQ(CountIn(lowerHalf(graph->ElCentreX), kGreen), 0) << scale;
        EXPECT_EQ(CountIn(lowerHalf(graph->ElCentreX), kBlack), 0) << scale;  // no labels there either
      }
    }
  }
}

TEST_F(DrawGraphTest, CartesianArrlLinesSitAtTheRingFractionsOfThePlotHeight) {
  graph->PlotForm = TDrawGraph::kCartesian;
  graph->PlotKind = TDrawGraph::kPlotAzimuth;
  graph->Scale = TDrawGraph::kArrl;
  graph->AngleDivisions = 12;
  graph->SetAngleRange(-180.0, 180.0);
  graph->Draw(picture);
  const int left = graph->PlotLeft + 2, right = graph->PlotRight - 2;
  for (int level : {0, -3, -10, -20, -30, -40}) {
    const int y = static_cast<int>(std::lround(graph->PlotBottom - graph->PlotHeight * ArrlFraction(level)));
    const WinColour colour = level == -3 ? kRed : kGreen;
    // A dotted line fills a third of its row.
    EXPECT_GT(CountIn(QRect(QPoint(left, y - 1), QPoint(right, y + 1)), colour), (right - left) / 4) << level;
  }
  EXPECT_GT(CountIn(QRect(QPoint(left, graph->PlotBottom), QPoint(right, graph->PlotBottom)), kGreen),
            right - left - 4);
}

TEST_F(DrawGraphTest, CaptionsNameTheCutAnglesAndTheMaximumGain) {
  const struct {
    int kind;
    const char* caption;
  } cases[] = {
      {TDrawGraph::kPlotAzimuth, "Azimuth plot: Elevation angle = 30.0 deg,  Slice max Gain = 2.15 dBi"},
      {TDrawGraph::kPlotElevation, "Elevation plot: Azimuth angle =  90.0 deg,  Slice max Gain = 2.15 dBi"},
      {TDrawGraph::kPlotBoth,
       "Az. plot: Elev. angle = 30.0 deg,  Elev. plot: Az. angle = 90.0 deg, max Gain = 2.15 dBi"},
      {TDrawGraph::kPlotNone, ""},
  };
  for (const auto& c : cases) {
    graph->PlotKind = c.kind;
    EXPECT_EQ(graph->CaptionText(), c.caption);
  }
}

TEST_F(DrawGraphTest, CartesianAzimuthCurveRunsFrom180Through0Back180) {
  graph->PlotForm = TDrawGraph::kCartesian;
  graph->PlotKind = TDrawGraph::kPlotAzimuth;
  graph->Scale = TDrawGraph::kDb;
  graph->SetAngleRange(-180.0, 180.0);
  graph->Draw(picture);
  graph->DrawAzimuthCartesian(TDrawGraph::kFieldTotal);
  const std::vector<PlotValue>& table = graph->AzPlotValues();
  ASSERT_EQ(table.size(), 361u);  // sized by the cut
  EXPECT_EQ(table[0].Total, 180.0);
  EXPECT_EQ(table[179].Total, 359.0);
  EXPECT_EQ(table[180].Total, 0.0);
  EXPECT_EQ(table[360].Total, 180.0);
  EXPECT_EQ(graph->AngleLo, 0.0);
  EXPECT_EQ(graph->AngleHi, 360.0);
}

TEST_F(DrawGraphTest, DipoleTotalTraceReachesTheOuterRingBroadsideAndTheCentreAlongTheWire) {
  CRESULTAT history;
  ASSERT_TRUE(test::AddDipoleRun(history, {}));
  const PatternCuts dipole = history.CutsAt(0);
  graph->Cuts = &dipole;
  graph->PlotKind = TDrawGraph::kPlotElevation;
  graph->Scale = TDrawGraph::kArrl;
  graph->FullCircle = true;
  graph->Draw(picture);
  graph->DrawElevationPolar(TDrawGraph::kFieldTotal);
  const int cx = graph->ElCentreX, cy = graph->ElCentreY;
  const double R = graph->Radius;
  // Broadside (elevation 0 and 180) the trace of 2 px meets the outer ring.
  for (double angle : {0.0, 180.0}) {
    const std::vector<double> hits = HitsAlongRay(cx, cy, angle, kPurple);
    ASSERT_FALSE(hits.empty()) << angle;
    EXPECT_NEAR(*std::max_element(hits.begin(), hits.end()), R, 2.0) << angle;
  }
  // Along the wire the pattern has its nulls: the trace runs into the centre. Its lobes close
  // in on the axis there (2 degrees off it the gain is near -30 dB, 0.18 R), so the 2-px pen
  // still touches the axis up to about that radius.
  for (double angle : {90.0, 270.0}) {
    const std::vector<double> hits = HitsAlongRay(cx, cy, angle, kPurple);
    ASSERT_FALSE(hits.empty()) << angle;
    EXPECT_LE(*std::min_element(hits.begin(), hits.end()), 3.0) << angle;
    EXPECT_LE(*std::max_element(hits.begin(), hits.end()), 0.2 * R) << angle;
  }
}

}  // namespace
}  // namespace vorlix
