#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>

#include "nec2/geometry/c_ggrid.h"
#include "nec2/geometry/engine_error.h"
#include "nec2/geometry/romberg_unit_interval.h"
#include "nec2/geometry/sommerfeld_evaluator.h"

namespace vorlix {
namespace {

using cdouble = std::complex<double>;

struct FieldValues {
  cdouble v[4];
  int rc = 0;
  int form = -1;
};

FieldValues Evaluate(c_evlcom& e, double rho, double z) {
  FieldValues f;
  e.rho = rho;
  e.height_sum = z;
  f.rc = e.evaluate(f.v[0], f.v[1], f.v[2], f.v[3]);
  f.form = e.hankel_form;
  return f;
}

// Each contour piece and tail converges to 1e-4 relative; a handful of pieces add up.
constexpr double kIntegrationAccuracy = 5e-4;

void ExpectSameField(const FieldValues& a, const FieldValues& b, const char* what) {
  ASSERT_EQ(a.rc, 0) << what;
  ASSERT_EQ(b.rc, 0) << what;
  double scale = 0.0;
  for (const cdouble& v : a.v) scale = std::max(scale, std::abs(v));
  for (int q = 0; q < 4; ++q) EXPECT_LE(std::abs(a.v[q] - b.v[q]), kIntegrationAccuracy * scale) << what << " q " << q;
}

struct Ground {
  const char* name;
  cdouble epsilon;
};
const Ground kGrounds[] = {{"average ground, 14 MHz", {13.0, -6.420002857}}, {"sea water", {80.0, -100.0}}};

TEST(SommerfeldEvaluatorTest, BesselAndHankelFormsAgreeWhereTheyMeet) {
  // z = 2 rho takes the Bessel form, z just below it the Hankel form: two different
  // contours and Bessel functions must give the same integrals.
  for (const Ground& g : kGrounds) {
    EngineErrorRecord error;
    c_evlcom e(error);
    e.set_ground(g.epsilon);
    for (const double rho : {0.01, 0.05, 0.3, 0.8}) {
      const FieldValues bessel = Evaluate(e, rho, 2.0 * rho);
      const FieldValues hankel = Evaluate(e, rho, 2.0 * rho * (1.0 - 1e-12));
      EXPECT_EQ(bessel.form, 0);
      EXPECT_EQ(hankel.form, 1);
      ExpectSameField(bessel, hankel, g.name);
    }
  }
}

TEST(SommerfeldEvaluatorTest, TailPathsAgreeWhereTheChoiceFlips) {
  // Over sea water at rho = 0.8 the Hankel-form tail runs between the branch cuts for
  // low z and below the branch points for high z. Find the flip by the path rule and
  // compare both sides.
  EngineErrorRecord error;
  c_evlcom e(error);
  e.set_ground({80.0, -100.0});
  const double rho = 0.8;
  const cdouble p3(1.02 * e.k_free, -0.2 * e.k_free);
  auto between_cuts = [&](double z) {
    const cdouble q = cdouble(-z, rho) * (e.k_ground - p3);
    return 4.0 * rho / z >= -q.real() / std::fabs(q.imag());
  };
  ASSERT_GE(rho * (e.k_ground_re - e.k_free), 2.0 * e.k_free);
  double low = 1e-6, high = 1.6;
  ASSERT_TRUE(between_cuts(low));
  ASSERT_FALSE(between_cuts(high));
  for (int i = 0; i < 100; ++i) {
    const double mid = 0.5 * (low + high);
    (between_cuts(mid) ? low : high) = mid;
  }
  ExpectSameField(Evaluate(e, rho, low), Evaluate(e, rho, high), "path flip");
}

TEST(SommerfeldEvaluatorTest, TailBreakInEitherHalfOfAnIntervalKeepsTheIntegral) {
  // A break point on the ray itself, with the same step after it, leaves the path as it
  // was: whether the break falls in the first or the second half of an interval, the
  // completed piece must be added to the right partial sum and give the unbroken tail.
  EngineErrorRecord error;
  c_evlcom e(error);
  e.set_ground({13.0, -6.420002857});
  e.hankel_form = 1;
  e.rho = 0.5;
  e.height_sum = 0.1;
  const cdouble start(1.02 * e.k_free, -0.2 * e.k_free);
  const cdouble step = cdouble(1.0, 5.0) * (0.6283185308 / 0.5) / std::sqrt(26.0);  // up and away from the cuts
  const sommerfeld_values seed{};
  sommerfeld_values reference{};
  ASSERT_EQ(e.gshank(start, step, reference, seed, 0, 0.0, 0.0), 0);
  double scale = 0.0;
  for (const cdouble& v : reference) scale = std::max(scale, std::abs(v));
  for (const double at : {0.5, 1.5}) {
    sommerfeld_values broken{};
    ASSERT_EQ(e.gshank(start, step, broken, seed, 1, start + at * step, step), 0) << at;
    for (int i = 0; i < 6; ++i)
      EXPECT_LE(std::abs(broken[i] - reference[i]), kIntegrationAccuracy * scale)
          << "break at " << at << ", I" << i + 1;
  }
}

TEST(SommerfeldEvaluatorTest, FreeSpaceGroundGivesNoField) {
  // A "ground" with the permittivity of free space reflects nothing: every integrand
  // carries k1^2 - k2^2 or gamma1 - gamma2, which vanish.
  EngineErrorRecord error;
  c_evlcom e(error);
  e.set_ground({1.0, 0.0});
  const FieldValues f = Evaluate(e, 0.1, 0.5);
  ASSERT_EQ(f.rc, 0);
  for (const cdouble& v : f.v) EXPECT_LT(std::abs(v), 1e-12);
}

TEST(SommerfeldEvaluatorTest, IntegrandOnTheAxisAndOnTheBranchCut) {
  EngineErrorRecord error;
  c_evlcom e(error);
  e.set_ground({13.0, -6.420002857});
  e.hankel_form = 0;
  e.height_sum = 0.3;
  sommerfeld_values v{};

  // rho = 0: I1 = I4 = -c lambda^2 / 2 and I3 = 0, with c = I5 / B0 and B0 = 2 J0(0) = 2.
  e.rho = 0.0;
  e.contour_start = cdouble(1.0, -1.0);
  e.contour_end = cdouble(3.0, -1.0);
  ASSERT_EQ(e.sommerfeld_integrand(0.5, v), 0);
  const cdouble lambda(2.0, -1.0);
  EXPECT_EQ(v[0], v[3]);
  EXPECT_EQ(v[2], cdouble(0.0, 0.0));
  EXPECT_LT(std::abs(v[0] - (-v[4] / 2.0 * lambda * lambda * 0.5)), 1e-12 * std::abs(v[0]));

  // A real lambda below k2 puts gamma2 on its branch cut (real part exactly 0): the
  // imaginary part is taken non-positive, so exp(-gamma2 z) advances the phase by
  // +sqrt(k2^2 - lambda^2) z.
  e.rho = 0.1;
  e.contour_start = 3.0;
  e.contour_end = 4.0;
  sommerfeld_values at_height{}, at_ground{};
  ASSERT_EQ(e.sommerfeld_integrand(0.0, at_height), 0);
  e.height_sum = 0.0;
  ASSERT_EQ(e.sommerfeld_integrand(0.0, at_ground), 0);
  const cdouble ratio = at_height[4] / at_ground[4];
  const double kz = std::sqrt(e.k_free_sq - 9.0);
  EXPECT_NEAR(std::abs(ratio), 1.0, 1e-12);
  EXPECT_NEAR(std::arg(ratio), kz * 0.3, 1e-12);
}

TEST(SommerfeldEvaluatorTest, HankelAtZeroIsItsOwnError) {
  EngineErrorRecord error;
  c_evlcom e(error);
  e.set_ground({13.0, -6.420002857});
  e.hankel_form = 1;
  e.rho = 0.0;
  e.height_sum = 0.0;
  e.contour_start = cdouble(0.0, 1.0);
  e.contour_end = cdouble(1.0, 0.0);
  sommerfeld_values sum{};
  EXPECT_EQ(e.romberg_integrate(sum, 2), -1);
  EXPECT_EQ(error, (EngineErrorRecord{sommerfeld_error_group, sommerfeld_error_hankel_at_zero, -999, 4}));
}

TEST(SommerfeldEvaluatorTest, TailThatDoesNotConvergeIsItsOwnError) {
  // On the axis at the ground the integrand does not decay along the real direction:
  // the partial sums keep growing and 20 intervals cannot converge.
  EngineErrorRecord error;
  c_evlcom e(error);
  e.set_ground({13.0, -6.420002857});
  e.hankel_form = 0;
  e.rho = 0.0;
  e.height_sum = 0.0;
  sommerfeld_values sum{}, seed{};
  EXPECT_EQ(e.gshank(cdouble(10.0, -10.0), 5.0, sum, seed, 0, 0.0, 0.0), -1);
  EXPECT_EQ(error, (EngineErrorRecord{sommerfeld_error_group, sommerfeld_error_no_convergence, -999, 4}));
}

TEST(SommerfeldEvaluatorTest, EvaluatorsDoNotShareState) {
  // Two evaluators for different grounds, interleaved, give what each gives alone.
  EngineErrorRecord error;
  c_evlcom a(error), b(error), alone(error);
  a.set_ground({13.0, -6.420002857});
  b.set_ground({80.0, -100.0});
  alone.set_ground({13.0, -6.420002857});
  const FieldValues first = Evaluate(a, 0.3, 0.1);
  Evaluate(b, 0.05, 0.4);
  const FieldValues again = Evaluate(a, 0.3, 0.1);
  const FieldValues reference = Evaluate(alone, 0.3, 0.1);
  for (int q = 0; q < 4; ++q) {
    EXPECT_EQ(first.v[q], reference.v[q]);
    EXPECT_EQ(again.v[q], reference.v[q]);
  }
}

TEST(RombergUnitIntervalTest, IntegratesToItsTolerance) {
  // A peak and an oscillation whose last step is shortened to end at t = 1 and then
  // has to be refined: the refinement must halve the step actually taken. (Halving
  // 1/ns instead misplaces the samples and gives 2.6538, off by 7e-3.)
  const double c = 1.0428264046719553, width = 0.66887140443027893, height = 5.0196070487888909, k = 16.53254499134454;
  auto integrand = [&](double t, sommerfeld_values& v) {
    const double f = height * std::exp(-(t - c) * (t - c) / (width * width)) + std::cos(k * t);
    for (int i = 0; i < 6; ++i) v[i] = cdouble(f, (i + 1) * f);
    return 0;
  };
  sommerfeld_values sum{};
  romberg_work work;
  ASSERT_EQ(romberg_unit_interval(integrand, sum, 2, work), 0);
  const double exact = 2.63467536655842256758171204792;  // mpmath quad at 30 digits
  for (int i = 0; i < 6; ++i) {
    EXPECT_NEAR(sum[i].real(), exact, 1e-4 * exact) << i;  // the integrator's own tolerance
    EXPECT_NEAR(sum[i].imag(), (i + 1) * exact, (i + 1) * 1e-4 * exact) << i;
  }

  // A failing integrand ends the integration at once.
  int calls = 0;
  auto failing = [&](double, sommerfeld_values&) { return ++calls == 3 ? -1 : 0; };
  EXPECT_EQ(romberg_unit_interval(failing, sum, 2, work), -1);
  EXPECT_EQ(calls, 3);
}

}  // namespace
}  // namespace vorlix
