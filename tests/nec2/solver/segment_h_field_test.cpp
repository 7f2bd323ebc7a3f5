// H field of a wire segment against a Biot-Savart quadrature of its filament, its ground
// images, and the plane wave it forms with the E field far away.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/nec2/solver/field_fixture.h"

namespace vorlix {
namespace {

using namespace field_test;

const vec kTilted{0.48, -0.6, 0.64};

std::array<cvec, 3> segment_h(nec_context& c, const vec& p, double radius_term = 0.0) {
  c.segment_h_field(p[0], p[1], p[2], radius_term);
  return results(c);
}

TEST(SegmentHFieldTest, FreeSpaceFieldIsTheBiotSavartFieldOfTheFilament) {
  const vec centre{0.3, -0.2, 0.5};
  const double s = 0.04;
  nec_context c;
  set_source(c, centre, kTilted, s, 0.001);
  struct point {
    vec p;
    double closed_form_tolerance;
  };
  const vec beyond_end{centre[0] + 0.07 * kTilted[0] + 2e-5, centre[1] + 0.07 * kTilted[1],
                       centre[2] + 0.07 * kTilted[2]};
  const point points[] = {
      {{0.32, -0.19, 0.52}, 1e-8},
      {{0.7, 0.3, 0.1}, 1e-8},
      {{centre[0] - 0.03, centre[1], centre[2]}, 1e-8},
      // Beyond an end close to the axis (rho / z2 below 1e-3): the series form, which
      // drops terms of the order of (rho / z2)^2.
      {beyond_end, 1e-5},
  };
  for (const point& q : points) {
    SCOPED_TRACE(testing::Message() << q.p[0] << " " << q.p[1] << " " << q.p[2]);
    const auto got = segment_h(c, q.p);
    for (int part = 0; part < 3; ++part) {
      const cvec exact = filament_field(true, q.p, centre, kTilted, s, part, 20000);
      // The constant part is integrated with a relative step tolerance of 1e-4.
      EXPECT_LT(relative_difference(got[part], exact), part == 0 ? 1e-4 : q.closed_form_tolerance);
    }
  }
}

TEST(SegmentHFieldTest, OnTheAxisOnlyARadiusTermGivesAField) {
  nec_context c;
  set_source(c, {0.0, 0.0, 0.0}, {0.0, 0.0, 1.0}, 0.04, 0.001);
  for (const cvec& v : segment_h(c, {0.0, 0.0, 0.01})) EXPECT_EQ(norm(v), 0.0);
  // The radius term is added in quadrature to the distance from the axis, and the
  // azimuthal direction keeps its length rho / rh: the field falls smoothly to zero on the
  // axis inside a wire, as the field of a tube current does.
  const double rho = 0.001, term = 0.003, rh = std::sqrt(rho * rho + term * term);
  EXPECT_EQ(norm(segment_h(c, {0.0, 0.0, 0.01}, term)[0]), 0.0);
  const auto inside = segment_h(c, {rho, 0.0, 0.01}, term);
  const h_free_fields at_rh = c.segment_h_field_free(0.04, rh, 0.01);
  EXPECT_NEAR(norm(inside[0]), std::abs(at_rh.hk) * rho / rh, 1e-12 * std::abs(at_rh.hk));
  EXPECT_NEAR(norm(inside[2]), std::abs(at_rh.hc) * rho / rh, 1e-12 * std::abs(at_rh.hc));
  // Over a perfect ground only the image acts on the axis.
  set_source(c, {0.0, 0.0, 0.3}, {0.0, 0.0, 1.0}, 0.04, 0.001);
  set_ground(c, 1, 1.0);
  EXPECT_EQ(norm(segment_h(c, {0.0, 0.0, 0.4})[0]), 0.0);
  const auto side = segment_h(c, {0.2, 0.0, 0.3});
  EXPECT_GT(norm(side[0]), 0.0);
}

TEST(SegmentHFieldTest, NegativeAxialOffsetFlipsTheSinePartOnly) {
  nec_context c;
  for (double rho : {0.01, 1e-5}) {  // general and series forms
    const h_free_fields up = c.segment_h_field_free(0.04, rho, 0.05);
    const h_free_fields down = c.segment_h_field_free(0.04, rho, -0.05);
    EXPECT_EQ(down.hs, -up.hs);
    EXPECT_EQ(down.hc, up.hc);
    EXPECT_EQ(down.hk, up.hk);
  }
  EXPECT_EQ(c.near_h_kernel(0.3, 0.3, 0.2, 0.1).re, 0.0);
}

TEST(SegmentHFieldTest, GroundImages) {
  const vec p{0.4, 0.3, 0.2};
  nec_context perfect, good, finite, mininec, free_space, image;
  for (nec_context* c : {&perfect, &good, &finite, &mininec, &free_space})
    set_source(*c, {0.0, 0.0, 0.3}, kTilted, 0.04, 0.001);
  set_ground(perfect, 1, 1.0);
  set_ground(good, 0, cdouble(1e8, -1e10));
  set_ground(finite, 0, cdouble(13.0, -20.0));
  set_ground(mininec, 3, cdouble(13.0, -20.0));
  // Perfect ground: the free-space field of the mirrored segment with its horizontal
  // current reversed (set up with reversed direction, the sine part flips once more).
  set_source(image, {0.0, 0.0, -0.3}, {-kTilted[0], -kTilted[1], kTilted[2]}, 0.04, 0.001);
  const auto perfect_h = segment_h(perfect, p), free_h = segment_h(free_space, p), image_h = segment_h(image, p);
  for (int part = 0; part < 3; ++part) {
    const cvec image_part = part == 1 ? scaled(image_h[part], -1.0) : image_h[part];
    EXPECT_LT(relative_difference(perfect_h[part], plus(free_h[part], image_part)), 1e-12);
  }
  // A nearly perfect conductor reflects like the perfect ground; the MININEC-kind ground
  // takes the reflection coefficients like the finite ground.
  const auto good_h = segment_h(good, p);
  for (int part = 0; part < 3; ++part) EXPECT_LT(relative_difference(good_h[part], perfect_h[part]), 1e-3);
  EXPECT_EQ(segment_h(mininec, p), segment_h(finite, p));
  EXPECT_GT(relative_difference(segment_h(finite, p)[0], perfect_h[0]), 1e-2);
}

TEST(SegmentHFieldTest, FarAwayEAndHFormAPlaneWave) {
  nec_context c;
  set_source(c, {0.1, 0.2, 0.0}, kTilted, 0.04, 0.001);
  const vec directions[] = {{1.0, 0.0, 0.0}, {0.0, 0.6, 0.8}, {-0.36, 0.48, -0.8}};
  for (const vec& u : directions) {
    const double r = 40.0;
    const vec p{0.1 + r * u[0], 0.2 + r * u[1], r * u[2]};
    c.segment_e_field(p[0], p[1], p[2], 0.0, 1);
    const cvec e = c.field_const;
    const cvec h = segment_h(c, p)[0];
    // The plane wave is the transverse field; the radial E (of order 1/(k r sin theta))
    // belongs to the induction terms.
    const cdouble radial = e[0] * u[0] + e[1] * u[1] + e[2] * u[2];
    const cvec transverse = minus(e, {radial * u[0], radial * u[1], radial * u[2]});
    const cvec h_cross_u{h[1] * u[2] - h[2] * u[1], h[2] * u[0] - h[0] * u[2], h[0] * u[1] - h[1] * u[0]};
    // At 40 wavelengths the induction terms are 1/(k r) = 4e-3 of the radiated field.
    EXPECT_LT(relative_difference(scaled(h_cross_u, eta), transverse), 0.01);
  }
}

}  // namespace
}  // namespace vorlix
