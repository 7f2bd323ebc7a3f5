/*
 * Draws the small result picture of a run. DrawResultPicture clears the image and draws the ARRL
 * polar grid only when both cuts hold points, draws one or both curves scaled to the grid's 0 dB
 * radius, then writes the impedance, gain and SWR lines from MakeResultLines at the places
 * PlaceResultTexts finds for them. Colours are kept as 0x00BBGGRR values and turned into Qt
 * colours by ColourFromWin.
 */
#include "views/result_picture.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/number_text.h"
#include "platform/gui/win_colour.h"
#include "views/arrl_scale.h"
#include "views/format_by_magnitude.h"

namespace vorlix {
namespace {

constexpr double kDegree = 3.14159265358979323846 / 180.0;
// In 0x00BBGGRR form the low byte is red and the high byte blue.
constexpr std::uint32_t kRed = 0x0000FF;
constexpr std::uint32_t kBlue = 0xFF0000;
constexpr std::uint32_t kBlack = 0x000000;

// Rounds half away from zero.
double RoundHalfAway(double v) { return v < 0.0 ? -std::floor(-v + 0.5) : std::floor(v + 0.5); }

// Non-finite values become 0 and others are held within plus or minus 1e6, so the cast to int
// cannot overflow.
int ToPixel(double v) { return std::isfinite(v) ? static_cast<int>(std::clamp(v, -1.0e6, 1.0e6)) : 0; }

// Dots outside the image are dropped.
void PutDot(QImage& picture, int x, int y, QRgb colour) {
  if (picture.valid(x, y)) picture.setPixel(x, y, colour);
}

// Top-left placed text, as the picture's labels are positioned.
void TextAt(QPainter& painter, int x, int y, const QString& text) {
  // QPainter::drawText takes the baseline, so adding the ascent puts the text's top at y.
  painter.drawText(x, y + painter.fontMetrics().ascent(), text);
}

}  // namespace

QFont PictureFont(const QFont& font) {
  QFont small = font;
  small.setPointSize(8);
  small.setStyleStrategy(QFont::NoAntialias);
  return small;
}

namespace {

// Pixel of a grid point at angle a (degrees) and radius r around (cx, cy).
void GridDot(QImage& picture, int cx, int cy, double angleDeg, double r, QRgb colour) {
  const double a = angleDeg * kDegree;
  // Each spacing used divides 180, so the dots of a full ring fall at the same places whichever
  // way the angle runs.
  PutDot(picture, cx - ToPixel(RoundHalfAway(std::cos(a) * r)), cy - ToPixel(RoundHalfAway(std::sin(a) * r)), colour);
}

}  // namespace

// The gain line is always filled; without a summary the other two stay empty. The source count is
// held within 0..kSourceCapacity and only the first valid source is used. The sign of the
// reactance picks + or -, and its magnitude is printed, so -12.5 prints as "- j" followed by 12.5;
// a reactance of -0.0 compares as >= 0 and takes the + form.
ResultLines MakeResultLines(const PatternCuts& cuts, const CalcSummary* summary) {
  ResultLines lines;
  lines.Gain = FormatText("Ga = %.1f dBi", cuts.MaxGain);
  if (summary == nullptr) return lines;
  const int count = std::clamp(summary->SourceCount, 0, kSourceCapacity);
  for (int i = 0; i < count; ++i) {
    const SourceResult& source = summary->Sources[static_cast<std::size_t>(i)];
    if (source.Valid == 0) continue;
    const char* format = source.ZIm >= 0.0f ? "Z = %s + j%s Ohm" : "Z = %s - j%s Ohm";
    lines.Impedance = FormatText(format, FormatByMagnitude(source.ZRe).c_str(),
                                 FormatByMagnitude(std::abs(static_cast<double>(source.ZIm))).c_str());
    // The reference with the digits it was given (as far as the model's float holds them).
    lines.Swr =
        FormatText("SWR = %s (%s Ohm)", FormatByMagnitude(source.Swr).c_str(), ShortestFloatText(summary->Z0R).c_str());
    break;
  }
  return lines;
}

ResultTextPlaces PlaceResultTexts(const QFontMetrics& metrics, int width, const ResultLines& lines) {
  constexpr int kMargin = 3;
  const int h = metrics.height();
  const int gap = metrics.horizontalAdvance("  ");
  const auto end_of = [&](const std::string& text) {
    return kMargin + metrics.horizontalAdvance(QString::fromStdString(text));
  };
  ResultTextPlaces places{{kMargin, kMargin}, {kMargin, h + kMargin}, {}};
  const int x = std::max(kMargin, width - metrics.horizontalAdvance(QString::fromStdString(lines.Swr)) - kMargin);
  if (x >= end_of(lines.Impedance) + gap)
    places.Swr = {x, kMargin};
  else if (x >= end_of(lines.Gain) + gap)
    places.Swr = {x, h + kMargin};
  else
    places.Swr = {x, 2 * h + kMargin};
  return places;
}

double DrawArrlPicture(QImage& picture, const QFont& font, bool elevation) {
  picture.fill(Qt::white);
  QPainter painter(&picture);
  painter.setFont(font);
  const QFontMetrics metrics = painter.fontMetrics();
  const int w = metrics.horizontalAdvance("-X");
  const int t = metrics.height();
  const int cx = picture.width() / 2;
  const int cy = picture.height() / 2;
  // The radius leaves room outside the rings for the "-X" label width and one text height, plus 3
  // pixels.
  const double R = std::min(cx - w - 3, cy - t - 3);
  const QRgb red = ColourFromWin(kRed).rgb();
  const QRgb black = ColourFromWin(kBlack).rgb();

  struct Ring {
    int level;
    int spacing;
  };
  // Inner rings get denser dots; the -3 dB ring is drawn red.
  constexpr Ring kRings[] = {{0, 2}, {-3, 2}, {-10, 2}, {-20, 5}, {-30, 5}, {-40, 10}, {-50, 15}};
  for (const Ring& ring : kRings) {
    const double r = R * ArrlFraction(ring.level);
    for (int a = 0; a < 360; a += ring.spacing) GridDot(picture, cx, cy, a, r, ring.level == -3 ? red : black);
  }
  // Dots at each dB level along radial lines make dotted spokes: every 10 degrees from -1 to -20
  // dB and every 2 dB from -22 to -30, and only every 30 degrees at -33 and -36 dB.
  auto spokeDots = [&](int level, int every) {
    for (int a = 0; a < 360; a += every)
      GridDot(picture, cx, cy, a, R * ArrlFraction(level), level == -3 ? red : black);
  };
  for (int level = -1; level >= -20; --level) spokeDots(level, 10);
  for (int level = -22; level >= -30; level -= 2) spokeDots(level, 10);
  spokeDots(-33, 30);
  spokeDots(-36, 30);

  painter.setPen(ColourFromWin(kBlack));
  for (int level : {-40, -30, -20, -10, -3, 0}) {
    const QString text = level == 0 ? QString("0") : QString("-%1").arg(-level);
    const int labelWidth =
        level == 0 ? metrics.horizontalAdvance("0") : metrics.horizontalAdvance(QString("%1--").arg(-level));
    const double r = R * ArrlFraction(level);
    // Each ring label sits above the centre on its ring, raised by half a text height.
    TextAt(painter, cx - labelWidth / 2, ToPixel(std::lround(cy - r - t / 2.0)), text);
  }
  TextAt(painter, ToPixel(std::lround(cx + R + 4)), cy - t / 2, "X");
  TextAt(painter, ToPixel(std::lround(cx - R - w - 4)), cy - t / 2, "-X");
  if (elevation) {
    TextAt(painter, cx - w / 2, ToPixel(std::lround(cy - R - t - t / 3)), "Z");
    TextAt(painter, cx - w / 2, ToPixel(std::lround(cy + R + 3)), "-Z");
  } else {
    TextAt(painter, cx - w / 2, ToPixel(std::lround(cy + R + 3)), "-Y");
    TextAt(painter, cx - w / 2, ToPixel(std::lround(cy - R - t - t / 2)), "Y");
  }
  // The 0 dB radius is returned so the curves use the same scale as the grid.
  return R;
}

// Each point's gain is taken relative to MaxGain through ArrlFraction. Angle 0 points right
// (towards the X label) and 90 points up, since y is subtracted. Points are joined in cut order as
// an open polyline: red for vertical, blue for horizontal, black for total.
void DrawPatternPicture(QImage& picture, const PatternCuts& cuts, double outerRadius, int type, bool elevation) {
  const std::vector<PatternPoint>& cut = elevation ? cuts.Vertical : cuts.Horizontal;
  if (cut.empty()) return;
  const int cx = picture.width() / 2;
  const int cy = picture.height() / 2;
  std::vector<QPoint> points;
  points.reserve(cut.size());
  for (const PatternPoint& p : cut) {
    const double gain = type == kCurveVertical ? p.GainV : (type == kCurveHorizontal ? p.GainH : p.GainTotal);
    double r = outerRadius * ArrlFraction(gain - cuts.MaxGain);
    // Non-positive or NaN radii put the point at the centre.
    if (!(r > 0.0) || !std::isfinite(r)) r = 0.0;  // below the centre, or no gain at all
    const double a = (elevation ? p.FirstAngle : p.Azimuth) * kDegree;
    points.emplace_back(cx + ToPixel(RoundHalfAway(std::cos(a) * r)), cy - ToPixel(RoundHalfAway(std::sin(a) * r)));
  }
  QPainter painter(&picture);
  const std::uint32_t colour = type == kCurveVertical ? kRed : (type == kCurveHorizontal ? kBlue : kBlack);
  painter.setPen(QPen(ColourFromWin(colour), 1, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
  painter.drawPolyline(points.data(), static_cast<int>(points.size()));
}

void DrawResultPicture(QImage& picture, const QFont& font, const PatternCuts* cuts, const CalcSummary* summary,
                       int curveChoice, int plotKind) {
  // A null cuts pointer or a null image leaves the picture untouched.
  if (cuts == nullptr || picture.isNull()) return;
  const QFont small = PictureFont(font);
  const bool elevation = plotKind == kPlotElevation;
  // Only DrawArrlPicture clears the image, so when either cut is empty the text lines are written
  // over whatever the picture held.
  if (cuts->VerticalCount() > 0 && cuts->HorizontalCount() > 0) {
    const double R = DrawArrlPicture(picture, small, elevation);
    if (curveChoice == kCurveVerticalAndHorizontal) {
      DrawPatternPicture(picture, *cuts, R, kCurveVertical, elevation);
      DrawPatternPicture(picture, *cuts, R, kCurveHorizontal, elevation);
    } else {
      // Any choice other than both curves is held within vertical..total.
      DrawPatternPicture(picture, *cuts, R, std::clamp(curveChoice, kCurveVertical, kCurveTotal), elevation);
    }
  }

  // A new painter is opened after the earlier ones have ended with their functions.
  QPainter painter(&picture);
  painter.setFont(small);
  painter.setPen(ColourFromWin(kBlack));
  const ResultLines lines = MakeResultLines(*cuts, summary);
  const ResultTextPlaces places = PlaceResultTexts(painter.fontMetrics(), picture.width(), lines);
  TextAt(painter, places.Impedance.x(), places.Impedance.y(), QString::fromStdString(lines.Impedance));
  TextAt(painter, places.Gain.x(), places.Gain.y(), QString::fromStdString(lines.Gain));
  TextAt(painter, places.Swr.x(), places.Swr.y(), QString::fromStdString(lines.Swr));
}

}  // namespace vorlix
