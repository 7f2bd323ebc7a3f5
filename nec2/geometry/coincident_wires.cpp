// Wires in one place: the structure's segments gathered into straight wires, whose ends,
// put in one order, are sorted so that wires with the same two ends stand side by side.
#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <tuple>
#include <vector>

#include "nec2/geometry/c_geometry.h"

namespace vorlix {

namespace {

using point = std::array<double, 3>;

// Segments of one straight wire go on in one direction, to the rounding of their ends.
constexpr double kSameDirection = 1.0 - 1e-9;

}  // namespace

std::optional<std::array<int, 2>> c_geometry::find_coincident_wires() const {
  auto end1 = [this](int i) { return point{seg_x[i], seg_y[i], seg_z[i]}; };
  auto end2 = [this](int i) { return point{seg_x2[i], seg_y2[i], seg_z2[i]}; };
  auto direction = [&](int i) {
    const point a = end1(i), b = end2(i);
    const double length = std::hypot(b[0] - a[0], b[1] - a[1], b[2] - a[2]);
    return point{(b[0] - a[0]) / length, (b[1] - a[1]) / length, (b[2] - a[2]) / length};
  };
  struct wire {
    point low, high;
    int first;  // its first segment
  };
  std::vector<wire> wires;
  for (int i = 0; i < segment_count; ++i) {
    const bool goes_on = i > 0 && seg_tag[i] == seg_tag[i - 1] && end1(i) == end2(i - 1) && [&] {
      const point a = direction(i - 1), b = direction(i);
      return a[0] * b[0] + a[1] * b[1] + a[2] * b[2] >= kSameDirection;
    }();
    if (goes_on) {
      wires.back().high = end2(i);
    } else {
      wires.push_back({end1(i), end2(i), i});
    }
  }
  for (wire& w : wires)
    if (w.high < w.low) std::swap(w.low, w.high);
  std::sort(wires.begin(), wires.end(), [](const wire& a, const wire& b) {
    return std::tie(a.low, a.high, a.first) < std::tie(b.low, b.high, b.first);
  });
  // A run of equal ends begins with its earliest wire.
  std::optional<std::array<int, 2>> found;
  for (std::size_t i = 1, start = 0; i < wires.size(); ++i) {
    if (wires[i].low != wires[start].low || wires[i].high != wires[start].high) {
      start = i;
      continue;
    }
    if (!found || wires[i].first < (*found)[0]) found = std::array<int, 2>{wires[i].first, wires[start].first};
  }
  return found;
}

}  // namespace vorlix
