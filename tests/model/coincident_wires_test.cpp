// The search for wires in one place against the rule it keeps, written as a comparison of
// every wire with every other: of the pairs in one place, the one whose later wire comes
// first, with the earliest wire it lies on.
#include "model/wires/coincident_wires.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <optional>
#include <random>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace vorlix {
namespace {

using Point = std::array<double, 3>;
using Wire = WireEnds<Point>;

std::optional<CoincidentPair> EveryPair(const std::vector<Wire>& wires) {
  std::optional<CoincidentPair> found;
  for (std::size_t i = 0; i < wires.size(); ++i)
    for (std::size_t j = i + 1; j < wires.size(); ++j) {
      const std::optional<bool> same = WiresInOnePlace(wires[i], wires[j]);
      if (!same) continue;
      const bool j_later = std::tie(wires[i].Id, i) < std::tie(wires[j].Id, j);
      const CoincidentPair pair{j_later ? wires[j].Id : wires[i].Id, j_later ? wires[i].Id : wires[j].Id, *same};
      if (!found || std::tie(pair.Wire, pair.Other) < std::tie(found->Wire, found->Other)) found = pair;
    }
  return found;
}

// The stretch from t0 to t1 of a wire in the plane z = const, moved off its axis by offset.
Wire Beside(const Wire& w, double t0, double t1, double offset, double radius) {
  const double dx = w.High[0] - w.Low[0], dy = w.High[1] - w.Low[1], length = std::hypot(dx, dy);
  const double ox = -dy / length * offset, oy = dx / length * offset;
  return {{w.Low[0] + t0 * dx + ox, w.Low[1] + t0 * dy + oy, w.Low[2]},
          {w.Low[0] + t1 * dx + ox, w.Low[1] + t1 * dy + oy, w.Low[2]},
          0,
          radius};
}

// Radials in a plane from one point, spread evenly with some jitter, numbered in a shuffled
// order, with wires elsewhere: a row of parallel wires, wires in any direction, short thick
// stubs at the hub between radials, and a wire beside a radial, farther off than their
// radius. With plant, a wire in one place with a radial of each kind: a copy given the other
// way round, a shorter wire along it half a radius off its axis, and a stub along it.
std::vector<Wire> Hub(unsigned seed, int radials, bool plant) {
  std::mt19937 random(seed);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  const Point hub{0, 0, 10};
  const double step = 6.283185307179586 / (radials + 5);  // room for five stubs
  std::vector<Wire> wires;
  auto spoke = [&](double angle, double length, double radius) {
    wires.push_back({hub, {length * std::cos(angle), length * std::sin(angle), 10.0}, 0, radius});
  };
  for (int k = 0; k < radials + 5; ++k) {
    const double angle = step * (k + 0.4 * unit(random) - 0.2);
    if (k % (radials / 5 + 1) == 0)
      spoke(angle, 0.005, 0.002);  // a stub
    else
      spoke(angle, 1.0 + 2.0 * unit(random), 1e-4 + 4e-4 * unit(random));
  }
  for (int k = 0; k < 40; ++k) wires.push_back({{0.5 * k, 5, 0}, {0.5 * k, 5, 8}, 0, 0.001});
  for (int k = 0; k < 40; ++k) {
    const Point a{4 * unit(random) - 2, 4 * unit(random) - 2, 20 * unit(random)};
    wires.push_back({a, {a[0] + unit(random), a[1] - unit(random), a[2] + unit(random)}, 0, 0.002});
  }
  const Wire near = wires[11];
  wires.push_back(Beside(near, 0.3, 0.7, 1.5 * near.Radius, near.Radius));
  if (plant) {
    const Wire a = wires[7], b = wires[static_cast<std::size_t>(radials / 2)];
    const Wire c = wires[static_cast<std::size_t>(radials - 3)];
    wires.push_back({a.High, a.Low, 0, a.Radius});
    wires.push_back(Beside(b, 0.2, 0.6, b.Radius / 2, 1e-4));
    wires.push_back(Beside(c, 0.0, 0.005 / std::hypot(c.High[0], c.High[1]), 0.0, 0.002));
  }
  std::vector<int> ids(wires.size());
  for (std::size_t i = 0; i < ids.size(); ++i) ids[i] = static_cast<int>(i);
  std::shuffle(ids.begin(), ids.end(), random);
  for (std::size_t i = 0; i < ids.size(); ++i) wires[i].Id = ids[i];
  return wires;
}

TEST(CoincidentWires, FindsWhatComparingEveryPairFinds) {
  for (const bool plant : {false, true})
    for (const unsigned seed : {1u, 2u}) {
      SCOPED_TRACE(std::to_string(seed) + (plant ? " with wires in one place" : ""));
      const std::vector<Wire> wires = Hub(seed, 600, plant);
      const std::optional<CoincidentPair> expected = EveryPair(wires);
      EXPECT_EQ(expected.has_value(), plant);  // the fixture holds what it is meant to show
      EXPECT_EQ(FirstCoincidentWires(wires), expected);
      // Each planted pair on its own, whichever its later wire is.
      if (plant)
        for (std::size_t k = 1; k <= 3; ++k) {
          std::vector<Wire> one(wires.begin(), wires.end() - 3);
          one.push_back(wires[wires.size() - k]);
          const std::optional<CoincidentPair> alone = EveryPair(one);
          ASSERT_TRUE(alone.has_value()) << k;
          EXPECT_EQ(FirstCoincidentWires(one), alone) << k;
        }
    }
}

// A point that counts the reads of its coordinates.
struct CountedPoint {
  Point At;
  long long* Reads = nullptr;
  double operator[](std::size_t k) const {
    ++*Reads;
    return At[k];
  }
};

TEST(CoincidentWires, WiresOfAHubAreNotComparedPairByPair) {
  // The wires of a hub all span its centre, so the sweep alone would compare every pair of
  // them, some forty coordinate reads a pair; only wires of near directions are compared.
  for (const int radials : {1000, 4000}) {
    long long reads = 0;
    std::vector<WireEnds<CountedPoint>> wires;
    for (const Wire& w : Hub(4, radials, true)) wires.push_back({{w.Low, &reads}, {w.High, &reads}, w.Id, w.Radius});
    ASSERT_TRUE(FirstCoincidentWires(std::move(wires)).has_value());
    EXPECT_LT(reads, 400LL * radials) << radials;
  }
}

// Wires from one point so thick or so short that each direction's slack takes in every other,
// numbered in their order: the search stops at the first wire in one place with an earlier
// one, and a wire no longer than its radius is in no place, so the reads follow the count of
// wires, and the search finds what comparing every pair finds.
TEST(CoincidentWires, ThickOrCollapsedHubsAreNotComparedPairByPair) {
  // count wires from (0, 0, 10), turned evenly in the plane z = 10 or all along the vertical.
  const auto hub = [](int count, double length, double radius, bool turned) {
    std::vector<Wire> wires;
    for (int k = 0; k < count; ++k) {
      const double angle = 6.283185307179586 * k / count;
      const Point end =
          turned ? Point{length * std::cos(angle), length * std::sin(angle), 10.0} : Point{0.0, 0.0, 10.0 + length};
      wires.push_back({{0.0, 0.0, 10.0}, end, k, radius});
    }
    return wires;
  };
  const struct {
    const char* name;
    double length, radius;
    bool turned, in_one_place;
  } hubs[] = {
      {"spokes 2 m long, 0.5 m thick", 2.0, 0.5, true, true},
      {"one wire 2 m long in one place again and again", 2.0, 0.001, false, true},
      {"stubs 0.4 m long, 0.5 m thick", 0.4, 0.5, true, false},
  };
  for (const auto& each : hubs) {
    SCOPED_TRACE(each.name);
    const std::vector<Wire> few = hub(200, each.length, each.radius, each.turned);
    EXPECT_EQ(EveryPair(few).has_value(), each.in_one_place);  // the fixture holds what it is meant to show
    EXPECT_EQ(FirstCoincidentWires(few), EveryPair(few));
    const int count = 3000;
    long long reads = 0;
    std::vector<WireEnds<CountedPoint>> wires;
    for (const Wire& w : hub(count, each.length, each.radius, each.turned))
      wires.push_back({{w.Low, &reads}, {w.High, &reads}, w.Id, w.Radius});
    EXPECT_EQ(FirstCoincidentWires(std::move(wires)).has_value(), each.in_one_place);
    EXPECT_LT(reads, 400LL * count);
  }
}

}  // namespace
}  // namespace vorlix
