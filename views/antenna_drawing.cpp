/*
 * Draws the antenna view into a QImage. DrawAntennaPicture and DrawAntennaDirectPicture both go
 * through DrawView. DrawView first fixes the zoom base and builds a ViewFrame that maps model
 * coordinates to pixels, then fills the picture white. It paints the inset, axes, wires and info
 * panel, then the legend, and in the full drawing only the segment, line, source, load and current
 * marks, ending with the stack label. Straight one-pixel lines of one pen are queued in a
 * LineBatch and written straight into 32-bit images by a Bresenham walk, so anything else that
 * sets the painter's pen must first flush or release the batch. Marks of stacked copies reuse the
 * model's own records by index modulo the record count.
 */
#include "views/antenna_drawing.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "model/results/segment_current_set.h"
#include "model/text/number_format.h"
#include "model/wires/calc_wires.h"
#include "model/wires/record_place.h"
#include "model/wires/stack_plan.h"
#include "model/wires/taper_split.h"
#include "platform/gui/win_colour.h"

namespace vorlix {
namespace {

// Stays as the selected tag when no element, or one past the model's used elements, is selected;
// only a wire carrying this tag would then be drawn as selected.
constexpr std::int32_t kNoSelectedTag = -99999;

QColor Colour(std::uint32_t win) { return ColourFromWin(win); }

// A one-pixel line through both end points, cut at the picture's edges. The view draws
// tens of thousands of them during a drag; the painter's general path costs several times more.
void PlotThinLine(QImage& image, const QLine& line, QRgb colour) {
  // Bresenham walk with dy kept negative: from (0, 0) to (3, 1), dx = 3, dy = -1 and the error
  // starts at 2, giving pixels (0,0), (1,0), (2,1), (3,1).
  int x0 = line.x1(), y0 = line.y1();
  const int x1 = line.x2(), y1 = line.y2();
  const int w = image.width(), h = image.height();
  // Entirely beside the picture: nothing to plot.
  if ((x0 < 0 && x1 < 0) || (y0 < 0 && y1 < 0) || (x0 >= w && x1 >= w) || (y0 >= h && y1 >= h)) return;
  const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
  const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
  // Writes assume 32-bit pixels; LineBatch calls this only for Format_RGB32 images. bits() on a
  // non-const image detaches it from any shared copy.
  uchar* bits = image.bits();
  const qsizetype stride = image.bytesPerLine();
  int error = dx + dy;
  for (;;) {
    if (x0 >= 0 && x0 < w && y0 >= 0 && y0 < h) reinterpret_cast<QRgb*>(bits + y0 * stride)[x0] = colour;
    if (x0 == x1 && y0 == y1) break;
    const int e2 = 2 * error;
    // Steps in x, in y or both, whichever keeps the error nearest the true line; a diagonal step
    // passes both tests.
    if (e2 >= dy) {
      error += dy;
      x0 += sx;
    }
    if (e2 <= dx) {
      error += dx;
      y0 += sy;
    }
  }
}

// Straight lines of one pen are gathered and drawn together: a large model's wires share a
// few pens, and one call per line would dominate a drawing during a drag.
class LineBatch {
 public:
  explicit LineBatch(QPainter& painter) : painter_(painter) {
    lines_.reserve(1024);
    QPaintDevice* device = painter.device();
    // Thin lines go straight into a 32-bit picture (the painter draws it without a transform).
    if (device != nullptr && device->devType() == QInternal::Image && !painter.worldMatrixEnabled()) {
      auto* image = static_cast<QImage*>(device);
      if (image->format() == QImage::Format_RGB32) image_ = image;
    }
  }
  // Lines still queued are drawn when the batch goes out of scope.
  ~LineBatch() { Flush(); }
  LineBatch(const LineBatch&) = delete;
  LineBatch& operator=(const LineBatch&) = delete;

