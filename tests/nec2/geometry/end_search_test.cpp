// The end search against the rule it keeps, written as a comparison of every end with every
// other: the first end of another segment, in numbering order after the end's own segment,
// within the end's own Manhattan tolerance.
#include "nec2/geometry/end_search.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstddef>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace vorlix {
namespace {

// Segments as the search sees them, with their tolerances and the links set before it (an
// end on the ground holds its own segment number).
struct ends_case {
  explicit ends_case(std::string case_name) : name(std::move(case_name)) {}

  std::string name;
  std::vector<double> x1, y1, z1, x2, y2, z2, tolerance;
  std::vector<int> end1_link, end2_link;

  void add(const std::array<double, 3>& a, const std::array<double, 3>& b, double t) {
    x1.push_back(a[0]), y1.push_back(a[1]), z1.push_back(a[2]);
    x2.push_back(b[0]), y2.push_back(b[1]), z2.push_back(b[2]);
    tolerance.push_back(t);
    end1_link.push_back(0), end2_link.push_back(0);
  }
  // A segment of the length, with the tolerance the connection search gives it.
  void add_segment(const std::array<double, 3>& a, const std::array<double, 3>& b) {
    add(a, b, 0.001 * std::hypot(b[0] - a[0], b[1] - a[1], b[2] - a[2]));
  }
  segment_end_points points() const { return {x1, y1, z1, x2, y2, z2}; }
};

// Every end compared with every end of the other segments, in the order the rule takes them.
void brute_force_links(const ends_case& c, std::vector<int>& end1_link, std::vector<int>& end2_link) {
  const int n = static_cast<int>(c.tolerance.size());
  auto find = [&](int i, int e, double x, double y, double z) {
    for (int step = 1; step < n; ++step) {
      const int j = (i + step) % n;
      for (int f = 0; f < 2; ++f) {
        const double px = f == 0 ? c.x1[j] : c.x2[j], py = f == 0 ? c.y1[j] : c.y2[j];
        const double pz = f == 0 ? c.z1[j] : c.z2[j];
        if (std::fabs(x - px) + std::fabs(y - py) + std::fabs(z - pz) <= c.tolerance[i])
          return f == e ? -(j + 1) : j + 1;
      }
    }
    return 0;
  };
  for (int i = 0; i < n; ++i) {
    if (end1_link[i] != i + 1) end1_link[i] = find(i, 0, c.x1[i], c.y1[i], c.z1[i]);
    if (end2_link[i] != i + 1) end2_link[i] = find(i, 1, c.x2[i], c.y2[i], c.z2[i]);
  }
}

// Wires of fine and coarse segments side by side and end to end: a 1 mm wire along y beside a
// 16 mm one, a 24 mm wire going on from the fine one's end, and a coarse wire whose end lies
// within its own tolerance of a fine end, but not within the fine end's.
ends_case mixed_lengths() {
  ends_case c("fine and coarse wires");
  for (int k = 0; k < 400; ++k) c.add_segment({0, 0.001 * k, 0}, {0, 0.001 * (k + 1), 0});
  for (int k = 0; k < 30; ++k) c.add_segment({0.5, 0.016 * k, 0}, {0.5, 0.016 * (k + 1), 0});
  for (int k = 0; k < 20; ++k) c.add_segment({0, 0.4 + 0.024 * k, 0}, {0, 0.4 + 0.024 * (k + 1), 0});
  c.add_segment({0.00001, 0.2, 0}, {0.01601, 0.2, 0});  // 16 µm tolerance, 10 µm from a fine end
  c.add_segment({0.5, 0.48, 0}, {0.5, 0.48, 0.024});    // on the 16 mm wire's last end
  return c;
}

// Ends at shared places, off by up to twice a tolerance, with lengths over five decades, some
// ends on the ground, and many ends at one point; and ends just on a tolerance's edge on one
// axis or spread over three.
ends_case random_structure(unsigned seed) {
  ends_case c("random structure " + std::to_string(seed));
  std::mt19937 random(seed);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  std::vector<std::array<double, 3>> places;
  for (int k = 0; k < 40; ++k) places.push_back({unit(random), unit(random), unit(random)});
  auto near = [&](const std::array<double, 3>& place, double reach) {
    std::array<double, 3> p = place;
    for (double& v : p) v += reach * (2.0 * unit(random) - 1.0);
    return p;
  };
  for (int s = 0; s < 600; ++s) {
    const double length = std::pow(10.0, -4.0 + 5.0 * unit(random));
    const double t = 0.001 * length;
    const std::array<double, 3> a = near(places[random() % places.size()], 2.0 * t);
    const std::array<double, 3> b =
        s % 3 == 0 ? near(places[random() % places.size()], 2.0 * t) : std::array<double, 3>{a[0] + length, a[1], a[2]};
    c.add(a, b, t);
    if (s % 17 == 0) c.end1_link.back() = s + 1;
  }
  for (int s = 0; s < 60; ++s) c.add(places[0], near(places[1], 0.0), 0.01);  // a junction of many
  const double t = 0.25;
  c.add({0.5, 0.5, 0.5}, {9, 9, 9}, t);
  c.add({0.5 + t, 0.5, 0.5}, {8, 8, 8}, 1e-9);
  c.add({0.5, 0.5 - t / 2, 0.5 + t / 2}, {7, 7, 7}, 1e-9);
  c.add({0.5 - t / 4, 0.5 + t / 2, 0.5 - t / 4}, {6, 6, 6}, 1e-9);
  c.add({0.5 + std::nextafter(t, 1.0), 0.5, 0.5}, {5, 5, 5}, 1e-9);
  // Rows of ends each exactly its tolerance from the next, which the tree's boxes divide.
  for (double k = 0; k < 64; ++k) c.add({10 + t * k, 0, 0}, {10 + t * k, 0, 5 + k}, t);
  for (double k = 0; k < 64; ++k) c.add({40 - t * k, 0, 0}, {40 - t * k, 0, 5 + k}, t);  // numbered the other way
  return c;
}

// Radials of 0.5 to 5 m meeting at a hub, numbered among wires elsewhere so that the first end
// after the last member is found around the numbering: with every hub end in one place, and
// with the ends scattered about it by tenths of a millimetre, so that the tolerances of the
// longer radials (up to 5 mm) take groups of ends whole and those of the shorter ones (from
// 0.5 mm) do not; a few hub ends on the ground.
ends_case hub(unsigned seed, int radials, double scatter) {
  ends_case c("hub of " + std::to_string(radials) + " radials scattered by " + std::to_string(scatter));
  std::mt19937 random(seed);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  const std::array<double, 3> centre{1, 2, 3};
  for (int k = 0; k < radials; ++k) {
    if (k % 50 == 0) c.add_segment({5.0 + k, 0, 0}, {5.0 + k, 1, 0});  // a wire elsewhere
    const double angle = 6.283185307179586 * unit(random), length = 0.5 + 4.5 * unit(random);
    std::array<double, 3> a = centre;
    for (double& v : a) v += scatter * (2.0 * unit(random) - 1.0);
    c.add_segment(a, {a[0] + length * std::cos(angle), a[1] + length * std::sin(angle), a[2] + 0.1 * length});
    if (k % 97 == 0) c.end1_link.back() = static_cast<int>(c.tolerance.size());
  }
  return c;
}

TEST(EndSearch, FindsWhatComparingEveryPairFinds) {
  std::vector<ends_case> cases = {mixed_lengths(),     random_structure(1), random_structure(2),
                                  random_structure(3), hub(4, 1500, 0.0),   hub(5, 1500, 2e-4)};
  cases.emplace_back("no segments");
  ends_case single("one segment");
  single.add_segment({0, 0, 0}, {0, 0, 0});
  cases.push_back(single);
  for (const ends_case& c : cases) {
    std::vector<int> found1 = c.end1_link, found2 = c.end2_link;
    link_touching_ends(c.points(), c.tolerance, found1, found2);
    std::vector<int> expected1 = c.end1_link, expected2 = c.end2_link;
    brute_force_links(c, expected1, expected2);
    EXPECT_EQ(found1, expected1) << c.name;
    EXPECT_EQ(found2, expected2) << c.name;
  }
  // The mixed fixture holds what it is meant to show: fine ends joined; a coarse end that sees a
  // fine end (end 2 of segment 200) whose own search passes it by for segment 200's end 1;
  // and a coarse wire's end on another coarse wire.
  const ends_case mixed = mixed_lengths();
  std::vector<int> end1 = mixed.end1_link, end2 = mixed.end2_link;
  link_touching_ends(mixed.points(), mixed.tolerance, end1, end2);
  EXPECT_EQ(end2[0], 2);
  EXPECT_EQ(end1[450], 200);
  EXPECT_EQ(end1[200], 200);
  EXPECT_EQ(end2[199], 201);
  EXPECT_EQ(end1[451], 430);
}

}  // namespace
}  // namespace vorlix
