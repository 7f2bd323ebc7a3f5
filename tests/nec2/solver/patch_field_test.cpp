// Fields of a surface patch: a current element at its centre with the area as moment,
// its ground images, the plane wave far away and the wire-patch junction integral.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/nec2/solver/field_fixture.h"

namespace vorlix {
namespace {

using namespace field_test;

constexpr double kArea = 0.01;
const vec kCentre{0.1, -0.05, 0.3};
const point3 kT1{0.6, 0.8, 0.0};
const point3 kT2{-0.48, 0.36, 0.8};  // normal x t1 of the normal (0.64, -0.48, 0.6)

void set_patch(field_workspace& w, const vec& centre = kCentre, point3 t1 = kT1, point3 t2 = kT2) {
  w.src_x = centre[0], w.src_y = centre[1], w.src_z = centre[2];
  w.src_t1 = t1;
  w.src_t2 = t2;
  w.src_length = kArea;
  w.image_switch = 1;
}

vec as_vec(const point3& p) { return {p[0], p[1], p[2]}; }

TEST(PatchFieldTest, FieldsAreThoseOfACurrentElementOfTheAreaAtTheCentre) {
  nec_context c;
  set_patch(c);
  const vec points[] = {{0.3, 0.1, 0.2}, {-1.0, 2.0, 0.5}, {0.1, -0.05, 0.5}};
  // 1e-9: the fields use the printed constants 4.771341188 and 12.56637062.
  for (const vec& p : points) {
    c.patch_e_field(p[0], p[1], p[2]);
    EXPECT_LT(relative_difference(c.field_const, dipole_e(p, kCentre, as_vec(kT1), kArea)), 1e-9);
    EXPECT_LT(relative_difference(c.field_sine, dipole_e(p, kCentre, as_vec(kT2), kArea)), 1e-9);
    c.patch_h_field(p[0], p[1], p[2]);
    EXPECT_LT(relative_difference(c.field_const, dipole_h(p, kCentre, as_vec(kT1), kArea)), 1e-9);
    EXPECT_LT(relative_difference(c.field_sine, dipole_h(p, kCentre, as_vec(kT2), kArea)), 1e-9);
  }
  // At the centre itself nothing.
  c.patch_e_field(kCentre[0], kCentre[1], kCentre[2]);
  EXPECT_EQ(norm(c.field_const) + norm(c.field_sine), 0.0);
  c.patch_h_field(kCentre[0], kCentre[1], kCentre[2]);
  EXPECT_EQ(norm(c.field_const) + norm(c.field_sine), 0.0);
}

TEST(PatchFieldTest, GroundImages) {
  const vec p{0.5, 0.2, 0.4};
  const vec mirrored_centre{kCentre[0], kCentre[1], -kCentre[2]};
  // Perfect ground: the mirrored element with its horizontal current reversed.
  const vec image_t1{-kT1[0], -kT1[1], kT1[2]}, image_t2{-kT2[0], -kT2[1], kT2[2]};
  nec_context perfect, good, finite, sommerfeld;
  for (nec_context* c : {&perfect, &good, &finite, &sommerfeld}) set_patch(*c);
  set_ground(perfect, 1, 1.0);
  set_ground(good, 0, cdouble(1e8, -1e10));
  set_ground(finite, 0, cdouble(13.0, -20.0));
  set_ground(sommerfeld, 2, cdouble(13.0, -20.0));

  perfect.patch_h_field(p[0], p[1], p[2]);
  EXPECT_LT(relative_difference(perfect.field_const, plus(dipole_h(p, kCentre, as_vec(kT1), kArea),
                                                          dipole_h(p, mirrored_centre, image_t1, kArea))),
            1e-9);
  perfect.image_switch = 2;
  perfect.patch_e_field(p[0], p[1], p[2]);
  EXPECT_LT(relative_difference(perfect.field_sine, dipole_e(p, mirrored_centre, image_t2, kArea)), 1e-9);

  // The reflection-coefficient image tends to the perfect one for a good conductor, and
  // every ground model but the perfect one takes it.
  const auto h_of = [&](nec_context& c) {
    c.patch_h_field(p[0], p[1], p[2]);
    return results(c);
  };
  const auto e_image_of = [&](nec_context& c) {
    c.image_switch = 2;
    c.patch_e_field(p[0], p[1], p[2]);
    return results(c);
  };
  const auto perfect_h = h_of(perfect), perfect_e = e_image_of(perfect);
  EXPECT_LT(relative_difference(h_of(good)[0], perfect_h[0]), 1e-3);
  EXPECT_LT(relative_difference(e_image_of(good)[1], perfect_e[1]), 1e-3);
  EXPECT_EQ(h_of(sommerfeld)[0], h_of(finite)[0]);
  EXPECT_EQ(e_image_of(sommerfeld)[1], e_image_of(finite)[1]);
  EXPECT_GT(relative_difference(h_of(finite)[0], perfect_h[0]), 1e-2);
}

TEST(PatchFieldTest, FarAwayEAndHFormAPlaneWave) {
  nec_context c;
  set_patch(c);
  const vec u{-0.36, 0.48, 0.8};
  const vec p{kCentre[0] + 40.0 * u[0], kCentre[1] + 40.0 * u[1], kCentre[2] + 40.0 * u[2]};
  c.patch_e_field(p[0], p[1], p[2]);
  const auto e = results(c);
  c.patch_h_field(p[0], p[1], p[2]);
  const auto h = results(c);
  for (int t = 0; t < 2; ++t) {
    // The plane wave is the transverse field; the radial E belongs to the induction terms.
    const cdouble radial = e[t][0] * u[0] + e[t][1] * u[1] + e[t][2] * u[2];
    const cvec transverse = minus(e[t], {radial * u[0], radial * u[1], radial * u[2]});
    const cvec& hv = h[t];
    const cvec h_cross_u{hv[1] * u[2] - hv[2] * u[1], hv[2] * u[0] - hv[0] * u[2], hv[0] * u[1] - hv[1] * u[0]};
    // Induction terms at 40 wavelengths: 1/(k r) = 4e-3.
    EXPECT_LT(relative_difference(scaled(h_cross_u, eta), transverse), 0.01);
  }
}

TEST(PatchFieldTest, JunctionIntegralKeepsThePatchAndItsShapesSumToTheWholeSquare) {
  nec_context c;
  set_patch(c);
  const field_workspace before = c;
  // A wire leaving the junction corner slantwise, observed at a segment centre along it
  // (straight above the corner the tangential currents give no field along the wire).
  const double d = std::sqrt(kArea) / 2;
  const vec corner{kCentre[0] - d * (kT1[0] + kT2[0]), kCentre[1] - d * (kT1[1] + kT2[1]),
                   kCentre[2] - d * (kT1[2] + kT2[2])};
  const vec normal{0.64, -0.48, 0.6};
  vec wire;
  for (int i = 0; i < 3; ++i) wire[i] = (normal[i] + 0.7 * kT1[i] - 0.5 * kT2[i]) / std::sqrt(1.74);
  const vec obs{corner[0] + 0.5 * wire[0], corner[1] + 0.5 * wire[1], corner[2] + 0.5 * wire[2]};
  field_nine result;
  c.junction_patch_integral(obs[0], obs[1], obs[2], wire[0], wire[1], wire[2], result);
  EXPECT_EQ(c.src_x, before.src_x);
  EXPECT_EQ(c.src_y, before.src_y);
  EXPECT_EQ(c.src_z, before.src_z);
  EXPECT_EQ(c.src_length, before.src_length);
  EXPECT_EQ(c.src_t1, before.src_t1);

  // The four bilinear shapes sum to one everywhere: their four coefficients together are
  // the field of the whole square (four patches, side 4d, centred on the corner) of unit
  // current, here from a fine midpoint quadrature of 100 x 100 elements.
  auto square_field = [&](const vec& t) {
    constexpr int n = 100;
    const double step = 4.0 * d / n;
    cdouble sum = 0.0;
    for (int i = 0; i < n; ++i)
      for (int j = 0; j < n; ++j) {
        const double a = -2.0 * d + (i + 0.5) * step, b = -2.0 * d + (j + 0.5) * step;
        const vec src{corner[0] + a * kT1[0] + b * kT2[0], corner[1] + a * kT1[1] + b * kT2[1],
                      corner[2] + a * kT1[2] + b * kT2[2]};
        const cvec e = dipole_e(obs, src, t, step * step);
        sum += e[0] * wire[0] + e[1] * wire[1] + e[2] * wire[2];
      }
    return sum;
  };
  const cdouble t1_sum = result[0] + result[1] + result[2] + result[3];
  const cdouble t2_sum = result[4] + result[5] + result[6] + result[7];
  const cdouble t1_square = square_field(as_vec(kT1)), t2_square = square_field(as_vec(kT2));
  // The junction's 10 x 10 midpoint rule errs by about (ds / r)^2 / 24 = 3e-4.
  EXPECT_LT(std::abs(t1_sum - t1_square) / std::abs(t1_square), 1e-3);
  EXPECT_LT(std::abs(t2_sum - t2_square) / std::abs(t2_square), 1e-3);
}

}  // namespace
}  // namespace vorlix
