// The solution against physics and against the MININEC engine, through the context.
#include <gtest/gtest.h>

#include <cmath>

#include "mininec/mininec_engine.h"
#include "model/wires/real_wires.h"
#include "platform/core/text_lines.h"
#include "solution_fixture.h"

namespace vorlix {
namespace {

using namespace solution_test;

// Runs a centre-fed dipole of the given length (wavelengths, 1 m wavelength) with 1 V.
cdouble dipole_impedance(double length, double radius = 0.001, int segments = 21) {
  solution s = dipole(length, segments, radius);
  nec_context& c = s.prepare();
  EXPECT_EQ(c.add_source(0, 1, segments / 2 + 1, 0, 1.0, 0, 0, 0, 0, 0), 0);
  EXPECT_EQ(c.run_solution(false), 0);
  return s.impedance();
}

TEST(SolutionPhysics, ThinHalfWaveDipoleInFreeSpace) {
  solution s = fed_dipole();
  nec_context& c = *s.context;
  ASSERT_EQ(c.run_solution(false), 0);
  const cdouble z = s.impedance();
  EXPECT_GT(z.real(), 75.0);
  EXPECT_LT(z.real(), 90.0);
  EXPECT_GT(z.imag(), 35.0);
  EXPECT_LT(z.imag(), 50.0);
  // Resonance a few per cent shorter than half a wavelength.
  EXPECT_LT(dipole_impedance(0.47).imag(), 0.0);
  // 2.15 dBi; the 2-degree sphere grid resolves the broad peak to far better than 0.05 dB.
  const far_field_summary f = integrate_far_field(c);
  EXPECT_NEAR(f.peak_gain_dbi, 2.15, 0.05);
  // Lossless: all input power is radiated (1 %: the quadrature of a smooth pattern).
  EXPECT_NEAR(f.radiated_power, c.input_power, 0.01 * c.input_power);
  // The segment records: the feed current and the current vanishing towards the ends.
  EXPECT_NEAR(s.segment_currents[10].Magnitude, std::abs(1.0 / z), 1e-12);
  EXPECT_LT(s.segment_currents[0].Magnitude, 0.2 * s.segment_currents[10].Magnitude);
  EXPECT_EQ(s.segment_currents[20].Segment, 21);
}

TEST(SolutionPhysics, DipoleAgreesWithTheMininecEngine) {
  // The same thin wire through both engines. MININEC's pulses converge slowly in the
  // reactance: 161 per wavelength (80 on the wire) bring it within 2 % of its limit.
  auto model = std::make_unique<ANTDEF>();
  model->Reset();
  model->DesignFrequency = model->CalcFrequency = 299.8;
  model->Wavelength = 1.0;
  model->DM1 = model->DM2 = 161;
  ANTCARD& w = model->Elements[static_cast<std::size_t>(model->ElementCount++)];
  w = wire(1, 21, 0, 0, -0.25, 0, 0, 0.25, 0.001);
  ANTCARD& source = model->Sources[static_cast<std::size_t>(model->SourceCount++)];
  source = ANTCARD{};
  source.Kind = CardKind::EX;
  source.I2 = 1;
  source.I3 = 11;
  source.I6 = PositionKind::Centre;
  source.F1 = 1.0;
  source.Flag = 1;
  TextLines summary;
  auto realWires = std::make_unique<CRealWires>();
  BuildRealWires(*realWires, *model, summary);
  auto results = std::make_unique<CResult>();
  MininecEngine engine;
  ASSERT_TRUE(engine.Prepare(*model, *realWires, kMininecPulseLimit, {}, *results) && engine.Run({}, *results));
  const cdouble mininec(engine.Summary().Sources[0].ZRe, engine.Summary().Sources[0].ZIm);
  // Two discretisations (pulses against sinusoidal bases) of one thin wire: 5 %.
  EXPECT_LT(std::abs(dipole_impedance(0.5) - mininec), 0.05 * std::abs(mininec));
}

TEST(SolutionPhysics, SlopeDiscontinuitySourceAgreesWithTheAppliedFieldSource) {
  // The thin half-wave dipole at two segmentations, the slope source at end 1 of the
  // middle segment (half a segment off the centre: under 1 % in the impedance).
  struct segmentation {
    int segments;
    double power_tolerance;  // relative
  };
  // The source must drive the voltage it is given, so all its input power is radiated.
  // The thin-wire charge factor behind it holds to about 0.5 % on segments 24 radii long
  // and 2 % on 12 radii; the 1 % of the quadrature comes on top.
  const segmentation cases[] = {{21, 0.015}, {41, 0.03}};
  for (const segmentation& m : cases) {
    SCOPED_TRACE(m.segments);
    const cdouble applied = dipole_impedance(0.5, 0.001, m.segments);
    solution s = dipole(0.5, m.segments, 0.001);
    nec_context& c = s.prepare();
    ASSERT_EQ(c.add_source(5, 1, m.segments / 2 + 1, 0, 1.0, 0, 0, 0, 0, 0), 0);
    ASSERT_EQ(c.run_solution(false), 0);
    // Two source models on one discretisation: 5 %.
    EXPECT_LT(std::abs(s.impedance() - applied), 0.05 * std::abs(applied)) << s.impedance() << " " << applied;
    const far_field_summary f = integrate_far_field(c);
    EXPECT_NEAR(f.radiated_power, c.input_power, m.power_tolerance * c.input_power);
  }
}

TEST(SolutionPhysics, QuarterWaveMonopoleOverPerfectGround) {
  const cdouble z_dipole = dipole_impedance(0.5, 0.001, 21);
  solution s;
  s.add(wire(1, 10, 0, 0, 0, 0, 0, 0.25, 0.001));  // half the dipole's segments
  nec_context& c = s.prepare(1);
  ASSERT_EQ(c.add_source(0, 1, 1, 0, 1.0, 0, 0, 0, 0, 0), 0);
  ASSERT_EQ(c.run_solution(false), 0);
  const cdouble z = s.impedance();
  // The image makes the dipole; the feed sits at the base instead of a centre segment: 3 %.
  EXPECT_LT(std::abs(z - 0.5 * z_dipole), 0.03 * std::abs(0.5 * z_dipole));
  // Gain at the horizon 3.01 dB above the free-space dipole's (same current, half the
  // input power), from the same far-field routine.
  cdouble et, ep;
  c.far_field(pi / 2, 0.0, c.wavelength, et, ep);
  const double monopole_gain = 2 * pi * (std::norm(et) + std::norm(ep)) / (376.73 * c.input_power);
  solution d = dipole(0.5, 21, 0.001);
  nec_context& cd = d.prepare();
  ASSERT_EQ(cd.add_source(0, 1, 11, 0, 1.0, 0, 0, 0, 0, 0), 0);
  ASSERT_EQ(cd.run_solution(false), 0);
  cd.far_field(pi / 2, 0.0, cd.wavelength, et, ep);
  const double dipole_gain = 2 * pi * (std::norm(et) + std::norm(ep)) / (376.73 * cd.input_power);
  EXPECT_NEAR(10 * std::log10(monopole_gain / dipole_gain), 3.01, 0.15);

  // The MININEC kind of ground images a wire on the ground as the perfect one does.
  solution m;
  m.add(wire(1, 10, 0, 0, 0, 0, 0, 0.25, 0.001));
  nec_context& cm = m.prepare(3, 13.0, 0.005);
  ASSERT_EQ(cm.add_source(0, 1, 1, 0, 1.0, 0, 0, 0, 0, 0), 0);
  ASSERT_EQ(cm.run_solution(false), 0);
  EXPECT_LT(std::abs(m.impedance() - z), 1e-9 * std::abs(z));
}

TEST(SolutionPhysics, LoadOnTheFeedSegmentAddsExactlyItsImpedance) {
  const cdouble bare = dipole_impedance(0.5);
  const double w = two_pi * 299.8e6;
  struct load_case {
    const char* name;
    int kind;
    double r, l, c;
    cdouble z;
  };
  const cdouble parallel = 1.0 / (1.0 / 100.0 + 1.0 / cdouble(0.0, w * 50e-9) + cdouble(0.0, w * 2e-12));
  const load_case cases[] = {
      {"R + jX", 4, 30.0, -20.0, 0.0, {30.0, -20.0}},
      {"series RLC", 0, 10.0, 20e-9, 5e-12, cdouble(10.0, w * 20e-9 - 1.0 / (w * 5e-12))},
      {"parallel RLC", 1, 100.0, 50e-9, 2e-12, parallel},
  };
  for (const load_case& k : cases) {
    solution s = dipole(0.5, 21, 0.001);
    nec_context& c = s.prepare();
    ASSERT_EQ(c.add_source(0, 1, 11, 0, 1.0, 0, 0, 0, 0, 0), 0);
    ASSERT_EQ(c.add_load(k.kind, 1, 11, 11, k.r, k.l, k.c), 0);
    ASSERT_EQ(c.run_solution(false), 0) << k.name;
    // Rounding of a well-conditioned system only.
    EXPECT_LT(std::abs(s.impedance() - bare - k.z), 1e-9 * std::abs(bare + k.z)) << k.name;
    // The load's loss is its share of the input power.
    const double load_power = 0.5 * std::norm(c.source_inputs[0].current) * k.z.real();
    EXPECT_NEAR(c.load_loss, load_power, 1e-9 * c.input_power) << k.name;
  }
}

TEST(SolutionPhysics, RadiatedPowerIsInputMinusLoadAndNetworkLosses) {
  // A resistive load off the feed and a lossy shunt on a line to the feed.
  solution s = dipole(0.5, 21, 0.001);
  s.add(wire(2, 1, 2.0, 0, -0.05, 2.0, 0, 0.05, 0.001));
  nec_context& c = s.prepare();
  ASSERT_EQ(c.add_source(0, 2, 1, 0, 1.0, 0, 0, 0, 0, 0), 0);
  ASSERT_EQ(c.add_load(4, 1, 8, 8, 20.0, 0.0, 0.0), 0);
  ASSERT_EQ(c.add_transmission_line(2, 1, 1, 11, 75.0, 0.3, 0.002, 0.0, 0.0, 0.0), 0);
  ASSERT_EQ(c.run_solution(false), 0);
  EXPECT_GT(c.load_loss, 0.01 * c.input_power);
  EXPECT_GT(c.network_loss, 0.01 * c.input_power);
  const far_field_summary f = integrate_far_field(c);
  EXPECT_NEAR(f.radiated_power, c.input_power - c.load_loss - c.network_loss, 0.01 * c.input_power);
}

// The impedance of a source on a short stub far from a dipole, fed to the dipole's
// centre through a line (or nothing).
struct line_feed {
  cdouble stub, with_line;
};

TEST(SolutionPhysics, QuarterWaveLineTransformsTheDipoleImpedance) {
  auto build = [](solution& s) {
    s.add(wire(1, 21, 0, 0, -0.25, 0, 0, 0.25, 0.001)).add(wire(2, 1, 20.0, 0, -0.05, 20.0, 0, 0.05, 0.001));
  };
  solution stub;
  build(stub);
  nec_context& cs = stub.prepare();
  ASSERT_EQ(cs.add_source(0, 2, 1, 0, 1.0, 0, 0, 0, 0, 0), 0);
  ASSERT_EQ(cs.run_solution(false), 0);
  solution dip;
  build(dip);
  nec_context& cd = dip.prepare();
  ASSERT_EQ(cd.add_source(0, 1, 11, 0, 1.0, 0, 0, 0, 0, 0), 0);
  ASSERT_EQ(cd.run_solution(false), 0);
  solution fed;
  build(fed);
  nec_context& cf = fed.prepare();
  ASSERT_EQ(cf.add_source(0, 2, 1, 0, 1.0, 0, 0, 0, 0, 0), 0);
  ASSERT_EQ(cf.add_transmission_line(2, 1, 1, 11, 50.0, 0.25, 0, 0, 0, 0), 0);
  ASSERT_EQ(cf.run_solution(false), 0);
  const cdouble expected = 1.0 / (1.0 / stub.impedance() + dip.impedance() / 2500.0);
  // The two antennas 20 wavelengths apart couple at the 0.1 % level: 0.5 %.
  EXPECT_LT(std::abs(fed.impedance() - expected), 0.005 * std::abs(expected));
  // One record per source and connection point: the source, then the dipole's centre.
  ASSERT_EQ(cf.source_inputs.size(), 2u);
  EXPECT_EQ(cf.source_inputs[1].segment, 11);
}

TEST(SolutionPhysics, LineEqualsItsNetworkAndAnUncoupledNetworkActsAsLoads) {
  auto run = [](auto&& two_port) {
    solution s;
    s.add(wire(1, 21, 0, 0, -0.25, 0, 0, 0.25, 0.001)).add(wire(2, 5, 1.0, 0, -0.2, 1.0, 0, 0.2, 0.001));
    nec_context& c = s.prepare();
    EXPECT_EQ(c.add_source(0, 1, 11, 0, 1.0, 0, 0, 0, 0, 0), 0);
    two_port(c);
    EXPECT_EQ(c.run_solution(false), 0);
    return s.impedance();
  };
  // Y-parameters of a 0.3 m line of 300 ohm with shunt admittances, at 1 m wavelength.
  const double z0 = 300.0, bl = two_pi * 0.3;
  const cdouble y12(0.0, 1.0 / (z0 * std::sin(bl)));
  const cdouble y11(0.001, 0.002 - y12.imag() * std::cos(bl)), y22(0.0, -0.001 - y12.imag() * std::cos(bl));
  const cdouble line =
      run([&](nec_context& c) { c.add_transmission_line(1, 11, 2, 3, z0, 0.3, 0.001, 0.002, 0, -0.001); });
  const cdouble network = run([&](nec_context& c) {
    c.add_network(1, 11, 2, 3, y11.real(), y11.imag(), y12.real(), y12.imag(), y22.real(), y22.imag());
  });
  EXPECT_LT(std::abs(line - network), 1e-9 * std::abs(line));

  // y12 = 0: the two ends are shunted by 1 / y11 and 1 / y22, here at a network-only
  // point (segment 3 of the second wire) and at the source.
  const cdouble a(0.004, -0.003), b(0.002, 0.001);
  const cdouble uncoupled =
      run([&](nec_context& c) { c.add_network(2, 3, 1, 11, a.real(), a.imag(), 0, 0, b.real(), b.imag()); });
  const cdouble loaded = run([&](nec_context& c) { c.add_load(4, 2, 3, 3, (1.0 / a).real(), (1.0 / a).imag(), 0); });
  // At the source the port lies across the generator, in parallel with the structure.
  EXPECT_LT(std::abs(1.0 / uncoupled - (1.0 / loaded + b)), 1e-8 * std::abs(1.0 / uncoupled));
}

TEST(SolutionPhysics, ReciprocityBetweenDissimilarAntennas) {
  auto build = [](solution& s) {
    s.add(wire(1, 21, 0, 0, -0.25, 0, 0, 0.25, 0.001)).add(wire(2, 15, 0.7, 0.2, -0.18, 0.75, 0.3, 0.2, 0.003));
  };
  solution a, b;
  build(a);
  build(b);
  nec_context& ca = a.prepare();
  ASSERT_EQ(ca.add_source(0, 1, 11, 0, 1.0, 0, 0, 0, 0, 0), 0);
  ASSERT_EQ(ca.run_solution(false), 0);
  nec_context& cb = b.prepare();
  ASSERT_EQ(cb.add_source(0, 2, 8, 0, 1.0, 0, 0, 0, 0, 0), 0);
  ASSERT_EQ(cb.run_solution(false), 0);
  // Current at the other antenna's (short-circuited) feed for 1 V: Y21 and Y12.
  const cdouble y21 = ca.currents[21 + 7] * ca.wavelength, y12 = cb.currents[10] * cb.wavelength;
  // Point matching is not exactly symmetric: 2 %.
  EXPECT_LT(std::abs(y21 - y12), 0.02 * std::abs(y12));
}

TEST(SolutionPhysics, PlaneWaveDrivesTheCurrentTheTransmittingPatternPredicts) {
  solution t = dipole(0.5, 21, 0.001);
  nec_context& ct = t.prepare();
  ASSERT_EQ(ct.add_source(0, 1, 11, 0, 1.0, 0, 0, 0, 0, 0), 0);
  ASSERT_EQ(ct.run_solution(false), 0);
  cdouble et, ep;
  ct.far_field(pi / 2, 0.0, ct.wavelength, et, ep);
  // Reciprocity: V I_rx = integral of E_inc . J, and r E = -j eta k / (4 pi) N: for 1 V/m
  // along theta, |I_rx| = 2 lambda^2 |E_theta r / lambda| / eta for a 1 V transmitter.
  const double predicted = 2.0 * ct.wavelength * ct.wavelength * std::abs(et) / 376.73;

  solution r = dipole(0.5, 21, 0.001);
  nec_context& cr = r.prepare();
  // Arriving from +x (theta 90, phi 0), polarised along theta.
  ASSERT_EQ(cr.add_source(1, 1, 1, 0, 90.0, 0.0, 0.0, 0, 0, 0), 0);
  ASSERT_EQ(cr.run_solution(false), 0);
  // Both sides are the same discretised operator up to point matching: 2 %.
  EXPECT_NEAR(r.segment_currents[10].Magnitude, predicted, 0.02 * predicted);
}

TEST(SolutionPhysics, HorizontalDipoleOverAverageGroundSommerfeldAgreesWithReflection) {
  // One wavelength above the ground at 14 MHz: the wire sits 1 lambda = 21.4 m up.
  const double lambda = 299.8 / 14.0;
  auto run_scaled = [&](int model) {
    solution s;
    s.add(wire(1, 21, -0.25 * lambda, 0, lambda, 0.25 * lambda, 0, lambda, 0.001 * lambda));
    nec_context& c = s.prepare(model, 13.0, 0.005, 14.0);
    EXPECT_EQ(c.add_source(0, 1, 11, 0, 1.0, 0, 0, 0, 0, 0), 0);
    EXPECT_EQ(c.run_solution(false), 0);
    return s.impedance();
  };
  const cdouble reflection = run_scaled(0), sommerfeld = run_scaled(2);
  // The reflection-coefficient ground is the far-field limit, good to a few per cent
  // one wavelength up: 3 %.
  EXPECT_LT(std::abs(sommerfeld - reflection), 0.03 * std::abs(sommerfeld));
  EXPECT_GT(std::abs(sommerfeld - reflection), 1e-6 * std::abs(sommerfeld));  // two models really ran
}

}  // namespace
}  // namespace vorlix
