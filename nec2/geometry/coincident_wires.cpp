// Wires in one place: the structure's segments gathered into straight wires, which are
// compared with the program's one predicate.
#include "model/wires/coincident_wires.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "nec2/geometry/c_geometry.h"

namespace vorlix {

namespace {

using point = std::array<double, 3>;

// Segments of one straight wire go on in one direction, to the rounding of their ends.
constexpr double kSameDirection = 1.0 - 1e-9;

}  // namespace

std::optional<CoincidentPair> c_geometry::find_coincident_wires() const {
  auto end1 = [this](int i) { return point{seg_x[i], seg_y[i], seg_z[i]}; };
  auto end2 = [this](int i) { return point{seg_x2[i], seg_y2[i], seg_z2[i]}; };
  auto direction = [&](int i) {
    const point a = end1(i), b = end2(i);
    const double length = std::hypot(b[0] - a[0], b[1] - a[1], b[2] - a[2]);
    return point{(b[0] - a[0]) / length, (b[1] - a[1]) / length, (b[2] - a[2]) / length};
  };
  std::vector<WireEnds<point>> wires;
  for (int i = 0; i < segment_count; ++i) {
    const bool goes_on = i > 0 && seg_tag[i] == seg_tag[i - 1] && end1(i) == end2(i - 1) && [&] {
      const point a = direction(i - 1), b = direction(i);
      return a[0] * b[0] + a[1] * b[1] + a[2] * b[2] >= kSameDirection;
    }();
    if (goes_on) {
      wires.back().High = end2(i);
      wires.back().Radius = std::max(wires.back().Radius, seg_radius[i]);
    } else {
      wires.push_back({end1(i), end2(i), i, seg_radius[i]});  // named by its first segment
    }
  }
  return FirstCoincidentWires(std::move(wires));
}

}  // namespace vorlix
