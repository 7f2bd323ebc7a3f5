#pragma once
// Near-field tables: a header line naming the unit ("V/m" electric, "A/T/m" magnetic), then
// three lines per point (its X, Y and Z component) "x,y,z,component,re,im,magnitude,phase",
// x running fastest, then y, then z. The reader recovers the rectangular grid the points span.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/results/result_records.h"
#include "platform/core/text_lines.h"

namespace vorlix {

// A grid of near-field points with the extremes of its magnitudes. Each point array of the
// near-field window (electric, magnetic, table) carries its own, so drawing, slices and
// scaling always read the grid of the array they show.
struct NearFieldArray {
  std::vector<NearFieldPoint> Points;  // x fastest, then y, then z
  NearFieldRequest Grid;               // starts, stops and counts; Kind tells the unit
  double Maximum = 0.0;
  double Minimum = 0.0;

  bool Magnetic() const { return Grid.Kind == kNearFieldMagnetic; }
  std::int64_t Count() const { return static_cast<std::int64_t>(Points.size()); }
};

// The outcome of reading a table: the array, or a message naming the file and line.
struct NearFieldTableResult {
  std::optional<NearFieldArray> Table;
  std::string Message;
};

// Parses a whole table; nothing is returned unless every point was read and the points
// form a rectangular grid. Blank lines at the end and a last incomplete group are ignored.
NearFieldTableResult ParseFieldTable(const TextLines& lines, const std::string& file_name);

// Recovers the grid of points in table order into `grid` (starts, stops, counts).
// False when the counts do not multiply to the number of points.
bool RecoverNearFieldGrid(const std::vector<NearFieldPoint>& points, NearFieldRequest& grid);

// The scale maximum of the charts and colours for a largest magnitude m: m itself when
// normalized, else m rounded up to 1, 1.5, 2, 2.5, ... 10 times its decade. A maximum that
// is not a positive number gives 1, so nothing divides by it.
double NiceScaleMax(double m, bool normalized);

}  // namespace vorlix
