/*
 * Reads a comma-separated near-field table into a NearFieldArray and picks chart scales.
 * ParseFieldTable takes the unit from the header. It reads each point from its group of three
 * component lines and tracks the extremes. It then has RecoverNearFieldGrid rebuild starts, stops
 * and counts from the point order. Any failure returns a message naming the file and the 1-based
 * line. NiceScaleMax rounds a largest magnitude up to a scale maximum.
 */
#include "model/results/near_field_table.h"

#include <cmath>
#include <string_view>

#include "platform/core/number_text.h"

namespace vorlix {
namespace {

constexpr std::size_t kTableFieldCount = 8;

// The line cut at its commas (a trailing comma adds an empty field, as in the written tables).
std::vector<std::string_view> SplitFields(std::string_view line) {
  std::vector<std::string_view> fields;
  std::size_t start = 0;
  for (std::size_t comma = line.find(','); comma != std::string_view::npos; comma = line.find(',', start)) {
    fields.push_back(line.substr(start, comma - start));
    start = comma + 1;
  }
  fields.push_back(line.substr(start));
  return fields;
}

std::optional<double> FiniteNumber(std::string_view text) {
  const std::optional<double> value = ParseDoubleText(text);
  if (!value || !std::isfinite(*value)) return std::nullopt;
  return value;
}

bool Blank(const std::string& line) { return line.find_first_not_of(" \t") == std::string::npos; }

// The step of an axis from its first and last value; one value gives step 0 and stop = start.
void SetAxis(double first, double last, std::int32_t count, double& start, double& stop) {
  start = first;
  // Example: first 0, last 10, count 11 gives step 1 and stop 10.
  const double step = count > 1 ? (last - first) / (count - 1) : 0.0;
  stop = first + (count - 1) * step;
}

}  // namespace

bool RecoverNearFieldGrid(const std::vector<NearFieldPoint>& points, NearFieldRequest& grid) {
  const std::size_t n = points.size();
  if (n == 0) return false;
  const NearFieldPoint& first = points[0];
  std::size_t x_count = n;
  // The first point back at the starting X ends the first row. Example: with 3 X, 2 Y and 2 Z
  // values, X repeats at index 3 and Z first changes at index 6, giving 6 / 3 = 2 rows and 12 / 6
  // = 2 layers.
  for (std::size_t i = 1; i < n; ++i) {
    if (points[i].X == first.X) {
      x_count = i;
      break;
    }
  }
  std::size_t layer = n;  // points per z layer
  for (std::size_t i = 1; i < n; ++i) {
    if (points[i].Z != first.Z) {
      layer = i;
      break;
    }
  }
  const std::size_t y_count = layer / x_count;
  const std::size_t z_count = n / layer;
  // Integer division drops remainders, so this product catches a layer or a point total that the
  // counts do not divide.
  if (x_count * y_count * z_count != n) return false;

  grid.XCount = static_cast<std::int32_t>(x_count);
  grid.YCount = static_cast<std::int32_t>(y_count);
  grid.ZCount = static_cast<std::int32_t>(z_count);
  SetAxis(first.X, points[x_count - 1].X, grid.XCount, grid.XStart, grid.XStop);
  // The first point of the last row of the first layer gives the Y stop, and the first point of
  // the last layer gives the Z stop.
  SetAxis(first.Y, points[(y_count - 1) * x_count].Y, grid.YCount, grid.YStart, grid.YStop);
  SetAxis(first.Z, points[(z_count - 1) * layer].Z, grid.ZCount, grid.ZStart, grid.ZStop);
  return true;
}

NearFieldTableResult ParseFieldTable(const TextLines& lines, const std::string& file_name) {
  // line_index is 0-based; the message shows it plus 1.
  const auto failure = [&](std::size_t line_index, const char* what) {
    return NearFieldTableResult{std::nullopt, FormatText("Invalid near-field table %s, line %zu: %s.",
                                                         file_name.c_str(), line_index + 1, what)};
  };
  if (lines.Empty()) return failure(0, "the file is empty");
  std::string header = lines[0];
  // With the slashes removed, "V/m" reads "Vm" and "A/T/m" reads "ATm".
  std::erase(header, '/');
  const bool magnetic = header.find("ATm") != std::string::npos;
  if (!magnetic && header.find("Vm") == std::string::npos) return failure(0, "the header names no unit (V/m or A/T/m)");

  std::size_t end = lines.Count();
  while (end > 1 && Blank(lines[end - 1])) --end;
  // Each point takes three lines after the header: 8 data lines give 2 points, and the last 2
  // lines are ignored.
  const std::size_t n = (end - 1) / 3;
  if (n == 0) return failure(1, "the table holds no points");

  NearFieldArray table;
  table.Grid.Kind = magnetic ? kNearFieldMagnetic : kNearFieldElectric;
  table.Points.resize(n);
  table.Maximum = 0.0;
  table.Minimum = 1e15;
  for (std::size_t i = 0; i < n; ++i) {
    NearFieldPoint& point = table.Points[i];
    double sum = 0.0;
    for (std::size_t j = 0; j < 3; ++j) {
      const std::size_t index = 1 + 3 * i + j;
      const std::vector<std::string_view> fields = SplitFields(lines[index]);
      if (fields.size() < kTableFieldCount) return failure(index, "fewer than eight fields");
      if (j == 0) {
        // Only the first line of a group supplies the coordinates; the other two lines supply only
        // their magnitudes.
        const std::optional<double> x = FiniteNumber(fields[0]), y = FiniteNumber(fields[1]),
                                    z = FiniteNumber(fields[2]);
        if (!x || !y || !z) return failure(index, "a coordinate is not a number");
        point.X = *x;
        point.Y = *y;
        point.Z = *z;
      }
      const std::optional<double> m = FiniteNumber(fields[6]);
      if (!m) return failure(index, "the magnitude is not a number");
      // Field 6 is the component's magnitude, and the point's magnitude is the root of the sum of
      // their squares: 3, 4 and 0 give 5.
      sum += *m * *m;
    }
    point.Magnitude = std::sqrt(sum);
    // Finite components can still square past the largest double and make the sum infinite.
    if (!std::isfinite(point.Magnitude)) return failure(1 + 3 * i, "the magnitude is too large");
    table.Maximum = std::max(table.Maximum, point.Magnitude);
    table.Minimum = std::min(table.Minimum, point.Magnitude);
  }
  if (!RecoverNearFieldGrid(table.Points, table.Grid)) return failure(1, "the points do not form a rectangular grid");
  return {std::move(table), {}};
}

double NiceScaleMax(double m, bool normalized) {
  if (!(m > 0.0) || !std::isfinite(m)) return 1.0;
  if (normalized) return m;
  const double b = std::pow(10.0, std::floor(std::log10(m)));
  const double c = m / b;
  double d = std::ceil(c);
  // Rounds up to the next whole mantissa unless a half step fits better. Example: m = 0.0312 gives
  // b = 0.01, c = 3.12 and d = 4. Since 0.88 > 0.5 and 0.78 < 0.8, d becomes 3.5 and the result
  // 0.035. For m = 3.6, d stays 4.
  if (d - c > 0.5 && c / d < 0.8) d -= 0.5;
  return b * d;
}

}  // namespace vorlix
