// Directions in cubes: every point within the reach of another lies in a cube visited from it,
// wherever the cubes' borders fall; and the reach of a dot product holds for directions not
// quite of unit length.
#include "platform/core/direction_grid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace vorlix {
namespace {

Direction3 RandomDirection(std::mt19937_64& random) {
  std::normal_distribution<double> normal;
  const Direction3 d{normal(random), normal(random), normal(random)};
  const double norm = std::hypot(d[0], d[1], d[2]);
  return {d[0] / norm, d[1] / norm, d[2] / norm};
}

TEST(DirectionGrid, EveryPointWithinTheReachIsVisited) {
  std::mt19937_64 random(7);
  std::uniform_real_distribution<double> unit(-1.0, 1.0);
  // Below the least side, at it, and cubes of a few to one per axis.
  for (double reach : {1e-7, 1e-5, 0.003, 0.1, 0.5, 1.3, 1.99}) {
    SCOPED_TRACE("reach " + std::to_string(reach));
    std::vector<Direction3> points;
    std::vector<std::pair<int, int>> close;  // pairs within the reach
    for (int k = 0; k < 200; ++k) points.push_back(RandomDirection(random));
    // Pairs exactly `reach` apart along an axis or a diagonal, the first on a multiple of the
    // reach, just below and just above one (about the cubes' borders), or anywhere.
    for (int k = 0; k < 300; ++k) {
      const int axis = k % 3;
      const double steps = std::floor(unit(random) / reach);
      const double place[] = {steps * reach, std::nextafter(steps * reach, -2.0), std::nextafter(steps * reach, 2.0),
                              steps * reach * (1.0 + 1e-6), unit(random)};
      Direction3 p{0.6 * unit(random), 0.6 * unit(random), 0.6 * unit(random)};
      p[axis] = std::clamp(place[k % 5], -0.9, 0.9);
      Direction3 q = p;
      if (k % 4 == 0) {
        const double side = reach / std::sqrt(3.0);
        q = {p[0] + side, p[1] - side, p[2] + side};
      } else {
        q[axis] += reach;
      }
      if (std::fabs(q[0]) >= 2.0 || std::fabs(q[1]) >= 2.0 || std::fabs(q[2]) >= 2.0) continue;
      close.emplace_back(static_cast<int>(points.size()), static_cast<int>(points.size()) + 1);
      points.push_back(p);
      points.push_back(q);
    }
    for (std::size_t i = 0; i < points.size(); ++i)
      for (std::size_t j = 0; j < i; ++j) {
        const double dx = points[i][0] - points[j][0], dy = points[i][1] - points[j][1],
                     dz = points[i][2] - points[j][2];
        if (std::sqrt(dx * dx + dy * dy + dz * dz) <= reach)
          close.emplace_back(static_cast<int>(i), static_cast<int>(j));
      }
    std::vector<double> order;
    for (std::size_t k = 0; k < points.size(); ++k) order.push_back(static_cast<double>(k % 7));
    const std::optional<DirectionGrid> grid = DirectionGrid::Make(points, reach, order);
    ASSERT_TRUE(grid.has_value());
    std::vector<std::set<int>> seen(points.size());
    std::size_t visits = 0;
    for (std::size_t i = 0; i < points.size(); ++i)
      grid->VisitNear(points[i], [&](std::span<const int> cube) {
        for (std::size_t k = 0; k < cube.size(); ++k) {
          seen[i].insert(cube[k]);
          ++visits;
          // Each cube lists its members by order, then by index.
          if (k > 0) {
            const auto a = static_cast<std::size_t>(cube[k - 1]), b = static_cast<std::size_t>(cube[k]);
            EXPECT_TRUE(order[a] < order[b] || (order[a] == order[b] && a < b));
          }
        }
      });
    for (const auto& [i, j] : close) {
      EXPECT_TRUE(seen[static_cast<std::size_t>(i)].contains(j)) << i << " " << j;
      EXPECT_TRUE(seen[static_cast<std::size_t>(j)].contains(i)) << j << " " << i;
    }
    // Each point is seen from itself, and a fine grid visits few points.
    for (std::size_t i = 0; i < points.size(); ++i) EXPECT_TRUE(seen[i].contains(static_cast<int>(i)));
    if (reach < 0.01) {
      EXPECT_LT(visits, 20 * points.size());
    }
  }
}

// The grid says itself whether directions fit it: a reach below 2, every coordinate finite and
// within 2 of the origin, every order value finite; the caller pairs the others one by one.
TEST(DirectionGrid, DirectionsThatFitNoGridAreRefused) {
  const double nan = std::nan("");
  const double inf = std::numeric_limits<double>::infinity();
  const std::vector<Direction3> unit = {{1, 0, 0}, {0, 1, 0}, {0, 0, -1}};
  const std::vector<double> lengths = {1.0, 2.0, 3.0};
  struct Case {
    const char* what;
    std::vector<Direction3> directions;
    double reach;
    std::vector<double> order;
    bool fits;
  };
  const Case cases[] = {
      {"unit directions", unit, 0.1, lengths, true},
      {"no order", unit, 1.99, {}, true},
      {"a coordinate just below 2", {{1.9999999, 0, 0}, {0, -1.9999999, 0}}, 0.1, {}, true},
      {"a reach of 2", unit, 2.0, lengths, false},
      {"a reach beyond 2", unit, inf, lengths, false},
      {"a reach that is no number", unit, nan, lengths, false},
      {"a coordinate of 2", {{1, 0, 0}, {0, 0, 2}}, 0.1, {}, false},
      {"a coordinate below -2", {{-2.5, 0, 0}}, 0.1, {}, false},
      {"a coordinate that is no number", {{1, 0, 0}, {0, nan, 0}}, 0.1, {}, false},
      {"an infinite coordinate", {{inf, 0, 0}}, 0.1, {}, false},
      {"an order value that is no number", unit, 0.1, {1.0, nan, 3.0}, false},
      {"an infinite order value", unit, 0.1, {1.0, 2.0, inf}, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(DirectionGrid::Make(c.directions, c.reach, c.order).has_value(), c.fits) << c.what;
}

// Pairs of directions whose squared lengths lie within a spread of 1, at every angle: their
// distance is within the reach of their computed dot product.
TEST(DirectionGrid, TheReachOfADotProductHoldsForDirectionsNearlyOfUnitLength) {
  std::mt19937_64 random(11);
  std::uniform_real_distribution<double> unit(-1.0, 1.0);
  for (double spread : {0.0, 1e-15, 1e-7, 1e-3, 0.5}) {
    SCOPED_TRACE("spread " + std::to_string(spread));
    for (int k = 0; k < 2000; ++k) {
      Direction3 u = RandomDirection(random), v = RandomDirection(random);
      // Near, equal and opposite directions besides the random ones.
      if (k % 4 == 1) v = u;
      if (k % 4 == 2) {
        for (int c = 0; c < 3; ++c) v[c] = u[c] + 1e-6 * unit(random);
        const double norm = std::hypot(v[0], v[1], v[2]);
        for (double& c : v) c /= norm;
      }
      if (k % 4 == 3)
        for (int c = 0; c < 3; ++c) v[c] = -u[c];
      const double su = std::sqrt(1.0 + spread * unit(random)), sv = std::sqrt(1.0 + spread * unit(random));
      for (int c = 0; c < 3; ++c) u[c] *= su, v[c] *= sv;
      const double actual = DirectionSpread(std::vector<Direction3>{u, v});
      ASSERT_LE(actual, spread * (1.0 + 1e-9) + 1e-15);
      const double dot = u[0] * v[0] + u[1] * v[1] + u[2] * v[2];
      const double distance = std::hypot(u[0] - v[0], u[1] - v[1], u[2] - v[2]);
      EXPECT_LE(distance, DirectionReach(dot, actual));
    }
  }
  const double nan = std::nan("");
  EXPECT_TRUE(std::isinf(DirectionSpread(std::vector<Direction3>{{1, 0, 0}, {nan, 0, 0}})));
  EXPECT_TRUE(std::isinf(DirectionSpread(std::vector<Direction3>{{1e300, 1e300, 0}})));
}

}  // namespace
}  // namespace vorlix
