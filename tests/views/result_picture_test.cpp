// The small pattern picture: number format, grid radii, curves and text lines.
#include "views/result_picture.h"

#include <gtest/gtest.h>

#include <QFont>
#include <cmath>

#include "views/format_by_magnitude.h"

namespace vorlix {
namespace {

const QRgb kRed = qRgb(255, 0, 0);
const QRgb kBlue = qRgb(0, 0, 255);
const QRgb kBlack = qRgb(0, 0, 0);

int Q(double v) { return static_cast<int>(v < 0 ? -std::floor(-v + 0.5) : std::floor(v + 0.5)); }

// Cuts whose gain falls 1 dB per 10 degrees away from 0 degrees (maximum 6 dBi there).
PatternCuts FallingCuts() {
  PatternCuts cuts;
  cuts.MaxGain = 6.0;
  for (int a = 0; a <= 360; ++a) {
    PatternPoint p;
    p.FirstAngle = p.Azimuth = a;
    const double away = std::min(a, 360 - a) / 10.0;
    p.GainTotal = 6.0 - away;
    p.GainV = 6.0 - away;      // vertical as the total
    p.GainH = 6.0 - 2 * away;  // horizontal falls faster
    cuts.Horizontal.push_back(p);
    cuts.Vertical.push_back(p);
  }
  return cuts;
}

CalcSummary Summary(std::initializer_list<SourceResult> sources) {
  CalcSummary summary;
  summary.Z0R = 50.0f;
  for (const SourceResult& s : sources) summary.Sources[static_cast<std::size_t>(summary.SourceCount++)] = s;
  return summary;
}

SourceResult Source(bool valid, float r, float x, double swr) {
  SourceResult s;
  s.Valid = valid ? 1 : 0;
  s.ZRe = r;
  s.ZIm = x;
  s.Swr = swr;
  return s;
}

TEST(ResultPicture, TheMaximumLiesOnThe0dBRingAnd3dBBelowOnTheRedRing) {
  QImage grid(240, 240, QImage::Format_RGB32);
  const double R = DrawArrlPicture(grid, QFont(), false);
  const int c = 120;
  const int r3 = Q(R * std::pow(10.0, -0.075));
  EXPECT_EQ(grid.pixel(c, c - r3), kRed) << "-3 dB ring at 90 degrees";
  EXPECT_EQ(grid.pixel(c - Q(R), c), kBlack) << "0 dB ring at 0 degrees";

  QImage curve(240, 240, QImage::Format_RGB32);
  curve.fill(Qt::white);
  DrawPatternPicture(curve, FallingCuts(), R, kCurveTotal, false);
  EXPECT_EQ(curve.pixel(c + Q(R), c), kBlack) << "the maximum at 0 degrees";
  const double a = 30 * M_PI / 180;  // 3 dB below the maximum
  EXPECT_EQ(curve.pixel(c + Q(std::cos(a) * r3), c - Q(std::sin(a) * r3)), kBlack);
}

TEST(ResultPicture, VPlusHDrawsRedAndBlueCurvesOverOneGrid) {
  QImage picture(240, 240, QImage::Format_RGB32);
  const PatternCuts cuts = FallingCuts();
  const CalcSummary summary = Summary({Source(true, 50, 0, 1.0)});
  DrawResultPicture(picture, QFont(), &cuts, &summary, kCurveVerticalAndHorizontal, kPlotAzimuth);
  QImage grid(240, 240, QImage::Format_RGB32);
  const double R = DrawArrlPicture(grid, PictureFont(QFont()), false);
  const double a = 60 * M_PI / 180;
  const double rV = R * std::pow(10.0, 0.025 * -6), rH = R * std::pow(10.0, 0.025 * -12);
  EXPECT_EQ(picture.pixel(120 + Q(std::cos(a) * rV), 120 - Q(std::sin(a) * rV)), kRed);
  EXPECT_EQ(picture.pixel(120 + Q(std::cos(a) * rH), 120 - Q(std::sin(a) * rH)), kBlue);
}

TEST(ResultPicture, AzimuthAndElevationDifferInTheirVerticalAxisLabels) {
  const PatternCuts cuts = FallingCuts();
  QImage azimuth(240, 240, QImage::Format_RGB32), elevation(240, 240, QImage::Format_RGB32);
  DrawResultPicture(azimuth, QFont(), &cuts, nullptr, kCurveTotal, kPlotAzimuth);
  DrawResultPicture(elevation, QFont(), &cuts, nullptr, kCurveTotal, kPlotElevation);
  const QRect top(100, 0, 40, 25), side(0, 100, 30, 40);
  EXPECT_NE(azimuth.copy(top), elevation.copy(top)) << "Y above or Z above";
  EXPECT_EQ(azimuth.copy(side), elevation.copy(side)) << "-X at the left in both";
}

TEST(ResultPicture, WithoutCutsThePictureKeepsItsContent) {
  QImage picture(100, 100, QImage::Format_RGB32);
  picture.fill(Qt::green);
  const QImage before = picture;
  DrawResultPicture(picture, QFont(), nullptr, nullptr, kCurveTotal, kPlotAzimuth);
  EXPECT_EQ(picture, before);
}

TEST(ResultPicture, ImpedanceAndSwrLinesShowTheSameFirstValidSource) {
  PatternCuts cuts;
  cuts.MaxGain = 2.149;
  struct Case {
    const char* what;
    CalcSummary summary;
    const char* impedance;
    const char* swr;
  } const cases[] = {
      {"first source valid", Summary({Source(true, 73.04f, 42.5f, 2.5)}), "Z = 73.0 + j42.5 Ohm",
       "SWR = 2.50 (50 Ohm)"},
      {"reactance exactly 0", Summary({Source(true, 50, 0, 1)}), "Z = 50.0 + j0.0 Ohm", "SWR = 1.00 (50 Ohm)"},
      {"negative reactance", Summary({Source(true, 5.25f, -150, 30)}), "Z = 5.25 - j150 Ohm", "SWR = 30.0 (50 Ohm)"},
      {"first source without result", Summary({Source(false, 1, 1, 9), Source(true, 36, -0.5f, 1.4)}),
       "Z = 36.0 - j0.500 Ohm", "SWR = 1.40 (50 Ohm)"},
      {"no source with a result", Summary({Source(false, 1, 1, 9)}), "", ""},
  };
  for (const Case& c : cases) {
    const ResultLines lines = MakeResultLines(cuts, &c.summary);
    EXPECT_EQ(lines.Impedance, c.impedance) << c.what;
    EXPECT_EQ(lines.Swr, c.swr) << c.what;
    EXPECT_EQ(lines.Gain, "Ga = 2.1 dBi") << c.what;
  }
}

}  // namespace
}  // namespace vorlix
