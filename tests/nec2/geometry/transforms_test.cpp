#include <gtest/gtest.h>

#include <cmath>

#include "nec2/geometry/c_geometry.h"
#include "structure_fixture.h"

namespace vorlix {
namespace {

using namespace structure_test;

TEST(GeometryTransforms, MirrorInTwoPlanesQuadruplesTheStructure) {
  structure s;
  s.add(wire(1, 2, 1, 1, 0.5, 2, 2, 0.5)).add(card(CardKind::GX, 10, 110));
  ASSERT_GE(s.build(), 0);
  const c_geometry& g = s.geometry();
  ASSERT_EQ(g.segment_count, 8);
  EXPECT_EQ(g.sym_segment_count, 2);
  EXPECT_EQ(g.symmetry, 1);
  const int tags[] = {1, 1, 11, 11, 21, 21, 31, 31};  // the increment doubles after each plane
  const double x_sign[] = {1, 1, 1, 1, -1, -1, -1, -1}, y_sign[] = {1, 1, -1, -1, 1, 1, -1, -1};
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(g.seg_tag[i], tags[i]) << i;
    EXPECT_DOUBLE_EQ(g.seg_x2[i], x_sign[i] * g.seg_x2[i % 2]) << i;
    EXPECT_DOUBLE_EQ(g.seg_y2[i], y_sign[i] * g.seg_y2[i % 2]) << i;
    EXPECT_DOUBLE_EQ(g.seg_z2[i], 0.5) << i;
  }
}

TEST(GeometryTransforms, MirrorInTheGroundPlane) {
  structure s;
  s.add(wire(3, 2, 0, 0, 1, 0, 0, 3)).add(card(CardKind::GX, 1, 1));
  ASSERT_GE(s.build(), 0);
  const c_geometry& g = s.geometry();
  ASSERT_EQ(g.segment_count, 4);
  EXPECT_EQ(g.symmetry, 2);
  EXPECT_EQ(g.seg_tag[2], 4);
  EXPECT_DOUBLE_EQ(g.seg_z2[3], -3.0);
}

TEST(GeometryTransforms, MirrorPlaneErrors) {
  structure lying, crossing, patch;
  lying.add(wire(1, 2, 1, 0, 0, 2, 0, 0)).add(card(CardKind::GX, 1, 1));
  EXPECT_LT(lying.build(), 0);
  EXPECT_EQ(lying.error_triple(), (std::array<int, 3>{9, 10, 0}));
  crossing.add(wire(1, 1, 1, 1, 1, 1, 1, 2)).add(wire(2, 1, 1, -1, 1, 1, 1, 1)).add(card(CardKind::GX, 1, 10));
  EXPECT_LT(crossing.build(), 0);
  EXPECT_EQ(crossing.error_triple(), (std::array<int, 3>{9, 10, 1}));
  patch.add(card(CardKind::SP, 0, 0, {1, 0, 1, 0, 0, 0.1})).add(card(CardKind::GX, 1, 10));
  EXPECT_LT(patch.build(), 0);
  EXPECT_EQ(patch.error_triple(), (std::array<int, 3>{11, 10, 0}));
}

TEST(GeometryTransforms, MirrorWithCodeZeroOnlyResetsTheSymmetry) {
  structure s;
  s.add(wire(1, 2, 1, 0, 0, 2, 0, 0)).add(card(CardKind::GR, 2, 3)).add(card(CardKind::GX, 1, 0));
  ASSERT_GE(s.build(), 0);
  const c_geometry& g = s.geometry();
  EXPECT_EQ(g.segment_count, 6);
  EXPECT_EQ(g.sym_segment_count, 6);
  EXPECT_EQ(g.symmetry, 0);
}

TEST(GeometryTransforms, RotationCopiesTurnEachCopyFromThePreviousOne) {
  structure s;
  s.add(wire(1, 5, 1, 0, 0, 2, 0, 0)).add(wire(2, 5, 1, 0, 1, 2, 0, 1)).add(card(CardKind::GR, 10, 4));
  ASSERT_GE(s.build(), 0);
  const c_geometry& g = s.geometry();
  ASSERT_EQ(g.segment_count, 40);
  EXPECT_EQ(g.sym_segment_count, 10);
  EXPECT_EQ(g.symmetry, -1);
  for (int i = 10; i < 40; ++i) {
    EXPECT_EQ(g.seg_tag[i], g.seg_tag[i - 10] + 10) << i;
    EXPECT_NEAR(g.seg_x2[i], -g.seg_y2[i - 10], 1e-12) << i;
    EXPECT_NEAR(g.seg_y2[i], g.seg_x2[i - 10], 1e-12) << i;
    EXPECT_DOUBLE_EQ(g.seg_z2[i], g.seg_z2[i - 10]) << i;
  }
}

TEST(GeometryTransforms, CopiesAreMovedOnceMoreEachAndTaggedByTheIncrement) {
  structure s;
  s.add(wire(5, 2, 0, 0, 0, 1, 0, 0)).add(wire(0, 1, 0, 0, 5, 1, 0, 5));
  s.add(card(CardKind::GM, 1, 2, {0, 0, 0, 0, 0, 1, 0}));
  ASSERT_GE(s.build(), 0);
  const c_geometry& g = s.geometry();
  ASSERT_EQ(g.segment_count, 9);
  const int tags[] = {5, 5, 0, 6, 6, 0, 7, 7, 0};
  const double heights[] = {0, 0, 5, 1, 1, 6, 2, 2, 7};
  for (int i = 0; i < 9; ++i) {
    EXPECT_EQ(g.seg_tag[i], tags[i]) << i;
    EXPECT_DOUBLE_EQ(g.seg_z2[i], heights[i]) << i;
  }
}

TEST(GeometryTransforms, MoveFromATagLeavesTheSegmentsBeforeIt) {
  structure s;
  s.add(wire(1, 2, 0, 0, 0, 1, 0, 0)).add(wire(2, 2, 0, 0, 1, 1, 0, 1));
  s.add(card(CardKind::GM, 0, 0, {0, 0, 90, 0, 0, 0, 2}));  // turn tag 2 onwards about z
  ASSERT_GE(s.build(), 0);
  const c_geometry& g = s.geometry();
  EXPECT_DOUBLE_EQ(g.seg_x2[1], 1.0);
  EXPECT_NEAR(g.seg_x2[3], 0.0, 1e-15);
  EXPECT_NEAR(g.seg_y2[3], 1.0, 1e-15);
  EXPECT_EQ(g.seg_tag[3], 2);
}

TEST(GeometryTransforms, MoveInPlaceKeepsTheSymmetryTripledByATilt) {
  structure flat, tilted;
  flat.add(wire(1, 2, 0, 1, 0.5, 1, 1, 0.5)).add(card(CardKind::GX, 1, 10));
  flat.add(card(CardKind::GM, 0, 0, {0, 0, 30, 0, 0, 2, 0}));
  ASSERT_GE(flat.build(), 0);
  EXPECT_EQ(flat.geometry().symmetry, 1);
  EXPECT_EQ(flat.geometry().sym_segment_count, 2);
  tilted.add(wire(1, 2, 0, 1, 0.5, 1, 1, 0.5)).add(card(CardKind::GX, 1, 10));
  tilted.add(card(CardKind::GM, 0, 0, {90, 0, 0, 0, 0, 2, 0}));
  ASSERT_GE(tilted.build(), 0);
  EXPECT_EQ(tilted.geometry().symmetry, 3);
  EXPECT_NEAR(tilted.geometry().seg_z2[1], 3.0, 1e-12);  // (1, 1, 0.5) turned about x, raised 2
}

TEST(GeometryTransforms, MoveOfAnUnknownTagFails) {
  structure s;
  s.add(wire(1, 2, 0, 0, 0, 1, 0, 0)).add(card(CardKind::GM, 0, 1, {0, 0, 0, 1, 0, 0, 8}));
  EXPECT_LT(s.build(), 0);
  EXPECT_EQ(s.error_triple(), (std::array<int, 3>{0, 2, 8}));
}

TEST(GeometryTransforms, PatchesFollowRotationAndMirrorCopies) {
  structure s;
  s.add(card(CardKind::SP, 0, 0, {1, 0, 1, 0, 0, 0.1}));  // normal along +x, t1 = y, t2 = z
  s.add(card(CardKind::GR, 0, 2)).add(card(CardKind::GX, 0, 1));
  ASSERT_GE(s.build(), 0);
  const c_geometry& g = s.geometry();
  ASSERT_EQ(g.patch_count, 4);
  EXPECT_NEAR(g.patch_x[1], -1.0, 1e-15);
  EXPECT_NEAR(g.patch_t1_y[1], -1.0, 1e-15);
  for (int p = 2; p < 4; ++p) {
    EXPECT_DOUBLE_EQ(g.patch_z[p], -1.0);
    EXPECT_DOUBLE_EQ(g.patch_t2_z[p], -1.0);
    EXPECT_DOUBLE_EQ(g.patch_sign[p], -1.0);
    EXPECT_DOUBLE_EQ(g.patch_area[p], 0.1);
  }
}

}  // namespace
}  // namespace vorlix
