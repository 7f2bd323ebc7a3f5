// The frame of a 2-D pattern picture: layout, polar grids, cartesian axes, caption and the
// information block.
#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <array>
#include <cmath>

#include "platform/core/number_text.h"
#include "platform/gui/win_colour.h"
#include "views/arrl_scale.h"
#include "views/draw_graph.h"

namespace vorlix {
namespace {

// ARRL rings: level in dB, pixel spacing in degrees in the pixel grid.
struct ArrlRing {
  int Level;
  int Spacing;
};
// Each ring is drawn at its ARRL level, and in the pixel grid it gets one dot every Spacing
// degrees. So the 0 dB ring gets 360 dots, the -20 dB ring 72, and the -50 dB ring 24, which thins
// the dots toward the crowded centre.
constexpr std::array<ArrlRing, 7> kArrlRings = {{{0, 1}, {-3, 2}, {-10, 2}, {-20, 5}, {-30, 5}, {-40, 10}, {-50, 15}}};
// The labelled rings (all but -50 dB), also the lines of the ARRL cartesian axis.
constexpr std::array<int, 6> kArrlLevels = {0, -3, -10, -20, -30, -40};
// Multiples of 90 are left out because the axis letters (X, -X, Y, -Y, Z, -Z) mark those
// directions.
constexpr std::array<int, 8> kAngleLabels = {30, 60, 120, 150, 210, 240, 300, 330};

// Any value other than the dash and dot styles gives a solid line.
Qt::PenStyle PenStyleOf(int gridStyle) {
  switch (gridStyle) {
    case TDrawGraph::kGridDash:
      return Qt::DashLine;
    case TDrawGraph::kGridDot:
      return Qt::DotLine;
    default:
      return Qt::SolidLine;
  }
}

// The pen is one pixel wide with flat caps, so a line does not reach past its end points the way
// Qt's default square cap does.
QPen GridPen(WinColour colour, Qt::PenStyle style) {
  QPen pen(WinQColor(colour), 1, style);
  pen.setCapStyle(Qt::FlatCap);
  return pen;
}

// A ring as a polyline of 361 points, one per degree, with the symmetric rounding.
void DrawRing(QPainter& p, int cx, int cy, double r) {
  std::vector<QPoint> points;
  points.reserve(361);
  // Both 0 and 360 degrees are included, so the polyline closes on its starting point.
  for (int a = 0; a <= 360; ++a) points.push_back(PolarPoint(cx, cy, a, r));
  p.drawPolyline(points.data(), static_cast<int>(points.size()));
}

// An ARRL ring: its points truncate instead of rounding.
void DrawTruncatedRing(QPainter& p, int cx, int cy, double r) {
  std::vector<QPoint> points;
  points.reserve(361);
  for (int a = 0; a <= 360; ++a) {
    const double rad = a * M_PI / 180.0;
    // Casting the whole coordinate truncates toward zero instead of rounding. For example, 100 +
    // 10.7 gives 110, where PolarPoint would give 111.
    points.emplace_back(static_cast<int>(cx + r * std::cos(rad)), static_cast<int>(cy - r * std::sin(rad)));
  }
  p.drawPolyline(points.data(), static_cast<int>(points.size()));
}

// Draws one dot at every spacing degrees from 0, leaving out 360. Spacing must be above zero for
// the loop to end. For example, spacing 5 gives 72 dots.
void DrawRingPixels(QPainter& p, int cx, int cy, double r, int spacing) {
  for (int a = 0; a < 360; a += spacing) p.drawPoint(PolarPoint(cx, cy, a, r));
}

}  // namespace

QColor WinQColor(WinColour colour) { return ColourFromWin(colour); }

// Rounds each offset symmetrically: the magnitude is rounded half up and then the sign is put
// back, so +2.5 and -2.5 become +3 and -3 and a ring stays mirror-symmetric about its centre. The
// y offset is subtracted because screen y grows downward. For example, r = 10 at 30 degrees gives
// offsets 9 and 5, so the point is (cx + 9, cy - 5).
QPoint PolarPoint(int cx, int cy, double degrees, double r) {
  const double rad = degrees * M_PI / 180.0;
  const double c = std::cos(rad), s = std::sin(rad);
  const auto rounded = [r](double f) {
    const double v = std::floor(std::fabs(f) * r + 0.5);
    return static_cast<int>(f < 0.0 ? -v : v);
  };
  return {cx + rounded(c), cy - rounded(s)};
}

void TextOutAt(QPainter& p, int x, int y, const std::string& text) {
  // The y argument is the top of the text; adding the ascent turns it into the baseline that
  // drawText expects.
  p.drawText(x, y + QFontMetrics(p.font()).ascent(), QString::fromStdString(text));
}

// The image is made at least 1 x 1, while FullRect and the stored sizes keep the values as given.
// CentreX is half of the plot's right edge, not the middle of the plot. The marker colour starts
// as the grid colour.
TDrawGraph::TDrawGraph(int bitmapWidth, int bitmapHeight, int plotWidth, int plotHeight, int plotLeft, int plotTop,
                       WinColour background, WinColour grid, WinColour font)
    : Bitmap(std::max(bitmapWidth, 1), std::max(bitmapHeight, 1), QImage::Format_RGB32),
      FullRect(0, 0, bitmapWidth, bitmapHeight),
      BmpWidth(bitmapWidth),
      BmpHeight(bitmapHeight),
      PlotWidth(plotWidth),
      PlotHeight(plotHeight),
      PlotLeft(plotLeft),
      PlotTop(plotTop),
      PlotRight(plotLeft + plotWidth),
      PlotBottom(plotTop + plotHeight),
      CentreX(PlotRight / 2),
      CentreY(bitmapHeight / 2),
      BgColor(background),
      GridColor(grid),
      FontColor(font),
      McrColor(grid) {
  Bitmap.fill(WinQColor(BgColor));
}

// Measures the member Font, not the painter's font, so the results match the drawing only while
// Font is the font set on the painter, as Draw does.
int TDrawGraph::TextHeight() const { return QFontMetrics(Font).height(); }

int TDrawGraph::TextWidth(const std::string& text) const {
  return QFontMetrics(Font).horizontalAdvance(QString::fromStdString(text));
}

// Remakes the bitmap at the picture's size and fits the plot inside it. The left margin holds a
// "-000.0" label. The top margin holds one text line. The bottom keeps 17 pixels plus one and a
// half text lines for angle labels and the caption. Width is cut to a multiple of 12 and height to
// a multiple of 10. For a 640 x 480 picture with h = 16 and wl = 40: PlotLeft is 45, PlotTop 21,
// PlotWidth 564, PlotHeight 410, CentreX 304 and CentreY 236.
void TDrawGraph::Layout(QSize pictureSize, int& left, int& top, int& width, int& height) {
  Bitmap = QImage(std::max(pictureSize.width(), 1), std::max(pictureSize.height(), 1), QImage::Format_RGB32);
  Bitmap.fill(WinQColor(BgColor));
  BmpWidth = Bitmap.width();
  BmpHeight = Bitmap.height();
  const int h = TextHeight();
  const int wl = TextWidth("-000.0");
  PlotTop = h + 5;
  PlotLeft = wl + 5;
  PlotWidth = 12 * ((BmpWidth - PlotLeft - 30) / 12);
  PlotHeight = 10 * ((BmpHeight - PlotTop - 17 - h - h / 2) / 10);
  PlotRight = PlotLeft + PlotWidth;
  PlotBottom = PlotTop + PlotHeight;
  FullRect = QRect(0, 0, BmpWidth, BmpHeight);
  CentreX = PlotRight / 2;
  CentreY = PlotBottom / 2 + PlotTop;
  left = PlotLeft;
  top = PlotTop;
  width = PlotWidth;
  height = PlotHeight;
}

void TDrawGraph::SetGainRange(double lo, double hi) {
  GainLo = lo;
  GainHi = hi;
}

void TDrawGraph::SetAngleRange(double lo, double hi) {
  AngleLo = lo;
  AngleHi = hi;
}

double TDrawGraph::GainToRadius(double relative) const {
  // The window keeps GainHi above GainLo; an empty span still must not divide by zero.
  const double span = GainHi > GainLo ? GainHi - GainLo : 1.0;
  // Linear turns dB into a power ratio and maps GainLo..GainHi onto 0..Radius, so -3 dB on 0..1
  // gives about half the radius. dB puts GainHi on the outer ring, so -10 dB on -40..0 gives three
  // quarters of the radius. ARRL ignores the gain range.
  switch (Scale) {
    case kLinear:
      return (std::pow(10.0, 0.1 * relative) - GainLo) * Radius / span;
    case kDb:
      return Radius + (relative - GainHi) * Radius / span;
    default:
      return Radius * ArrlFraction(relative);
  }
}

void TDrawGraph::Draw(QImage& picture) {
  {
    // The painter lives in its own block, so it has ended on Bitmap before the copy at the end.
    QPainter p(&Bitmap);
    p.setFont(Font);
    p.fillRect(FullRect, WinQColor(BgColor));
    p.setBackground(WinQColor(BgColor));
    // In opaque mode, text and the gaps of dashed or dotted pens are filled with the background
    // colour, so labels blank out the grid lines beneath them.
    p.setBackgroundMode(Qt::OpaqueMode);
    p.setBrush(WinQColor(BgColor));
    p.setPen(GridPen(GridColor, PenStyleOf(GridStyle)));
    // ARRL sets no gain range, because its radii come from ArrlFraction alone.
    if (Scale == kLinear) SetGainRange(LinLo, LinHi);
    if (Scale == kDb) SetGainRange(DbLo, DbHi);
    const bool pair = PlotKind == kPlotBoth;
    if (PlotForm == kPolar) {
      if (Scale == kArrl) {
        pair ? DrawArrlGridPair(p) : DrawArrlGrid(p);
      } else {
        pair ? DrawPolarGridPair(p) : DrawPolarGrid(p);
      }
    } else {
      Scale == kArrl ? DrawArrlGainAxis(p) : DrawGainAxis(p);
      DrawAngleAxis(p);
    }
    DrawCaption(p);
  }
  // copy() is a deep copy, so later drawing into Bitmap leaves the caller's picture unchanged.
  picture = Bitmap.copy();
}

// ---- polar grids ----

void TDrawGraph::DrawLinearOrDbRings(QPainter& p, int cx, int cy) {
  // Line mode draws ten rings, from the full radius down to a tenth of it, with no ring at the
  // centre, then the diameters.
  if (!PixelGrid()) {
    for (int i = 0; i <= 9; ++i) DrawRing(p, cx, cy, Radius * (1.0 - 0.1 * i));
    DrawDiameters(p, cx, cy);
    return;
  }
  // Pixel mode draws solid dots, because the dot spacing itself gives the pattern.
  p.setPen(GridPen(GridColor, Qt::SolidLine));
  for (int i = 0; i <= 9; ++i) {
    // The outer ring is dotted every degree, rings 1 to 5 every 2 degrees, rings 6 to 8 every 5,
    // and the innermost ring every 10.
    const int spacing = i == 0 ? 1 : i <= 5 ? 2 : i <= 8 ? 5 : 10;
    DrawRingPixels(p, cx, cy, Radius * (1.0 - 0.1 * i), spacing);
  }
  // Adds 36 finer rings in 2.5 % steps, from the full radius down to 12.5 %, dotted every 10
  // degrees. The innermost three (17.5 % to 12.5 %) are dotted only every 30 degrees.
  for (int j = 0; j <= 35; ++j) DrawRingPixels(p, cx, cy, Radius * (1.0 - 0.025 * j), j >= 33 ? 30 : 10);
}

void TDrawGraph::DrawArrlRings(QPainter& p, int cx, int cy) {
  if (!PixelGrid()) {
    const QPen gridPen = p.pen();
    for (int level : kArrlLevels) {
      // The -3 dB ring is dotted in its own colour; the other labelled rings use the painter's
      // current grid pen, which is restored afterwards.
      p.setPen(level == -3 ? GridPen(dB3Color, Qt::DotLine) : gridPen);
      DrawTruncatedRing(p, cx, cy, Radius * ArrlFraction(level));
    }
    p.setPen(gridPen);
    DrawDiameters(p, cx, cy);
    // The -50 dB disc blanks the crowded centre.
    p.setBrush(WinQColor(BgColor));
    const double disc = Radius * ArrlFraction(-50.0);
    p.drawEllipse(QPointF(cx, cy), disc, disc);
    return;
  }
  const QPen gridPen = GridPen(GridColor, Qt::SolidLine);
  const QPen dB3Pen = GridPen(dB3Color, Qt::SolidLine);
  for (const ArrlRing& ring : kArrlRings) {
    p.setPen(ring.Level == -3 ? dB3Pen : gridPen);
    DrawRingPixels(p, cx, cy, Radius * ArrlFraction(ring.Level), ring.Spacing);
  }
  // Adds 27 finer levels: every dB down to -20, every 2 dB down to -30, then -33 and -36. Levels
  // already drawn are dotted again at a coarser spacing, and -3 keeps its own colour.
  std::vector<int> levels;
  for (int db = -1; db >= -20; --db) levels.push_back(db);
  for (int db = -22; db >= -30; db -= 2) levels.push_back(db);
  levels.push_back(-33);
  levels.push_back(-36);
  for (int db : levels) {
    p.setPen(db == -3 ? dB3Pen : gridPen);
    DrawRingPixels(p, cx, cy, Radius * ArrlFraction(db), db <= -33 ? 30 : 10);
  }
  p.setPen(gridPen);
}

void TDrawGraph::DrawDiameters(QPainter& p, int cx, int cy) {
  // Six lines through the centre, one every 30 degrees, each running from angle a to a + 180.
  for (int a = 0; a < 180; a += 30) p.drawLine(PolarPoint(cx, cy, a, Radius), PolarPoint(cx, cy, a + 180, Radius));
}

void TDrawGraph::DrawRingLabels(QPainter& p, int cx, int cy) {
  const int h = TextHeight();
  p.setPen(WinQColor(FontColor));
  const auto label = [&](double r, int x, const std::string& text) {
    // The text's top is put at half a text height above the ring's top crossing, which centres the
    // label vertically on the ring.
    TextOutAt(p, x, static_cast<int>(cy - r - h / 2), text);
  };
  if (Scale == kArrl) {
    for (int level : kArrlLevels) {
      const double r = Radius * ArrlFraction(level);
      if (level == 0) {
        label(r, cx - TextWidth("0") / 2, "0");
      } else {
        const std::string number = FormatText("%.0f", static_cast<double>(-level));
        label(r, cx - TextWidth(number + "--") / 2, "-" + number);
      }
    }
    return;
  }
  // Six labels, on every second ring, go from GainHi at the edge to GainLo at the centre. A -40..0
  // dB range gives 0.0, -8.0, -16.0, -24.0, -32.0 and -40.0.
  for (int i = 0; i <= 10; i += 2) {
    const double value = GainLo + (GainHi - GainLo) * (1.0 - 0.1 * i);
    const std::string text = FormatText(Scale == kLinear ? "%.2f" : "%.1f", value);
    label(Radius * (1.0 - 0.1 * i), cx - TextWidth(text) / 2, text);
  }
}

void TDrawGraph::DrawAngleLabels(QPainter& p, int cx, int cy, bool lowerHalf) {
  const int h = TextHeight();
  p.setPen(WinQColor(FontColor));
  for (int a : kAngleLabels) {
    // The lower half is left out for a grid that shows only its upper half.
    if (a > 180 && !lowerHalf) continue;
    // Angles above 179 are shown as negative values, so 210 becomes -150 and 330 becomes -30.
    const std::string text = FormatText("%d", a > 179 ? a - 360 : a);
    const int tw = TextWidth(text);
    const double rad = a * M_PI / 180.0;
    const int px = static_cast<int>(cx + Radius * std::cos(rad));
    const int py = static_cast<int>(cy - Radius * std::sin(rad));
    const bool right = a < 90 || a > 270;
    const bool upper = a < 180;
    // Each label sits beside its point on the outer ring: to the right on the right half and to
    // the left otherwise, and above the point on the upper half.
    TextOutAt(p, right ? px + 3 : px - tw - 3, upper ? py - h : py, text);
  }
}

// "X" and "-X" beside the grid.
void TDrawGraph::DrawSideLabels(QPainter& p, int cx, int cy) {
  // The width of "-X" sets the gap for both labels.
  const int h = TextHeight(), w = TextWidth("-X");
  p.setPen(WinQColor(FontColor));
  TextOutAt(p, static_cast<int>(cx + Radius + 4), cy - h / 2, "X");
  TextOutAt(p, static_cast<int>(cx - Radius - w - 4), cy - h / 2, "-X");
}

void TDrawGraph::DrawPolarGrid(QPainter& p) {
  const int h = TextHeight(), w = TextWidth("-X");
  CentreX = PlotRight / 2;
  CentreY = PlotBottom / 2 + PlotTop;
  AzCentreX = ElCentreX = CentreX;
  AzCentreY = ElCentreY = CentreY;
  // The radius is the smaller of two limits. The height limit leaves a line and a half for the top
  // letter. The width limit keeps four "-X" widths for the side labels. With BmpHeight 480,
  // PlotTop 21 and h = 16, the height limit is 195.
  Radius = std::min((BmpHeight - 2 * PlotTop) / 2 - 1.5 * h, static_cast<double>(PlotRight / 2 - 4 * w));
  const int cx = CentreX, cy = CentreY;
  if (Scale == kArrl) {
    DrawArrlRings(p, cx, cy);
  } else {
    DrawLinearOrDbRings(p, cx, cy);
  }
  DrawRingLabels(p, cx, cy);
  DrawAngleLabels(p, cx, cy, true);
  DrawSideLabels(p, cx, cy);
  const bool elevation = PlotKind == kPlotElevation;
  // The bottom letter sits 3 pixels below the ring on the ARRL scale and 4 pixels on the other
  // scales.
  const int below = Scale == kArrl ? 3 : 4;
  TextOutAt(p, cx - w / 2, static_cast<int>(cy - Radius - h - h / 2), elevation ? "Z" : "Y");
  TextOutAt(p, cx - w / 2, static_cast<int>(cy + Radius + below), elevation ? "-Z" : "-Y");
}

// DrawPolarGrid already picks ARRL rings from Scale, so this only forwards the call.
void TDrawGraph::DrawArrlGrid(QPainter& p) { DrawPolarGrid(p); }

// Copies the azimuth grid, drawn so far without labels, to the elevation position. A full circle
// copies the square around the ring, with a one-pixel margin, shifted by the gap between the two
// centres. Otherwise the left half of the plot, from its top down to the centre line, goes into
// the right half. QRect corners given as points are inclusive.
void TDrawGraph::CopyGridToElevationSide(QPainter& p) {
  const int cy = AzCentreY;
  QRect source, target;
  if (FullCircle) {
    const int r = static_cast<int>(Radius);
    source = QRect(QPoint(AzCentreX - r - 1, cy - r - 1), QPoint(AzCentreX + r, cy + r));
    target = source.translated(ElCentreX - AzCentreX, 0);
  } else {
    // Over ground the elevation grid is only its upper half.
    source = QRect(QPoint(0, PlotTop), QPoint(PlotRight / 2 - 1, cy));
    target = QRect(QPoint(PlotRight / 2, PlotTop), QPoint(PlotRight - 1, cy));
  }
  const QImage part = Bitmap.copy(source);
  // The source rectangle has the target's size, so drawImage copies no more than fits there.
  p.drawImage(target.topLeft(), part, QRect(0, 0, target.width(), target.height()));
}

void TDrawGraph::DrawPolarGridPair(QPainter& p) {
  const int h = TextHeight(), w = TextWidth("-X");
  const int cy = PlotBottom / 2 + PlotTop;
  AzCentreY = ElCentreY = cy;
  // With PlotLeft 45 and PlotWidth 564, the azimuth centre is at 163, and the elevation centre is
  // half of PlotRight (304) further right, at 467.
  AzCentreX = PlotLeft / 2 + PlotWidth / 4;
  ElCentreX = AzCentreX + PlotRight / 2;
  // The width limit is half of the single-grid limit. With PlotRight 609 and a "-X" width of 14,
  // that is 124.
  Radius = std::min((BmpHeight - 2 * PlotTop) / 2 - 1.5 * h, static_cast<double>((PlotRight / 2 - 4 * w) / 2));
  if (Scale == kArrl) {
    DrawArrlRings(p, AzCentreX, cy);
  } else {
    DrawLinearOrDbRings(p, AzCentreX, cy);
  }
  // The copy comes after the rings and before any label, so the labels are drawn once at each
  // centre and are never copied.
  CopyGridToElevationSide(p);
  for (int cx : {AzCentreX, ElCentreX}) {
    DrawRingLabels(p, cx, cy);
    DrawSideLabels(p, cx, cy);
  }
  DrawAngleLabels(p, AzCentreX, cy, true);
  // The elevation grid gets lower-half angle labels, and its -Z letter, only when it is a full
  // circle; -Z is also left out while the information block is shown.
  DrawAngleLabels(p, ElCentreX, cy, FullCircle);
  const int top = static_cast<int>(cy - Radius - h - h / 2);
  TextOutAt(p, AzCentreX - w / 2, top, "Y");
  TextOutAt(p, AzCentreX - w / 2, static_cast<int>(cy + Radius + 4), "-Y");
  TextOutAt(p, ElCentreX - w / 2, top, "Z");
  if (FullCircle && !InfoShown) TextOutAt(p, ElCentreX - w / 2, static_cast<int>(cy + Radius + 3), "-Z");
}

void TDrawGraph::DrawArrlGridPair(QPainter& p) { DrawPolarGridPair(p); }

// ---- cartesian axes ----

void TDrawGraph::DrawAngleAxis(QPainter& p) {
  // At least one division keeps the division below from dividing by zero.
  const int divisions = std::max(AngleDivisions, 1);
  // Grid styles above 2 are drawn as style 2. The first and last lines are always solid as the
  // plot border.
  const QPen inner = GridPen(GridColor, PenStyleOf(std::min(GridStyle, 2)));
  const QPen outer = GridPen(GridColor, Qt::SolidLine);
  for (int i = 0; i <= divisions; ++i) {
    const int x = PlotLeft + static_cast<int>(std::floor(static_cast<double>(i) * PlotWidth / divisions + 0.5));
    p.setPen(i == 0 || i == divisions ? outer : inner);
    p.drawLine(x, PlotTop + 1, x, PlotTop + PlotHeight);
    // For example, -180..180 with 12 divisions gives labels from -180.0 to 180.0 in steps of 30.0.
    const std::string text = FormatText("%.1f", AngleLo + i * (AngleHi - AngleLo) / divisions);
    p.setPen(WinQColor(FontColor));
    TextOutAt(p, x - TextWidth(text) / 2, PlotTop + PlotHeight + 3, text);
  }
}

void TDrawGraph::DrawGainAxis(QPainter& p) {
  // Setting Radius to the plot height makes GainToRadius return a height above the bottom line.
  Radius = PlotHeight;
  const int h = TextHeight();
  const QPen inner = GridPen(GridColor, PenStyleOf(std::min(GridStyle, 2)));
  const QPen outer = GridPen(GridColor, Qt::SolidLine);
  for (int i = 0; i <= 10; ++i) {
    // Layout keeps PlotHeight a multiple of 10, so the eleven lines fall on whole pixels.
    const int y = PlotTop + PlotHeight - static_cast<int>(i * PlotHeight * 0.1);
    p.setPen(i == 0 || i == 10 ? outer : inner);
    p.drawLine(PlotLeft, y, PlotRight, y);
    const double value = GainLo + i * (GainHi - GainLo) * 0.1;
    const std::string text = FormatText(Scale == kLinear ? "%.2f" : "%.1f", value);
    p.setPen(WinQColor(FontColor));
    // The lowest label is lifted a full text height so it sits above the bottom line; the others
    // are centred on their lines.
    TextOutAt(p, PlotLeft - 4 - TextWidth(text), i == 0 ? y - h : y - h / 2, text);
  }
}

void TDrawGraph::DrawArrlGainAxis(QPainter& p) {
  Radius = PlotHeight;
  const int h = TextHeight();
  for (int level : kArrlLevels) {
    // The 0 dB level sits at the top of the plot, and each lower level at its ARRL fraction of the
    // height.
    const int y = static_cast<int>(PlotTop + PlotHeight - PlotHeight * ArrlFraction(level));
    if (level == 0) {
      p.setPen(GridPen(GridColor, Qt::SolidLine));
    } else if (level == -3) {
      p.setPen(GridPen(dB3Color, Qt::DotLine));
    } else {
      p.setPen(GridPen(GridColor, PenStyleOf(std::min(GridStyle, 2))));
    }
    p.drawLine(PlotLeft, y, PlotRight, y);
    const std::string text = FormatText("%d", level);
    p.setPen(WinQColor(FontColor));
    TextOutAt(p, PlotLeft - 3 - TextWidth(text), y - h / 2, text);
  }
  // The levels stop at -40 dB, so the bottom edge gets a separate solid line.
  p.setPen(GridPen(GridColor, Qt::SolidLine));
  p.drawLine(PlotLeft, PlotBottom, PlotRight, PlotBottom);
}

// ---- caption and information block ----

std::string TDrawGraph::CaptionText() const {
  // Without cuts there is no caption; an empty cut yields a default PatternPoint.
  if (Cuts == nullptr) return {};
  const auto firstOf = [](const std::vector<PatternPoint>& cut) { return cut.empty() ? PatternPoint{} : cut.front(); };
  const PatternPoint az = firstOf(Cuts->Horizontal);
  const PatternPoint el = firstOf(Cuts->Vertical);
  switch (PlotKind) {
    case kPlotAzimuth:
      // The elevation angle is shown without its sign.
      return FormatText("Azimuth plot: Elevation angle = %.1f deg,  Slice max Gain = %.2f dBi",
                        std::fabs(az.FirstAngle), Cuts->MaxGain);
    case kPlotElevation:
      return FormatText("Elevation plot: Azimuth angle =  %.1f deg,  Slice max Gain = %.2f dBi", el.Azimuth,
                        Cuts->MaxGain);
    case kPlotBoth:
      return FormatText("Az. plot: Elev. angle = %.1f deg,  Elev. plot: Az. angle = %.1f deg, max Gain = %.2f dBi",
                        std::fabs(az.FirstAngle), el.Azimuth, Cuts->MaxGain);
    default:
      // Any other PlotKind, such as 0 when no cut is ticked, gives no caption.
      return {};
  }
}

void TDrawGraph::DrawCaption(QPainter& p) {
  const std::string text = CaptionText();
  if (text.empty()) return;
  const int x = PlotLeft + 30;
  const int y = static_cast<int>(BmpHeight - 1.2 * TextHeight());
  p.save();
  // The clip cuts a long caption off at the plot's right edge; save and restore keep the clip from
  // outliving the caption.
  p.setClipRect(QRect(QPoint(x, y), QPoint(PlotLeft + PlotWidth - 1, BmpHeight - 1)));
  p.setPen(WinQColor(FontColor));
  TextOutAt(p, x, y, text);
  p.restore();
}

// Draws into the given image rather than into Bitmap, and clears the rectangle first.
void TDrawGraph::DrawInfoText(QImage& image, const std::vector<std::string>& lines, QRect rect) {
  QPainter p(&image);
  p.setFont(Font);
  p.fillRect(rect, WinQColor(BgColor));
  p.setPen(WinQColor(FontColor));
  // With PlotLeft 45, PlotWidth 564 and Radius 124, the text starts at x = 344.
  const int x = static_cast<int>(PlotLeft + 3.0 * PlotWidth / 4 - Radius);
  // Lines are placed 1.2 text heights apart, starting 3 pixels below the rectangle's top.
  const int pitch = static_cast<int>(1.2 * TextHeight());
  int y = rect.top() + 3;
  for (const std::string& line : lines) {
    TextOutAt(p, x, y, line);
    y += pitch;
  }
}

}  // namespace vorlix
