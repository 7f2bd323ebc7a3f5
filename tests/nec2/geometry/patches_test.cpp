#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "nec2/geometry/c_geometry.h"
#include "structure_fixture.h"

namespace vorlix {
namespace {

using namespace structure_test;

struct patch_expectation {
  point3 centre, t1, t2;
  double area;
};

void expect_patch(const c_geometry& g, int p, const patch_expectation& e, const std::string& name) {
  EXPECT_NEAR(g.patch_x[p], e.centre[0], 1e-12) << name;
  EXPECT_NEAR(g.patch_y[p], e.centre[1], 1e-12) << name;
  EXPECT_NEAR(g.patch_z[p], e.centre[2], 1e-12) << name;
  EXPECT_NEAR(g.patch_area[p], e.area, 1e-12) << name;
  const point3 t1{g.patch_t1_x[p], g.patch_t1_y[p], g.patch_t1_z[p]};
  const point3 t2{g.patch_t2_x[p], g.patch_t2_y[p], g.patch_t2_z[p]};
  for (int k = 0; k < 3; ++k) {
    EXPECT_NEAR(t1[k], e.t1[k], 1e-12) << name << " t1 " << k;
    EXPECT_NEAR(t2[k], e.t2[k], 1e-12) << name << " t2 " << k;
  }
  EXPECT_DOUBLE_EQ(g.patch_sign[p], 1.0) << name;
}

struct shape_case {
  std::string name;
  std::vector<ANTCARD> records;
  patch_expectation patch;
};

TEST(SurfacePatches, CentresAreasAndTangentsOfEachShape) {
  const double b = std::sqrt(36 + 5 * 0.05 * 0.05);  // area of the lifted triangle, doubled
  const std::vector<shape_case> cases = {
      {"arbitrary, normal up",
       {card(CardKind::SP, 0, 0, {1, 2, 3, 90, 0, 0.5})},
       {{1, 2, 3}, {1, 0, 0}, {0, 1, 0}, 0.5}},
      {"arbitrary, normal along x",
       {card(CardKind::SP, 0, 0, {0, 0, 1, 0, 0, 2})},
       {{0, 0, 1}, {0, 1, 0}, {0, 0, 1}, 2}},
      {"rectangle",
       {card(CardKind::SP, 0, 1, {0, 0, 0, 1, 0, 0}), card(CardKind::SC, 0, 0, {1, 1, 0})},
       {{0.5, 0.5, 0}, {1, 0, 0}, {0, 1, 0}, 1}},
      {"triangle",
       {card(CardKind::SP, 0, 2, {0, 0, 0, 1, 0, 0}), card(CardKind::SC, 0, 0, {1, 1, 0})},
       {{2.0 / 3, 1.0 / 3, 0}, {1, 0, 0}, {0, 1, 0}, 0.5}},
      {"quadrilateral",
       {card(CardKind::SP, 0, 3, {0, 0, 0, 2, 0, 0}), card(CardKind::SC, 0, 0, {2, 1, 0, 0, 3, 0})},
       {{5.0 / 6, 13.0 / 12, 0}, {1, 0, 0}, {0, 1, 0}, 4}},
      {"slightly warped quadrilateral",
       {card(CardKind::SP, 0, 3, {0, 0, 0, 2, 0, 0}), card(CardKind::SC, 0, 0, {2, 1, 0, 0, 3, 0.05})},
       // The two triangles' centroids weighted by their areas 2 and b.
       {{(2 * b + 8) / (3 * (2 + b)), (4 * b + 2) / (3 * (2 + b)), 0.05 * b / (3 * (2 + b))},
        {1, 0, 0},
        {0, 1, 0},
        (2 + b) / 2}},
  };
  for (const shape_case& c : cases) {
    structure s;
    for (const ANTCARD& r : c.records) s.add(r);
    ASSERT_GE(s.build(), 0) << c.name;
    ASSERT_EQ(s.geometry().patch_count, 1) << c.name;
    expect_patch(s.geometry(), 0, c.patch, c.name);
  }
}

TEST(SurfacePatches, GridCellsRunAlongTheFirstSideFirst) {
  structure s;
  s.add(card(CardKind::SM, 2, 3, {0, 0, 0, 2, 0, 0})).add(card(CardKind::SC, 0, 0, {2, 3, 0}));
  ASSERT_EQ(s.build(), 0);
  const c_geometry& g = s.geometry();
  ASSERT_EQ(g.patch_count, 6);
  EXPECT_EQ(g.sym_patch_count, 6);
  const double x[] = {0.5, 1.5, 0.5, 1.5, 0.5, 1.5}, y[] = {0.5, 0.5, 1.5, 1.5, 2.5, 2.5};
  for (int p = 0; p < 6; ++p) expect_patch(g, p, {{x[p], y[p], 0}, {1, 0, 0}, {0, 1, 0}, 1}, std::to_string(p));
}

TEST(SurfacePatches, MalformedPatchRecordsFail) {
  const ANTCARD corners = card(CardKind::SC, 0, 0, {1, 1, 0, 0, 1, 0});
  const ANTCARD plain = wire(1, 2, 0, 0, 1, 2, 0, 1);
  const std::vector<std::pair<std::vector<ANTCARD>, std::array<int, 3>>> cases = {
      {{plain, card(CardKind::SP, 1, 0, {0, 0, 0, 90, 0, 1})}, {0, 5, 1}},
      {{card(CardKind::SP, 0, 4, {0, 0, 0, 1, 0, 0}), corners}, {0, 5, 0}},
      {{plain, card(CardKind::SP, 0, 1, {0, 0, 0, 1, 0, 0})}, {0, 5, 1}},  // no corner record left
      {{card(CardKind::SP, 0, 1, {0, 0, 0, 1, 0, 0}), plain}, {0, 5, 0}},
      {{card(CardKind::SM, 0, 2, {0, 0, 0, 1, 0, 0}), corners}, {0, 5, 0}},
      {{card(CardKind::SM, 2, 2, {0, 0, 0, 1, 0, 0}), plain}, {0, 5, 0}},
      {{plain, card(CardKind::SM, 2, 2, {0, 0, 0, 1, 0, 0})}, {0, 5, 1}},  // no corner record left
      {{card(CardKind::SP, 0, 3, {0, 0, 0, 2, 0, 0}), card(CardKind::SC, 0, 0, {2, 1, 0, 0, 3, 0.5})}, {0, 21, -999}},
      {{card(CardKind::SP, 0, 1, {0, 0, 0, 0, 0, 0}), corners}, {0, 5, -999}},  // coincident corners
      {{card(CardKind::SP, 0, 0, {0, 0, 1, 90, 0, 0})}, {0, 5, -999}},          // no area
  };
  for (std::size_t k = 0; k < cases.size(); ++k) {
    structure s;
    for (const ANTCARD& r : cases[k].first) s.add(r);
    EXPECT_LT(s.build(), 0) << k;
    EXPECT_EQ(s.error_triple(), cases[k].second) << k;
  }
}

TEST(SurfacePatches, EachPatchAWireEndsOnBecomesFourQuartersInItsPlaceAndAQuarterMayBeCutAgain) {
  // Three patches of 4, 1 and 1 square metres in the plane z = 0; wires end on the centre of
  // the first, of the first one's second quarter, and of the third.
  structure s;
  s.add(card(CardKind::SP, 0, 0, {0, 0, 0, 90, 0, 4}));
  s.add(card(CardKind::SP, 0, 0, {5, 0, 0, 90, 0, 1})).add(card(CardKind::SP, 0, 0, {9, 0, 0, 90, 0, 1}));
  s.add(wire(1, 1, 0, 0, 0, 0, 0, 1)).add(wire(2, 1, -0.5, 0.5, 1, -0.5, 0.5, 0)).add(wire(3, 1, 9, 0, 0, 9, 0, 1));
  ASSERT_GE(s.build(), 0);
  const c_geometry& g = s.geometry();
  // The first patch's quarters, the second quarter's own four in its place; the second patch;
  // the third one's quarters.
  const patch_expectation patches[] = {
      {{0.5, 0.5, 0}, {1, 0, 0}, {0, 1, 0}, 1},       {{-0.25, 0.75, 0}, {1, 0, 0}, {0, 1, 0}, 0.25},
      {{-0.75, 0.75, 0}, {1, 0, 0}, {0, 1, 0}, 0.25}, {{-0.75, 0.25, 0}, {1, 0, 0}, {0, 1, 0}, 0.25},
      {{-0.25, 0.25, 0}, {1, 0, 0}, {0, 1, 0}, 0.25}, {{-0.5, -0.5, 0}, {1, 0, 0}, {0, 1, 0}, 1},
      {{0.5, -0.5, 0}, {1, 0, 0}, {0, 1, 0}, 1},      {{5, 0, 0}, {1, 0, 0}, {0, 1, 0}, 1},
      {{9.25, 0.25, 0}, {1, 0, 0}, {0, 1, 0}, 0.25},  {{8.75, 0.25, 0}, {1, 0, 0}, {0, 1, 0}, 0.25},
      {{8.75, -0.25, 0}, {1, 0, 0}, {0, 1, 0}, 0.25}, {{9.25, -0.25, 0}, {1, 0, 0}, {0, 1, 0}, 0.25},
  };
  ASSERT_EQ(g.patch_count, 12);
  EXPECT_EQ(g.sym_patch_count, 12);
  for (int p = 0; p < 12; ++p) expect_patch(g, p, patches[p], "patch " + std::to_string(p + 1));
  // Each wire's end on the patch it was cut for: the first quarter's place.
  EXPECT_EQ(g.end1_link[0], patch_link_base + 1);
  EXPECT_EQ(g.end2_link[1], patch_link_base + 2);
  EXPECT_EQ(g.end1_link[2], patch_link_base + 9);
  EXPECT_EQ(g.end2_link[0], 0);
  EXPECT_EQ(g.end1_link[1], 0);
}

// The plain cut the one pass replaces: patches in their order, each cut in place (the later
// ones moved up by three) for the first segment end in order within its tolerance (Manhattan,
// 0.001 of the segment's) that no patch has taken; the next patch examined is the one after it.
struct plain_cut {
  std::vector<point3> centre;
  std::vector<double> area;
  std::vector<int> end1, end2;
};
plain_cut plain_patch_cut(const c_geometry& g) {
  plain_cut cut;
  for (int p = 0; p < g.patch_count; ++p) {
    cut.centre.push_back({g.patch_x[p], g.patch_y[p], g.patch_z[p]});
    cut.area.push_back(g.patch_area[p]);
  }
  const int n = g.segment_count;
  cut.end1.assign(static_cast<std::size_t>(n), 0);
  cut.end2.assign(static_cast<std::size_t>(n), 0);
  auto distance = [](double x1, double y1, double z1, const point3& c) {
    return std::fabs(x1 - c[0]) + std::fabs(y1 - c[1]) + std::fabs(z1 - c[2]);
  };
  for (std::size_t p = 0; p < cut.centre.size(); ++p) {
    const point3 c = cut.centre[p];
    for (int j = 0; j < n; ++j) {
      const double tolerance =
          0.001 * distance(g.seg_x[j], g.seg_y[j], g.seg_z[j], {g.seg_x2[j], g.seg_y2[j], g.seg_z2[j]});
      const auto k = static_cast<std::size_t>(j);
      int* link = nullptr;
      if (cut.end1[k] == 0 && distance(g.seg_x[j], g.seg_y[j], g.seg_z[j], c) <= tolerance)
        link = &cut.end1[k];
      else if (cut.end2[k] == 0 && distance(g.seg_x2[j], g.seg_y2[j], g.seg_z2[j], c) <= tolerance)
        link = &cut.end2[k];
      if (link == nullptr) continue;
      *link = patch_link_base + static_cast<int>(p) + 1;
      const double d = std::sqrt(cut.area[p] / 4) / 2, quarter = cut.area[p] / 4;
      const double signs[4][2] = {{1, 1}, {-1, 1}, {-1, -1}, {1, -1}};
      std::vector<point3> quarters;
      for (const auto& sign : signs) {
        const double a = sign[0] * d, b = sign[1] * d;
        quarters.push_back({c[0] + a * g.patch_t1_x[0] + b * g.patch_t2_x[0],
                            c[1] + a * g.patch_t1_y[0] + b * g.patch_t2_y[0],
                            c[2] + a * g.patch_t1_z[0] + b * g.patch_t2_z[0]});
      }
      cut.centre.erase(cut.centre.begin() + static_cast<std::ptrdiff_t>(p));
      cut.centre.insert(cut.centre.begin() + static_cast<std::ptrdiff_t>(p), quarters.begin(), quarters.end());
      cut.area.erase(cut.area.begin() + static_cast<std::ptrdiff_t>(p));
      cut.area.insert(cut.area.begin() + static_cast<std::ptrdiff_t>(p), 4, quarter);
      break;
    }
  }
  return cut;
}

TEST(SurfacePatches, TheCutOfPatchesWiresEndOnIsThePlainCutInPlace) {
  // Patches of all sizes in the plane z = 0 (their tangents x and y), some so small that their
  // quarters lie within a wire's tolerance of its end; wires end on patch centres, on quarter
  // centres, just inside or outside the tolerance, several on one centre, or nowhere.
  std::mt19937 random(17);
  std::uniform_int_distribution<int> cell(0, 9), pick(0, 5);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  EngineErrorRecord error;
  c_geometry g(error);
  std::vector<point3> targets;
  for (int p = 0; p < 120; ++p) {
    const double area = std::pow(10.0, -10.0 + 10.0 * unit(random));
    const point3 centre{cell(random) * 1.0 + 0.5 * (p % 2), cell(random) * 1.0, 0.0};
    ASSERT_EQ(g.add_patch(0, 1, centre, {std::numbers::pi / 2, 0, area}, {}, {}), 0);
    const double d = std::sqrt(area / 4) / 2;
    targets.push_back(centre);
    targets.push_back({centre[0] - d, centre[1] + d, 0.0});  // the second quarter's centre
  }
  for (int w = 0; w < 200; ++w) {
    const point3 end = targets[static_cast<std::size_t>(w * 7 % 150)];
    const double length = 0.01 + unit(random), miss = (pick(random) - 2) * 0.0006 * length;
    const bool end1 = w % 3 != 0;
    const point3 at{end[0] + miss, end[1], end[2]}, other{end[0], end[1], end[2] + length};
    const point3& a = end1 ? at : other;
    const point3& b = end1 ? other : at;
    ASSERT_EQ(g.add_wire(w + 1, 1, a[0], a[1], a[2], b[0], b[1], b[2], 1e-4, 1.0, 1.0), 0);
  }
  g.equation_limit = 100000;
  const plain_cut expected = plain_patch_cut(g);
  // The wires only meet patches and each other on the same point: junctions may not close.
  (void)g.connect_segments(0);
  ASSERT_EQ(g.patch_count, static_cast<int>(expected.centre.size()));
  EXPECT_GT(g.patch_count, 120 + 3 * 60);  // the fixture really cuts, quarters too
  for (int p = 0; p < g.patch_count; ++p) {
    const auto k = static_cast<std::size_t>(p);
    ASSERT_EQ(point3({g.patch_x[p], g.patch_y[p], g.patch_z[p]}), expected.centre[k]) << p + 1;
    ASSERT_EQ(g.patch_area[p], expected.area[k]) << p + 1;
  }
  for (int j = 0; j < g.segment_count; ++j) {
    const auto k = static_cast<std::size_t>(j);
    EXPECT_EQ(g.end1_link[j] > patch_link_base ? g.end1_link[j] : 0, expected.end1[k]) << j + 1;
    EXPECT_EQ(g.end2_link[j] > patch_link_base ? g.end2_link[j] : 0, expected.end2[k]) << j + 1;
  }
}

}  // namespace
}  // namespace vorlix
