// The slice charts, checked by their pixels: the frame's lines, the curve's vertices at the
// heights the magnitudes give, the slice index limited to the grid, and the value labels.
#include "views/near_field_chart.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QImage>

namespace vorlix::test {
namespace {

// An nx by ny grid from (0, 0) in steps of 1 m; magnitude of point (i, j) = row[j] * (i + 1).
NearFieldArray Grid(int nx, int ny, double scale = 1.0) {
  NearFieldArray array;
  array.Grid.XCount = nx;
  array.Grid.YCount = ny;
  array.Grid.ZCount = 1;
  array.Grid.XStop = nx - 1;
  array.Grid.YStop = ny - 1;
  // Points are appended row by row with i fastest, so Points[j * nx + i] holds (i, j); in Grid(2,
  // 1), Points[1] is (1, 0) with magnitude 2.
  for (int j = 0; j < ny; ++j)
    for (int i = 0; i < nx; ++i) array.Points.push_back({double(i), double(j), 0, scale * (j + 1) * (i + 1)});
  return array;
}

class NearFieldChartPixels : public ::testing::Test {
 protected:
  QImage image{600, 400, QImage::Format_RGB32};
  QFont font{"Sans", 8};
  NearFieldChartCells cells;
  void SetUp() override { cells = ChartCells(image, font); }
  // Masks off the alpha byte so pixels compare with plain 0xRRGGBB values.
  QRgb At(int x, int y) const { return image.pixel(x, y) & 0xFFFFFF; }
  int ChartHeight() const { return 10 * cells.Height; }
};

TEST_F(NearFieldChartPixels, FrameLinesEveryCell) {
  ASSERT_EQ(cells.Width, 52);  // floor((600 - 80) / 10)
  DrawNearFieldChart(image, font, nullptr, {NearFieldSliceAxis::AlongX, -1, 1.0, false});
  const int y = 25 + 5 * cells.Height + cells.Height / 2;  // inside a row, away from the labels
  for (int k = 0; k <= 10; ++k) {
    const int x = 50 + k * cells.Width;
    // The outer lines (k = 0 and 10) are black, the inner grid lines grey, and each cell's middle
    // stays white.
    EXPECT_EQ(At(x, y), k == 0 || k == 10 ? 0x000000u : 0xAAAAAAu) << k;
    if (k < 10) {
      EXPECT_EQ(At(x + cells.Width / 2, y), 0xFFFFFFu) << k;
    }
  }
  const int x = 50 + 5 * cells.Width + cells.Width / 2;
  for (int k = 0; k <= 10; ++k) EXPECT_EQ(At(x, 25 + k * cells.Height), k == 0 || k == 10 ? 0u : 0xAAAAAAu) << k;
}

TEST_F(NearFieldChartPixels, CurveVerticesAtTheMagnitudesHeights) {
  const NearFieldArray array = Grid(5, 3);  // row 1: 2, 4, 6, 8, 10
  const struct {
    NearFieldSliceAxis axis;
    int index;
    QRgb colour;
    std::vector<double> magnitudes;
  } cases[] = {
      {NearFieldSliceAxis::AlongX, 1, 0xFF0000, {2, 4, 6, 8, 10}},
      // Beyond the grid's rows: the last row.
      {NearFieldSliceAxis::AlongX, 99, 0xFF0000, {3, 6, 9, 12, 15}},
      {NearFieldSliceAxis::AlongY, 3, 0x0000FF, {4, 8, 12}},
  };
  // Each case redraws the same image: X slices are red, Y slices blue, and the Y case's index 3
  // picks column 3, with magnitudes 4 * (j + 1).
  for (const auto& c : cases) {
    DrawNearFieldChart(image, font, &array, {c.axis, c.index, 15.0, false});
    const int n = static_cast<int>(c.magnitudes.size());
    for (int i = 0; i < n; ++i) {
      // n samples spread evenly over the ten cells: with n = 5 and Width 52, sample 1 sits at 50 +
      // 10 * 52 / 4 = 180.
      const int x = 50 + i * 10 * cells.Width / (n - 1);
      // The scale 15 maps to the top line and 0 to the bottom: magnitude 6 lands at 25 + 0.6 *
      // ChartHeight.
      const int y = static_cast<int>(25 + ChartHeight() - c.magnitudes[i] * ChartHeight() / 15.0);
      EXPECT_EQ(At(x, y), c.colour) << c.index << " point " << i;
    }
  }
}

TEST_F(NearFieldChartPixels, AValueFarAboveTheScaleStaysDrawable) {
  NearFieldArray array = Grid(2, 1);
  array.Points[1].Magnitude = 1e300;
  DrawNearFieldChart(image, font, &array, {NearFieldSliceAxis::AlongX, 0, 1.0, false});
  // The first point's magnitude 1 equals the scale 1.0, so its vertex is on the top line; the huge
  // second value must not stop it being drawn.
  EXPECT_EQ(At(50, 25 + ChartHeight() - ChartHeight()), 0xFF0000u);  // magnitude 1 at the top line
}

TEST_F(NearFieldChartPixels, OnePointAlongTheAxisSitsOnTheLeftEdge) {
  const NearFieldArray array = Grid(1, 2);
  DrawNearFieldChart(image, font, &array, {NearFieldSliceAxis::AlongX, 0, 2.0, false});
  // With one sample there is no n - 1 to divide by, so it is expected at x = 50; magnitude 1 on
  // scale 2 puts it halfway up.
  EXPECT_EQ(At(50, 25 + ChartHeight() / 2), 0xFF0000u);
}

TEST(NearFieldChartLabels, PositionAxis) {
  EXPECT_EQ(AxisLabel(-2.0 + 4 * 4.0 / 10), "-0.4");
  // -2 + 4 * 5 / 10 is exactly 0; 1e-6 is also written as 0, while 2e-5 keeps exponent form.
  EXPECT_EQ(AxisLabel(-2.0 + 4 * 5.0 / 10), "0");
  EXPECT_EQ(AxisLabel(1e-6), "0");
  EXPECT_EQ(AxisLabel(0.00002), "2e-05");
  EXPECT_EQ(AxisLabel(12.5), "12.5");
}

TEST(NearFieldChartLabels, ValueAxisAndUnits) {
  const NearFieldValueLabels small = ValueLabels(0.004, false, false);
  // A top of 0.004 shows as 4.00 with a 1e-3 factor moved into the unit; each label falls by a
  // tenth of the top.
  EXPECT_EQ(small.Values.front(), "4.00");
  EXPECT_EQ(small.Values[1], "3.60");
  EXPECT_EQ(small.Values[9], "0.40");
  EXPECT_EQ(small.Values.back(), "0.00");
  EXPECT_EQ(small.Unit, "*1.0e-03 V/m RMS");  // shown strengths are RMS values
  const struct {
    double top;
    bool normalized, magnetic;
    const char *first, *second, *unit;
  } cases[] = {
      {250.0, false, false, "250", "225", "V/m RMS"},  {15.0, false, true, "15.0", "13.5", "A/m RMS"},
      {2.5, false, false, "2.50", "2.25", "V/m RMS"},  {0.37, true, false, "1.00", "0.90", "E/(max E)"},
      {0.37, true, true, "1.00", "0.90", "H/(max H)"}, {0.0, false, false, "1.00", "0.90", "V/m RMS"},
  };
  // Decimals shrink as the top grows (2.50, 15.0, 250); normalized labels and a top of 0 both
  // start at 1.00.
  for (const auto& c : cases) {
    const NearFieldValueLabels labels = ValueLabels(c.top, c.normalized, c.magnetic);
    ASSERT_EQ(labels.Values.size(), 11u);
    EXPECT_EQ(labels.Values[0], c.first) << c.top;
    EXPECT_EQ(labels.Values[1], c.second) << c.top;
    EXPECT_EQ(labels.Unit, c.unit) << c.top;
  }
}

}  // namespace
}  // namespace vorlix::test
