#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "model/records/antdef.h"
#include "model/wires/segmentation.h"
#include "nec2/geometry/c_geometry.h"
#include "structure_fixture.h"

namespace vorlix {
namespace {

using namespace structure_test;

TEST(StructureBuild, StraightWireIsCutIntoEqualSegmentsAndCompleted) {
  structure s;
  s.add(wire(7, 3, 0, 0, 0, 3, 0, 0, 0.01));
  ASSERT_EQ(s.build(), 0);
  const c_geometry& g = s.geometry();
  ASSERT_EQ(g.segment_count, 3);
  EXPECT_EQ(g.sym_segment_count, 3);
  EXPECT_EQ(g.n_plus_m, 3);
  EXPECT_EQ(g.n_plus_3m, 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(g.seg_tag[i], 7);
    EXPECT_DOUBLE_EQ(g.seg_x[i], i + 0.5);  // centre after completion
    EXPECT_DOUBLE_EQ(g.seg_length[i], 1.0);
    EXPECT_DOUBLE_EQ(g.seg_dir_x[i], 1.0);
    EXPECT_DOUBLE_EQ(g.seg_radius[i], 0.01);
    EXPECT_DOUBLE_EQ(g.base_x[i], g.seg_x[i]);
    EXPECT_DOUBLE_EQ(g.base_length[i], 1.0);
  }
  EXPECT_DOUBLE_EQ(g.seg_x2[2], 3.0);
}

TEST(StructureBuild, GradedWireAndRadiusTaper) {
  // Length ratio 2 over 7 m: segments 1, 2 and 4 m; radius ratio (0.004 / 0.001)^(1/2).
  structure s;
  s.add(wire(1, 3, 0, 0, 0, 0, 0, 7, 0.0)).add(card(CardKind::GC, 0, 0, {2.0, 0.001, 0.004}));
  ASSERT_EQ(s.build(), 0);
  const c_geometry& g = s.geometry();
  ASSERT_EQ(g.segment_count, 3);
  const double lengths[] = {1, 2, 4}, radii[] = {0.001, 0.002, 0.004};
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(g.seg_length[i], lengths[i], 1e-12) << i;
    EXPECT_NEAR(g.seg_radius[i], radii[i], 1e-15) << i;
  }
  EXPECT_DOUBLE_EQ(g.seg_z2[2], 7.0);  // the last segment ends exactly at end 2
}

TEST(StructureBuild, TaperOnOneSegmentTakesTheFirstRadius) {
  structure s;
  s.add(wire(1, 1, 0, 0, 0, 3, 0, 0, 0.0)).add(card(CardKind::GC, 0, 0, {1.5, 0.001, 0.002}));
  ASSERT_EQ(s.build(), 0);
  const c_geometry& g = s.geometry();
  ASSERT_EQ(g.segment_count, 1);
  EXPECT_DOUBLE_EQ(g.seg_radius[0], 0.001);
  EXPECT_DOUBLE_EQ(g.seg_length[0], 3.0);
}

TEST(StructureBuild, LengthRatioNearOneGivesEqualSegments) {
  structure s;
  s.add(wire(1, 4, 0, 0, 0, 4, 0, 0, 0.0)).add(card(CardKind::GC, 0, 0, {1.0 + 5e-7, 0.001, 0.001}));
  ASSERT_GE(s.build(), 0);
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(s.geometry().seg_length[i], 1.0, 1e-12);
}

TEST(StructureBuild, AWireWithoutItsConductorBoxIsLeftOutAndOtherRecordsTakePartWhateverTheirFlag) {
  // A deck's import keeps the flag byte of its GC, GR, GX, GH and patch cards as read (0);
  // only a straight wire's flag is its "Conductor" box.
  structure s;
  ANTCARD off = wire(1, 5, 0, 0, 10, 1, 0, 10);
  off.Flag = 0;
  ANTCARD taper = card(CardKind::GC, 0, 0, {1.0, 0.001, 0.001});
  ANTCARD helix = card(CardKind::GH, 3, 4, {1.0, 1.0, 0.5, 0.0, 0.5, 0.0, 0.001});
  ANTCARD turn = card(CardKind::GR, 10, 2);
  ANTCARD patch = card(CardKind::SP, 0, 0, {3, 3, 8, 90, 0, 0.5});
  for (ANTCARD* record : {&taper, &helix, &turn, &patch}) record->Flag = 0;
  s.add(off).add(wire(2, 2, 0, 0, 5, 2, 0, 5, 0.0)).add(taper).add(helix).add(turn).add(patch);
  ASSERT_EQ(s.build(), 0);
  const c_geometry& g = s.geometry();
  ASSERT_EQ(g.segment_count, 12);  // (2 + 4) segments, turned once
  const int tags[] = {2, 2, 3, 3, 3, 3, 12, 12, 13, 13, 13, 13};
  for (int i = 0; i < 12; ++i) EXPECT_EQ(g.seg_tag[i], tags[i]) << i;
  EXPECT_EQ(g.patch_count, 1);
}

struct malformed_case {
  std::string name;
  std::vector<ANTCARD> records;
  std::array<int, 3> error;  // group, code, parameter
};

TEST(StructureBuild, MalformedGeometryFailsWithItsCode) {
  const ANTCARD plain = wire(1, 2, 0, 0, 0, 2, 0, 0);
  const ANTCARD graded = wire(1, 3, 0, 0, 0, 3, 0, 0, 0.0);
  const double infinity = std::numeric_limits<double>::infinity();
  const std::vector<malformed_case> cases = {
      {"wire without segments", {plain, wire(2, 0, 0, 0, 1, 1, 0, 1)}, {0, 19, 1}},
      {"wire with negative segments", {wire(2, -3, 0, 0, 1, 1, 0, 1)}, {0, 19, 0}},
      {"radius-0 wire as the last record", {plain, graded}, {0, 3, 1}},
      {"radius-0 wire followed by a wire", {graded, plain}, {0, 3, 0}},
      {"taper without first radius", {graded, card(CardKind::GC, 0, 0, {1, 0, 0.001})}, {0, 4, 0}},
      {"taper without last radius", {graded, card(CardKind::GC, 0, 0, {1, 0.001, 0})}, {0, 4, 0}},
      {"zero length ratio", {graded, card(CardKind::GC, 0, 0, {0, 0.001, 0.002})}, {0, 4, 0}},
      {"negative length ratio", {graded, card(CardKind::GC, 0, 0, {-1.5, 0.001, 0.002})}, {0, 4, 0}},
      {"radii of opposite sign", {graded, card(CardKind::GC, 0, 0, {1, 0.001, -0.002})}, {0, 4, 0}},
      {"negative radii", {plain, graded, card(CardKind::GC, 0, 0, {1, -0.001, -0.002})}, {0, 4, 1}},
      {"lone taper record", {plain, card(CardKind::GC, 0, 0, {1, 1, 1})}, {0, 1, 1}},
      {"lone corner record", {card(CardKind::SC, 0, 0)}, {0, 1, 0}},
      {"kind that is no geometry", {plain, card(CardKind::EX, 0, 0)}, {0, 1, 1}},
      {"arc without segments", {card(CardKind::GA, 1, 0, {1, 0, 90, 0.001})}, {0, 19, 0}},
      {"arc over 360 degrees", {card(CardKind::GA, 1, 36, {1, 0, 360.5, 0.001})}, {0, 20, 0}},
      {"helix without segments", {card(CardKind::GH, 1, 0, {1, 4, 0.5, 0.5, 0.5, 0.5, 0.001})}, {0, 19, 0}},
      {"helix without turn spacing", {plain, card(CardKind::GH, 1, 8, {0, 4, 0.5, 0.5, 0.5, 0.5, 0.001})}, {0, 8, 2}},
      {"zero-length segment", {plain, wire(2, 1, 5, 5, 5, 5, 5, 5)}, {0, 8, 2}},
      {"segment of infinite length", {plain, wire(2, 1, 5, 5, 5, 5, 5, infinity)}, {0, 8, 2}},
      {"wire of infinite radius", {plain, wire(2, 1, 5, 5, 5, 5, 5, 6, infinity)}, {0, 8, 2}},
      {"rotation count 0", {plain, card(CardKind::GR, 1, 0)}, {0, 1, 1}},
      {"negative copy count", {plain, card(CardKind::GM, 1, -1)}, {0, 1, 1}},
      {"first tag to move beyond any integer", {plain, card(CardKind::GM, 1, 1, {0, 0, 0, 0, 0, 1, 1e12})}, {0, 1, 1}},
      {"taper-set wire whose set the model lacks", {plain, wire(2, 3, 0, 0, 1, 3, 0, 1, -0.007)}, {0, 3, 1}},
      // Shape fields of any integer, as a deck or a stored record may hold them.
      {"patch shape 2147483647", {card(CardKind::SP, 0, INT_MAX, {0, 0, 1, 90, 0, 0.5})}, {0, 5, 0}},
      {"patch shape -2147483648", {plain, card(CardKind::SP, 0, INT_MIN, {0, 0, 1, 90, 0, 0.5})}, {0, 5, 1}},
      {"patch shape 4", {card(CardKind::SP, 0, 4, {0, 0, 1, 90, 0, 0.5})}, {0, 5, 0}},
      {"empty structure", {}, {0, 16, -999}},
  };
  for (const malformed_case& c : cases) {
    structure s;
    for (const ANTCARD& record : c.records) s.add(record);
    EXPECT_LT(s.build(), 0) << c.name;
    EXPECT_EQ(s.error_triple(), c.error) << c.name;
  }
}

TEST(StructureBuild, RefusedWireLeavesTheSegmentsBuiltSoFar) {
  structure s;
  s.add(wire(1, 4, 0, 0, 0, 4, 0, 0)).add(wire(2, -3, 0, 0, 1, 1, 0, 1));
  EXPECT_LT(s.build(), 0);
  EXPECT_EQ(s.geometry().segment_count, 4);
}

TEST(StructureBuild, FullCircleArcClosesOnItself) {
  structure s;
  s.add(card(CardKind::GA, 3, 36, {2.0, 0.0, 360.0, 0.001}));
  ASSERT_GE(s.build(), 0);
  const c_geometry& g = s.geometry();
  ASSERT_EQ(g.segment_count, 36);
  EXPECT_EQ(g.end1_link[0], 36);
  EXPECT_EQ(g.end2_link[35], 1);
  for (int i = 0; i < 36; ++i) {
    const double r = std::hypot(g.seg_x2[i], g.seg_z2[i]);
    EXPECT_NEAR(r, 2.0, 1e-12);
    EXPECT_DOUBLE_EQ(g.seg_y2[i], 0.0);
  }
}

TEST(StructureBuild, HelixWindsAtItsRadiusAndTheNegativeLengthTurnsTheOtherWay) {
  // One turn per metre, 4 m long, 32 segments, circular radius 0.3 (b1 = 0 defaults to a1).
  structure right, left;
  right.add(card(CardKind::GH, 1, 32, {1.0, 4.0, 0.3, 0.0, 0.3, 0.0, 0.001}));
  left.add(card(CardKind::GH, 1, 32, {1.0, -4.0, 0.3, 0.0, 0.3, 0.0, 0.001}));
  ASSERT_GE(right.build(), 0);
  ASSERT_GE(left.build(), 0);
  const c_geometry &r = right.geometry(), &l = left.geometry();
  for (int i = 0; i < 32; ++i) {
    EXPECT_NEAR(std::hypot(r.seg_x2[i], r.seg_y2[i]), 0.3, 1e-12);
    EXPECT_NEAR(r.seg_z2[i], (i + 1) * 0.125, 1e-12);
    EXPECT_DOUBLE_EQ(l.seg_x2[i], r.seg_y2[i]);
    EXPECT_DOUBLE_EQ(l.seg_y2[i], r.seg_x2[i]);
  }
  EXPECT_NEAR(r.seg_x2[1], 0.0, 1e-12);  // eight segments a turn: a quarter turn after two
  EXPECT_NEAR(r.seg_y2[1], 0.3, 1e-12);
}

TEST(StructureBuild, TaperedHelixGrowsLinearlyAlongItsLength) {
  // 2 m, one turn per metre, 16 segments; x radius 0.2 to 0.4; a y radius of 0 takes the x
  // radius at its end, as the drawing takes it: 0.2 to 0.4.
  structure s;
  s.add(card(CardKind::GH, 1, 16, {1.0, 2.0, 0.2, 0.0, 0.4, 0.0, 0.001}));
  ASSERT_GE(s.build(), 0);
  const c_geometry& g = s.geometry();
  struct point_case {
    int segment;  // 0-based; its end 2
    double x, y, z;
  };
  const point_case cases[] = {
      {1, 0.0, 0.2 + 0.2 * 0.125, 0.25},  // a quarter turn: y radius 0.2 + 0.2 z / 2
      {7, 0.3, 0.0, 1.0},                 // a full turn, half way
      {15, 0.4, 0.0, 2.0},                // two turns, the end radius
  };
  for (const point_case& c : cases) {
    EXPECT_NEAR(g.seg_x2[c.segment], c.x, 1e-12) << c.segment;
    EXPECT_NEAR(g.seg_y2[c.segment], c.y, 1e-12) << c.segment;
    EXPECT_NEAR(g.seg_z2[c.segment], c.z, 1e-12) << c.segment;
  }
}

TEST(StructureBuild, AddedHeightRaisesEverythingBeforeTheConnectionSearch) {
  structure s;
  s.model->Env.AntHeight = 5.0;
  s.add(wire(1, 2, 0, 0, 0, 0, 0, 2)).add(card(CardKind::SP, 0, 0, {3, 0, 1, 90, 0, 0.5}));
  ASSERT_GE(s.build(), 0);
  EXPECT_DOUBLE_EQ(s.geometry().seg_z[0], 5.5);
  EXPECT_DOUBLE_EQ(s.geometry().seg_z2[1], 7.0);
  EXPECT_DOUBLE_EQ(s.geometry().patch_z[0], 6.0);
  EXPECT_DOUBLE_EQ(s.geometry().base_patch_z[0], 6.0);
}

TEST(StructureBuild, GroundFlagNeedsLowestZZeroAndAGround) {
  for (int ground_type : {0, 1, 4}) {
    structure s;
    s.model->Env.GroundType = ground_type;
    s.model->LowestZ = 0.0;
    s.add(wire(1, 2, 0, 0, 0, 0, 0, 2));
    ASSERT_GE(s.build(), 0);
    EXPECT_EQ(s.geometry().end1_link[0], ground_type == 0 ? 0 : 1) << ground_type;
  }
}

TEST(StructureBuild, EndAndScaleRecordsAddNothing) {
  // A deck's GE and GS cards are carried out by its import; a stored one changes nothing
  // here, as it changes nothing in the drawing.
  structure s;
  s.add(wire(1, 2, 0, 0, 0, 2, 0, 0)).add(card(CardKind::GE, 0, 0)).add(card(CardKind::GS, 0, 0, {0.5}));
  s.add(wire(2, 2, 0, 0, 1, 2, 0, 1));
  ASSERT_EQ(s.build(), 0);
  const c_geometry& g = s.geometry();
  ASSERT_EQ(g.segment_count, 4);
  EXPECT_DOUBLE_EQ(g.seg_x2[1], 2.0);
  EXPECT_DOUBLE_EQ(g.seg_z2[3], 1.0);
}

TEST(StructureBuild, ScalingToAFrequencyStartsFromTheMetreCopies) {
  structure s;
  s.add(wire(1, 2, 0, 0, 0, 4, 0, 0, 0.02)).add(card(CardKind::SP, 0, 1, {0, 0, 5, 2, 0, 5}));
  s.add(card(CardKind::SC, 0, 0, {2, 2, 5}));
  ASSERT_GE(s.build(), 0);
  c_geometry& g = s.geometry();
  g.scale_to_frequency(299.8);
  EXPECT_DOUBLE_EQ(g.seg_length[0], 2.0);
  EXPECT_DOUBLE_EQ(g.patch_area[0], 4.0);
  g.scale_to_frequency(149.9);
  g.scale_to_frequency(149.9);  // repeated scaling does not accumulate
  EXPECT_DOUBLE_EQ(g.seg_length[0], 1.0);
  EXPECT_DOUBLE_EQ(g.seg_x[1], 1.5);
  EXPECT_DOUBLE_EQ(g.seg_radius[0], 0.01);
  EXPECT_DOUBLE_EQ(g.patch_area[0], 1.0);
  EXPECT_DOUBLE_EQ(g.patch_z[0], 2.5);
  EXPECT_DOUBLE_EQ(g.seg_x2[1], 4.0);  // end 2 stays in metres
}

TEST(StructureBuild, TaperSetWireTakesThePiecesOfItsSet) {
  structure s;
  ANTDEF& model = *s.model;
  model.DM2 = 30;
  model.Wavelength = 10.0;
  model.TaperSetCount = 1;
  TAPERSET& set = model.TaperSets[0];
  set.Mode = TAPERSET::kEndToEnd;
  set.Id = -0.005;
  set.Lengths = {1.0, 1.0, kTaperEndMarker};
  set.Radii = {0.002, 0.003, 0.004};
  s.add(wire(4, 0, 0, 0, 0, 3, 0, 0, -0.005));  // the count in the record is not used
  ASSERT_GE(s.build(), 0);
  int pieces = 0;
  const int total = model.SegmentTaperedWire(0, pieces);
  ASSERT_GT(pieces, 1);
  const c_geometry& g = s.geometry();
  ASSERT_EQ(g.segment_count, total);
  int k = 0;
  for (int p = 0; p < pieces; ++p) {
    for (int c = 0; c < model.TaperPieces[p].I2; ++c, ++k) {
      EXPECT_DOUBLE_EQ(g.seg_radius[k], model.TaperPieces[p].F7);
      EXPECT_EQ(g.seg_tag[k], 4);
    }
    EXPECT_DOUBLE_EQ(g.seg_x2[k - 1], model.TaperPieces[p].F4);  // each piece ends exactly
  }
  EXPECT_DOUBLE_EQ(g.seg_x2[total - 1], 3.0);
  for (int i = 0; i + 1 < total; ++i) EXPECT_EQ(g.end2_link[i], i + 2);  // one continuous wire
}

}  // namespace
}  // namespace vorlix
