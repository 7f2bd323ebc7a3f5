// The small pattern picture: number format, grid radii, curves and text lines.
#include "views/result_picture.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QFontMetrics>
#include <cmath>
#include <utility>

#include "views/format_by_magnitude.h"

namespace vorlix {
namespace {

// qRgb gives full alpha, matching what QImage::pixel returns for Format_RGB32, so these compare
// directly with pixel reads.
const QRgb kRed = qRgb(255, 0, 0);
const QRgb kBlue = qRgb(0, 0, 255);
const QRgb kBlack = qRgb(0, 0, 0);

// Rounds half away from zero, so Q(2.5) is 3 and Q(-2.5) is -3; used to turn a radius or an offset
// into whole pixels.
int Q(double v) { return static_cast<int>(v < 0 ? -std::floor(-v + 0.5) : std::floor(v + 0.5)); }

// Cuts whose gain falls 1 dB per 10 degrees away from 0 degrees (maximum 6 dBi there).
PatternCuts FallingCuts() {
  // 361 points from 0 to 360 degrees. At 30 degrees away is 3, so the total is 3 dBi, 3 dB below
  // the 6 dBi maximum. At 60 degrees V is 0 dBi (6 dB down) while H is -6 dBi (12 dB down). Both
  // cuts get the same points.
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
  // The post-increment stores each source at the next index and leaves SourceCount equal to the
  // number given.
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
  // The returned R is the 0 dB ring's radius in pixels; the centre of a 240 by 240 picture is
  // pixel 120.
  const double R = DrawArrlPicture(grid, QFont(), false);
  const int c = 120;
  // 0.025 per dB, so -3 dB scales R by 10^-0.075, about 0.841: with R = 100 the red ring lies 84
  // pixels from the centre.
  const int r3 = Q(R * std::pow(10.0, -0.075));
  EXPECT_EQ(grid.pixel(c, c - r3), kRed) << "-3 dB ring at 90 degrees";
  EXPECT_EQ(grid.pixel(c - Q(R), c), kBlack) << "0 dB ring at 0 degrees";

  QImage curve(240, 240, QImage::Format_RGB32);
  curve.fill(Qt::white);
  DrawPatternPicture(curve, FallingCuts(), R, kCurveTotal, false);
  EXPECT_EQ(curve.pixel(c + Q(R), c), kBlack) << "the maximum at 0 degrees";
  // At 30 degrees the curve is 3 dBi, 3 dB below the maximum, so it crosses the red ring; image
  // rows grow downward, hence the minus for the sine.
  const double a = 30 * M_PI / 180;  // 3 dB below the maximum
  EXPECT_EQ(curve.pixel(c + Q(std::cos(a) * r3), c - Q(std::sin(a) * r3)), kBlack);
}

TEST(ResultPicture, VPlusHDrawsRedAndBlueCurvesOverOneGrid) {
  QImage picture(240, 240, QImage::Format_RGB32);
  const PatternCuts cuts = FallingCuts();
  const CalcSummary summary = Summary({Source(true, 50, 0, 1.0)});
  DrawResultPicture(picture, QFont(), &cuts, &summary, kCurveVerticalAndHorizontal, kPlotAzimuth);
  QImage grid(240, 240, QImage::Format_RGB32);
  // The grid alone, drawn in the picture font, gives the R that the result picture's curves use.
  const double R = DrawArrlPicture(grid, PictureFont(QFont()), false);
  const double a = 60 * M_PI / 180;
  // At 60 degrees V is 6 dB and H 12 dB below the maximum: factors 10^-0.15 and 10^-0.3 of R.
  const double rV = R * std::pow(10.0, 0.025 * -6), rH = R * std::pow(10.0, 0.025 * -12);
  EXPECT_EQ(picture.pixel(120 + Q(std::cos(a) * rV), 120 - Q(std::sin(a) * rV)), kRed);
  EXPECT_EQ(picture.pixel(120 + Q(std::cos(a) * rH), 120 - Q(std::sin(a) * rH)), kBlue);
}

TEST(ResultPicture, AzimuthAndElevationDifferInTheirVerticalAxisLabels) {
  const PatternCuts cuts = FallingCuts();
  QImage azimuth(240, 240, QImage::Format_RGB32), elevation(240, 240, QImage::Format_RGB32);
  DrawResultPicture(azimuth, QFont(), &cuts, nullptr, kCurveTotal, kPlotAzimuth);
  DrawResultPicture(elevation, QFont(), &cuts, nullptr, kCurveTotal, kPlotElevation);
  // The top strip around the centre column holds the upper axis label, the left strip the left
  // one.
  const QRect top(100, 0, 40, 25), side(0, 100, 30, 40);
  EXPECT_NE(azimuth.copy(top), elevation.copy(top)) << "Y above or Z above";
  EXPECT_EQ(azimuth.copy(side), elevation.copy(side)) << "-X at the left in both";
}

TEST(ResultPicture, WithoutCutsThePictureKeepsItsContent) {
  QImage picture(100, 100, QImage::Format_RGB32);
  picture.fill(Qt::green);
  // Qt shares the image data until one side is written, so before keeps the green pixels even if
  // drawing changes picture.
  const QImage before = picture;
  DrawResultPicture(picture, QFont(), nullptr, nullptr, kCurveTotal, kPlotAzimuth);
  EXPECT_EQ(picture, before);
}

TEST(ResultPicture, ImpedanceAndSwrLinesShowTheSameFirstValidSource) {
  PatternCuts cuts;
  // 2.149 dBi, written with one decimal as 2.1 in every case.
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
    // The gain line comes from the cuts alone, so it is the same whether or not a source has a
    // result.
    const ResultLines lines = MakeResultLines(cuts, &c.summary);
    EXPECT_EQ(lines.Impedance, c.impedance) << c.what;
    EXPECT_EQ(lines.Swr, c.swr) << c.what;
    EXPECT_EQ(lines.Gain, "Ga = 2.1 dBi") << c.what;
  }
  // The reference is written with its digits, not rounded to whole Ohm.
  for (const auto& [reference, text] :
       {std::pair{75.5f, "SWR = 1.40 (75.5 Ohm)"}, std::pair{600.0f, "SWR = 1.40 (600 Ohm)"},
        std::pair{0.25f, "SWR = 1.40 (0.25 Ohm)"}}) {
    CalcSummary summary = Summary({Source(true, 36, -0.5f, 1.4)});
    summary.Z0R = reference;
    EXPECT_EQ(MakeResultLines(cuts, &summary).Swr, text);
  }
}

// The lines stand where the picture has room for them apart: the SWR line right-aligned
// beside the impedance while it fits there, else on the first line below that leaves it
// apart, in pictures small and large and with a long reference.
TEST(ResultPicture, TheTextLinesNeverOverlap) {
  // The same metrics go to PlaceResultTexts, so the widths measured here are the ones it places
  // by.
  const QFontMetrics metrics(PictureFont(QFont()));
  const ResultLines usual{"Z = 73.0 + j42.5 Ohm", "Ga = 2.1 dBi", "SWR = 2.50 (50 Ohm)"};
  const ResultLines long_reference{"Z = 72.1 + j0.032 Ohm", "Ga = 2.1 dBi", "SWR = 1387296 (99999999 Ohm)"};
  const ResultLines long_gain{"Z = 72.1 + j0.032 Ohm", "Ga = -1234567890123.4 dBi", "SWR = 1387296 (99999999 Ohm)"};
  const int row = metrics.height();
  // Both lines plus 40 spare pixels: enough for the SWR line to stand beside the impedance on the
  // first row.
  const int usual_width = metrics.horizontalAdvance(QString::fromStdString(usual.Impedance)) +
                          metrics.horizontalAdvance(QString::fromStdString(usual.Swr)) + 40;
  // Exactly both widths with nothing spare is too narrow for the SWR line beside the impedance;
  // the cases expect it beside the shorter gain line instead.
  const int long_width = metrics.horizontalAdvance(QString::fromStdString(long_reference.Impedance)) +
                         metrics.horizontalAdvance(QString::fromStdString(long_reference.Swr));
  struct Case {
    const char* what;
    ResultLines lines;
    int width;
    int swr_row;
  } const cases[] = {
      {"room beside the impedance", usual, usual_width, 0},
      {"a long reference beside the gain", long_reference, long_width, 1},
      {"a long reference below the gain", long_gain, long_width, 2},
      {"a picture narrower than the line", long_reference, 40, 2},
  };
  for (const Case& c : cases) {
    const ResultTextPlaces places = PlaceResultTexts(metrics, c.width, c.lines);
    EXPECT_EQ(places.Impedance, QPoint(3, 3)) << c.what;
    EXPECT_EQ(places.Gain, QPoint(3, row + 3)) << c.what;
    EXPECT_EQ(places.Swr.y(), c.swr_row * row + 3) << c.what;
    const int swr_width = metrics.horizontalAdvance(QString::fromStdString(c.lines.Swr));
    // Right-aligned 3 pixels from the right edge, but never left of x = 3: in the 40-pixel picture
    // the line starts at 3 and runs past the edge.
    EXPECT_EQ(places.Swr.x(), std::max(3, c.width - swr_width - 3)) << c.what << ": right-aligned";
    // Each text's box, a space wider: no two of them meet.
    const auto box = [&](QPoint at, const std::string& text) {
      // A trailing space widens each box, so texts that only touch still count as meeting.
      return QRect(at, QSize(metrics.horizontalAdvance(QString::fromStdString(text) + " "), row));
    };
    const QRect boxes[] = {box(places.Impedance, c.lines.Impedance), box(places.Gain, c.lines.Gain),
                           box(places.Swr, c.lines.Swr)};
    for (int i = 0; i < 3; ++i)
      for (int j = i + 1; j < 3; ++j) EXPECT_FALSE(boxes[i].intersects(boxes[j])) << c.what << ": " << i << ", " << j;
  }
}

}  // namespace
}  // namespace vorlix
