#include "platform/core/direction_grid.h"

#include <cassert>
#include <cmath>
#include <limits>
#include <tuple>

namespace vorlix {

double DirectionSpread(std::span<const Direction3> directions) {
  double spread = 0.0;
  for (const Direction3& d : directions) {
    const double off = std::fabs(d[0] * d[0] + d[1] * d[1] + d[2] * d[2] - 1.0);
    if (!std::isfinite(off)) return std::numeric_limits<double>::infinity();
    spread = std::max(spread, off);
  }
  return spread;
}

double DirectionReach(double cosine, double spread) {
  // |u - v|^2 = |u|^2 + |v|^2 - 2 u.v; 1e-12 covers the rounding of the dot product and of this
  // sum, thousands of times over.
  return std::sqrt(std::max(2.0 * (1.0 + spread) - 2.0 * cosine, 0.0) + 1e-12);
}

std::optional<DirectionGrid> DirectionGrid::Make(std::span<const Direction3> directions, double reach,
                                                 std::span<const double> order) {
  const auto fits = [](const Direction3& d) {
    return std::all_of(d.begin(), d.end(), [](double c) { return std::fabs(c) < 2.0; });
  };
  if (!(reach < 2.0) || !std::all_of(directions.begin(), directions.end(), fits) ||
      !std::all_of(order.begin(), order.end(), [](double o) { return std::isfinite(o); }))
    return std::nullopt;
  assert(order.empty() || order.size() == directions.size());
  return DirectionGrid(directions, reach, order);
}

DirectionGrid::DirectionGrid(std::span<const Direction3> directions, double reach, std::span<const double> order)
    // Two points within `reach` differ by less than one side in each coordinate, the rounding
    // of the cubes' numbers included, and so lie in the same or neighbouring cubes. A side of
    // at least 1e-5 keeps the cubes' numbers within their keys' 19 bits.
    : scale_(1.0 / (std::max(reach, 1e-5) * (1.0 + 1e-6))) {
  struct placed {
    std::uint64_t key;
    double order;
    int index;
  };
  std::vector<placed> all;
  all.reserve(directions.size());
  for (std::size_t i = 0; i < directions.size(); ++i)
    all.push_back({Key(CubeOf(directions[i])), order.empty() ? 0.0 : order[i], static_cast<int>(i)});
  std::sort(all.begin(), all.end(), [](const placed& a, const placed& b) {
    return std::tie(a.key, a.order, a.index) < std::tie(b.key, b.order, b.index);
  });
  members_.reserve(all.size());
  for (const placed& p : all) {
    if (keys_.empty() || keys_.back() != p.key) {
      keys_.push_back(p.key);
      starts_.push_back(members_.size());
    }
    members_.push_back(p.index);
  }
  starts_.push_back(members_.size());
}

std::array<std::int64_t, 3> DirectionGrid::CubeOf(const Direction3& p) const {
  assert(std::fabs(p[0]) < 2.0 && std::fabs(p[1]) < 2.0 && std::fabs(p[2]) < 2.0);
  return {static_cast<std::int64_t>(std::floor(p[0] * scale_)), static_cast<std::int64_t>(std::floor(p[1] * scale_)),
          static_cast<std::int64_t>(std::floor(p[2] * scale_))};
}

std::uint64_t DirectionGrid::Key(const std::array<std::int64_t, 3>& cube) {
  // Cube numbers lie within +-2.1e5 (length 2 over a side of 1e-5), and their neighbours' too:
  // 19 bits each once shifted by 2^18, z the lowest.
  constexpr std::int64_t kShift = std::int64_t{1} << 18;
  return static_cast<std::uint64_t>(cube[0] + kShift) << 38 | static_cast<std::uint64_t>(cube[1] + kShift) << 19 |
         static_cast<std::uint64_t>(cube[2] + kShift);
}

}  // namespace vorlix
