// E field of a wire segment: free-space field against the current elements of the
// filament, the lumped branch, the images of every ground model and the Sommerfeld-Norton
// correction.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/nec2/solver/field_fixture.h"

namespace vorlix {
namespace {

using namespace field_test;

const vec kTilted{0.48, -0.6, 0.64};  // unit direction of a segment in no axis plane

std::array<cvec, 3> segment_e(nec_context& c, const vec& p, double ai = 0.0, int ij = 1) {
  c.segment_e_field(p[0], p[1], p[2], ai, ij);
  return results(c);
}

double worst_difference(const std::array<cvec, 3>& a, const std::array<cvec, 3>& b, int parts = 3) {
  double worst = 0.0;
  for (int part = 0; part < parts; ++part) worst = std::max(worst, relative_difference(a[part], b[part]));
  return worst;
}

TEST(SegmentEFieldTest, FreeSpaceFieldOfATiltedSegmentIsThatOfItsFilament) {
  const vec centre{0.3, -0.2, 0.5};
  const double s = 0.04;
  nec_context c;
  set_source(c, centre, kTilted, s, 0.001);
  const vec points[] = {{0.32, -0.19, 0.52}, {0.1, 0.1, 0.4}, {0.7, 0.3, 0.1}};
  for (const vec& p : points) {
    SCOPED_TRACE(testing::Message() << p[0] << " " << p[1] << " " << p[2]);
    const auto got = segment_e(c, p);
    for (int part = 0; part < 3; ++part) {
      const cvec exact = filament_field(false, p, centre, kTilted, s, part, 20000);
      // The constant part carries the axial integrator's 1e-4.
      EXPECT_LT(relative_difference(got[part], exact), part == 0 ? 1e-4 : 1e-8);
    }
  }
}

TEST(SegmentEFieldTest, LumpedElementMeetsTheIntegratedFieldAtTheLumpedDistance) {
  nec_context c;
  set_source(c, {0.0, 0.0, 0.0}, kTilted, 0.05, 0.001);
  const vec directions[] = {{1.0, 0.0, 0.0}, {0.0, 0.6, 0.8}, {0.48, -0.6, 0.64 + 1e-3}};
  for (vec p : directions) {
    const double r = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
    for (double& x : p) x /= r;  // at the lumped distance, to rounding
    c.lumped_distance = 1.0 - 1e-9;
    const auto lumped = segment_e(c, p);
    EXPECT_EQ(norm(lumped[1]), 0.0);
    c.lumped_distance = 1.0 + 1e-9;
    const auto integrated = segment_e(c, p);
    // A 0.05-wavelength segment seen from one wavelength differs from a point element by
    // terms of order (ks/2)^2 / 6 = 4e-3 of the field.
    EXPECT_LT(relative_difference(lumped[0], integrated[0]), 0.01);
    EXPECT_LT(relative_difference(lumped[2], integrated[2]), 0.01);
    EXPECT_LT(norm(integrated[1]), 0.01 * norm(integrated[0]));
  }
}

TEST(SegmentEFieldTest, PerfectAndMininecGroundsSubtractTheSameImage) {
  nec_context c;
  set_source(c, {0.1, 0.0, 0.2}, kTilted, 0.04, 0.001);
  const vec p{0.3, 0.1, 0.25};
  set_ground(c, 1, 1.0);
  const auto perfect = segment_e(c, p);
  set_ground(c, 3, cdouble(15.0, -30.0));
  EXPECT_EQ(segment_e(c, p), perfect);
  // The image is the mirrored segment with its horizontal current reversed. Set up as a
  // segment of reversed direction, its odd (sine) part changes sign once more.
  nec_context image;
  set_source(image, {0.1, 0.0, -0.2}, {-kTilted[0], -kTilted[1], kTilted[2]}, 0.04, 0.001);
  const auto mirrored = segment_e(image, p);
  nec_context direct;
  set_source(direct, {0.1, 0.0, 0.2}, kTilted, 0.04, 0.001);
  const auto free_space = segment_e(direct, p);
  for (int part = 0; part < 3; ++part) {
    const cvec image_part = part == 1 ? scaled(mirrored[part], -1.0) : mirrored[part];
    EXPECT_LT(relative_difference(perfect[part], plus(free_space[part], image_part)), 1e-12);
  }
}

TEST(SegmentEFieldTest, ReflectionGroundWithAndWithoutRadialScreen) {
  nec_context c;
  set_source(c, {0.0, 0.0, 0.3}, kTilted, 0.04, 0.001);
  const vec p{0.5, 0.2, 0.4};
  set_ground(c, 0, cdouble(13.0, -20.0));
  const auto bare = segment_e(c, p);
  // A very good ground reflects almost like a perfect one.
  nec_context good;
  set_source(good, {0.0, 0.0, 0.3}, kTilted, 0.04, 0.001);
  set_ground(good, 0, cdouble(1e8, -1e10));
  nec_context perfect;
  set_source(perfect, {0.0, 0.0, 0.3}, kTilted, 0.04, 0.001);
  set_ground(perfect, 1, 1.0);
  EXPECT_LT(worst_difference(segment_e(good, p), segment_e(perfect, p)), 1e-3);
  EXPECT_GT(worst_difference(bare, segment_e(perfect, p)), 1e-2);

  // Radial screen: a reflection point beyond the screen keeps the ground's own ratio.
  c.ground.radial_count = 60;
  c.screen_ref_distance = 60 * 1e-4;
  c.screen_impedance_factor = cdouble(0.0, 2367.067 / 60);
  c.screen_radius_wl = 0.05;  // reflection point at about 0.23 wavelengths
  EXPECT_EQ(segment_e(c, p), bare);
  c.screen_radius_wl = 1.0;
  const auto screened = segment_e(c, p);
  EXPECT_GT(worst_difference(screened, bare), 1e-3);
  // A dense screen shorts the ground like a perfect conductor near the source.
  EXPECT_LT(worst_difference(screened, segment_e(perfect, p)), worst_difference(bare, segment_e(perfect, p)));
}

// Sommerfeld-Norton ground on a grid filled for a permittivity (frequency 299.8 MHz, so
// one wavelength is one metre and eps = permittivity - j 59.96 conductivity).
struct sommerfeld_ground {
  nec_context c;
  explicit sommerfeld_ground(double permittivity, double conductivity) {
    EXPECT_EQ(c.ground_grid.fill(permittivity, conductivity, 299.8, EngineHost{}), 0);
    set_ground(c, 2, ground_permittivity(permittivity, conductivity, 299.8));
  }
};

TEST(SegmentEFieldTest, SommerfeldGroundOfPermittivityOneIsFreeSpace) {
  sommerfeld_ground ground(1.0, 0.0);
  nec_context& c = ground.c;
  nec_context free_space;
  for (const vec& d : {kTilted, vec{0.0, 0.0, 1.0}}) {
    set_source(c, {0.0, 0.0, 0.1}, d, 0.04, 0.001);
    set_source(free_space, {0.0, 0.0, 0.1}, d, 0.04, 0.001);
    const vec p{0.3, 0.2, 0.15};  // within the grids: the Romberg branch
    const auto got = segment_e(c, p);
    EXPECT_EQ(c.ground_field_mode, 1);
    // The grids of a ground that is no ground hold nothing but interpolation noise.
    EXPECT_LT(worst_difference(got, segment_e(free_space, p)), 1e-6);
  }
}

TEST(SegmentEFieldTest, SommerfeldNortonGroundApproachesThePerfectGroundAsPermittivityGrows) {
  const vec near{0.3, 0.2, 0.15}, far{2.0, 0.5, 0.3};
  nec_context perfect;
  set_ground(perfect, 1, 1.0);
  for (const vec& d : {kTilted, vec{0.0, 0.0, 1.0}}) {
    set_source(perfect, {0.0, 0.0, 0.1}, d, 0.04, 0.001);
    const auto perfect_near = segment_e(perfect, near), perfect_far = segment_e(perfect, far);
    double last_near = 1.0, last_far = 1.0;
    for (double conductivity : {1.66, 166.8, 16678.0}) {  // |eps| about 1e2, 1e4, 1e6
      SCOPED_TRACE(conductivity);
      sommerfeld_ground ground(10.0, conductivity);
      set_source(ground.c, {0.0, 0.0, 0.1}, d, 0.04, 0.001);
      const double near_difference = worst_difference(segment_e(ground.c, near), perfect_near, 1);
      EXPECT_EQ(ground.c.ground_field_mode, 1);
      const double far_difference = worst_difference(segment_e(ground.c, far), perfect_far, 1);
      EXPECT_EQ(ground.c.ground_field_mode, 2);
      // The ground's own terms fall about as 1/sqrt|eps|: a tenfold fall per step at least
      // in the grids, threefold in Norton's asymptotic field.
      EXPECT_LT(near_difference, last_near / 3.0);
      EXPECT_LT(far_difference, last_far / 3.0);
      last_near = near_difference;
      last_far = far_difference;
    }
    EXPECT_LT(last_near, 1e-2);
    EXPECT_LT(last_far, 1e-2);
  }
}

TEST(SegmentEFieldTest, RombergGroundFieldRefusesReversedLimitsAndIntegratesAnEmptyRangeToZero) {
  sommerfeld_ground ground(10.0, 1.0);
  nec_context& c = ground.c;
  set_source(c, {0.0, 0.0, 0.1}, kTilted, 0.04, 0.001);
  c.segment_e_field(0.3, 0.2, 0.15, 0.0, 1);
  field_nine sum;
  EXPECT_THROW(c.romberg_ground_field(0.01, -0.01, sum, 0.0), nec_exception);
  c.romberg_ground_field(0.01, 0.01, sum, 0.0);
  for (const cdouble& v : sum) EXPECT_EQ(v, cdouble(0.0));
}

}  // namespace
}  // namespace vorlix
