// The engine against physics. The method's pulse basis and single precision set the
// tolerances: the thin-wire impedance converges to within a few ohms of the induced-EMF
// value (73 + j42.5) and gains to within a few hundredths of a dB of the analytic values.
#include <gtest/gtest.h>

#include <cmath>

#include "mininec_fixture.h"

namespace vorlix::test {
namespace {

constexpr double kLambdaOneMetre = 299.8;  // MHz: wavelength 1 m

class MininecPhysics : public ::testing::Test {
 protected:
  RunOutcome Run(const ANTDEF& model) { return PrepareAndRun(engine, model, *results); }
  const PatternCuts& Cuts() const { return engine.Cuts(); }

  MininecEngine engine = MakeEngine();
  std::unique_ptr<CResult> results = std::make_unique<CResult>();
};

std::unique_ptr<ANTDEF> Monopole(int groundType) {
  auto model = MakeModel({{0, 0, 0, 0, 0, 0.25, 1e-5, 21}}, kLambdaOneMetre);
  model->Env.GroundType = groundType;
  model->Env.MediaMax = 1;
  model->Env.Media[0] = {13.0, 0.005, 0.0, 0.0};
  AddSource(*model, 0, 0.0);  // the pulse at the ground junction
  return model;
}

TEST_F(MininecPhysics, HalfWaveDipoleInFreeSpace) {
  auto model = MakeDipole(0.5, 1e-5, 21, kLambdaOneMetre);
  const RunOutcome outcome = Run(*model);
  ASSERT_TRUE(outcome.Ran);
  // Induced EMF gives 73.1 + j42.5 for a vanishing radius; a radius of 1e-5 wavelength and
  // 21 pulses leave the resistance a few ohms above it.
  EXPECT_NEAR(outcome.Z.real(), 75.0, 5.0);
  EXPECT_NEAR(outcome.Z.imag(), 42.5, 4.0);
  // Directivity of a half-wave dipole: 1.64 (2.15 dBi), broadside all round.
  EXPECT_NEAR(outcome.PeakGain, 2.15, 0.05);
  for (const PatternPoint& point : Cuts().Horizontal) EXPECT_NEAR(point.GainTotal, 2.15, 0.05);
  // Free-space vertical cut: 361 points from -180 to 180; along the wire (theta = 0,
  // point 270) the field vanishes.
  ASSERT_EQ(Cuts().VerticalCount(), kVerticalCutFreeSpace);
  EXPECT_DOUBLE_EQ(Cuts().Vertical.front().FirstAngle, -180.0);
  EXPECT_DOUBLE_EQ(Cuts().Vertical.back().FirstAngle, 180.0);
  EXPECT_EQ(Cuts().Vertical[270].GainTotal, -101.0);  // exactly no field: the floor value
  EXPECT_LT(Cuts().Vertical[90].GainTotal, -40.0);
  EXPECT_NEAR(Cuts().Vertical[0].GainTotal, 2.15, 0.05);
  // A vertical dipole radiates vertical polarisation only.
  EXPECT_EQ(Cuts().Horizontal[45].GainH, -101.0);
}

TEST_F(MininecPhysics, ResistanceConvergesWithSegmentation) {
  // The induced-EMF value 73.1 ohm holds only for a vanishing radius (sinusoidal current).
  // For a radius of 1e-5 wavelength the integral equation gives about 78 ohm: an
  // independent double-precision Hallen solution (pulse basis, reduced kernel, point
  // matching) gives 80.6, 79.3, 78.7 and 78.4 ohm for 80 to 640 segments, converging from
  // above towards 78.1. Here the resistance rises towards the same value with steps that
  // shrink as the segments halve.
  double previous = 0.0;
  double previousStep = 1e9;
  for (const int segments : {11, 21, 41, 81}) {
    const double resistance = Run(*MakeDipole(0.5, 1e-5, segments, kLambdaOneMetre)).Z.real();
    if (previous != 0.0) {
      const double step = resistance - previous;
      EXPECT_GT(step, 0.0) << segments;
      EXPECT_LT(step, previousStep) << segments;
      previousStep = step;
    }
    previous = resistance;
  }
  EXPECT_NEAR(previous, 78.1, 0.5);  // the 81-segment value lies within 0.2 ohm of the limit
}

TEST_F(MininecPhysics, ThinnerWiresApproachTheInducedEmfImpedance) {
  // The current tends to a sinusoid as the wire thins (the deviation falls like
  // 1 / ln(length / radius)), so the resistance falls towards 73.1 ohm and the
  // reactance stays near 42.5 ohm.
  double previous = 1e9;
  for (const double radius : {1e-3, 1e-5, 1e-7, 1e-9, 1e-12}) {
    const std::complex<float> Z = Run(*MakeDipole(0.5, radius, 41, kLambdaOneMetre)).Z;
    EXPECT_LT(Z.real(), previous) << radius;
    EXPECT_GT(Z.real(), 73.1) << radius;
    EXPECT_NEAR(Z.imag(), 42.5, 2.0) << radius;
    previous = Z.real();
  }
  EXPECT_LT(previous, 75.0);  // 1e-12 wavelength: within 2 ohm of 73.1
}

TEST_F(MininecPhysics, ResonanceIsSlightlyShorterThanHalfAWavelength) {
  const double reactanceAtHalf = Run(*MakeDipole(0.50, 1e-5, 21, kLambdaOneMetre)).Z.imag();
  const double reactanceShorter = Run(*MakeDipole(0.47, 1e-5, 21, kLambdaOneMetre)).Z.imag();
  EXPECT_GT(reactanceAtHalf, 30.0);
  EXPECT_LT(reactanceShorter, 0.0);  // resonance lies between 0.47 and 0.5 wavelength
}

TEST_F(MininecPhysics, ShortDipoleHasTheGainOfAnElementaryDipole) {
  // 0.05 wavelength: the current is nearly triangular, the pattern that of a Hertzian
  // dipole, directivity 1.5 (1.76 dBi).
  const RunOutcome outcome = Run(*MakeDipole(0.05, 1e-5, 11, kLambdaOneMetre));
  ASSERT_TRUE(outcome.Ran);
  EXPECT_NEAR(outcome.PeakGain, 1.76, 0.03);
  EXPECT_LT(outcome.Z.imag(), -1000.0);  // strongly capacitive
}

TEST_F(MininecPhysics, QuarterWaveMonopoleOverPerfectGround) {
  const RunOutcome dipole = Run(*MakeDipole(0.5, 1e-5, 41, kLambdaOneMetre));
  const RunOutcome monopole = Run(*Monopole(GroundType::Perfect));
  ASSERT_TRUE(monopole.Ran);
  // The image doubles the structure: half the dipole's impedance (the monopole's 21
  // pulses over ground match the dipole's 41), twice the power density above ground.
  EXPECT_NEAR(monopole.Z.real(), dipole.Z.real() / 2.0, 1.0);
  EXPECT_NEAR(monopole.Z.imag(), dipole.Z.imag() / 2.0, 1.5);
  EXPECT_NEAR(monopole.PeakGain, dipole.PeakGain + 3.01, 0.05);
  ASSERT_EQ(Cuts().VerticalCount(), kVerticalCutOverGround);
  // Maximum at the horizon (point 0 and 180), nothing at the zenith (point 90).
  EXPECT_NEAR(Cuts().Vertical[0].GainTotal, monopole.PeakGain, 1e-6);
  EXPECT_NEAR(Cuts().Vertical[180].GainTotal, monopole.PeakGain, 1e-6);
  EXPECT_LT(Cuts().Vertical[90].GainTotal, -40.0);
  for (std::size_t i = 0; i < Cuts().Vertical.size(); ++i) EXPECT_EQ(Cuts().Vertical[i].FirstAngle, i);
  // The peak lies at the horizon, so the horizontal cut is taken at 90 - 90 = 0 elevation.
  EXPECT_DOUBLE_EQ(Cuts().Horizontal[0].FirstAngle, 0.0);
}

TEST_F(MininecPhysics, LowHorizontalDipoleOverPerfectGroundRadiatesUpwards) {
  // At 0.1 wavelength the dipole and its reversed image fire together only straight up:
  // the peak lies at the zenith, so the horizontal cut is taken 45 degrees up.
  auto model = MakeModel({{-0.25, 0, 0.1, 0.25, 0, 0.1, 1e-5, 21}}, kLambdaOneMetre);
  model->Env.GroundType = GroundType::Perfect;
  AddSource(*model, 0, 0.5);
  const RunOutcome outcome = Run(*model);
  ASSERT_TRUE(outcome.Ran);
  EXPECT_NEAR(engine.PeakAngle(), 0.0, 1e-9);
  EXPECT_EQ(Cuts().Vertical[90].GainTotal, outcome.PeakGain);
  EXPECT_DOUBLE_EQ(Cuts().Horizontal[0].FirstAngle, 45.0);
  // On the horizon a horizontal current over perfect ground cancels with its image.
  EXPECT_LT(Cuts().Vertical[0].GainTotal, -40.0);
}

TEST_F(MininecPhysics, MonopoleOverRealGround) {
  const RunOutcome perfect = Run(*Monopole(GroundType::Perfect));
  const std::vector<PatternPoint> perfectCut = Cuts().Vertical;
  const RunOutcome real = Run(*Monopole(GroundType::Mininec));
  ASSERT_TRUE(real.Ran);
  // The real ground enters only the far field: the impedance is that of perfect ground.
  EXPECT_FLOAT_EQ(real.Z.real(), perfect.Z.real());
  EXPECT_FLOAT_EQ(real.Z.imag(), perfect.Z.imag());
  // Near the horizon the reflection coefficient tends to -1 and cancels the field.
  EXPECT_LT(real.PeakGain, perfect.PeakGain - 1.0);
  EXPECT_LT(Cuts().Vertical[1].GainTotal, perfectCut[1].GainTotal - 10.0);
  EXPECT_LT(Cuts().Vertical[5].GainTotal, perfectCut[5].GainTotal - 3.0);
  // A direction on the horizon uses the far reflection point and stays finite.
  EXPECT_TRUE(std::isfinite(Cuts().Vertical[0].GainTotal));
}

TEST_F(MininecPhysics, RadialScreenLiesBetweenBareGroundAndPerfectGround) {
  auto bare = Monopole(GroundType::Mininec);
  bare->Env.MediaType = 1;  // circular zones
  bare->Env.Media[0].Coord = 50.0;
  const RunOutcome bareRun = Run(*bare);
  const double bareLow = Cuts().Vertical[10].GainTotal;
  auto screened = Monopole(GroundType::Mininec);
  screened->Env = bare->Env;
  screened->Env.RadialCount = 60;
  screened->Env.RadialRadius = 0.001;
  const RunOutcome screenedRun = Run(*screened);
  ASSERT_TRUE(bareRun.Ran && screenedRun.Ran);
  const double screenedLow = Cuts().Vertical[10].GainTotal;
  Run(*Monopole(GroundType::Perfect));
  const double perfectLow = Cuts().Vertical[10].GainTotal;
  EXPECT_GT(screenedLow, bareLow + 0.5);
  EXPECT_LT(screenedLow, perfectLow);
}

TEST_F(MininecPhysics, ScreenWithoutRadialsOrThicknessIsLeftOut) {
  auto bare = Monopole(GroundType::Mininec);
  bare->Env.MediaType = 1;
  Run(*bare);
  const std::vector<PatternPoint> reference = Cuts().Vertical;
  for (const auto& [count, radius] : {std::pair{0, 0.001}, std::pair{60, 0.0}}) {
    auto screened = Monopole(GroundType::Mininec);
    screened->Env.MediaType = 1;
    screened->Env.RadialCount = count;
    screened->Env.RadialRadius = radius;
    ASSERT_TRUE(Run(*screened).Ran);
    for (std::size_t i = 0; i < reference.size(); ++i) {
      EXPECT_EQ(Cuts().Vertical[i].GainTotal, reference[i].GainTotal) << "count " << count << " point " << i;
    }
  }
}

TEST_F(MininecPhysics, LoadsAtTheFeedAddExactlyTheirImpedance) {
  const double f = kLambdaOneMetre;
  const double omega = 2.0 * 3.141592653589793 * f * 1e6;
  const RunOutcome bare = Run(*MakeDipole(0.5, 1e-5, 21, f));
  struct Case {
    const char* name;
    int type;
    double f1, f2, f3, f4;
    std::complex<double> expected;
  };
  const Case cases[] = {
      {"R + jX", LoadType::ResistanceReactance, 10.0, 20.0, 0, 0, {10.0, 20.0}},
      {"series RLC uses its R", LoadType::RlcSeries, 5.0, 2e-8, 1e-11, 0, {5.0, omega * 2e-8 - 1.0 / (omega * 1e-11)}},
      {"series L with Q", LoadType::RlcSeries, 0.0, 2e-8, 0.0, 100.0, {omega * 2e-8 / 100.0, omega * 2e-8}},
      {"parallel R alone", LoadType::RlcParallel, 30.0, 0.0, 0.0, 0, {30.0, 0.0}},
      {"parallel R and C", LoadType::RlcParallel, 30.0, 0.0, 1e-11, 0,
       1.0 / std::complex<double>(1.0 / 30.0, omega * 1e-11)},
      // A parallel load's Q stands for the resistor Q X across the circuit.
      {"parallel L of Q 50 and C", LoadType::RlcParallel, 0.0, 2e-8, 1e-11, 50.0,
       1.0 / (1.0 / (50.0 * omega * 2e-8) + 1.0 / std::complex<double>(0.0, omega * 2e-8) +
              std::complex<double>(0.0, omega * 1e-11))},
      {"parallel R and an L-C tank", LoadType::RlcParallel, 300.0, 2e-8, 1e-11, 0.0,
       1.0 / (1.0 / 300.0 + 1.0 / std::complex<double>(0.0, omega * 2e-8) + std::complex<double>(0.0, omega * 1e-11))},
  };
  for (const Case& c : cases) {
    auto model = MakeDipole(0.5, 1e-5, 21, f);
    AddLoad(*model, c.type, 0, 0.5, c.f1, c.f2, c.f3, c.f4);
    const RunOutcome loaded = Run(*model);
    ASSERT_TRUE(loaded.Ran) << c.name;
    // The load is in series with the source on the same pulse: Z shifts by the load.
    // Single precision over a matrix of 21 pulses: 1e-3 relative.
    const double scale = 1e-3 * (std::abs(c.expected) + std::abs(bare.Z));
    EXPECT_NEAR(loaded.Z.real() - bare.Z.real(), c.expected.real(), scale) << c.name;
    EXPECT_NEAR(loaded.Z.imag() - bare.Z.imag(), c.expected.imag(), scale) << c.name;
  }
}

TEST_F(MininecPhysics, ParallelLoadWithoutElementsAddsNothing) {
  const RunOutcome bare = Run(*MakeDipole(0.5, 1e-5, 21, kLambdaOneMetre));
  auto model = MakeDipole(0.5, 1e-5, 21, kLambdaOneMetre);
  AddLoad(*model, LoadType::RlcParallel, 0, 0.5, 0.0, 0.0, 0.0, 50.0);
  const RunOutcome loaded = Run(*model);
  ASSERT_TRUE(loaded.Ran);
  EXPECT_EQ(loaded.Z, bare.Z);
}

TEST_F(MininecPhysics, ValueTableLoadIsALaplaceImpedance) {
  // N(s) / D(s) = (10 + 2e-8 s) / 1: a 10 ohm resistor in series with 20 nH.
  const double omega = 2.0 * 3.141592653589793 * kLambdaOneMetre * 1e6;
  auto table = MakeDipole(0.5, 1e-5, 21, kLambdaOneMetre);
  ANTCARD& load = AddLoad(*table, LoadType::ValueTable, 0, 0.5, 0.0);
  load.I4 = 2;
  table->LoadTables[0].FirstColumn[0] = 10.0;
  table->LoadTables[0].FirstColumn[1] = 2e-8;
  table->LoadTables[0].SecondColumn[0] = 1.0;
  auto plain = MakeDipole(0.5, 1e-5, 21, kLambdaOneMetre);
  AddLoad(*plain, LoadType::ResistanceReactance, 0, 0.5, 10.0, omega * 2e-8);
  const RunOutcome viaTable = Run(*table);
  const RunOutcome viaPlain = Run(*plain);
  ASSERT_TRUE(viaTable.Ran && viaPlain.Ran);
  EXPECT_NEAR(viaTable.Z.real(), viaPlain.Z.real(), 1e-3);
  EXPECT_NEAR(viaTable.Z.imag(), viaPlain.Z.imag(), 1e-3);
}

TEST_F(MininecPhysics, ScalingModelAndFrequencyTogetherKeepsTheImpedance) {
  const RunOutcome reference = Run(*MakeDipole(0.5, 1e-3, 21, kLambdaOneMetre));
  for (const double factor : {10.0, 0.01}) {
    const RunOutcome scaled = Run(*MakeDipole(0.5 * factor, 1e-3 * factor, 21, kLambdaOneMetre / factor));
    ASSERT_TRUE(scaled.Ran);
    // Everything is in metres in single precision: the same electrical model to 1e-4.
    EXPECT_NEAR(scaled.Z.real(), reference.Z.real(), 1e-4 * std::abs(reference.Z)) << factor;
    EXPECT_NEAR(scaled.Z.imag(), reference.Z.imag(), 1e-4 * std::abs(reference.Z)) << factor;
    EXPECT_NEAR(scaled.PeakGain, reference.PeakGain, 1e-3) << factor;
  }
}

TEST_F(MininecPhysics, BentWireAndThickWireKernelsStayConsistent) {
  // An inverted-V-like dipole of two wires meeting at the feed: the junction pulse carries
  // the source. Symmetric halves give a current symmetric about the feed.
  auto model = MakeModel({{0, 0, 0, -0.25, 0, -0.05, 2e-3, 10}, {0, 0, 0, 0.25, 0, -0.05, 2e-3, 10}}, kLambdaOneMetre);
  AddSource(*model, 1, 0.0);
  const RunOutcome outcome = Run(*model);
  ASSERT_TRUE(outcome.Ran);
  EXPECT_GT(outcome.Z.real(), 30.0);
  EXPECT_LT(outcome.Z.real(), 90.0);
  const std::vector<ComplexF>& I = engine.State().Currents;
  const MininecWire& first = engine.State().Wire(1);
  const MininecWire& second = engine.State().Wire(2);
  // Wire 1, free when it is built, gets an 11th segment and 10 interior pulses; wire 2
  // starts with the junction pulse. The pulses next to the feed on either side lie 1/11
  // and 1/10 of a wire away: their currents differ by about that much.
  EXPECT_EQ(first.PulsesUpTo, 10);
  EXPECT_EQ(second.PulsesUpTo - second.PulsesBefore, 10);
  EXPECT_NEAR(std::abs(I[0]), std::abs(I[11]), 0.05 * std::abs(I[0]));
}

TEST_F(MininecPhysics, RadiatedPowerEqualsInputPower) {
  // A lossless antenna radiates its input power: the gain averages to 1 over the sphere.
  // Azimuths 0..175 with zenith angles 90..-265 (round the far side) cover it once; the
  // trapezoidal sum of a smooth periodic integrand on a 5 degree grid is good to 0.5%.
  auto model = MakeModel({{0, 0, -0.2, 0.1, 0.05, 0.2, 1e-4, 21}}, kLambdaOneMetre);  // tilted
  AddSource(*model, 0, 0.3);                                                          // off-centre
  ASSERT_TRUE(Run(*model).Ran);
  std::vector<PatternPoint> grid(36 * 72);
  ASSERT_TRUE(engine.Pattern3D(5, 5, 36, 72, grid, {}));
  const double step = 5.0 * 3.141592653589793 / 180.0;
  double sum = 0.0;
  for (const PatternPoint& point : grid) {
    sum += std::pow(10.0, point.GainTotal / 10.0) * std::fabs(std::sin(point.FirstAngle * 3.141592653589793 / 180.0));
  }
  EXPECT_NEAR(sum * step * step / (4.0 * 3.141592653589793), 1.0, 0.005);
}

TEST_F(MininecPhysics, MutualCouplingIsReciprocal) {
  // Two unlike, skewed wires: the current one source drives at the other's feed is the
  // same both ways. The pulse basis is symmetric only for equal segments, so 1%.
  auto model =
      MakeModel({{0, 0, -0.24, 0, 0, 0.24, 1e-4, 15}, {0.3, 0.1, -0.2, 0.35, 0.2, 0.21, 2e-4, 17}}, kLambdaOneMetre);
  AddSource(*model, 0, 0.5);
  AddSource(*model, 1, 0.4);
  std::complex<float> across[2];
  for (int driven = 0; driven < 2; ++driven) {
    model->Sources[0].Flag = driven == 0 ? 1 : 0;
    model->Sources[1].Flag = driven == 1 ? 1 : 0;
    ASSERT_TRUE(Run(*model).Ran);
    const MininecState& state = engine.State();
    across[driven] = state.Currents[static_cast<std::size_t>(state.Sources[1 - driven].Pulse)];
  }
  EXPECT_NEAR(std::abs(across[0] - across[1]), 0.0, 0.01 * std::abs(across[0]));
  EXPECT_GT(std::abs(across[0]), 1e-5);  // the wires do couple
}

}  // namespace
}  // namespace vorlix::test
