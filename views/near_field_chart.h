#pragma once
// The near-field slice charts: the field magnitude along one grid line of the displayed
// array, drawn with its frame, value and axis labels, unit and title into an image.
#include <QFont>
#include <QImage>
#include <string>
#include <vector>

#include "model/results/near_field_table.h"

namespace vorlix {

// Which line of the grid a chart follows.
enum class NearFieldSliceAxis {
  AlongX,  // the row whose Y index is the slice index, red, "Y = %.2f m"
  AlongY,  // the column whose X index is the slice index, blue, "X = %.2f m"
};

struct NearFieldChart {
  NearFieldSliceAxis Axis = NearFieldSliceAxis::AlongX;
  int Index = 0;  // row or column; -1 draws the frame alone, others are limited to the grid
  double ScaleMax = 1.0;
  bool Normalized = false;
};

// The frame's cells: ten columns and ten rows from (50, 25).
struct NearFieldChartCells {
  int Width = 0;   // cw
  int Height = 0;  // ch
};
NearFieldChartCells ChartCells(const QImage& image, const QFont& font);

// The value axis: eleven labels from the top line down, and the unit text above the axis
// (a multiplier for small values, then "V/m RMS", "A/m RMS" or the normalized units:
// the field strengths shown are RMS values).
struct NearFieldValueLabels {
  std::vector<std::string> Values;
  std::string Unit;
};
NearFieldValueLabels ValueLabels(double scale_max, bool normalized, bool magnetic);

// A label of the position axis: 15 significant digits, so that start + k * step reads
// -0.4 and not -0.39999999999999991; rounding noise near 0 reads 0.
std::string AxisLabel(double value);

// Clears the image to white and draws the chart of the array (null draws the frame alone,
// in the units of an electric field).
void DrawNearFieldChart(QImage& image, const QFont& font, const NearFieldArray* array, const NearFieldChart& chart);

}  // namespace vorlix
