/*
 * Turns and shifts straight-wire endpoints. Each of the three rotations rounds its pair to five
 * decimals before the shift is added. MoveAndRotateWires reads coordinates only from the saved
 * records and writes into the live ones, so each new set of totals starts from the same input.
 */
#include "app/dialogs/move_rotate.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vorlix {

double RoundToFiveDecimals(double value) {
  constexpr double kScale = 100000.0;
  // Example: -2.345678 gives floor(234567.8 + 0.5) / 1e5 = 2.34568 as the magnitude, returned as
  // -2.34568.
  const double magnitude = std::floor(std::fabs(value) * kScale + 0.5) / kScale;
  // "+ 0.0" keeps a rounded-away negative from becoming -0.
  return (value < 0.0 ? -magnitude : magnitude) + 0.0;
}

void RotatePair(double& u, double& v, double degrees) {
  const double r = std::hypot(u, v);
  // Works in polar form: (1, 0) turned by 90 degrees has r = 1 and angle pi/2, and the tiny cosine
  // rounds to 0, giving exactly (0, 1).
  const double angle = std::atan2(v, u) + degrees * std::numbers::pi / 180.0;
  u = RoundToFiveDecimals(r * std::cos(angle));
  v = RoundToFiveDecimals(r * std::sin(angle));
}

namespace {

struct Point {
  double x, y, z;
};

Point Moved(Point p, const MoveRotateValues& values) {
  RotatePair(p.y, p.z, values.ax);
  RotatePair(p.x, p.z, values.ay);
  RotatePair(p.x, p.y, values.az);
  return {p.x + values.dx, p.y + values.dy, p.z + values.dz};
}

}  // namespace

bool AnyWireMarked(std::span<const ANTCARD> elements) {
  return std::any_of(elements.begin(), elements.end(),
                     [](const ANTCARD& e) { return e.Kind == CardKind::GW && e.I4 != 0; });
}

void MoveAndRotateWires(std::span<const ANTCARD> saved, std::span<ANTCARD> elements, const MoveRotateValues& values,
                        bool only_marked, int chosen) {
  const std::size_t count = std::min(saved.size(), elements.size());
  // With only_marked but no marked wire among the first count records, the single chosen index is
  // used instead; chosen = -1 then matches no record and nothing moves.
  const bool marked = only_marked && AnyWireMarked(saved.first(count));
  for (std::size_t i = 0; i < count; ++i) {
    ANTCARD& element = elements[i];
    if (element.Kind != CardKind::GW) continue;
    if (only_marked && (marked ? element.I4 == 0 : static_cast<int>(i) != chosen)) continue;
    const ANTCARD& original = saved[i];
    const Point first = Moved({original.F1, original.F2, original.F3}, values);
    const Point second = Moved({original.F4, original.F5, original.F6}, values);
    element.F1 = first.x;
    element.F2 = first.y;
    element.F3 = first.z;
    element.F4 = second.x;
    element.F5 = second.y;
    element.F6 = second.z;
  }
}

}  // namespace vorlix
