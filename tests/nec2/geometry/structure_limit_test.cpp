#include "nec2/geometry/structure_limit.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <vector>

#include "nec2/geometry/c_geometry.h"
#include "nec2/geometry/geometry_error.h"
#include "structure_fixture.h"

namespace vorlix {
namespace {

using namespace structure_test;

TEST(StructureLimit, EquationLimitIsTheLargestMatrixThatFitsTheMemory) {
  struct limit_case {
    std::uint64_t bytes;
    int limit;
  };
  const limit_case cases[] = {
      {16ull * 100 * 100, 100},     // exactly 100 x 100 elements
      {16ull * 100 * 100 - 1, 99},  // one byte short
      {0, 1},                       // unknown or no memory still leaves one equation
      {1ull << 62, 46340},          // capped where row * N + column leaves the int range
      {16ull * 37000 * 37000, 37000},
  };
  for (const limit_case& c : cases) EXPECT_EQ(equation_limit_for_memory(c.bytes), c.limit) << c.bytes;
  EXPECT_GE(structure_equation_limit(), 1);
}

struct refused_case {
  const char* name;
  std::vector<ANTCARD> records;
};

// Each would need far more than the limit; each must fail with the limit error before its
// arrays grow (an allocation of that size would throw or take minutes).
TEST(StructureLimit, OversizedStructuresAreRefusedBeforeTheyAreBuilt) {
  const ANTCARD five = wire(1, 5, 0, 0, 0, 0, 0, 1);
  const std::vector<refused_case> cases = {
      {"100000 copies of a 5-segment wire", {five, card(CardKind::GM, 1, 100000, {0, 0, 0, 0.1, 0, 0, 0})}},
      {"2147483647 copies of a 5-segment wire", {five, card(CardKind::GM, 1, INT_MAX, {0, 0, 0, 0.1, 0, 0, 0})}},
      {"arc of 2000000000 segments", {card(CardKind::GA, 1, 2000000000, {1, 0, 90, 0.001})}},
      {"helix of 2000000000 segments", {card(CardKind::GH, 1, 2000000000, {1, 4, 0.5, 0.5, 0.5, 0.5, 0.001})}},
      {"straight wire of 2147483647 segments", {wire(1, INT_MAX, 0, 0, 0, 0, 0, 1)}},
      {"rotation into 2000000000 copies", {five, card(CardKind::GR, 1, 2000000000)}},
      {"mirror planes over the limit", {wire(1, 15000, 1, 1, 1, 2, 2, 2), card(CardKind::GX, 1, 111)}},
      {"patch grid of 100000 x 100000",
       {card(CardKind::SM, 100000, 100000, {0, 0, 0, 1, 0, 0}), card(CardKind::SC, 0, 0, {1, 1, 0})}},
  };
  for (const refused_case& c : cases) {
    structure s;
    s.geometry().equation_limit = 40000;
    for (const ANTCARD& record : c.records) s.add(record);
    EXPECT_LT(s.build(), 0) << c.name;
    EXPECT_EQ(s.error_triple(), (std::array<int, 3>{0, geometry_code::too_many_equations, 40000})) << c.name;
    EXPECT_LE(s.geometry().seg_x.length(), 40000) << c.name;
  }
}

TEST(StructureLimit, StructureAtTheLimitIsBuiltAndConnected) {
  // 7999 copies of a 5-segment wire, each starting where the previous one ends: 40000
  // segments in one chain, the largest structure a limit of 40000 allows.
  structure s;
  s.geometry().equation_limit = 40000;
  s.add(wire(1, 5, 0, 0, 0, 0, 0, 1)).add(card(CardKind::GM, 1, 7999, {0, 0, 0, 0, 0, 1, 0}));
  ASSERT_GE(s.build(), 0);
  const c_geometry& g = s.geometry();
  ASSERT_EQ(g.segment_count, 40000);
  EXPECT_EQ(g.end1_link[0], 0);
  EXPECT_EQ(g.end2_link[39999], 0);
  for (int i = 1; i < 40000; ++i) {
    ASSERT_EQ(g.end1_link[i], i) << i + 1;
    ASSERT_EQ(g.end2_link[i - 1], i + 1) << i;
  }
}

TEST(StructureLimit, PatchesCutWhereWiresEndOnThemCountAgainstTheLimit) {
  // 20 copies of a wire ending on the centre of a patch: 20 + 2 x 20 = 60 equations as given,
  // 20 + 2 x 80 = 180 once each patch is cut into four.
  struct limit_case {
    int limit;
    bool built;
  };
  for (const limit_case c : {limit_case{179, false}, limit_case{180, true}}) {
    structure s;
    s.geometry().equation_limit = c.limit;
    s.add(card(CardKind::SP, 0, 0, {0, 0, 0, 90, 0, 0.01}))
        .add(wire(1, 1, 0, 0, 0, 0, 0, 0.5))
        .add(card(CardKind::GM, 1, 19, {0, 0, 0, 1, 0, 0, 0}));
    const c_geometry& g = s.geometry();
    SCOPED_TRACE(c.limit);
    if (c.built) {
      ASSERT_GE(s.build(), 0);
      EXPECT_EQ(g.patch_count, 80);
      for (int w = 0; w < 20; ++w) EXPECT_EQ(g.end1_link[w], patch_link_base + 1 + 4 * w);
      continue;
    }
    EXPECT_LT(s.build(), 0);
    EXPECT_EQ(s.error_triple(), (std::array<int, 3>{0, geometry_code::too_many_equations, 179}));
    EXPECT_EQ(s.context->engine_error.extra, 180);  // the count the reason names
    EXPECT_EQ(g.patch_count, 20);                   // nothing cut
    for (int w = 0; w < 20; ++w) EXPECT_EQ(g.end1_link[w], 0);
  }
}

TEST(StructureLimit, CopiedTagsSaturateInsteadOfWrapping) {
  structure s;
  s.add(wire(INT_MAX, 1, 1, 0, 1, 1, 0, 2))
      .add(wire(-INT_MAX, 1, 2, 0, 1, 2, 0, 2))
      .add(wire(0, 1, 3, 0, 1, 3, 0, 2))
      .add(card(CardKind::GM, 5, 1, {0, 0, 0, 0, 5, 0, 0}))
      .add(card(CardKind::GX, -INT_MAX, 100));  // mirror in x = 0 with the increment -INT_MAX
  ASSERT_GE(s.build(), 0);
  const c_geometry& g = s.geometry();
  ASSERT_EQ(g.segment_count, 12);
  // Originals, moved copies (+5), then mirror copies of all six (-INT_MAX); no tag stays 0.
  const int tags[] = {INT_MAX, -INT_MAX, 0, INT_MAX, -INT_MAX + 5, 0, 0, INT_MIN, 0, 0, INT_MIN, 0};
  for (int i = 0; i < 12; ++i) EXPECT_EQ(g.seg_tag[i], tags[i]) << i + 1;
}

// The plain search the grid replaces: for each end, the first end of the next segments in
// turn (end 1 before end 2) within 0.001 of the searching segment's length (Manhattan
// distance); then one-sided links made mutual.
std::vector<std::array<int, 2>> plain_links(const c_geometry& g) {
  const int n = g.segment_count;
  std::vector<std::array<int, 2>> links(static_cast<std::size_t>(n), {0, 0});
  auto end_of = [&](int j, int e) {
    return e == 0 ? std::array<double, 3>{g.seg_x[j], g.seg_y[j], g.seg_z[j]}
                  : std::array<double, 3>{g.seg_x2[j], g.seg_y2[j], g.seg_z2[j]};
  };
  for (int i = 0; i < n; ++i) {
    const auto a = end_of(i, 0), b = end_of(i, 1);
    const double tolerance = 0.001 * std::hypot(b[0] - a[0], b[1] - a[1], b[2] - a[2]);
    for (int e = 0; e < 2; ++e) {
      const auto p = end_of(i, e);
      const int sign = e == 0 ? -1 : 1;
      for (int step = 1; step < n && links[i][e] == 0; ++step) {
        const int j = (i + step) % n;
        for (int f = 0; f < 2 && links[i][e] == 0; ++f) {
          const auto q = end_of(j, f);
          if (std::fabs(p[0] - q[0]) + std::fabs(p[1] - q[1]) + std::fabs(p[2] - q[2]) <= tolerance)
            links[i][e] = (f == 0 ? sign : -sign) * (j + 1);
        }
      }
    }
  }
  for (int s = 1; s <= n; ++s) {
    for (int e = 0; e < 2; ++e) {
      const int c = links[s - 1][e];
      if (c == 0) continue;
      const int j = std::abs(c), met = c < 0 ? e : 1 - e;
      if (links[j - 1][met] == 0) links[j - 1][met] = c < 0 ? -s : s;
    }
  }
  return links;
}

TEST(StructureLimit, GridSearchFindsTheLinksOfThePlainSearch) {
  // Wires of very different lengths (so tolerances differ a thousandfold) whose ends meet
  // at shared points, sit just inside or just outside the tolerance, or lie on cell edges.
  std::mt19937 random(7);
  std::uniform_int_distribution<int> point(0, 5), segments(1, 4);
  std::uniform_real_distribution<double> jitter(-1.5e-3, 1.5e-3);
  EngineErrorRecord error;
  c_geometry g(error);
  for (int w = 0; w < 300; ++w) {
    const double scale = w % 3 == 0 ? 1.0 : (w % 3 == 1 ? 0.01 : 0.3);
    const double x1 = point(random) * scale, y1 = point(random) * scale, z1 = point(random) * scale;
    double x2 = x1 + scale, y2 = y1, z2 = z1;
    if (w % 2) y2 += scale, x2 = x1;
    ASSERT_EQ(g.add_wire(w + 1, segments(random), x1 + jitter(random) * scale, y1, z1, x2, y2 + jitter(random) * scale,
                         z2, 1e-4, 1.0, 1.0),
              0);
  }
  ASSERT_EQ(g.add_patch(0, 1, {100, 100, 100}, {0, 0, 1}, {}, {}), 0);  // no segment touches it
  g.equation_limit = 100000;
  c_geometry copy = g;
  const auto expected = plain_links(copy);
  // close_junctions may find junctions it cannot close with these random links; only the
  // links of the search matter here.
  (void)g.connect_segments(0);
  int between_wires = 0;  // links other than those inside one wire
  for (int i = 0; i < g.segment_count; ++i) {
    EXPECT_EQ(g.end1_link[i], expected[i][0]) << i + 1;
    EXPECT_EQ(g.end2_link[i], expected[i][1]) << i + 1;
    for (int link : expected[i])
      if (link != 0 && g.seg_tag[std::abs(link) - 1] != g.seg_tag[i]) ++between_wires;
  }
  EXPECT_GT(between_wires, 100);  // the fixture really exercises the search
}

}  // namespace
}  // namespace vorlix
