// The same models through the NEC-2 driver and the MININEC engine, and the NEC-2 run
// against physics.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>

#include "driver_fixture.h"
#include "mininec/mininec_engine.h"
#include "model/wires/real_wires.h"
#include "nec2/geometry/math_util.h"
#include "platform/core/text_lines.h"

namespace vorlix {
namespace {

using namespace driver_test;
using cdouble = std::complex<double>;

struct engine_result {
  cdouble z;
  double max_gain = 0.0;
  PatternCuts cuts;
};

// MININEC segments by DM2 pulses per wavelength. Thin wires converge slowly in the
// reactance; beyond about 250 per wavelength its single precision starts to drift, so
// each case takes the density where its reactance has settled.
int mininec_density = 161;
engine_result run_mininec(ANTDEF& model) {
  model.DM1 = model.DM2 = mininec_density;
  TextLines summary;
  auto realWires = std::make_unique<CRealWires>();
  BuildRealWires(*realWires, model, summary);
  auto results = std::make_unique<CResult>();
  MininecEngine engine;
  engine_result r;
  EXPECT_TRUE(engine.Prepare(model, *realWires, kMininecPulseLimit, {}, *results) && engine.Run({}, *results));
  r.z = {engine.Summary().Sources[0].ZRe, engine.Summary().Sources[0].ZIm};
  r.max_gain = engine.Cuts().MaxGain;
  r.cuts = engine.Cuts();
  return r;
}

engine_result run_nec(ANTDEF& model) {
  driver_run run(model);
  EXPECT_EQ(run.ran, 1);
  const SourceResult& s = run.driver.Summary().Sources[0];
  return {cdouble(s.ZRe, s.ZIm), run.driver.Cuts().MaxGain, run.driver.Cuts()};
}

// The source's position fraction for MININEC (the centre of its segment on the wire).
void place_source(ANTDEF& model, int segments, int segment) { model.Sources[0].F7 = (segment - 0.5) / segments; }

struct engines_case {
  const char* name;
  model_builder model;
  double z_tolerance;  // relative to |Z|
  const char* why;
  int density;  // MININEC pulses per wavelength
};

TEST(NecEngines, SameModelsAgreeBetweenTheEngines) {
  std::vector<engines_case> cases;
  {
    model_builder b = dipole_model(0.5, 41, 0.0005);
    place_source(*b, 41, 21);
    cases.push_back({"thin half-wave dipole", std::move(b), 0.03, "pulses against sinusoids on a thin wire", 241});
  }
  {
    model_builder b(299.8);
    b.add_wire(1, 20, 0, 0, 0, 0, 0, 0.25, 0.0005).add_source(1, 1).ground(GroundType::Perfect);
    place_source(*b, 20, 1);
    cases.push_back(
        {"quarter-wave monopole", std::move(b), 0.05, "the feed at the base: a half pulse in MININEC", 161});
  }
  {
    model_builder b = dipole_model(0.1, 21, 0.0005);
    place_source(*b, 21, 11);
    cases.push_back({"short dipole", std::move(b), 0.03, "|Z| is the reactance, which both kernels give alike", 161});
  }
  {
    model_builder b(299.8);
    b.add_wire(1, 25, 0, -0.255, 0, 0, 0.255, 0, 0.0005)
        .add_wire(2, 25, 0.2, -0.235, 0, 0.2, 0.235, 0, 0.0005)
        .add_wire(3, 25, 0.4, -0.22, 0, 0.4, 0.22, 0, 0.0005)
        .add_source(2, 13);
    place_source(*b, 25, 13);
    cases.push_back({"3-element Yagi", std::move(b), 0.06,
                     "each element keeps the thin wire's 3-ohm reactance offset, a larger share of the lower |Z|",
                     161});
  }
  {
    model_builder b(299.8);
    b.add_wire(1, 41, -0.25, 0, 0.5, 0.25, 0, 0.5, 0.0005).add_source(1, 21).ground(GroundType::Perfect);
    place_source(*b, 41, 21);
    cases.push_back({"horizontal dipole half a wavelength up", std::move(b), 0.04,
                     "the image's mutual reactance adds its own discretisation offset to the wire's", 241});
  }
  for (engines_case& c : cases) {
    mininec_density = c.density;
    SCOPED_TRACE(testing::Message() << c.name << ": " << c.why);
    const engine_result nec = run_nec(*c.model);
    const engine_result mininec = run_mininec(*c.model);
    EXPECT_LT(std::abs(nec.z - mininec.z), c.z_tolerance * std::abs(nec.z)) << nec.z << " " << mininec.z;
    // 0.2 dB: gain depends on the current distribution only through its shape.
    EXPECT_NEAR(nec.max_gain, mininec.max_gain, 0.2);
  }
}

TEST(NecEngines, HorizontalDipoleHalfAWavelengthUpHasItsLobeAtThirtyDegrees) {
  model_builder b(299.8);
  b.add_wire(1, 21, -0.25, 0, 0.5, 0.25, 0, 0.5, 0.001).add_source(1, 11).ground(GroundType::Perfect);
  driver_run run(*b);
  ASSERT_EQ(run.ran, 1);
  // The vertical cut lies in the plane phi 0, along the wire: broadside is phi 90, so the
  // lobe is read from the 3-D grid at phi 90 in 0.5-degree steps.
  std::vector<PatternPoint> broadside(181 * 2);
  ASSERT_EQ(nec_pattern_3d(run.driver, 0.5, 90, 2, 181, broadside, {}), 0);
  double best = -1e9, elevation = 0.0;
  for (int j = 0; j < 181; ++j) {
    const PatternPoint& p = broadside[static_cast<std::size_t>(181 + j)];
    ASSERT_EQ(p.Azimuth, 90.0);
    if (p.GainTotal > best) best = p.GainTotal, elevation = 90.0 - p.FirstAngle;
  }
  // Path difference lambda/2 sin(e) = lambda/4 at e = 30 degrees.
  EXPECT_NEAR(elevation, 30.0, 1.0);
}

// The integral of the gain over the 3-D grid of the driver's solved model at 5-degree steps: 72
// azimuths, elevations from theta 90 down by 5 (trapezoid in theta), |sin theta| weights.
double gain_integral(NecDriver& driver, int elevations) {
  std::vector<PatternPoint> grid(static_cast<std::size_t>(elevations) * 72);
  EXPECT_EQ(nec_pattern_3d(driver, 5, 5, 72, elevations, grid, {}), 0);
  double sum = 0.0;
  const double d = to_radians(5.0);
  for (int k = 0; k < 72; ++k)
    for (int j = 0; j < elevations; ++j) {
      const PatternPoint& p = grid[static_cast<std::size_t>(k * elevations + j)];
      const double w = (j == 0 || j == elevations - 1) ? 0.5 : 1.0;
      sum += w * std::pow(10.0, p.GainTotal / 10.0) * std::fabs(std::sin(to_radians(p.FirstAngle))) * d * d;
    }
  return sum;
}

TEST(NecEngines, GainIntegratesToTheInputPower) {
  // 2 %: the trapezoid over 5-degree steps of a smooth pattern; losses are zero.
  model_builder tilted = dipole_model(0.5, 21, 0.001);
  (*tilted).Elements[0].F1 = 0.05;  // tilted, so that azimuth matters
  driver_run tilted_run(*tilted);
  ASSERT_EQ(tilted_run.ran, 1);
  // theta 90 .. -90 at every azimuth covers the upper half twice; a centre-fed straight
  // wire radiates alike in opposite directions, so that is the whole sphere.
  EXPECT_NEAR(gain_integral(tilted_run.driver, 37), 4.0 * pi, 0.02 * 4.0 * pi);

  // Over perfect ground the upper hemisphere (theta 90 .. 0) holds all the power.
  model_builder over_ground(299.8);
  over_ground.add_wire(1, 21, -0.25, 0, 0.3, 0.25, 0, 0.3, 0.001).add_source(1, 11).ground(GroundType::Perfect);
  driver_run over_ground_run(*over_ground);
  ASSERT_EQ(over_ground_run.ran, 1);
  EXPECT_NEAR(gain_integral(over_ground_run.driver, 19), 4.0 * pi, 0.02 * 4.0 * pi);
}

TEST(NecEngines, SommerfeldGroundUnderAVerticalDipole) {
  // A vertical half-wave dipole with its lower end 0.1 wavelength up, over average ground
  // and over perfect ground.
  auto low_angle_gain = [](int ground, double& resistance) {
    model_builder b(14.0);
    const double wl = kSpeedOfLight / 14.0;
    b.add_wire(1, 21, 0, 0, 0.1 * wl, 0, 0, 0.6 * wl, 0.01).add_source(1, 11).ground(ground);
    driver_run run(*b);
    EXPECT_EQ(run.ran, 1);
    resistance = run.driver.Summary().Sources[0].ZRe;
    // The vertical cut from theta 90 (horizon): elevation below 10 degrees is theta above 80.
    double best = -1e9;
    for (const PatternPoint& p : run.driver.Cuts().Vertical)
      if (p.FirstAngle > 80.0) best = std::max(best, p.GainTotal);
    return best;
  };
  double r_real = 0.0, r_perfect = 0.0;
  const double real = low_angle_gain(GroundType::RealSN, r_real);
  const double perfect = low_angle_gain(GroundType::Perfect, r_perfect);
  EXPECT_GT(r_real, 0.0);
  EXPECT_LT(real, perfect - 1.0);  // a lossy ground takes the low angles
}

}  // namespace
}  // namespace vorlix
