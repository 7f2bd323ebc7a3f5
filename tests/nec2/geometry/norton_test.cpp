#include <gtest/gtest.h>

#include <cmath>
#include <complex>

#include "nec2/geometry/norton_ground_wave.h"

namespace vorlix {
namespace {

using cdouble = std::complex<double>;

struct AttenuationReference {
  cdouble p;
  cdouble f;
};

// F(p) = 1 - sqrt(pi) z exp(z^2) erfc(z), z = j sqrt(p), from mpmath 1.3 (erfc of
// complex argument) at 30 significant digits, rounded to doubles. The numerical
// distances straddle |z| = 3, where the power series gives way to the asymptotic
// series, with Re z on both sides of 0 (the asymptotic form reflects z when Re z < 0).
const AttenuationReference kAttenuation[] = {
    {{0.5, 0.2}, {0.23868041092500886, -0.98648066703746029}},         // |z| = 0.73
    {{0.05, -0.3}, {0.42692577746831484, -0.30773307998958677}},       // 0.55
    {{3, -4}, {-0.036294321581686169, -0.10327330431424889}},          // 2.24
    {{-5, 6}, {1452.7626769174365, -226.72091970825102}},              // 2.80
    {{0.1, -8.9}, {0.0080757821745932323, -0.054078241367720374}},     // 2.983
    {{6, -6.6}, {-0.03374812809355459, -0.051614456264083612}},        // 2.987
    {{-8.8, 1.5}, {-956.92348545899824, -70259.815402971566}},         // 2.988
    {{8.9, 0.5}, {-0.070596192146538422, 0.0045855584908948656}},      // 2.986
    {{2, 8.7}, {-1.4151762998047077, 0.30382638623415603}},            // 2.988
    {{9.2, -0.3}, {-0.067367207762861189, -0.003402591927552883}},     // 3.034
    {{-9, 2}, {-44732.860131010726, -74873.767500119618}},             // 3.036
    {{5, 8}, {-0.090678231241229632, 0.025997824945473785}},           // 3.071
    {{9.5, 0.1}, {-0.064905445687280572, 0.00047601861643593814}},     // 3.082
    {{20, -30}, {-0.0074285976608337422, -0.012075437386969217}},      // 6.0
    {{40, 10}, {-0.012175175657978288, 0.0031688840581597811}},        // 6.4
    {{-50, -20}, {0.0084383541907351173, -0.0032801111448776273}},     // 7.3
    {{100, -300}, {-0.00049395144313638844, -0.0015044656197997102}},  // 17.8
};

double SqrtPiZExpZ2(cdouble p) {
  const cdouble z = cdouble(0.0, 1.0) * std::sqrt(p);
  return std::abs(1.772453850905516 * z * std::exp(z * z));
}

TEST(NortonAttenuationTest, MatchesTheClosedFormOnBothSidesOfTheSwitch) {
  for (const AttenuationReference& r : kAttenuation) {
    const cdouble f = norton_attenuation(r.p);
    const cdouble z = cdouble(0.0, 1.0) * std::sqrt(r.p);
    const double size = std::abs(z);
    double tolerance;
    if (size <= 3.0) {
      // The series of erf(z) stops once a term is below 1e-6 of the sum; the terms fall
      // factorially, so the dropped tail is below 1e-5 of it. F multiplies the sum by
      // sqrt(pi) z exp(z^2) (and the 10-digit constants add 1e-10 of that).
      tolerance = 1e-5 * (1.0 + SqrtPiZExpZ2(r.p));
    } else {
      // Six terms of the asymptotic series; the first omitted one is 13!!/(2 z^2)^7.
      // Near the imaginary axis of z (the Stokes line) the error reaches a few times
      // that term, hence the factor 5. Reflected arguments add the exponential term,
      // computed with the 10-digit sqrt(pi).
      tolerance = 5.0 * 135135.0 / std::pow(2.0 * size * size, 7) + 1e-12;
      if (z.real() < 0.0) tolerance += 1e-9 * SqrtPiZExpZ2(r.p);
    }
    EXPECT_LE(std::abs(f - r.f), tolerance) << "p = " << r.p << ", |z| = " << size;
  }
}

TEST(NortonAttenuationTest, PublishedValuesAndTheSwitchPoint) {
  // Values given with the method (7 digits), one per branch.
  const cdouble series = norton_attenuation({0.5, 0.2});
  EXPECT_NEAR(series.real(), 0.2386804, 1e-7);
  EXPECT_NEAR(series.imag(), -0.9864807, 1e-7);
  const cdouble asymptotic = norton_attenuation({20.0, -30.0});
  EXPECT_NEAR(asymptotic.real(), -7.42859e-3, 1e-8);
  EXPECT_NEAR(asymptotic.imag(), -1.20754e-2, 1e-7);
  // |z| = 3.08 is just past the switch: the six-term value, not the closed form.
  const cdouble just_past = norton_attenuation({9.5, 0.1});
  EXPECT_NEAR(just_past.real(), -6.46023e-2, 1e-7);
  EXPECT_NEAR(just_past.imag(), 5.16245e-5, 1e-10);

  // |z| = 3 exactly still takes the series: it matches the closed form (mpmath)
  // to the series accuracy, which the asymptotic value (off by ~2e-4) would not.
  const cdouble at_switch = norton_attenuation({9.0, 0.0});
  EXPECT_NEAR(at_switch.real(), -0.0696261836633497240555969534429, 1e-5);
  EXPECT_NEAR(at_switch.imag(), -0.000656214547478791370248700815119, 1e-5);
}

TEST(NortonAttenuationTest, ComplexSqrt) {
  struct Case {
    cdouble z, root;
  };
  const Case cases[] = {{{-4, 0}, {0, 2}}, {{3, -4}, {2, -1}}, {{-3, -4}, {1, -2}}, {{0, 0}, {0, 0}}, {{9, 0}, {3, 0}}};
  for (const Case& c : cases) {
    const cdouble root = complex_sqrt(c.z);
    EXPECT_NEAR(root.real(), c.root.real(), 1e-15) << c.z;
    EXPECT_NEAR(root.imag(), c.root.imag(), 1e-15) << c.z;
  }
}

// Field of a Hertzian dipole of unit moment p at direction r_hat, in the form
// (1 + 3A)(p.r)r - (1 + A)p with A = 1/(jkr) + 1/(jkr)^2 (radiation, induction and
// static terms), per unit of the common factor jk eta exp(-jkr)/(4 pi r).
struct Vector3 {
  cdouble x, y, z;
};
Vector3 DipoleField(double px, double py, double pz, double rx, double ry, double rz, double r) {
  const cdouble jkr(0.0, 2.0 * 3.141592653589793 * r);
  const cdouble a = 1.0 / jkr + 1.0 / (jkr * jkr);
  const double p_dot_r = px * rx + py * ry + pz * rz;
  const cdouble radial = (1.0 + 3.0 * a) * p_dot_r;
  return {radial * rx - (1.0 + a) * px, radial * ry - (1.0 + a) * py, radial * rz - (1.0 + a) * pz};
}

// The five components built from the dipole fields of the source (moment m1 at
// distance r1, elevation sine s1) and of an image (m2, r2, s2): vertical element for
// E_rv, E_zv; element along the radial direction for E_rh, E_zh; the azimuthal field
// per unit sin(phi) of that element, taken at phi = 90 degrees, for E_ph.
struct FiveComponents {
  cdouble rv, zv, rh, zh, ph;
};
FiveComponents DirectPlusImage(cdouble m1, double r1, double s1, cdouble m2, double r2, double s2,
                               double horizontal_image_sign) {
  const cdouble k(0.0, -188.365);
  FiveComponents e{};
  auto add = [&](cdouble moment, double r, double s, double vertical_sign, double horizontal_sign) {
    const double c = std::sqrt(1.0 - s * s);
    const cdouble w = -k * moment / r;
    const Vector3 vertical = DipoleField(0, 0, 1, c, 0, s, r);
    const Vector3 radial = DipoleField(1, 0, 0, c, 0, s, r);
    const Vector3 across = DipoleField(1, 0, 0, 0, c, s, r);  // field point at phi = 90 degrees
    e.rv += vertical_sign * w * vertical.x;
    e.zv += vertical_sign * w * vertical.z;
    e.rh += horizontal_sign * w * radial.x;
    e.zh += horizontal_sign * w * radial.z;
    e.ph += horizontal_sign * w * -across.x;  // phi_hat = -x_hat at phi = 90 degrees
  };
  add(m1, r1, s1, 1.0, 1.0);
  add(m2, r2, s2, 1.0, horizontal_image_sign);
  return e;
}

nec_ground_wave_record Record(double rho, double source_height, double field_height, cdouble u, cdouble m1,
                              cdouble m2) {
  nec_ground_wave_record g;
  g.direct_height = field_height - source_height;
  g.image_height = field_height + source_height;
  g.direct_distance = std::hypot(rho, g.direct_height);
  g.image_distance = std::hypot(rho, g.image_height);
  g.surface_ratio = u;
  g.surface_ratio_sq = u * u;
  g.direct_moment = m1;
  g.image_moment = m2;
  return g;
}

void ExpectClose(const FiveComponents& expected, const cdouble (&actual)[5], double tolerance) {
  const cdouble e[5] = {expected.rv, expected.zv, expected.rh, expected.zh, expected.ph};
  const char* names[5] = {"E_rv", "E_zv", "E_rh", "E_zh", "E_ph"};
  for (int i = 0; i < 5; ++i) EXPECT_LE(std::abs(actual[i] - e[i]), tolerance) << names[i];
}

TEST(NortonGroundWaveTest, DirectPathIsTheExactDipoleField) {
  // With no image moment only the direct terms remain, whatever the ground: they must
  // be the full near and far field of a Hertzian dipole.
  const cdouble m1(0.7, -0.4);
  const nec_ground_wave_record g = Record(0.3, 0.1, 0.25, {0.2, 0.05}, m1, 0.0);
  cdouble e[5];
  norton_ground_wave(e[0], e[1], e[3], e[2], e[4], g);
  std::swap(e[2], e[3]);  // order rv, zv, rh, zh, ph
  const FiveComponents expected =
      DirectPlusImage(m1, g.direct_distance, g.direct_height / g.direct_distance, 0.0, 1.0, 0.0, 1.0);
  ExpectClose(expected, e, 1e-12 * std::abs(expected.zv) + 1e-12);  // rounding of O(1e3) values
}

TEST(NortonGroundWaveTest, NearlyPerfectGroundGivesSourcePlusImage) {
  // u -> 0 is a perfect conductor: the vertical image has the source's sign and the
  // horizontal image the opposite one. The remaining ground terms are O(u) relative.
  const cdouble m1(1.0, 0.2), m2(0.8, -0.5);
  const nec_ground_wave_record g = Record(0.4, 0.15, 0.35, {1e-6, 2e-7}, m1, m2);
  cdouble e[5];
  norton_ground_wave(e[0], e[1], e[3], e[2], e[4], g);
  std::swap(e[2], e[3]);
  const FiveComponents expected = DirectPlusImage(m1, g.direct_distance, g.direct_height / g.direct_distance, m2,
                                                  g.image_distance, g.image_height / g.image_distance, -1.0);
  ExpectClose(expected, e, 1e-4 * std::abs(expected.zv));
}

TEST(NortonGroundWaveTest, GrazingFieldIsTheSurfaceWave) {
  // Source and field point on the ground: the reflection coefficient is -1, direct and
  // image radiation cancel, and what remains is Norton's surface wave, twice the
  // radiation field attenuated by F(p) at the numerical distance p = -j pi r u^2 (1 - u^2),
  // plus the unattenuated induction and static terms A = 1/(jkr) + 1/(jkr)^2 of both.
  const cdouble u = 1.0 / std::sqrt(cdouble(13.0, -6.420002857));
  const cdouble moment(0.6, 0.3);
  const double r = 0.8;
  const nec_ground_wave_record g = Record(r, 0.0, 0.0, u, moment, moment);
  cdouble e_rv, e_zv, e_rh, e_zh, e_ph;
  norton_ground_wave(e_rv, e_zv, e_rh, e_zh, e_ph, g);
  const cdouble p = cdouble(0.0, -3.141592653589793 * r) * u * u * (1.0 - u * u);
  const cdouble jkr(0.0, 2.0 * 3.141592653589793 * r);
  const cdouble a = 1.0 / jkr + 1.0 / (jkr * jkr);
  const cdouble expected = 2.0 * cdouble(0.0, -188.365) * moment / r * (norton_attenuation(p) + a);
  EXPECT_LE(std::abs(e_zv - expected), 1e-12 * std::abs(expected));  // rounding only
}

TEST(NortonGroundWaveTest, PointStraightAboveTheSourceStaysFinite) {
  // zmh = r1 makes the cosine zero; the 1e-20 floor keeps every term finite.
  nec_ground_wave_record g = Record(0.0, 0.1, 0.6, {0.25, 0.1}, {1.0, 0.0}, {1.0, 0.0});
  cdouble e[5];
  norton_ground_wave(e[0], e[1], e[2], e[3], e[4], g);
  for (const cdouble& v : e) {
    EXPECT_TRUE(std::isfinite(v.real()) && std::isfinite(v.imag())) << v;
  }
}

}  // namespace
}  // namespace vorlix
