#include <gtest/gtest.h>

#include <cmath>
#include <complex>

#include "nec2/geometry/c_ggrid.h"
#include "platform/core/host.h"
#include "tests/support/stop_check.h"

namespace vorlix {
namespace {

using cdouble = std::complex<double>;

struct Layout {
  int nx, ny;
  double r_step, theta_step, r_first, theta_first;
};
const Layout kLayouts[3] = {{11, 10, 0.02, 0.1745329252, 0.0, 0.0},
                            {17, 5, 0.05, 0.0872664626, 0.2, 0.0},
                            {9, 8, 0.1, 0.1745329252, 0.2, 0.3490658504}};

safe_array<cdouble>& Grid(c_ggrid& g, int number) { return number == 1 ? g.grid1 : number == 2 ? g.grid2 : g.grid3; }

// A bicubic in (R, theta) with its own complex coefficients for each quantity and a
// seed that makes different grids hold different polynomials.
cdouble Bicubic(double r, double theta, int quantity, int seed) {
  cdouble value = 0.0;
  for (int i = 0; i <= 3; ++i) {
    for (int j = 0; j <= 3; ++j) {
      const cdouble c(std::sin(1.0 + i + 4 * j + 16 * quantity + 64 * seed),
                      std::cos(2.0 + 3 * i - j + quantity + seed));
      value += c * std::pow(r, i) * std::pow(theta, j);
    }
  }
  return value;
}

// Writes the bicubic of seed (grid number + offset) into every point of every grid.
void FillWithBicubics(c_ggrid& g, int seed_offset) {
  for (int n = 1; n <= 3; ++n) {
    const Layout& l = kLayouts[n - 1];
    for (int q = 0; q < 4; ++q)
      for (int t = 0; t < l.ny; ++t)
        for (int i = 0; i < l.nx; ++i)
          Grid(g, n)[i + l.nx * t + l.nx * l.ny * q] =
              Bicubic(l.r_first + i * l.r_step, l.theta_first + t * l.theta_step, q, n + seed_offset);
  }
  g.discard_look_up_block();
}

struct Looked {
  cdouble v[4];
};
Looked LookUp(c_ggrid& g, double r, double theta) {
  Looked out;
  g.look_up(r, theta, out.v[0], out.v[1], out.v[2], out.v[3]);
  return out;
}

// The look-up's coefficients use the published 0.1666666667 for 1/6 (3.3e-11 relative);
// with values of order 10 and offsets up to 2 steps the result is good to ~1e-9.
constexpr double kBicubicAccuracy = 1e-8;

void ExpectBicubic(const Looked& got, double r, double theta, int seed, const char* what) {
  for (int q = 0; q < 4; ++q) {
    const cdouble expected = Bicubic(r, theta, q, seed);
    EXPECT_LE(std::abs(got.v[q] - expected), kBicubicAccuracy * (1.0 + std::abs(expected)))
        << what << ": R " << r << ", theta " << theta << ", q " << q;
  }
}

TEST(GroundGridLookUpTest, ReproducesABicubicAndPicksTheGrid) {
  EngineErrorRecord error;
  c_ggrid g(error);
  FillWithBicubics(g, 0);
  struct Case {
    double r, theta;
    int grid;
  };
  const Case cases[] = {
      {0.0, 0.0, 1},          {0.013, 0.05, 1},        {0.2, 1.0, 1},  // R = 0.2 is still grid 1
      {0.2000001, 0.1, 2},    {0.2000001, 1.0, 3},                     // just past it: by theta
      {0.5, 0.3490658504, 2}, {0.5, 0.3490659, 3},                     // theta 20 degrees is grid 2
      {0.9, 1.2, 3},          {0.15, 0.1, 1},                          // below grid 3's origin
      {1.0, 1.5707963268, 3}, {0.33, 0.17, 2},         {0.07, 1.56, 1},
      {0.71, 0.02, 2},        {0.04, 0.1745329252, 1},  // a grid point
  };
  for (const Case& c : cases) ExpectBicubic(LookUp(g, c.r, c.theta), c.r, c.theta, c.grid, "in range");
}

TEST(GroundGridLookUpTest, ExtrapolatesTheNearestBlockAndSurvivesBadInput) {
  EngineErrorRecord error;
  c_ggrid g(error);
  FillWithBicubics(g, 0);
  // The edge block's polynomial continues the bicubic exactly (to rounding grown by the
  // larger offsets).
  ExpectBicubic(LookUp(g, 1.1, 1.7), 1.1, 1.7, 3, "beyond grid 3");
  ExpectBicubic(LookUp(g, -0.01, -0.05), -0.01, -0.05, 1, "below grid 1");
  // Non-numbers and huge values give some value, never a crash or a wild read.
  LookUp(g, std::nan(""), 0.3);
  LookUp(g, 1e300, -1e300);
  ExpectBicubic(LookUp(g, 0.5, 0.8), 0.5, 0.8, 3, "after bad input");
}

TEST(GroundGridLookUpTest, EachGridKeepsItsOwnBlock) {
  // Two grids with different values, looked up in turn at the same point: each answer
  // comes from its own grid, never from the other's saved coefficients.
  EngineErrorRecord error;
  c_ggrid first(error), second(error);
  FillWithBicubics(first, 0);
  FillWithBicubics(second, 10);
  for (int round = 0; round < 2; ++round) {
    ExpectBicubic(LookUp(first, 0.55, 0.9), 0.55, 0.9, 3, "first");
    ExpectBicubic(LookUp(second, 0.55, 0.9), 0.55, 0.9, 13, "second");
  }
}

TEST(GroundGridFillTest, FillDiscardsTheBlockOfEarlierLookUps) {
  // Look up a point, refill the grids, look up the same point: the answer must be the
  // new grid's, exactly what a grid that never looked up anything gives.
  const EngineHost host;
  EngineErrorRecord error;
  c_ggrid used(error), fresh(error);
  FillWithBicubics(used, 0);
  LookUp(used, 0.45, 0.7);
  ASSERT_EQ(used.fill(13.0, 0.005, 14.0, host), 0);
  ASSERT_EQ(fresh.fill(13.0, 0.005, 14.0, host), 0);
  const Looked after = LookUp(used, 0.45, 0.7);
  const Looked reference = LookUp(fresh, 0.45, 0.7);
  for (int q = 0; q < 4; ++q) EXPECT_EQ(after.v[q], reference.v[q]) << q;
}

TEST(GroundGridFillTest, GroundPermittivity) {
  // 13, 5 mS/m at 14 MHz: wavelength 21.414285714 m, 0.005 * 21.414285714 * 59.96.
  const cdouble average = ground_permittivity(13.0, 0.005, 14.0);
  EXPECT_EQ(average.real(), 13.0);
  EXPECT_NEAR(average.imag(), -6.420002857, 1e-9);
  // A negative conductivity is the imaginary part itself, at any frequency.
  EXPECT_EQ(ground_permittivity(4.0, -2.0, 14.0), cdouble(4.0, -2.0));
  EXPECT_EQ(ground_permittivity(4.0, -2.0, 3.5), cdouble(4.0, -2.0));
}

int Element(int grid, int i, int t, int q) {
  const Layout& l = kLayouts[grid - 1];
  return i + l.nx * t + l.nx * l.ny * q;
}

TEST(GroundGridFillTest, ClosedFormRowForARealPermittivity) {
  // epsilon = 4: cl2 = -j 188.365 * 3/5 = -j113.019, cl1 = cl2/5 = -j22.6038, and
  // E_zv = 4 cl1 = -j90.4152 on the whole row.
  const EngineHost host;
  EngineErrorRecord error;
  c_ggrid g(error);
  ASSERT_EQ(g.fill(4.0, 0.0, 14.0, host), 0);
  struct Row {
    int t;
    double e_rv, e_rh, e_ph;  // imaginary parts; the real parts are 0
  };
  // theta 0: f1 = f2 = 1. theta 60: f1 = (1 - sin)/cos = 0.2679492, f2 = 0.5358984.
  // theta 90: E_rv = 0, E_rh = cl2 - cl1/2, E_ph = -E_rh.
  const Row rows[] = {
      {0, -90.4152, -113.019, 90.4152},
      {6, -90.4152 * 0.26794919, -22.6038 * (0.53589838 - 1.0) - 113.019, -22.6038 * 0.53589838 + 113.019},
      {9, 0.0, -113.019 + 11.3019, 113.019 - 11.3019}};
  for (const Row& r : rows) {
    const cdouble e[4] = {g.grid1[Element(1, 0, r.t, 0)], g.grid1[Element(1, 0, r.t, 1)],
                          g.grid1[Element(1, 0, r.t, 2)], g.grid1[Element(1, 0, r.t, 3)]};
    const double expected[4] = {r.e_rv, -90.4152, r.e_rh, r.e_ph};
    for (int q = 0; q < 4; ++q) {
      EXPECT_NEAR(e[q].real(), 0.0, 1e-12) << "t " << r.t << " q " << q;
      EXPECT_NEAR(e[q].imag(), expected[q], 1e-5) << "t " << r.t << " q " << q;  // 6-digit hand values
    }
  }
}

// The scaled Sommerfeld values of the fill at distance R and elevation theta.
cdouble ScaledValue(c_ggrid& g, double r, double theta, int q) {
  g.evaluator.rho = r * std::cos(theta) < 1e-7 ? 1e-8 : r * std::cos(theta);
  g.evaluator.height_sum = r * std::sin(theta) < 1e-7 ? 0.0 : r * std::sin(theta);
  cdouble e[4];
  EXPECT_EQ(g.evaluator.evaluate(e[0], e[1], e[2], e[3]), 0);
  const double k = 2.0 * 3.141592653589793 * r;
  return e[q] * cdouble(0.0, -4.771341189 * r) / cdouble(std::cos(k), -std::sin(k));
}

TEST(GroundGridFillTest, ClosedFormRowIsTheLimitOfTheIntegrals) {
  // Row R = 0 of grid 1 is the quasi-static limit of the scaled Sommerfeld integrals.
  // Near R = 0 they approach it linearly in R, so the line through R = 2e-4 and 1e-3
  // extrapolated to 0 must meet the closed form. Tolerance: the integrations' 5e-4,
  // grown by the extrapolation weights (5 + 1) / 4, relative to the row's size.
  const EngineHost host;
  EngineErrorRecord error;
  c_ggrid g(error);
  ASSERT_EQ(g.fill(13.0, 0.005, 14.0, host), 0);
  const double size = std::abs(g.grid1[Element(1, 0, 0, 1)]);
  for (int t = 0; t < 10; ++t) {
    const double theta = t * 0.1745329252;
    for (int q = 0; q < 4; ++q) {
      const cdouble limit = (5.0 * ScaledValue(g, 2e-4, theta, q) - ScaledValue(g, 1e-3, theta, q)) / 4.0;
      EXPECT_LE(std::abs(limit - g.grid1[Element(1, 0, t, q)]), 1e-3 * size) << "theta index " << t << " q " << q;
    }
  }
}

// Sets the stop token on the given check, as a click on Stop would.
using StopOnCall = test::StopAtCheck;

TEST(GroundGridFillTest, StopAfterTheSecondGridLeavesTheRestUntouched) {
  StopOnCall pump(2);
  EngineHost host;
  host.stop = &pump;
  EngineErrorRecord error;
  c_ggrid g(error);
  const int rc = g.fill(13.0, 0.005, 14.0, host);
  EXPECT_EQ(rc, -1);
  EXPECT_EQ(pump.calls, 2);
  EXPECT_NE(g.grid2[Element(2, 16, 4, 3)], cdouble(0.0, 0.0)) << "grid 2 was computed";
  for (const cdouble& v : g.grid3) EXPECT_EQ(v, cdouble(0.0, 0.0));
  for (int t = 0; t < 10; ++t)
    for (int q = 0; q < 4; ++q) EXPECT_EQ(g.grid1[Element(1, 0, t, q)], cdouble(0.0, 0.0)) << "row R = 0";
}

TEST(GroundGridFillTest, CompleteFillPumpsThreeTimesAndEndsStraightUp) {
  StopOnCall pump(0);
  EngineHost host;
  host.stop = &pump;
  EngineErrorRecord error;
  c_ggrid g(error);
  ASSERT_EQ(g.fill(13.0, 0.005, 14.0, host), 0);
  EXPECT_EQ(pump.calls, 3);
  // The last evaluation is grid 3 at R = 1, theta = 90 degrees: rho floored to 1e-8.
  EXPECT_EQ(g.evaluator.rho, 1e-8);
  EXPECT_NEAR(g.evaluator.height_sum, 1.0, 1e-12);
  for (const auto* grid : {&g.grid1, &g.grid2, &g.grid3})
    for (const cdouble& v : *grid) EXPECT_TRUE(std::isfinite(v.real()) && std::isfinite(v.imag()));
}

}  // namespace
}  // namespace vorlix
