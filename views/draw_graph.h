#pragma once
// TDrawGraph: the renderer of the 2-D far-field window. It draws the two pattern cuts of
// one run (the vertical cut as the elevation plot, the horizontal cut as the azimuth plot)
// as polar grids or a cartesian plot on the linear, dB or ARRL scale into its own off-screen
// Bitmap, which the window copies into its picture. The mouse cursor with its read-out line
// is drawn on the picture only, so copying parts of Bitmap back erases it.
//
// Every plotted gain is its difference in dB from the run's maximum total gain (MaxGain).
// Ownership: Bitmap is owned; Cuts belongs to the window, which keeps it alive and unchanged
// while this object lives. GUI thread only.
#include <QFont>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/results/result_records.h"

class QPainter;

namespace vorlix {

// Windows colour values (0x00BBGGRR).
using WinColour = std::uint32_t;

// Cursor shapes of the picture, as TDrawGraph::CursorAt reports them.
enum class PlotCursor { Cross, Hand };

// One entry of the plotted-value tables the cartesian cursor reads: the gain (dBi) each
// trace was drawn for at one point of the curve.
struct PlotValue {
  double H = 0.0;
  double V = 0.0;
  double Total = 0.0;
};

// What the cursor read off the picture last.
struct CursorReadout {
  int Kind = 0;                       // 1 azimuth, 2 elevation
  double Angle = 0.0;                 // degrees as shown
  double Value = 0.0;                 // dBi: GV, GH or GT; GH for V and H together
  std::optional<double> SecondValue;  // GV, for V and H together
  std::vector<std::string> Texts;     // the pieces of the read-out line, left to right
  std::vector<QPoint> Markers;        // marker centres on the picture (H first for V and H)
};

class TDrawGraph {
 public:
  // Plot forms, scales, field selections and plot kinds.
  static constexpr int kPolar = 0, kCartesian = 1;
  static constexpr int kLinear = 0, kDb = 1, kArrl = 2;
  static constexpr int kFieldV = 0, kFieldH = 1, kFieldTotal = 2, kFieldVH = 3;
  static constexpr int kPlotNone = 0, kPlotAzimuth = 1, kPlotElevation = 2, kPlotBoth = 3;
  // Grid styles: pen styles of the grid; any polar style but solid and dotted draws pixels.
  static constexpr int kGridSolid = 0, kGridDash = 1, kGridDot = 2, kGridPixels = 3;

  TDrawGraph(int bitmapWidth, int bitmapHeight, int plotWidth, int plotHeight, int plotLeft, int plotTop,
             WinColour background, WinColour grid, WinColour font);

  // Sizes Bitmap to the picture and computes the plot area from the font's metrics.
  void Layout(QSize pictureSize, int& left, int& top, int& width, int& height);
  void SetGainRange(double lo, double hi);
  void SetAngleRange(double lo, double hi);

  // Background, grid or axes and caption into Bitmap, then Bitmap into the picture.
  void Draw(QImage& picture);
  // One curve into Bitmap (type: 0 V, 1 H, 2 total); the caller copies Bitmap afterwards.
  void DrawAzimuthPolar(int type);
  void DrawElevationPolar(int type);
  void DrawAzimuthCartesian(int type);
  void DrawElevationCartesian(int type);
  // The run's summary lines into the rectangle of the image (the polar pair's free quarter).
  void DrawInfoText(QImage& image, const std::vector<std::string>& lines, QRect rect);

  // Redraws the cursor and its read-out on the picture for the mouse at (x, y). With the
  // hand cursor shown the last cartesian position is used instead (and written back).
  void TrackCursor(QImage& picture, int& x, int& y, bool dragging, bool handShown);
  PlotCursor CursorAt(int x, int y, int topMargin, int bottomMargin) const;

  // Radius (polar) or height above the bottom line (cartesian) of a gain given relative
  // to MaxGain, on the current scale.
  double GainToRadius(double relative) const;
  double CursorGainToRadius(double relative) const { return GainToRadius(relative); }

  // The caption under the picture for the current plot kind (empty for none).
  std::string CaptionText() const;

  // The last read-out; empty Texts when none is shown.
  const CursorReadout& Readout() const { return readout_; }
  const std::vector<PlotValue>& AzPlotValues() const { return az_plot_values_; }
  const std::vector<PlotValue>& ElPlotValues() const { return el_plot_values_; }

