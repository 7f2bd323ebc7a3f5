// The pattern curves of a 2-D picture and the mouse cursor with its read-out line.
#include <QFontMetrics>
#include <QPainter>
#include <QRegion>
#include <algorithm>
#include <cmath>

#include "platform/core/number_text.h"
#include "views/draw_graph.h"
#include "views/format_by_magnitude.h"

namespace vorlix {
namespace {

// Gains far outside the picture must still convert to pixel coordinates without overflow;
// the clip regions cut everything beyond the plot.
constexpr double kPixelLimit = 1.0e6;

// Clamps to ±kPixelLimit, then rounds half up: 2.5 gives 3, -2.5 gives -2.
int PixelRound(double v) { return static_cast<int>(std::floor(std::clamp(v, -kPixelLimit, kPixelLimit) + 0.5)); }

// Any type other than V or H, kFieldVH included, reads the total gain.
double ValueOf(const PatternPoint& point, int type) {
  switch (type) {
    case TDrawGraph::kFieldV:
      return point.GainV;
    case TDrawGraph::kFieldH:
      return point.GainH;
    default:
      return point.GainTotal;
  }
}

// Writable slot of a plotted-value entry, with the same mapping as ValueOf.
double& SlotOf(PlotValue& value, int type) {
  switch (type) {
    case TDrawGraph::kFieldV:
      return value.V;
    case TDrawGraph::kFieldH:
      return value.H;
    default:
      return value.Total;
  }
}

// Reads through the writable overload and returns the value, not a reference.
double SlotOf(const PlotValue& value, int type) { return SlotOf(const_cast<PlotValue&>(value), type); }

// The azimuth cut is placed by its Azimuth field, the elevation cut by FirstAngle.
double AngleOf(const PatternPoint& point, bool azimuth) { return azimuth ? point.Azimuth : point.FirstAngle; }

// Erases earlier cursor drawing by copying the rectangle back from Bitmap, cut to the bitmap's
// bounds; nothing is copied when it lies wholly outside.
void CopyBack(QPainter& p, const QImage& bitmap, QRect rect) {
  rect = rect.intersected(bitmap.rect());
  if (!rect.isEmpty()) p.drawImage(rect.topLeft(), bitmap, rect);
}

// A Windows rectangle given by its corners, right and bottom exclusive.
QRect CornerRect(int left, int top, int right, int bottom) {
  // QRect's two-point form includes both corners, hence the -1: CornerRect(10, 20, 15, 30) covers
  // x 10..14 and y 20..29.
  return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

}  // namespace

// ---- curves ----

void TDrawGraph::BeginCurve(QPainter& p, int type, const std::vector<PatternPoint>& cut, bool azimuth) {
  // MaxGain is refreshed on every curve, so all gains are converted relative to this run's
  // maximum. The first and last sample angles set the cartesian x scale and the cursor's angle
  // read-out.
  MaxGain = Cuts->MaxGain;
  AngleLo = AngleOf(cut.front(), azimuth);
  AngleHi = AngleOf(cut.back(), azimuth);
  WinColour colour = TotColor;
  int width = TWidth;
  if (type == kFieldV) colour = VrtColor, width = VWidth;
  if (type == kFieldH) colour = HorColor, width = HWidth;
  QPen pen(WinQColor(colour), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  p.setPen(pen);
  p.setBrush(Qt::NoBrush);
}

// Leaves Bitmap unchanged when no cuts are set or the chosen cut is empty.
void TDrawGraph::DrawPolarCurve(int type, bool azimuth) {
  if (Cuts == nullptr) return;
  const std::vector<PatternPoint>& cut = azimuth ? Cuts->Horizontal : Cuts->Vertical;
  if (cut.empty()) return;
  QPainter p(&Bitmap);
  BeginCurve(p, type, cut, azimuth);
  const int cx = azimuth ? AzCentreX : ElCentreX;
  const int cy = azimuth ? AzCentreY : ElCentreY;
  const int r = static_cast<int>(Radius);
  // The elliptic clip is a few pixels wider than the grid's Radius and cuts everything farther
  // out.
  p.setClipRegion(QRegion(CornerRect(cx - r - 3, cy - r - 3, cx + r + 4, cy + r + 3), QRegion::Ellipse));
  std::vector<QPoint> points;
  points.reserve(cut.size());
  for (const PatternPoint& point : cut) {
    // A gain whose radius would be negative is drawn at the centre; the polyline joins samples in
    // order and is not closed.
    const double radius = std::clamp(GainToRadius(ValueOf(point, type) - MaxGain), 0.0, kPixelLimit);
    points.push_back(PolarPoint(cx, cy, AngleOf(point, azimuth), radius));
  }
  p.drawPolyline(points.data(), static_cast<int>(points.size()));
}

void TDrawGraph::DrawAzimuthPolar(int type) { DrawPolarCurve(type, true); }
void TDrawGraph::DrawElevationPolar(int type) { DrawPolarCurve(type, false); }

// Writes only this trace's slot of the plotted-value table; the other slots keep what earlier
// calls for the same cut wrote.
void TDrawGraph::DrawCartesianCurve(int type, bool azimuth) {
  if (Cuts == nullptr) return;
  const std::vector<PatternPoint>& cut = azimuth ? Cuts->Horizontal : Cuts->Vertical;
  if (cut.empty()) return;
  QPainter p(&Bitmap);
  BeginCurve(p, type, cut, azimuth);
  // The plot area widened by one pixel above and below, so lines along the top or bottom edge stay
  // whole.
  p.setClipRect(CornerRect(PlotLeft, PlotTop - 1, PlotRight, PlotBottom + 1));
  const int n = static_cast<int>(cut.size());
  std::vector<PlotValue>& table = azimuth ? az_plot_values_ : el_plot_values_;
  table.resize(cut.size());
  const double span = AngleHi - AngleLo;
  // Sample j sits at j * PlotWidth / span. For example, 361 azimuth samples over 360 degrees on a
  // 720-pixel plot give 2 pixels per sample. A zero span puts every sample on the left edge.
  const double perSample = span != 0.0 ? PlotWidth / span : 0.0;
  std::vector<QPoint> points;
  points.reserve(cut.size());
  // The azimuth curve runs from the sample at n/2 (180 degrees for a full circle) through
  // the last distinct sample and 0 back to n/2; sample n - 1 repeats sample 0.
  for (int j = 0; j < n; ++j) {
    int k = j;
    // For n = 361: j 0..179 read samples 180..359, j = 180 reads sample 0 (180 + 180 - 360), and j
    // = 360 reads sample 180, so 0 degrees lands mid-plot.
    if (azimuth) k = j + n / 2 <= n - 2 ? j + n / 2 : j + n / 2 - (n - 1);
    k = std::clamp(k, 0, n - 1);
    const double value = ValueOf(cut[static_cast<std::size_t>(k)], type);
    // The table is indexed by plot position j, not by sample, so the cartesian cursor reads it
    // straight from its x.
    SlotOf(table[static_cast<std::size_t>(j)], type) = value;
    // An elevation span can be negative when its angles fall, hence the absolute step.
    const int x = PlotLeft + PixelRound(j * (azimuth ? perSample : std::fabs(perSample)));
    const int y = PlotTop + PlotHeight - PixelRound(GainToRadius(value - MaxGain));
    points.emplace_back(x, y);
  }
  p.drawPolyline(points.data(), static_cast<int>(points.size()));
}

void TDrawGraph::DrawAzimuthCartesian(int type) { DrawCartesianCurve(type, true); }
void TDrawGraph::DrawElevationCartesian(int type) { DrawCartesianCurve(type, false); }

// ---- cursor ----

PlotCursor TDrawGraph::CursorAt(int x, int y, int topMargin, int bottomMargin) const {
  // The hand cursor appears only right of the plot area and between the two margins.
  if (x > PlotLeft + PlotWidth && PlotTop + topMargin < y && y < PlotTop + PlotHeight - bottomMargin) {
    return PlotCursor::Hand;
  }
  return PlotCursor::Cross;
}

std::optional<TDrawGraph::CursorValues> TDrawGraph::GainAtCursor(int x, int y) const {
  if (Cuts == nullptr) return std::nullopt;
  // With V and H together, H is the first value and V the second.
  const int firstType = FieldSel == kFieldVH ? kFieldH : FieldSel;
  CursorValues values;
  if (PlotForm == kPolar) {
    // Screen y grows downward, so y is subtracted from the centre to get a counter-clockwise
    // angle. d is that angle in whole degrees (-180..180); ka moves it into 0..359, so -90 becomes
    // 270.
    const double a = std::atan2(static_cast<double>(CursorCentreY - y), static_cast<double>(x - CursorCentreX));
    const int d = static_cast<int>(std::floor(a * 180.0 / M_PI + 0.5));
    const int ka = d < 0 ? d + 360 : d;
    // With both grids shown, the elevation grid is the one whose centre TrackCursor chose.
    const bool elevation = PlotKind == kPlotElevation || (PlotKind == kPlotBoth && CursorCentreX == ElCentreX);
    const std::vector<PatternPoint>& cut = elevation ? Cuts->Vertical : Cuts->Horizontal;
    // The cuts hold one sample per degree from their first angle; an angle without a sample
    // has no read-out.
    const int index = elevation && !cut.empty() ? d - static_cast<int>(cut.front().FirstAngle) : ka;
    // The elevation index counts the signed angle from the cut's first angle (first angle 0,
    // pointer at 30 degrees: sample 30). The azimuth index is ka itself. Any index outside the cut
    // gives no read-out.
    if (index < 0 || index >= static_cast<int>(cut.size())) return std::nullopt;
    const PatternPoint& point = cut[static_cast<std::size_t>(index)];
    values.Angle = ka;
    values.First = ValueOf(point, firstType);
    // Marker offsets are kept with y upward; a gain under the scale's bottom puts the marker at
    // the centre.
    const double r = std::clamp(CursorGainToRadius(values.First - MaxGain), 0.0, kPixelLimit);
    const QPoint offset = PolarPoint(0, 0, a * 180.0 / M_PI, r);
    values.Dx = offset.x();
    values.Dy = -offset.y();
    if (FieldSel == kFieldVH) {
      values.Second = point.GainV;
      const double r2 = std::clamp(CursorGainToRadius(point.GainV - MaxGain), 0.0, kPixelLimit);
      values.Dx2 = static_cast<int>(std::floor(std::cos(a) * r2 + 0.5));
      values.Dy2 = static_cast<int>(std::floor(std::sin(a) * r2 + 0.5));
    }
    return values;
  }
  const bool azimuth = PlotKind == kPlotAzimuth;
  const std::vector<PlotValue>& table = azimuth ? az_plot_values_ : el_plot_values_;
  // Cartesian read-outs come from the plotted-value tables, which stay empty until a cartesian
  // curve is drawn.
  if (table.empty() || PlotWidth <= 0) return std::nullopt;
  const int xc = std::clamp(x, PlotLeft, PlotLeft + PlotWidth);
  // p is the fractional position in samples: span 360, width 720 and a pointer 25 pixels in give p
  // = 12.5.
  const double p = (AngleHi - AngleLo) * (xc - PlotLeft) / PlotWidth;
  const int last = static_cast<int>(table.size()) - 1;
  const int e = static_cast<int>(std::floor(p));
  if (e < 0 || e > last) return std::nullopt;
  // Linear interpolation: p = 12.5 gives the mean of entries 12 and 13. At the last entry, e1
  // equals e.
  const int e1 = std::min(e + 1, last);
  const auto interpolate = [&](int type) {
    const double v0 = SlotOf(table[static_cast<std::size_t>(e)], type);
    const double v1 = SlotOf(table[static_cast<std::size_t>(e1)], type);
    return v0 + (p - e) * (v1 - v0);
  };
  // Azimuth positions shift back by half the sample count, so with 361 samples p = 0 reads -180
  // and p = 180 reads 0.
  values.Angle = azimuth ? p - static_cast<int>(Cuts->Horizontal.size()) / 2 : p + AngleLo;
  values.First = interpolate(firstType);
  values.Dy = PixelRound(GainToRadius(values.First - MaxGain));
  if (FieldSel == kFieldVH) {
    values.Second = interpolate(kFieldV);
    values.Dy2 = PixelRound(GainToRadius(*values.Second - MaxGain));
  }
  return values;
}

void TDrawGraph::DrawReadout(QPainter& p, int kind, const CursorValues& values) {
  // Columns are placed by the widths of fixed sample strings, so they stay put as the numbers
  // change; right-aligned fields end where the next label starts.
  const QFontMetrics metrics(Font);
  const auto width = [&](const char* text) { return metrics.horizontalAdvance(QString::fromLatin1(text)); };
  const int h = TextHeight();
  std::vector<std::string>& texts = readout_.Texts;
  texts.clear();
  const auto write = [&](int x, const std::string& text, bool rightAligned) {
    TextOutAt(p, rightAligned ? x - TextWidth(text) : x, 2, text);
    texts.push_back(text);
  };
  const auto valueText = [](double value) {
    // Gains under -100 dBi show as -xxx instead of a number.
    return value < -100.0 ? std::string("-xxx dBi =") : FormatByMagnitude(value) + " dBi =";
  };
  const auto belowMaxText = [this](double value) {
    return value < -100.0 ? std::string("-xxx dBmax  ") : FormatByMagnitude(value - MaxGain) + " dBmax  ";
  };
  p.setBackgroundMode(Qt::TransparentMode);
  // Blanks the read-out strip above the plot, erasing the previous line.
  p.fillRect(CornerRect(PlotLeft, 2, PlotLeft + PlotWidth, h + 2), WinQColor(BgColor));
  p.setPen(WinQColor(FontColor));
  const char* heading = kind == kPlotElevation ? "Angle Elev.= " : "Angle Azim.= ";
  write(PlotLeft + 5, heading, false);
  const int x1 = PlotLeft + 5 + width("Angle Azim.= ") + width("-100.0 deg  ");
  // Angles over 180 show negative: 270 reads -90.0.
  write(x1, FormatText("%.1f deg  ", values.Angle > 180.0 ? values.Angle - 360.0 : values.Angle), true);
  WinColour colour = TotColor;
  const char* label = "GT =";
  if (FieldSel == kFieldV) colour = VrtColor, label = "GV =";
  if (FieldSel == kFieldH || FieldSel == kFieldVH) colour = HorColor, label = "GH =";
  p.setPen(WinQColor(colour));
  write(x1, label, false);
  const int x2 = x1 + width("GH =-100.0 dBi =");
  write(x2, valueText(values.First), true);
  const int x3 = x2 + width("-100.0 dBmax  ");
  write(x3, belowMaxText(values.First), true);
  if (FieldSel == kFieldVH && values.Second) {
    p.setPen(WinQColor(VrtColor));
    write(x3, "GV = ", false);
    const int x4 = x3 + width("GH =-100.0 dBi =");
    write(x4, valueText(*values.Second), true);
    const int x5 = x4 + width("-100.0 dBmax  ");
    write(x5, belowMaxText(*values.Second), true);
  }
  // Markers are left to the track functions.
  readout_.Kind = kind;
  readout_.Angle = values.Angle;
  readout_.Value = values.First;
  readout_.SecondValue = values.Second;
}

void TDrawGraph::TrackCursor(QImage& picture, int& x, int& y, bool dragging, bool handShown) {
  if (PlotKind == kPlotNone) return;
  // The last cartesian position is reused and handed back to the caller through x and y.
  if (handShown) {
    x = LastCursorX;
    y = LastCursorY;
  }
  // Outside a drag, the polar centre is chosen anew and the picture restarts from a copy of
  // Bitmap. During a drag, only the areas around the old cursor are restored.
  if (!dragging) {
    CursorInInfoHalf = false;
    if (PlotForm == kPolar) {
      if (PlotKind == kPlotBoth) {
        // With both polar grids, the right half of the plot is the elevation grid; both share the
        // azimuth centre's row.
        const bool elevationSide = x > PlotRight / 2;
        CursorCentreX = elevationSide ? ElCentreX : AzCentreX;
        CursorCentreY = AzCentreY;
        CursorInInfoHalf = elevationSide && InfoShown;
      } else {
        CursorCentreX = CentreX;
        CursorCentreY = CentreY;
      }
    }
    picture = Bitmap.copy();
  }
  // Cleared before every track, so a position without a value leaves an empty read-out.
  readout_.Texts.clear();
  readout_.Markers.clear();
  if (PlotForm == kCartesian) {
    TrackCartesian(picture, x);
  } else {
    TrackPolar(picture, x, y);
  }
}

void TDrawGraph::TrackCartesian(QImage& picture, int x) {
  QPainter p(&picture);
  p.setFont(Font);
  // Restores 8-pixel bands around the last vertical line and both last horizontal lines.
  CopyBack(p, Bitmap, CornerRect(LastCursorX - 4, PlotTop - 4, LastCursorX + 4, PlotTop + PlotHeight + 4));
  CopyBack(p, Bitmap, CornerRect(PlotLeft, LastCursorY - 4, PlotLeft + PlotWidth, LastCursorY + 4));
  CopyBack(p, Bitmap, CornerRect(PlotLeft, LastCursorY2 - 4, PlotLeft + PlotWidth, LastCursorY2 + 4));
  const std::optional<CursorValues> values = GainAtCursor(x, 0);
  // Without a value, nothing new is drawn and the last position is kept.
  if (!values) return;
  DrawReadout(p, PlotKind, *values);
  p.setClipRect(CornerRect(PlotLeft, PlotTop - 4, PlotRight, PlotBottom + 4));
  p.setPen(QPen(WinQColor(McrColor), 1, Qt::DotLine));
  p.drawLine(x, PlotTop + 1, x, PlotTop + PlotHeight - 1);
  const int y1 = PlotTop + PlotHeight - values->Dy;
  if (FieldSel == kFieldVH) {
    const int y2 = PlotTop + PlotHeight - values->Dy2;
    // H goes before V, so the markers list H first.
    for (const auto& [yy, colour] : {std::pair{y1, HorColor}, std::pair{y2, VrtColor}}) {
      p.setPen(QPen(WinQColor(colour), 1, Qt::DotLine));
      p.drawLine(PlotLeft + 1, yy, PlotLeft + PlotWidth - 1, yy);
    }
    for (const auto& [yy, colour] : {std::pair{y1, HorColor}, std::pair{y2, VrtColor}}) {
      p.setPen(QPen(WinQColor(colour), 1));
      p.setBrush(WinQColor(colour));
      p.drawEllipse(QPoint(x, yy), 4, 4);
      readout_.Markers.emplace_back(x, yy);
    }
    LastCursorY2 = y2;
  } else {
    // Still the dotted cursor pen set for the vertical line.
    p.drawLine(PlotLeft + 1, y1, PlotLeft + PlotWidth - 1, y1);
    p.setPen(QPen(WinQColor(McrColor), 2));
    p.setBrush(Qt::yellow);
    p.drawEllipse(QPoint(x, y1), 4, 4);
    readout_.Markers.emplace_back(x, y1);
  }
  // Kept for the next erase and for reuse under the hand cursor.
  LastCursorX = x;
  LastCursorY = y1;
}

void TDrawGraph::TrackPolar(QImage& picture, int x, int y) {
  QPainter p(&picture);
  p.setFont(Font);
  // The erase square covers the whole grid plus 5 pixels, taking the old line and markers with it.
  const int half = static_cast<int>(Radius) + 5;
  CopyBack(p, Bitmap,
           CornerRect(CursorCentreX - half, CursorCentreY - half, CursorCentreX + half, CursorCentreY + half));
  // On an upper-half elevation grid, a pointer below CentreY is read as if on that line.
  const bool elevationGrid = PlotKind == kPlotElevation || (PlotKind == kPlotBoth && CursorCentreX == ElCentreX);
  // Over ground the elevation grid has only its upper half.
  if (!FullCircle && elevationGrid) y = std::min(y, CentreY);
  const int clip = static_cast<int>(Radius) + 6;
  p.setClipRegion(
      QRegion(CornerRect(CursorCentreX - clip, CursorCentreY - clip, CursorCentreX + clip, CursorCentreY + clip),
              QRegion::Ellipse));
  const std::optional<CursorValues> values = GainAtCursor(x, y);
  if (!values) return;
  // The information block covers the lower half of the elevation side.
  if (CursorInInfoHalf && InfoShown && CursorCentreY + 10 < CursorCentreY - values->Dy) return;
  // The test above returns when Dy < -10, a marker over 10 pixels below the centre, so nothing is
  // drawn over the information block.
  const QPoint centre(CursorCentreX, CursorCentreY);
  const QPoint first(CursorCentreX + values->Dx, CursorCentreY - values->Dy);
  if (FieldSel == kFieldVH) {
    const QPoint second(CursorCentreX + values->Dx2, CursorCentreY - values->Dy2);
    // The dotted line runs to the H marker when either of its offsets exceeds the V marker's.
    const bool toFirst = std::abs(values->Dx) > std::abs(values->Dx2) || std::abs(values->Dy) > std::abs(values->Dy2);
    p.setPen(QPen(WinQColor(McrColor), 1, Qt::DotLine));
    p.drawLine(centre, toFirst ? first : second);
    for (const auto& [point, colour] : {std::pair{first, HorColor}, std::pair{second, VrtColor}}) {
      p.setPen(QPen(WinQColor(colour), 1));
      p.setBrush(WinQColor(colour));
      p.drawEllipse(point, 4, 4);
      readout_.Markers.push_back(point);
    }
  } else {
    p.setPen(QPen(WinQColor(McrColor), 1, Qt::DotLine));
    p.drawLine(centre, first);
    p.setPen(QPen(WinQColor(McrColor), 2));
    p.setBrush(Qt::yellow);
    p.drawEllipse(first, 4, 4);
    readout_.Markers.push_back(first);
  }
  // One grid: the plot kind names the read-out; two grids: the one under the cursor does.
  const bool oneGrid = AzCentreX == ElCentreX && AzCentreY == ElCentreY;
  const int kind = oneGrid ? PlotKind : (elevationGrid ? kPlotElevation : kPlotAzimuth);
  // Clipping is dropped so the ellipse does not cut the read-out line at the top.
  p.setClipping(false);
  DrawReadout(p, kind, *values);
}

}  // namespace vorlix
