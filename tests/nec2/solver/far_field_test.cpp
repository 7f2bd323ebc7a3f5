// Far field of segments and patches: the Hertzian dipole, agreement with the near-field
// routines a thousand wavelengths away over every ground, the image rules, the cliff and
// screen modes and the ground-wave field.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/nec2/solver/field_fixture.h"

namespace vorlix {
namespace {

using namespace field_test;

const vec kTilted{0.48, -0.6, 0.64};

// A context whose structure holds the given segments (wavelength 1 m) with current
// coefficients a (constant), b (sine), c (cosine).
struct segment_structure {
  nec_context c;
  void add(const vec& centre, const vec& d, double length, cdouble a, cdouble b = 0.0, cdouble cc = 0.0) {
    c_geometry& g = c.geometry;
    const int i = g.segment_count++;
    for (auto* array : {&g.seg_x, &g.seg_y, &g.seg_z, &g.seg_dir_x, &g.seg_dir_y, &g.seg_dir_z, &g.seg_length,
                        &g.seg_radius, &c.cur_a_re, &c.cur_a_im, &c.cur_b_re, &c.cur_b_im, &c.cur_c_re, &c.cur_c_im})
      array->resize(i + 1);
    g.seg_x[i] = centre[0], g.seg_y[i] = centre[1], g.seg_z[i] = centre[2];
    g.seg_dir_x[i] = d[0], g.seg_dir_y[i] = d[1], g.seg_dir_z[i] = d[2];
    g.seg_length[i] = length;
    g.seg_radius[i] = 0.001;
    c.cur_a_re[i] = a.real(), c.cur_a_im[i] = a.imag();
    c.cur_b_re[i] = b.real(), c.cur_b_im[i] = b.imag();
    c.cur_c_re[i] = cc.real(), c.cur_c_im[i] = cc.imag();
  }
  std::array<cdouble, 2> far(double theta, double phi) const {
    std::array<cdouble, 2> e;
    c.far_field(theta, phi, 1.0, e[0], e[1]);
    return e;
  }
};

struct direction {
  double theta, phi;
  vec r_hat() const { return {std::sin(theta) * std::cos(phi), std::sin(theta) * std::sin(phi), std::cos(theta)}; }
  vec theta_hat() const { return {std::cos(theta) * std::cos(phi), std::cos(theta) * std::sin(phi), -std::sin(theta)}; }
  vec phi_hat() const { return {-std::sin(phi), std::cos(phi), 0.0}; }
};

cdouble dot(const cvec& a, const vec& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

double difference(const std::array<cdouble, 2>& a, const std::array<cdouble, 2>& b) {
  return std::sqrt(std::norm(a[0] - b[0]) + std::norm(a[1] - b[1])) / std::sqrt(std::norm(b[0]) + std::norm(b[1]));
}

const direction kDirections[] = {{0.3, 0.2}, {1.1, 2.5}, {1.5, -0.7}, {0.8, 4.0}};

TEST(FarFieldTest, ShortSegmentRadiatesAsAHertzianDipole) {
  segment_structure s;
  const double length = 0.01;
  s.add({0.0, 0.0, 0.0}, kTilted, length, 1.0);
  for (const direction& dir : kDirections) {
    // r E = -j eta k I l / (4 pi) times the part of the current direction across r (for
    // a vertical element j eta k I l sin(theta) / (4 pi) along theta-hat).
    const cdouble moment = cdouble(0.0, -eta * k_wave * length / (4.0 * 3.141592653589793));
    const double along = kTilted[0] * dir.r_hat()[0] + kTilted[1] * dir.r_hat()[1] + kTilted[2] * dir.r_hat()[2];
    cvec e;
    for (int i = 0; i < 3; ++i) e[i] = moment * (kTilted[i] - along * dir.r_hat()[i]);
    // A segment of 0.01 wavelength differs from a point element by (k l / 2)^2 / 6 = 1.6e-4.
    EXPECT_LT(difference(s.far(dir.theta, dir.phi), {dot(e, dir.theta_hat()), dot(e, dir.phi_hat())}), 1e-3);
  }
  // Straight along the segment nothing radiates, and the series form stays finite.
  const double theta = std::acos(kTilted[2]), phi = std::atan2(kTilted[1], kTilted[0]);
  const auto axial = s.far(theta, phi);
  EXPECT_LT(std::abs(axial[0]) + std::abs(axial[1]), 1e-12);
}

// The segment and patch fields a thousand wavelengths away, times r exp(j 2 pi r), are
// the far field.
class FarFieldAgreementTest : public testing::TestWithParam<int> {
 protected:
  // ground: -1 free space, else the ground model.
  static void set_test_ground(nec_context& c, int ground) {
    if (ground >= 0) set_ground(c, ground, cdouble(13.0, -20.0));
  }
};

TEST_P(FarFieldAgreementTest, SegmentFieldAtAThousandWavelengths) {
  const vec centre{0.02, -0.01, GetParam() < 0 ? 0.0 : 0.3};
  const cdouble a = 1.0, b(0.0, 0.3), cc = 0.5;
  segment_structure s;
  s.add(centre, kTilted, 0.01, a, b, cc);
  set_test_ground(s.c, GetParam());
  nec_context near;
  set_source(near, centre, kTilted, 0.01, 0.001);
  set_test_ground(near, GetParam());
  for (const direction& dir : kDirections) {
    if (GetParam() >= 0 && dir.theta > 1.4) continue;  // grazing: the image direction matters
    const double r = 1000.0;
    const vec p{r * dir.r_hat()[0], r * dir.r_hat()[1], r * dir.r_hat()[2]};
    near.segment_e_field(p[0], p[1], p[2], 0.0, 1);
    const cdouble scale = r * std::exp(cdouble(0.0, k_wave * r));
    cvec e;
    for (int i = 0; i < 3; ++i)
      e[i] = (a * near.field_const[i] + b * near.field_sine[i] + cc * near.field_cosine[i]) * scale;
    // Near-zone terms 1/(k r) = 1.6e-4 and the far-zone phase error z^2 / (2 r) = 3e-4 rad.
    EXPECT_LT(difference(s.far(dir.theta, dir.phi), {dot(e, dir.theta_hat()), dot(e, dir.phi_hat())}), 1e-3);
  }
}

TEST_P(FarFieldAgreementTest, PatchFieldAtAThousandWavelengths) {
  const vec centre{0.02, -0.01, GetParam() < 0 ? 0.0 : 0.3};
  const point3 t1{0.6, 0.8, 0.0}, t2{-0.48, 0.36, 0.8};
  const double area = 0.004;
  const cdouble i1 = 1.0, i2(0.2, -0.7);
  nec_context c;
  c_geometry& g = c.geometry;
  g.patch_count = 1;
  for (auto* array : {&g.patch_x, &g.patch_y, &g.patch_z, &g.patch_area}) array->resize(1);
  g.patch_x[0] = centre[0], g.patch_y[0] = centre[1], g.patch_z[0] = centre[2];
  g.patch_area[0] = area;
  c.currents.resize(3);
  for (int i = 0; i < 3; ++i) c.currents[i] = i1 * t1[i] + i2 * t2[i];
  set_test_ground(c, GetParam());

  nec_context near;
  near.src_x = centre[0], near.src_y = centre[1], near.src_z = centre[2];
  near.src_t1 = t1, near.src_t2 = t2, near.src_length = area;
  set_test_ground(near, GetParam());
  for (const direction& dir : kDirections) {
    if (GetParam() >= 0 && dir.theta > 1.4) continue;
    const double r = 1000.0;
    const vec p{r * dir.r_hat()[0], r * dir.r_hat()[1], r * dir.r_hat()[2]};
    cvec e{};
    for (int pass = 1; pass <= (GetParam() < 0 ? 1 : 2); ++pass) {
      near.image_switch = pass;
      near.patch_e_field(p[0], p[1], p[2]);
      for (int i = 0; i < 3; ++i) e[i] += i1 * near.field_const[i] + i2 * near.field_sine[i];
    }
    e = scaled(e, r * std::exp(cdouble(0.0, k_wave * r)));
    std::array<cdouble, 2> far;
    c.far_field(dir.theta, dir.phi, 1.0, far[0], far[1]);
    // As for the segment; the patch factors are the printed 188.365 and 4.771341188.
    EXPECT_LT(difference(far, {dot(e, dir.theta_hat()), dot(e, dir.phi_hat())}), 1e-3);
  }
}

// Free space, perfect ground, reflection-coefficient ground.
INSTANTIATE_TEST_SUITE_P(Grounds, FarFieldAgreementTest, testing::Values(-1, 1, 0));

TEST(FarFieldTest, ImageRulesAtTheHorizonAndTheZenith) {
  segment_structure free_space, perfect, finite;
  for (segment_structure* s : {&free_space, &perfect, &finite}) s->add({0.1, 0.2, 0.3}, kTilted, 0.05, 1.0);
  set_ground(perfect.c, 1, 1.0);
  set_ground(finite.c, 0, cdouble(13.0, -20.0));
  const double horizon = 0.5 * 3.141592653589793;
  // Perfect ground: horizontal currents cancel, the vertical field doubles.
  const auto p = perfect.far(horizon, 0.7), f = free_space.far(horizon, 0.7);
  EXPECT_LT(std::abs(p[1]), 1e-12 * std::abs(f[1]));
  EXPECT_NEAR(std::abs(p[0] - 2.0 * f[0]), 0.0, 1e-12 * std::abs(f[0]));
  // A finite ground cancels everything at the horizon (Rv = 1, Rh = -1).
  const auto q = finite.far(horizon, 0.7);
  EXPECT_LT(std::abs(q[0]) + std::abs(q[1]), 1e-12 * (std::abs(f[0]) + std::abs(f[1])));
  // Ground models 0, 2 and 3 are one image here.
  const auto model0 = finite.far(0.6, 1.3);
  for (int model : {2, 3}) {
    finite.c.ground.ground_model = model;
    EXPECT_EQ(finite.far(0.6, 1.3), model0);
  }
  // Neither segments nor patches: no field.
  nec_context empty;
  cdouble et = 1.0, ep = 1.0;
  empty.far_field(0.4, 0.4, 1.0, et, ep);
  EXPECT_EQ(et, cdouble(0.0));
  EXPECT_EQ(ep, cdouble(0.0));
}

TEST(FarFieldTest, CliffAndScreenModesReduceToTheSingleGroundWhereTheyShould) {
  segment_structure s;
  s.add({0.1, 0.2, 0.3}, kTilted, 0.05, 1.0, 0.2, cdouble(0.0, 0.4));
  s.add({-0.5, 0.3, 0.6}, {0.0, 0.0, 1.0}, 0.05, cdouble(0.3, 0.1));
  nec_context& c = s.c;
  c.ground.ground_mode = 2;
  c.ground.ground_model = 0;
  c.ground.medium2_permittivity = 13.0;
  c.ground.medium2_conductivity = 0.005;
  c.ground.medium2_height = 0.0;
  const cdouble z1 = 1.0 / std::sqrt(cdouble(4.0, -1.0));
  const cdouble z2 = c.ground.second_impedance_ratio(1.0);
  auto pattern = [&](int mode, cdouble z) {
    c.pattern_mode = mode;
    c.impedance_ratio = z;
    return s.far(0.7, 0.9);
  };
  // Every reflection point on the near side of the boundary: the first medium only.
  c.ground.medium2_distance = 1e6;
  for (int mode : {2, 3, 5, 6}) EXPECT_LT(difference(pattern(mode, z1), pattern(0, z1)), 1e-14) << mode;
  // Every reflection point beyond a linear cliff at flat height: the second medium only.
  c.ground.medium2_distance = -1e6;
  EXPECT_LT(difference(pattern(2, z1), pattern(0, z2)), 1e-14);
  // A lowered second medium shifts the phase of the image.
  c.ground.medium2_height = 0.2;
  EXPECT_GT(difference(pattern(2, z1), pattern(0, z2)), 1e-3);

  // Radial screen: beyond its radius mode 4 is the plain ground; a dense screen under the
  // whole structure shorts the ground nearly like a perfect conductor.
  c.ground.radial_count = 1000;
  c.screen_ref_distance = 1000 * 1e-5;
  c.screen_impedance_factor = cdouble(0.0, 2367.067 / 1000);
  c.screen_radius_wl = 0.0;
  EXPECT_LT(difference(pattern(4, z1), pattern(0, z1)), 1e-14);
  c.screen_radius_wl = 10.0;
  const auto screened = pattern(4, z1);
  const auto bare = pattern(0, z1);
  c.ground.ground_model = 1;
  const auto perfect = pattern(0, z1);
  EXPECT_LT(difference(screened, perfect), 0.2 * difference(bare, perfect));
}

TEST(FarFieldTest, GroundWaveFieldIsTheSpaceWaveWhereTheSurfaceWaveVanishes) {
  segment_structure s;
  s.add({0.1, 0.2, 0.3}, kTilted, 0.05, 1.0, 0.2, cdouble(0.0, 0.4));
  set_ground(s.c, 0, cdouble(13.0, -20.0));
  const double phi = 0.9, rho = 700.0, z = 700.0, r = std::sqrt(rho * rho + z * z);
  const auto far = s.far(std::atan(rho / z), phi);
  const cdouble spread = std::exp(cdouble(0.0, -k_wave * r)) / r;
  cdouble et, ep, er;
  // Free space and a large surface ratio take the space wave alone.
  s.c.ground_wave_field(rho, phi, z, s.c.impedance_ratio, 1, 1.0, et, ep, er);
  EXPECT_EQ(er, cdouble(0.0));
  EXPECT_LT(difference({et, ep}, {far[0] * spread, far[1] * spread}), 1e-14);
  // Norton's formulas high above the ground and far away: direct and reflected wave,
  // plus a surface-wave term of the order 1/(2p), p = k r |u|^2 / 2 = 200.
  s.c.ground_wave_field(rho, phi, z, s.c.impedance_ratio, 2, 1.0, et, ep, er);
  EXPECT_LT(difference({et, ep}, {far[0] * spread, far[1] * spread}), 0.02);
  EXPECT_LT(std::abs(er), 0.02 * std::abs(et));
  EXPECT_EQ(s.c.ground_wave_record.surface_ratio, s.c.impedance_ratio);
}

}  // namespace
}  // namespace vorlix
