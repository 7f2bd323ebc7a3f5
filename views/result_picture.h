#pragma once
// The small pattern picture of the newest run: a polar grid on the ARRL scale, one or two
// pattern curves and the lines of impedance, gain and SWR. The main window copies it into
// the top right corner of the antenna view.
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPoint>
#include <string>

#include "model/results/result_records.h"

namespace vorlix {

inline constexpr int kPlotAzimuth = 0;
inline constexpr int kPlotElevation = 1;
inline constexpr int kCurveVertical = 0;
inline constexpr int kCurveHorizontal = 1;
inline constexpr int kCurveTotal = 2;
inline constexpr int kCurveVerticalAndHorizontal = 3;

// The picture's font: size 8, without smoothing.
QFont PictureFont(const QFont& font);

// The three text lines of the picture. The impedance and SWR lines show the first source
// with a result; both are empty when no source has one.
struct ResultLines {
  std::string Impedance;
  std::string Gain;
  std::string Swr;
};
ResultLines MakeResultLines(const PatternCuts& cuts, const CalcSummary* summary);

// Where the three lines stand (the top left of each) in a picture `width` wide: the
// impedance at (3, 3) and the gain below it; the SWR line right-aligned on the first line,
// or, where it would come nearer than two spaces to the text on its left, on the first line
// below that leaves it apart. Widths are measured with the picture's font, so no two texts
// overlap whatever their lengths.
struct ResultTextPlaces {
  QPoint Impedance;
  QPoint Gain;
  QPoint Swr;
};
ResultTextPlaces PlaceResultTexts(const QFontMetrics& metrics, int width, const ResultLines& lines);

// Clears the picture and draws the grid; returns the radius of the 0 dB ring in pixels.
double DrawArrlPicture(QImage& picture, const QFont& font, bool elevation);
// One curve of the cut the picture shows: type kCurveVertical, kCurveHorizontal or kCurveTotal.
void DrawPatternPicture(QImage& picture, const PatternCuts& cuts, double outerRadius, int type, bool elevation);

// The whole picture of a history entry; without cuts the picture keeps its content.
void DrawResultPicture(QImage& picture, const QFont& font, const PatternCuts* cuts, const CalcSummary* summary,
                       int curveChoice, int plotKind);

}  // namespace vorlix