  void SetPen(std::uint32_t colour, int width) {
    // Same pen: keep gathering. Otherwise the queued lines are drawn first, as they belong to the
    // old pen.
    if (valid_ && colour == colour_ && width == width_) return;
    Flush();
    painter_.setPen(QPen(ColourFromWin(colour), width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    valid_ = true;
    colour_ = colour;
    width_ = width;
  }
  void Add(QPoint a, QPoint b) { lines_.emplace_back(a, b); }
  void Flush() {
    if (lines_.empty()) return;
    // Only one-pixel pens take the direct path; wider ones, or a painter not on a plain RGB32
    // image, use drawLines.
    if (width_ == 1 && image_ != nullptr) {
      const QRgb colour = ColourFromWin(colour_).rgb();
      // A line reaching far beyond the picture (a deep zoom) is left to the painter's clipping.
      const int reach = 4 * (image_->width() + image_->height());
      std::vector<QLine> far;
      for (const QLine& line : lines_) {
        if (std::max(std::abs(line.dx()), std::abs(line.dy())) > reach) {
          far.push_back(line);
        } else {
          PlotThinLine(*image_, line, colour);
        }
      }
      if (!far.empty()) painter_.drawLines(far.data(), static_cast<int>(far.size()));
    } else {
      painter_.drawLines(lines_.data(), static_cast<int>(lines_.size()));
    }
    lines_.clear();
  }
  // Someone else is about to change the painter's pen.
  void Release() {
    Flush();
    valid_ = false;
  }

 private:
  QPainter& painter_;
  QImage* image_ = nullptr;
  std::vector<QLine> lines_;
  bool valid_ = false;
  std::uint32_t colour_ = 0;
  int width_ = 0;
};

void SetPen(QPainter& painter, std::uint32_t colour, int width, Qt::PenStyle style = Qt::SolidLine) {
  painter.setPen(QPen(Colour(colour), width, style, Qt::SquareCap, Qt::MiterJoin));
}

// Square and circle of half size d around a point, as the ends of the selected wire carry.
void DrawSquare(QPainter& painter, QPoint p, int d) { painter.drawRect(p.x() - d, p.y() - d, 2 * d, 2 * d); }
void DrawCircle(QPainter& painter, QPoint p, int d) { painter.drawEllipse(p.x() - d, p.y() - d, 2 * d, 2 * d); }

QString Latin(std::string_view text) { return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())); }

// strnlen stops at the buffer's size, so a label filling its whole buffer without a terminator is
// cut at the buffer's end.
QString Label(const CRealWires& realWires, int index) {
  const auto& buffer = realWires.Labels[static_cast<std::size_t>(index)];
  return QString::fromLatin1(buffer.data(), static_cast<qsizetype>(strnlen(buffer.data(), buffer.size())));
}

// Label indices of the real wires' label buffers.
constexpr int kWireLabel = 0;
constexpr int kTaperLabel = 1;
constexpr int kInsulatorLabel = 2;
constexpr int kSourceLabel = 7;
constexpr int kLoadLabel = 8;

// Only wires whose radius matches a taper set are marked. Squares go on the ends of all pieces but
// the last, the boundaries inside the wire, with the count capped at the split's capacity.
void DrawTaperBoundaries(QPainter& painter, const ANTDEF& model, const REALWIRE& w, const ViewFrame& frame) {
  const TAPERSET* set = model.FindTaperSet(w.Radius);
  if (set == nullptr) return;
  TaperSplit pieces;
  const int count = std::min(SplitTaperWireView(pieces, model, *set, w), kTaperSplitCapacity);
  SetPen(painter, ViewColour::Blue, 1);
  painter.setBrush(Qt::NoBrush);
  for (int k = 0; k + 1 < count; ++k) {
    const ANTCARD& piece = pieces[static_cast<std::size_t>(k)];
    DrawSquare(painter, frame.Pixel(piece.F4, piece.F5, piece.F6), 2);
  }
  SetPen(painter, ViewColour::Black, 1);
}

void DrawWireInfo(QPainter& painter, QSize size, const ANTDEF& model, const CRealWires& realWires, int index,
                  bool imageVariant) {
  // An index outside the model's used elements draws nothing.
  if (index < 0 || index >= model.UsedElementCount()) return;
  const ANTCARD& e = model.Elements[static_cast<std::size_t>(index)];
  // The panel is as wide as a sample coordinate line and ten rows high, 10 pixels from the right
  // edge and resting on the bottom edge.
  const int w0 = TextWidth(painter, " Length = 000.00000 m");
  const int h0 = TextHeight(painter, "W");
  const int top = size.height() - 10 * h0;
  const int left = size.width() - w0 - 10;
  const int x = left + 3;
  SetPen(painter, ViewColour::Gray, 1);
  painter.drawLine(left - 5, size.height() - 3, left - 5, top);
  painter.drawLine(left - 5, top, size.width(), top);

  auto metres = [](const char* name, double value) {
    return QString("%1   :  %2 m").arg(name).arg(Latin(FloatToText3(value)));
  };
  QString lines[9];
  // The image variant heads the panel with the wire label, the bitmap variant with the 1-based
  // wire number.
  lines[0] = imageVariant ? Label(realWires, kWireLabel) : QString("Wire No.%1").arg(index + 1);
  lines[1] = metres("X1", e.F1);
  lines[2] = metres("Y1", e.F2);
  lines[3] = metres("Z1", e.F3);
  lines[4] = metres("X2", e.F4);
  lines[5] = metres("Y2", e.F5);
  lines[6] = metres("Z2", e.F6);
  // A positive radius is shown in mm. Zero takes the insulator label and a negative one the taper
  // label, after the value times 1000 rounded, so -0.002 shows as -2.
  if (e.F7 > 0.0) {
    lines[7] = QString("R    :  %1 mm").arg(Latin(FloatToText3(e.F7 * 1000.0)));
  } else {
    lines[7] = QString("R    :  %1 ").arg(std::lround(e.F7 * 1000.0)) +
               Label(realWires, e.F7 == 0.0 ? kInsulatorLabel : kTaperLabel);
  }
  lines[8] = QString("Length  :  %1 m").arg(Latin(FloatToText3(WireLengthAzZenith(e).Length)));
  // Nine rows starting half a row below the top fit inside the ten-row panel.
  for (int i = 0; i < 9; ++i) TextOut(painter, x, top + h0 / 2 + i * h0, lines[i]);
}

// The load row sits one row plus 2 pixels down even when no source row is drawn above it.
void DrawLegend(QPainter& painter, const ANTDEF& model, const CRealWires& realWires, int penWidth) {
  const QString source = Label(realWires, kSourceLabel);
  const int h0 = TextHeight(painter, source);
  if (model.SourceCount > 0) {
    SetPen(painter, ViewColour::Red, penWidth);
    // An 8-pixel red circle marks sources and a red cross marks loads, each followed by its label
    // in gray.
    painter.drawEllipse(QRect(QPoint(3, h0 / 4), QPoint(10, h0 / 4 + 7)));
    painter.setPen(Colour(ViewColour::Gray));
    TextOut(painter, 12, 0, source);
  }
  if (model.LoadCount > 0) {
    const int y = h0 + 2 + h0 / 2;
    SetPen(painter, ViewColour::Red, penWidth);
    painter.drawLine(3, y - 3, 9, y + 3);
    painter.drawLine(9, y - 3, 3, y + 3);
    painter.setPen(Colour(ViewColour::Gray));
    TextOut(painter, 12, h0 + 2, Label(realWires, kLoadLabel));
  }
}

// The part both drawings share: inset, axes, wires, information panel and legend.
void DrawCommonSteps(QPainter& painter, QImage& picture, const AntennaPictureInputs& in, const ViewFrame& frame,
                     bool direct) {
  AntennaViewState& view = *in.View;
  const int width = picture.width();
  // The result inset goes to the top-right corner; InsetRect is updated only when the inset is
  // drawn, so otherwise it keeps its old value.
  if (view.InsetShown && in.ResultPicture != nullptr && !in.ResultPicture->isNull()) {
    const QImage& inset = *in.ResultPicture;
    const QRect target(width - inset.width(), 0, inset.width(), inset.height());
    // With the newest run current the inset is drawn as is. Otherwise it appears only in the full
    // drawing after at least one run, with a red note.
    if (in.NewestRunCurrent) {
      painter.drawImage(target.topLeft(), inset);
      view.InsetRect = target;
    } else if (!direct && in.RunCount > 0) {
      painter.drawImage(target.topLeft(), inset);
      view.InsetRect = target;
      painter.setPen(Colour(ViewColour::Red));
      TextOut(painter, target.left() + target.width() / 2 + 20, target.height() - 15, "Prev. pattern");
    }
  }
  DrawViewAxes(painter, width, picture.height(), frame);
  painter.setBackgroundMode(Qt::TransparentMode);
  painter.setBrush(Qt::NoBrush);
  // SelectedWire is 1-based; minus one gives the element index, so 0 means nothing is selected.
  DrawWires(painter, *in.Model, *in.RealWires, frame, in.SelectedWire - 1, in.View->PickedTag, in.PenWidth);
  if (in.SelectedWire > 0 && in.InfoPanel) {
    if (direct) {
      DrawWireInfoImage(painter, picture.size(), *in.Model, *in.RealWires, in.SelectedWire - 1);
    } else {
      DrawWireInfoBitmap(painter, picture.size(), *in.Model, *in.RealWires, in.SelectedWire - 1);
    }
  }
}

// Written only for stacked models: right-aligned at the top in the direct drawing, at (2, 40) in
// the full one, then the pen returns to black.
void DrawStackLabel(QPainter& painter, const ANTDEF& model, int width, bool direct) {
  if (!IsStacked(model)) return;
  painter.setPen(Colour(ViewColour::Red));
  if (direct) {
    const QString text = QString::fromStdString(StackLabel(model, StackLabelForm::On));
    TextOut(painter, width - TextWidth(painter, text) - 2, 2, text);
  } else {
    TextOut(painter, 2, 40, QString::fromStdString(StackLabel(model)));
  }
  painter.setPen(Colour(ViewColour::Black));
}

// Labels without smoothing, in the flat colours of the rest of the drawing.
QFont CrispFont(QFont font) {
  font.setStyleStrategy(QFont::NoAntialias);
  return font;
}

ViewFrame BeginPicture(QImage& picture, const AntennaPictureInputs& in) {
  // The zoom base must be adapted to the picture's size before the frame is built from it.
  AdaptZoomBase(*in.View, picture.width(), picture.height());
  return MakeViewFrame(*in.View, in.Azimuth, in.Elevation, picture.width(), picture.height(), in.ZoomPosition,
                       in.ZoomMaximum, *in.RealWires);
}

}  // namespace

// At the neutral position the factor is 1; each step above multiplies by kCurrentZoomStep, each
// step below divides by it.
double CurrentFactor(int currentZoomPosition) {
  return std::pow(kCurrentZoomStep, currentZoomPosition - kCurrentZoomNeutral);
}

// y is the top of the text; drawText takes the baseline, hence the ascent.
void TextOut(QPainter& painter, int x, int y, const QString& text) {
  painter.drawText(x, y + painter.fontMetrics().ascent(), text);
}

int TextWidth(QPainter& painter, const QString& text) { return painter.fontMetrics().horizontalAdvance(text); }

// The font's line height, whatever the text.
int TextHeight(QPainter& painter, const QString&) { return painter.fontMetrics().height(); }

void DrawViewAxes(QPainter& painter, int width, int height, const ViewFrame& frame) {
  const QPoint o = frame.Pixel(0.0, 0.0, 0.0);
  // Axis lengths come from the picture size: a 400 by 300 picture gives x and y axes of 110 and a
  // z axis of about 136.
  const double l1 = 0.4 * width - 50.0;
  const double l2 = height * 5.0 / 11.0;
  auto at = [&](double x, double y, double z) { return frame.PixelOffset(o, x, y, z); };
  auto axis = [&](std::uint32_t colour, QPoint end) {
    SetPen(painter, colour, 1, Qt::DotLine);
    painter.drawLine(o, end);
  };

  SetPen(painter, ViewColour::Blue, 1);
  // A Y shape just beyond the tip of the y axis, in blue, like the dotted axis itself.
  const QPoint yTips[] = {at(-4, l1 + 5, 5), at(0, l1 + 5, -1), at(4, l1 + 5, 5)};
  painter.drawPolyline(yTips, 3);
  painter.drawLine(at(0, l1 + 5, -1), at(0, l1 + 5, -5));
  axis(ViewColour::Blue, at(0, l1, 0));

  SetPen(painter, ViewColour::Green, 1);
  // A Z through four points just beyond the z axis tip.
  const QPoint zStrokes[] = {at(4, -5, l2 + 5), at(-4, -5, l2 + 5), at(4, 5, l2 + 5), at(-4, 5, l2 + 5)};
  painter.drawPolyline(zStrokes, 4);
  axis(ViewColour::Green, at(0, 0, l2));

  SetPen(painter, ViewColour::Fuchsia, 1);
  // An X cross just beyond the x axis tip.
  painter.drawLine(at(l1 + 5, -4, 5), at(l1 + 5, 4, -5));
  painter.drawLine(at(l1 + 5, 4, 5), at(l1 + 5, -4, -5));
  axis(ViewColour::Fuchsia, at(l1, 0, 0));
}

void DrawWires(QPainter& painter, const ANTDEF& model, const CRealWires& realWires, const ViewFrame& frame,
               int selectedElement, std::int32_t pickedTag, int penWidth) {
  const int p = penWidth;
  const bool anySelected = selectedElement >= 0;
  std::int32_t selectedTag = kNoSelectedTag;
  bool nameText = false;
  // All real wires carrying the selected element's tag are highlighted; an element index past the
  // used ones leaves nothing selected.
  if (anySelected && selectedElement < model.UsedElementCount()) {
    selectedTag = model.Elements[static_cast<std::size_t>(selectedElement)].I1;
    // Before any wire was picked there is no picked tag to name.
    nameText = pickedTag != kNoPickedTag && selectedTag != pickedTag;
  }

  LineBatch lines(painter);
  std::vector<QPoint> polyline;
  const int count = realWires.UsedWireCount();
  for (int i = 0; i < count; ++i) {
    const REALWIRE& w = realWires.Wires[static_cast<std::size_t>(i)];
    const bool selected = w.Tag == selectedTag;
    // Selected wires get double width, fuchsia when a copy or check-marked, else blue. Others are
    // black, gray for copies or fuchsia when check-marked, with double width when they carry the
    // picked tag while something is selected. Disabled overrides every colour.
    int width = p;
    std::uint32_t colour = ViewColour::Black;
    if (selected) {
      width = 2 * p;
      colour = (w.IsCopy != 0 || w.CheckMark == 1) ? ViewColour::Fuchsia : ViewColour::Blue;
    } else {
      if (w.Tag == pickedTag && anySelected) width = 2 * p;
      colour = w.IsCopy != 0 ? ViewColour::Gray : ViewColour::Black;
      if (w.CheckMark == 1) colour = ViewColour::Fuchsia;
    }
    if (w.Enabled == 0) colour = ViewColour::Disabled;
    lines.SetPen(colour, width);

    bool drawn = false;
    QPoint first, last;
    // Straight wires join the batch. An arc or helix is drawn once, from its first piece, as a
    // polyline through all its pieces' ends, and its later pieces draw nothing.
    if (w.Kind == CardKind::GW) {
      first = frame.Pixel(w.End1());
      last = frame.Pixel(w.End2());
      lines.Add(first, last);
      drawn = true;
    } else if ((w.Kind == CardKind::GA || w.Kind == CardKind::GH) && w.Segments > 0) {
      // Queued lines are drawn before the polyline so the drawing order stays that of the wires;
      // the polyline uses the pen SetPen already put on the painter.
      lines.Flush();
      const int pieces = ArcPieceCount(realWires, i);
      polyline.clear();
      for (int k = 0; k < pieces; ++k) polyline.push_back(frame.Pixel(realWires.Wires[std::size_t(i + k)].End1()));
      polyline.push_back(frame.Pixel(realWires.Wires[std::size_t(i + pieces - 1)].End2()));
      painter.drawPolyline(polyline.data(), static_cast<int>(polyline.size()));
      first = polyline.front();
      last = polyline.back();
      drawn = true;
    }
    if (drawn && selected) {
      // The thinner pen flushes the wire first; the ends get a white-filled square at the first
      // end and a circle at the last.
      lines.SetPen(colour, p);
      lines.Flush();
      painter.setBrush(Qt::white);
      DrawSquare(painter, first, p + 2);
      DrawCircle(painter, last, p + 2);
      painter.setBrush(Qt::NoBrush);
    }
    // Taper boundaries appear only at pen width 1 for negative radii; Release is needed because
    // DrawTaperBoundaries changes the pen.
    if (w.Radius < 0.0 && p == 1) {
      lines.Release();
      DrawTaperBoundaries(painter, model, w, frame);
    }
  }
  lines.Release();
  // Names the picked and selected tags when they differ and a wire has been picked.
  if (nameText) {
    painter.setPen(Colour(ViewColour::Gray));
    TextOut(painter, 80, 1, QString("Sel. Wire = %1 -> %2").arg(pickedTag).arg(selectedTag));
  }
}

namespace {

// The marks of the model's own records and of their repeats on the stack's copies, which the
// real wires place after them: record i % own is the one marked at i.
int MarkCount(int own, const CRealWires& realWires, int capacity) {
  // For 3 own records and 4 stack copies, 12 marks if the capacity allows; beyond capacity only
  // the own records are marked. No own records give no marks, so i % own is never taken with 0.
  const std::int64_t marks = static_cast<std::int64_t>(own) * realWires.StackCopies();
  return marks <= capacity ? static_cast<int>(marks) : own;
}

// The point halfway along the segments a found place covers, measured along them: the middle
// of a load's range, which may go on through several wires; a single segment's centre.
WirePoint MiddleOfPlace(const CRealWires& realWires, const RecordPlace& place) {
  struct Stretch {
    const REALWIRE* wire;
    double from, to;  // fractions of the wire
    double length;    // m
  };
  std::vector<Stretch> stretches;
  double total = 0.0;
  for (const SegmentSpan& span : place.Spans) {
    const REALWIRE& wire = realWires.Wires[static_cast<std::size_t>(span.RealWire)];
    const int n = SegmentsOfRealWire(wire);
    if (n <= 0) continue;
    // Segments are 1-based: on a 10-segment wire, First 3 and Last 6 cover fractions 0.2 to 0.6.
    const double from = (span.First - 1.0) / n, to = static_cast<double>(span.Last) / n;
    const double length = std::hypot(wire.X2 - wire.X1, wire.Y2 - wire.Y1, wire.Z2 - wire.Z1) * (to - from);
    stretches.push_back({&wire, from, to, length});
    total += length;
  }
  // No usable span gives the default point.
  if (stretches.empty()) return {};
  // Walks half the total length across the stretches; the last stretch always takes what is left,
  // capped at its end.
  double left = total / 2.0;
  for (const Stretch& s : stretches) {
    if (left > s.length && &s != &stretches.back()) {
      left -= s.length;
      continue;
    }
    // A zero-length stretch gives its middle, avoiding a division by zero.
    const double t = s.from + (s.to - s.from) * (s.length > 0.0 ? std::min(left / s.length, 1.0) : 0.5);
    const REALWIRE& w = *s.wire;
    return {w.X1 + t * (w.X2 - w.X1), w.Y1 + t * (w.Y2 - w.Y1), w.Z1 + t * (w.Z2 - w.Z1)};
  }
  return {};
}

}  // namespace

void DrawSourceMarks(QPainter& painter, const ANTDEF& model, const CRealWires& realWires, const ViewFrame& frame,
                     int penWidth, int selectedSource) {
  // Circles of radius penWidth + 3: red when the record is ticked, blue otherwise, one pixel
  // thicker for the selected index. Index i counts the copies' marks after the model's own.
  const int own = std::clamp(model.SourceCount, 0, kSourceCapacity);
  const int count = MarkCount(own, realWires, kSourceCapacity);
  painter.setBrush(Qt::NoBrush);
  for (int i = 0; i < count; ++i) {
    const bool ticked = model.Sources[static_cast<std::size_t>(i % own)].Flag != 0;
    SetPen(painter, ticked ? ViewColour::Red : ViewColour::Blue, i == selectedSource ? penWidth + 1 : penWidth);
    DrawCircle(painter, frame.Pixel(realWires.SourcePoints[static_cast<std::size_t>(i)]), penWidth + 3);
  }
  SetPen(painter, ViewColour::Black, 1);
}

void DrawLoadMarks(QPainter& painter, const ANTDEF& model, const CRealWires& realWires, const ViewFrame& frame,
                   int penWidth, int selectedLoad) {
  const int own = std::clamp(model.LoadCount, 0, kLoadCapacity);
  const int count = MarkCount(own, realWires, kLoadCapacity);
  const int d = penWidth + 2;
  const auto cross = [&](const WirePoint& point) {
    const QPoint c = frame.Pixel(point);
    painter.drawLine(c.x() - d, c.y() - d, c.x() + d, c.y() + d);
    painter.drawLine(c.x() + d, c.y() - d, c.x() - d, c.y() + d);
  };
  for (int i = 0; i < count; ++i) {
    const ANTCARD& load = model.Loads[static_cast<std::size_t>(i % own)];
    // A load on every wire is marked on the middle of each wire it covers, whatever its type.
    const SegmentReference reference = LoadReference(load);
    const bool everyWire = reference == SegmentReference{0, 0, 0, true};
    // Conductivity loads are skipped unless they cover every wire.
    if (load.I1 == LoadType::Conductivity && !everyWire) continue;
    // The loads of the stack's copies are fuchsia.
    const std::uint32_t colour = i >= own ? ViewColour::Fuchsia : (load.Flag != 0 ? ViewColour::Red : ViewColour::Blue);
    SetPen(painter, colour, i == selectedLoad ? penWidth + 1 : penWidth);
    if (!everyWire) {
      // A range is marked in its middle, a single segment at its centre.
      const RecordPlace place = PlaceOf(realWires, reference, i / own);
      // When the place is not found, or covers one segment, the stored load point at index i is
      // used.
      cross(place.Found() && !place.OneSegment() ? MiddleOfPlace(realWires, place)
                                                 : realWires.LoadPoints[static_cast<std::size_t>(i)]);
      continue;
    }
    for (const SegmentSpan& span : PlaceOf(realWires, reference, i / own).Spans) {
      const REALWIRE& wire = realWires.Wires[static_cast<std::size_t>(span.RealWire)];
      if (wire.Segments >= 0) cross(wire.Middle());  // an arc or helix on its first piece
    }
  }
  SetPen(painter, ViewColour::Black, 1);
}

void DrawLineMarks(QPainter& painter, const ANTDEF& model, const CRealWires& realWires, const ViewFrame& frame,
                   int penWidth, int selectedTwoPort) {
  const int own = std::clamp(model.LineCount, 0, kLineCapacity);
  const int count = MarkCount(own, realWires, kLineCapacity);
  painter.setBrush(Qt::white);
  for (int i = 0; i < count; ++i) {
    const ANTCARD& line = model.Lines[static_cast<std::size_t>(i % own)];
    const bool ticked = line.Flag != 0;
    std::uint32_t colour = 0;
    // Transmission lines are green when ticked, other two-ports olive, and unticked ones take
    // their off colours. The selected one is 3 pixels wide and the others 2, whatever the pen
    // width.
    if (line.Kind == CardKind::TL) {
      colour = ticked ? ViewColour::Green : ViewColour::LineOff;
    } else {
      colour = ticked ? ViewColour::Olive : ViewColour::NetworkOff;
    }
    SetPen(painter, colour, i == selectedTwoPort ? 3 : 2);
    const LineEndPoints& ends = realWires.LineEnds[static_cast<std::size_t>(i)];
    const QPoint a = frame.Pixel(ends.End1);
    const QPoint b = frame.Pixel(ends.End2);
    painter.drawLine(a, b);
    DrawCircle(painter, a, penWidth + 2);
    DrawCircle(painter, b, penWidth + 2);
  }
  painter.setBrush(Qt::NoBrush);
  SetPen(painter, ViewColour::Black, 1);
}

void DrawCurrents(QPainter& painter, const SegmentCurrentSet& currents, const CRealWires& realWires,
                  const ViewFrame& frame, double currentFactor) {
  const int segments = currents.UsableCount();
  const double largest = currents.LargestCurrent;
  // A run without current (or with a broken largest value) has nothing to scale by.
  if (segments == 0 || !(largest > 0.0) || !std::isfinite(largest)) return;
  // The largest current stands off its wire by a twentieth of the wavelength times the factor: a
  // 20 m wavelength and 0.5 A largest give 2 m per A, so 0.5 A lies 1 m off.
  const double metresPerAmpere = currents.Wavelength * currentFactor / (20.0 * largest);
  if (!std::isfinite(metresPerAmpere)) return;

  LineBatch lines(painter);
  lines.SetPen(ViewColour::Red, 1);
  const int wireCount = realWires.UsedWireCount();
  std::vector<QPoint> points;
  points.reserve(256);
  // The points of one wire make one line, drawn in the batch of all wires.
  auto flush = [&] {
    for (std::size_t k = 1; k < points.size(); ++k) lines.Add(points[k - 1], points[k]);
    points.clear();
  };
  // Points on one pixel add nothing to the line.
  auto append = [&](QPoint p) {
    if (points.empty() || points.back() != p) points.push_back(p);
  };

  // The direction of the current line: one real wire, or each piece of an arc or helix.
  struct Direction {
    double SinA = 0.0, CosA = 1.0;  // azimuth from +Y towards +X
    double SinE = 0.0, CosE = 1.0;  // elevation
    double Length = 0.0;
    WirePoint Origin;
  };
  // Sines and cosines of atan2(dx, dy) and atan2(dz, horizontal length), from the ratios.
  auto directionOf = [](const REALWIRE& w) {
    const double dx = w.X2 - w.X1, dy = w.Y2 - w.Y1, dz = w.Z2 - w.Z1;
    const double horizontal = std::sqrt(dx * dx + dy * dy);
    const double length = std::sqrt(horizontal * horizontal + dz * dz);
    Direction d;
    // A vertical wire has no horizontal part and keeps azimuth sine 0, cosine 1.
    if (horizontal > 0.0) d.SinA = dx / horizontal, d.CosA = dy / horizontal;
    if (length > 0.0) d.SinE = dz / length, d.CosE = horizontal / length;
    d.Length = length;
    d.Origin = w.End1();
    return d;
  };
  // The point `along` the wire, `offset` from it in the wire's vertical plane: the pair
  // (along, offset) turned up by the wire's elevation.
  auto pointAt = [&](const Direction& d, double along, double offset) {
    // The offset is at right angles to the wire within its vertical plane: on a level wire it
    // points straight up.
    const double horizontal = along * d.CosE - offset * d.SinE;
    const double up = along * d.SinE + offset * d.CosE;
    return frame.Pixel(d.Origin.X + d.SinA * horizontal, d.Origin.Y + d.CosA * horizontal, d.Origin.Z + up);
  };

  // cursor walks the real wires in step with the segments. Each change of tag moves it to the next
  // wire, so segments must come in the real wires' order.
  int cursor = 0;
  Direction direction;
  int arcFirst = -1, arcPieces = 0, arcSegment = 0;  // an arc or helix: each segment on its own piece
  double s = 0.0;
  double previousLength = 0.0;
  std::int32_t previousTag = 0;
  for (int j = 0; j < segments; ++j) {
    const SegmentCurrent& seg = currents.Items[static_cast<std::size_t>(j)];
    const double offset = seg.Magnitude * metresPerAmpere;
    double step = 0.0;
    if (j == 0 || seg.Tag != previousTag) {
      flush();
      // With more tags than wires, the remaining currents are not drawn.
      if (cursor >= wireCount) break;
      // A disabled wire is skipped for the next enabled one with this segment's tag.
      if (realWires.Wires[static_cast<std::size_t>(cursor)].Enabled == 0) {
        int next = cursor + 1;
        while (next < wireCount && !(realWires.Wires[static_cast<std::size_t>(next)].Enabled != 0 &&
                                     realWires.Wires[static_cast<std::size_t>(next)].Tag == seg.Tag)) {
          ++next;
        }
        if (next >= wireCount) break;
        cursor = next;
      }
      const REALWIRE& wire = realWires.Wires[static_cast<std::size_t>(cursor)];
      direction = directionOf(wire);
      arcFirst = -1;
      // An arc or helix consumes all its pieces at once; each of its segments is then placed on
      // its own piece.
      if ((wire.Kind == CardKind::GA || wire.Kind == CardKind::GH) && wire.Segments > 0) {
        arcFirst = cursor;
        arcPieces = ArcPieceCount(realWires, cursor);
        arcSegment = 0;
        cursor += arcPieces;
      } else {
        ++cursor;
      }
      previousTag = seg.Tag;
      previousLength = seg.Length;
      // A straight wire with SegmentSetting 1 gets one line along its whole length at this
      // segment's offset instead of points.
      if (arcFirst < 0 && wire.SegmentSetting == 1) {
        const QPoint a = pointAt(direction, 0.0, offset);
        lines.Add(a, pointAt(direction, direction.Length, offset));
        points.push_back(a);
        continue;
      }
      s = 0.0;
      step = seg.Length / 2.0;
    } else {
      // Points sit at segment centres: lengths 1, 1 and 2 put them at 0.5, 1.5 and 3.0 along the
      // wire.
      step = previousLength / 2.0 + seg.Length / 2.0;
      previousLength = seg.Length;
    }
    if (arcFirst >= 0) {
      // Each piece of an arc or helix carries one segment: its point lies over the piece's middle.
      const int piece = arcFirst + std::min(arcSegment, arcPieces - 1);
      ++arcSegment;
      const Direction own = directionOf(realWires.Wires[static_cast<std::size_t>(piece)]);
      append(pointAt(own, own.Length / 2.0, offset));
      continue;
    }
    append(pointAt(direction, s + step, offset));
    s += step;
  }
  // Hands over the last wire's points; the batch draws them when it goes out of scope.
  flush();
}

void DrawSegmentMarks(QPainter& painter, const std::vector<SegmentMark>& segments, const ViewFrame& frame) {
  constexpr double kTickHalf = 3.0;  // pixels on each side of the wire
  LineBatch lines(painter);
  lines.SetPen(ViewColour::Blue, 1);
  for (const SegmentMark& segment : segments) {
    const QPoint a = frame.Pixel(segment.End1);
    const QPoint b = frame.Pixel(segment.End2);
    // across is the segment's pixel direction turned a quarter and scaled to 3: a level segment
    // with dx = 10 gives (0, 3), a 6-pixel vertical tick at each end.
    const double dx = b.x() - a.x(), dy = b.y() - a.y();
    const double length = std::hypot(dx, dy);
    // A segment seen end-on, or shorter than a pixel, gets no direction: a plain cross.
    const QPoint across = length >= 1.0 ? QPoint(static_cast<int>(std::lround(-dy / length * kTickHalf)),
                                                 static_cast<int>(std::lround(dx / length * kTickHalf)))
                                        : QPoint(static_cast<int>(kTickHalf), 0);
    // An end shared by two segments is ticked twice, once per segment.
    for (const QPoint& end : {a, b}) lines.Add(end - across, end + across);
  }
}

void DrawCurrentsNote(QPainter& painter, int height) {
  painter.setPen(Colour(ViewColour::Red));
  // Written in red at the bottom-left, 4 pixels from the edges.
  TextOut(painter, 4, height - TextHeight(painter, kCurrentsNeedNec2Text) - 4, kCurrentsNeedNec2Text);
  painter.setPen(Colour(ViewColour::Black));
}

// The bitmap panel is headed with the wire number and the image panel with the wire label; the
// direct drawing uses the image one.
void DrawWireInfoBitmap(QPainter& painter, QSize size, const ANTDEF& model, const CRealWires& realWires, int index) {
  DrawWireInfo(painter, size, model, realWires, index, false);
}

void DrawWireInfoImage(QPainter& painter, QSize size, const ANTDEF& model, const CRealWires& realWires, int index) {
  DrawWireInfo(painter, size, model, realWires, index, true);
}

namespace {

// Both drawings of the view; the direct one (while a dialog changes the model live) leaves
// out the segment, line, source, load and current marks.
void DrawView(QImage& picture, const AntennaPictureInputs& in, bool direct) {
  // A missing input or null picture leaves the picture untouched.
  if (in.Model == nullptr || in.RealWires == nullptr || in.View == nullptr || picture.isNull()) return;
  // The frame is built before the fill; BeginPicture may change the view's zoom base.
  const ViewFrame frame = BeginPicture(picture, in);
  picture.fill(Qt::white);
  QPainter painter(&picture);
  painter.setFont(CrispFont(in.Font));
  DrawCommonSteps(painter, picture, in, frame, direct);
  const ANTDEF& model = *in.Model;
  // Segment ticks are drawn only in the full drawing, with elements, when shown, while no gesture
  // key is held and a segment list is given.
  if (!direct && model.ElementCount > 0 && in.SegmentsShown && !in.GestureKeyHeld && in.Segments != nullptr)
    DrawSegmentMarks(painter, *in.Segments, frame);
  painter.setPen(Colour(ViewColour::Gray));
  DrawLegend(painter, model, *in.RealWires, in.PenWidth);
  if (!direct) {
    DrawLineMarks(painter, model, *in.RealWires, frame, in.PenWidth, in.SelectedTwoPort);
    DrawSourceMarks(painter, model, *in.RealWires, frame, in.PenWidth, in.SelectedSource);
    DrawLoadMarks(painter, model, *in.RealWires, frame, in.PenWidth, in.SelectedLoad);
    if (in.CurrentsShown) {
      // With another engine the currents give way to a note.
      if (in.NecEngine) {
        // Currents of an earlier run are not drawn on a model that has changed since.
        if (in.Currents != nullptr && in.Currents->Valid != 0 && in.ResultsCurrent) {
          DrawCurrents(painter, *in.Currents, *in.RealWires, frame, CurrentFactor(in.CurrentZoomPosition));
        }
      } else {
        DrawCurrentsNote(painter, picture.height());
      }
    }
  }
  // The stack label comes last, over everything else.
  DrawStackLabel(painter, model, picture.width(), direct);
}

}  // namespace

void DrawAntennaPicture(QImage& picture, const AntennaPictureInputs& in) { DrawView(picture, in, false); }

void DrawAntennaDirectPicture(QImage& picture, const AntennaPictureInputs& in) { DrawView(picture, in, true); }

}  // namespace vorlix