  QImage Bitmap;
  const PatternCuts* Cuts = nullptr;
  QFont Font;  // the canvas font of Bitmap (and of the picture)
  QRect FullRect;
  int GridStyle = kGridSolid;
  int BmpWidth = 0, BmpHeight = 0;
  int PlotWidth = 0, PlotHeight = 0;
  int PlotLeft = 0, PlotTop = 0;
  int PlotRight = 0, PlotBottom = 0;
  int CentreX = 0, CentreY = 0;
  int AzCentreX = 0, AzCentreY = 0;
  int ElCentreX = 0, ElCentreY = 0;
  int CursorCentreX = 0, CursorCentreY = 0;
  int PlotForm = kPolar;
  int Scale = kArrl;
  WinColour BgColor = 0;
  WinColour GridColor = 0;
  WinColour dB3Color = 255;
  WinColour FontColor = 0;
  WinColour McrColor = 0;
  WinColour TotColor = 0x990099;
  WinColour HorColor = 0xFF0000;
  WinColour VrtColor = 255;
  int AngleDivisions = 10;
  int FieldSel = kFieldTotal;
  int PlotKind = kPlotNone;
  int LastCursorX = 0, LastCursorY = 0, LastCursorY2 = 0;
  int TWidth = 2, VWidth = 2, HWidth = 2;
  double GainHi = 0.0, GainLo = 0.0;
  double AngleHi = 0.0, AngleLo = 0.0;
  double LinLo = 0.0, LinHi = 1.0;
  double DbLo = -40.0, DbHi = 0.0;
  double Radius = 0.0;
  double MaxGain = 0.0;
  bool FullCircle = false;
  bool InfoShown = false;
  bool CursorInInfoHalf = false;

 private:
  struct CursorValues {
    double Angle = 0.0;
    double First = 0.0;
    std::optional<double> Second;
    int Dx = 0, Dy = 0;    // first marker: offset from the centre (polar) or height (cartesian, Dy)
    int Dx2 = 0, Dy2 = 0;  // second marker
  };

  // frame (draw_graph_frame.cpp)
  int TextHeight() const;
  int TextWidth(const std::string& text) const;
  void DrawPolarGrid(QPainter& p);
  void DrawPolarGridPair(QPainter& p);
  void DrawArrlGrid(QPainter& p);
  void DrawArrlGridPair(QPainter& p);
  void DrawLinearOrDbRings(QPainter& p, int cx, int cy);
  void DrawArrlRings(QPainter& p, int cx, int cy);
  void DrawDiameters(QPainter& p, int cx, int cy);
  void DrawRingLabels(QPainter& p, int cx, int cy);
  void DrawAngleLabels(QPainter& p, int cx, int cy, bool lowerHalf);
  void DrawSideLabels(QPainter& p, int cx, int cy);
  void CopyGridToElevationSide(QPainter& p);
  void DrawAngleAxis(QPainter& p);
  void DrawGainAxis(QPainter& p);
  void DrawArrlGainAxis(QPainter& p);
  void DrawCaption(QPainter& p);
  bool PixelGrid() const { return GridStyle != kGridSolid && GridStyle != kGridDot; }

  // curves and cursor (draw_graph_curves.cpp)
  void BeginCurve(QPainter& p, int type, const std::vector<PatternPoint>& cut, bool azimuth);
  void DrawPolarCurve(int type, bool azimuth);
  void DrawCartesianCurve(int type, bool azimuth);
  std::optional<CursorValues> GainAtCursor(int x, int y) const;
  void DrawReadout(QPainter& p, int kind, const CursorValues& values);
  void TrackCartesian(QImage& picture, int x);
  void TrackPolar(QImage& picture, int x, int y);

  std::vector<PlotValue> az_plot_values_;
  std::vector<PlotValue> el_plot_values_;
  CursorReadout readout_;
};

// Drawing helpers shared by the frame and the curves.
QColor WinQColor(WinColour colour);
// The point at angle a (degrees, counter-clockwise from +x) and radius r around (cx, cy),
// each offset rounded half away from zero.
QPoint PolarPoint(int cx, int cy, double degrees, double r);
// Writes text with its top-left corner at (x, y).
void TextOutAt(QPainter& p, int x, int y, const std::string& text);

}  // namespace vorlix
