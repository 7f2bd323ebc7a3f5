/*
 * Builds the near-field colour table by interpolating each channel linearly between knot rows, and
 * maps magnitudes to its entries. MakeNearFieldGradient fills entries 1 to 253 from
 * NearFieldRampRow. NearFieldGradientIndex picks an entry from a magnitude and the scale's top,
 * and GradientColor turns an entry into channel fractions. Colours are packed with red in the low
 * byte, then green, then blue.
 */
#include "views/near_field_gradient.h"

#include <algorithm>
#include <cmath>

namespace vorlix {
namespace {

struct RampKnot {
  int Row;
  int Red, Green, Blue;
};
// The rows where a channel starts or ends a linear run.
constexpr RampKnot kKnots[] = {
    {0, 112, 38, 255},   {14, 38, 38, 255},   {53, 38, 255, 255}, {66, 38, 255, 255},  {106, 38, 255, 38},
    {146, 255, 255, 38}, {159, 255, 255, 38}, {200, 255, 38, 38}, {240, 255, 38, 255}, {253, 255, 38, 255},
};

// Rounds to the nearest integer. Example: from 38 to 255 between rows 14 and 53, row 33 gives 38 +
// 217 × 19 / 39 = 143.7, so 144. The knot rows rise strictly, so the divisor is never 0.
int Between(int from, int to, int row, int row_from, int row_to) {
  return static_cast<int>(std::lround(from + double(to - from) * (row - row_from) / (row_to - row_from)));
}

}  // namespace

std::uint32_t NearFieldRampRow(int row) {
  // Rows outside 0 to the last knot row are clamped. The search stops at the first knot at or past
  // the row, so row 0 uses the first two knots.
  row = std::clamp(row, 0, kKnots[std::size(kKnots) - 1].Row);
  std::size_t k = 1;
  while (k + 1 < std::size(kKnots) && kKnots[k].Row < row) ++k;
  const RampKnot& a = kKnots[k - 1];
  const RampKnot& b = kKnots[k];
  const int red = Between(a.Red, b.Red, row, a.Row, b.Row);
  const int green = Between(a.Green, b.Green, row, a.Row, b.Row);
  const int blue = Between(a.Blue, b.Blue, row, a.Row, b.Row);
  return static_cast<std::uint32_t>(red) | static_cast<std::uint32_t>(green) << 8 |
         static_cast<std::uint32_t>(blue) << 16;
}

NearFieldGradient MakeNearFieldGradient() {
  NearFieldGradient table{};
  for (int entry = 1; entry <= kNearFieldTopGradient; ++entry) table[entry] = NearFieldRampRow(entry - 1);
  return table;
}

int NearFieldGradientIndex(double magnitude, double scale_max) {
  const double top = scale_max > 0.0 && std::isfinite(scale_max) ? scale_max : 1.0;
  // Example: magnitude 1 on a scale top of 2 gives floor(126.5 + 0.5) = 127. A result above 252 is
  // cut to 252.
  const double index = std::floor(kNearFieldTopGradient * magnitude / top + 0.5);
  if (!(index >= 1.0)) return 1;  // also NaN
  return static_cast<int>(std::min<double>(index, kNearFieldTopGradient - 1));
}

GradientRgb GradientColor(const NearFieldGradient& table, int index) {
  const std::uint32_t colour = table[static_cast<std::size_t>(std::clamp(index, 1, kNearFieldTopGradient - 1))];
  return {(colour & 0xFF) / 255.0f, (colour >> 8 & 0xFF) / 255.0f, (colour >> 16 & 0xFF) / 255.0f};
}

}  // namespace vorlix
