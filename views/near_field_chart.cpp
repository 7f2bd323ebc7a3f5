/*
 * Lays out and paints the near-field slice chart. ChartCells divides the image into a ten-by-ten
 * frame, and ValueLabels turns MakeValueScale's top and step into the value-axis text.
 * DrawNearFieldChart clears the image and draws the frame through DrawFrame. It then draws the
 * magnitude curve along one row or column, with that line's position as the title. The frame and
 * labels are drawn even without an array, so an empty window still shows its axes.
 */
#include "views/near_field_chart.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "platform/core/number_text.h"

namespace vorlix {
namespace {

// ChartCells subtracts 80 from the image width: kLeft for the value labels and 30 pixels right of
// the frame for the axis name.
constexpr int kLeft = 50;
constexpr int kTop = 25;
constexpr int kCells = 10;

// The value scale: the top label, the step between labels, their format and multiplier.
struct ValueScale {
  double Top = 1.0;
  double Step = 0.1;
  const char* Format = "%.2f";
  std::string Multiplier;
};

// Examples: top 0.0034 gives e = -3 and m = 0.001, hence Top 3.4, Step 0.34 and the multiplier
// "*1.0e-03 ". Top 250 gives e = 2 and "%.0f" labels stepping by 25. Top 42 gives "%.1f". Top 3
// keeps "%.2f".
ValueScale MakeValueScale(double top, bool normalized) {
  ValueScale s;
  if (normalized) return s;  // 1.00 ... 0.00
  // A zero, negative, NaN or infinite top reads as 1, so log10 below is always defined.
  const double range = top > 0.0 && std::isfinite(top) ? top : 1.0;
  const int e = static_cast<int>(std::floor(std::log10(range)));
  s.Top = range;
  s.Step = range / 10.0;
  if (e < 0) {
    const double m = std::pow(10.0, e);
    s.Top = range / m;
    s.Step = range / (10.0 * m);
    s.Multiplier = FormatText("*%1.1e ", m);
  } else if (e > 1) {
    s.Format = "%.0f";
  } else if (e == 1) {
    s.Format = "%.1f";
  }
  return s;
}

}  // namespace

std::string AxisLabel(double value) {
  return std::fabs(value) < 0.00001 ? std::string("0") : FormatText("%.15g", value);
}

NearFieldValueLabels ValueLabels(double scale_max, bool normalized, bool magnetic) {
  const ValueScale scale = MakeValueScale(scale_max, normalized);
  NearFieldValueLabels labels;
  for (int k = 0; k <= kCells; ++k)
    labels.Values.push_back(FormatText(scale.Format, k < kCells ? std::fabs(scale.Top - k * scale.Step) : 0.0));
  const char* unit = normalized ? (magnetic ? "H/(max H)" : "E/(max E)") : (magnetic ? "A/m RMS" : "V/m RMS");
  labels.Unit = scale.Multiplier + unit;
  return labels;
}

namespace {

// Heavy lines mark the frame's outer edges and light lines the nine inner ones. Value labels are
// right-aligned to x = 45, and position labels are centred under each vertical line.
void DrawFrame(QPainter& p, const NearFieldChartCells& cells, int text_height, double axis_start, double axis_end,
               bool along_y, bool magnetic, const NearFieldChart& chart) {
  const QPen heavy(Qt::black, 2), light(QColor(0xAA, 0xAA, 0xAA), 1);
  const NearFieldValueLabels labels = ValueLabels(chart.ScaleMax, chart.Normalized, magnetic);
  const QFontMetrics metrics = p.fontMetrics();
  const int right = kLeft + kCells * cells.Width, bottom = kTop + kCells * cells.Height;
  for (int k = 0; k <= kCells; ++k) {
    p.setPen(k == 0 || k == kCells ? heavy : light);
    const int y = kTop + k * cells.Height;
    p.drawLine(kLeft, y, right, y);
    const int x = kLeft + k * cells.Width;
    p.drawLine(x, kTop, x, bottom);
  }
  p.setPen(Qt::black);
  for (int k = 0; k <= kCells; ++k) {
    const QString label = QString::fromStdString(labels.Values[k]);
    // The top label hangs below its line, the bottom one sits above its line, and the middle ones
    // are centred on theirs. This keeps every label within the frame's height.
    const int raise = k == 0 ? 0 : k == kCells ? text_height : text_height / 2;
    const int y = kTop + k * cells.Height - raise;
    p.drawText(45 - metrics.horizontalAdvance(label), y + metrics.ascent(), label);
    const QString axis_label = QString::fromStdString(AxisLabel(axis_start + k * (axis_end - axis_start) / kCells));
    const int x = kLeft + k * cells.Width - metrics.horizontalAdvance(axis_label) / 2;
    p.drawText(x, bottom + 3 + metrics.ascent(), axis_label);
  }
  p.drawText(kCells * cells.Width + 53, bottom - metrics.descent(), along_y ? "Y(m)" : "X(m)");
  const QString unit_text = QString::fromStdString(labels.Unit);
  // The unit is right-aligned to x = 47 but never starts left of x = 2, so a long unit text is not
  // cut off.
  const int unit_x = std::max(2, 47 - metrics.horizontalAdvance(unit_text));
  p.drawText(unit_x, kTop - text_height - 3 + metrics.ascent(), unit_text);
  // Normalized labels run from 1 to 0, so the real maximum is printed under the position labels.
  if (chart.Normalized) {
    const std::string max_text = magnetic ? FormatText("Max H = %1.2e A/m RMS", chart.ScaleMax)
                                          : FormatText("Max E = %0.4f V/m RMS", chart.ScaleMax);
    p.drawText(kLeft, 3 * text_height + kCells * cells.Height + metrics.ascent(), QString::fromStdString(max_text));
  }
}

}  // namespace

// Leaves kTop above the frame and two text lines below it. Example: a 580 x 400 image with a
// 16-pixel font gives 50 x 34 cells. Images too small for this give 0 rather than negative cells.
NearFieldChartCells ChartCells(const QImage& image, const QFont& font) {
  const int t = QFontMetrics(font).height();
  return {std::max(0, (image.width() - 80) / 10), std::max(0, (image.height() - kTop - 2 * t) / 10)};
}

void DrawNearFieldChart(QImage& image, const QFont& font, const NearFieldArray* array, const NearFieldChart& chart) {
  image.fill(Qt::white);
  QPainter p(&image);
  p.setFont(font);
  const int t = QFontMetrics(font).height();
  const NearFieldChartCells cells = ChartCells(image, font);
  const bool along_y = chart.Axis == NearFieldSliceAxis::AlongY;
  NearFieldRequest grid;
  if (array != nullptr) grid = array->Grid;
  const double axis_start = along_y ? grid.YStart : grid.XStart, axis_end = along_y ? grid.YStop : grid.XStop;
  DrawFrame(p, cells, t, axis_start, axis_end, along_y, array != nullptr && array->Magnetic(), chart);
  // The frame is drawn before this check, so a null array, a negative index or an empty array
  // leaves just the frame.
  if (array == nullptr || chart.Index < 0 || array->Points.empty()) return;

  // The line's points: n along the axis, the slice index limited to the other axis's lines.
  const std::int64_t nx = std::max(grid.XCount, 1), ny = std::max(grid.YCount, 1);
  const std::int64_t n = along_y ? ny : nx;
  const std::int64_t lines = along_y ? nx : ny;
  // Example: nx = 4, ny = 3, along Y, Index 7. Then lines = 4 and a = 3, so the points read are 3,
  // 7 and 11.
  const std::int64_t a = std::min<std::int64_t>(chart.Index, lines - 1);
  const double scale_max = chart.ScaleMax > 0.0 && std::isfinite(chart.ScaleMax) ? chart.ScaleMax : 1.0;
  const int chart_width = kCells * cells.Width, chart_height = kCells * cells.Height;
  QPolygon curve;
  for (std::int64_t i = 0; i < n; ++i) {
    const std::int64_t index = along_y ? a + i * nx : a * nx + i;
    // An array shorter than its grid ends the curve early instead of reading past its points.
    if (index >= array->Count()) break;
    // One point along the axis sits on the frame's left edge.
    const int x = kLeft + (n > 1 ? static_cast<int>(i * chart_width / (n - 1)) : 0);
    // Held within a few chart heights, so a value far above the scale still converts to a pixel.
    const double height = std::clamp(array->Points[index].Magnitude / scale_max, -4.0, 4.0) * chart_height;
    const int y = static_cast<int>(kTop + chart_height - height);
    curve << QPoint(x, y);
  }
  p.setPen(QPen(along_y ? Qt::blue : Qt::red, 1));
  if (curve.size() == 1)
    p.drawPoint(curve.front());  // a polyline of one vertex draws nothing
  else
    p.drawPolyline(curve);
  // The slice's coordinate on the other axis. Example: YStart 0, YStop 2, ny 5 and a = 2 give 1.0,
  // titled "Y = 1.00 m".
  const auto position = [&](double start, double stop, std::int64_t count) {
    return count > 1 ? start + (stop - start) * static_cast<double>(a) / static_cast<double>(count - 1) : start;
  };
  const std::string title = along_y ? FormatText("X = %.2f m", position(grid.XStart, grid.XStop, nx))
                                    : FormatText("Y = %.2f m", position(grid.YStart, grid.YStop, ny));
  p.setPen(Qt::black);
  p.drawText(80, 10 + QFontMetrics(font).ascent(), QString::fromStdString(title));
}

}  // namespace vorlix
