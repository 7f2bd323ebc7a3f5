// The thin-wire reference the studies and the notes' tests hold both engines against, checked
// against closed forms before it is trusted: the half-wave dipole's impedance as the wire
// grows thin, its convergence as the mesh is refined, image theory over perfect ground, a load
// in series with the feed, and a junction that is no junction.
#include "tests/engine/reference/thin_wire_reference.h"

#include <gtest/gtest.h>

#include <complex>

namespace vorlix::test {
namespace {

// A half-wave dipole along z for 1 m wavelength, fed at its centre, meshed in segments of
// 1/84 wavelength / `refinement`.
ReferenceProblem HalfWave(double radius, double refinement) {
  ReferenceProblem problem;
  problem.wires = {{{0, 0, -0.25}, {0, 0, 0.25}, radius}};
  problem.frequency = 299792458.0;
  problem.feed = {0, 0.25};
  problem.longest_segment = 0.5 / 42 / refinement;
  return problem;
}

// The induced-EMF impedance of the infinitely thin half-wave dipole, 73.13 + j42.54 ohm, is
// the limit the thin wire's approaches as 1 / ln(wavelength / radius): within 8 % at 1e-5
// wavelengths, 5 % at 1e-7 and 3 % at 1e-9 (Hallen's and King's tables put the half-wave
// dipole of 1e-5 wavelengths near 78 + j44), each thinner one nearer.
TEST(ThinWireReference, AThinningHalfWaveDipoleNearsTheInducedEmfImpedance) {
  const std::complex<double> thin_limit(73.13, 42.54);
  double previous = 1.0;
  for (const auto& [radius, within] : {std::pair{1e-5, 0.08}, {1e-7, 0.05}, {1e-9, 0.03}}) {
    SCOPED_TRACE(radius);
    const std::complex<double> z = ReferenceImpedance(HalfWave(radius, 2.0));
    const double off = std::abs(z - thin_limit) / std::abs(thin_limit);
    EXPECT_LT(off, within) << z;
    EXPECT_LT(off, previous) << z;
    EXPECT_GT(z.real(), thin_limit.real());
    previous = off;
  }
}

// Each halving of the segments moves the impedance less than the one before, and by 0.3 %
// or less from 84 segments a wavelength on: the integrals and the mesh converge.
TEST(ThinWireReference, TheHalfWaveDipoleConvergesAsItsMeshIsRefined) {
  const std::complex<double> z1 = ReferenceImpedance(HalfWave(1e-5, 1.0));
  const std::complex<double> z2 = ReferenceImpedance(HalfWave(1e-5, 2.0));
  const std::complex<double> z4 = ReferenceImpedance(HalfWave(1e-5, 4.0));
  EXPECT_LT(std::abs(z4 - z2), std::abs(z2 - z1));
  EXPECT_LT(std::abs(z2 - z1), 0.015 * std::abs(z1));
  EXPECT_LT(std::abs(z4 - z2), 0.006 * std::abs(z2));
}

// A quarter-wave monopole on perfect ground fed at its base has half the impedance of the
// dipole of it and its image, to rounding: the image's current and charge stand for the lower
// half on the same mesh.
TEST(ThinWireReference, AMonopoleOverPerfectGroundHasHalfItsImageDipolesImpedance) {
  ReferenceProblem monopole = HalfWave(1e-4, 1.0);
  monopole.wires = {{{0, 0, 0}, {0, 0, 0.25}, 1e-4}};
  monopole.perfect_ground = true;
  monopole.feed = {0, 0.0};
  const std::complex<double> half = ReferenceImpedance(HalfWave(1e-4, 1.0)) / 2.0;
  EXPECT_LT(std::abs(ReferenceImpedance(monopole) - half), 1e-9 * std::abs(half));
}

// A load at the feed is in series with it: it adds its impedance, to rounding. The dipole cut
// into two wires at a node, the second drawn the other way, is the same dipole: a junction of
// two ends is the triangle across it, whichever way each wire runs.
TEST(ThinWireReference, ALoadAtTheFeedAddsItselfAndAJoinedWireIsOneWire) {
  ReferenceProblem dipole = HalfWave(1e-4, 1.0);
  dipole.feed = {0, 0.2};
  const std::complex<double> z = ReferenceImpedance(dipole);
  ReferenceProblem loaded = dipole;
  loaded.loads = {{{0, 0.2}, {25.0, 300.0}}};
  EXPECT_LT(std::abs(ReferenceImpedance(loaded) - (z + std::complex<double>(25.0, 300.0))), 1e-9 * std::abs(z));

  ReferenceProblem joined = dipole;
  joined.wires = {{{0, 0, -0.25}, {0, 0, 0.05}, 1e-4}, {{0, 0, 0.25}, {0, 0, 0.05}, 1e-4}};
  // The same nodes: the whole wire's mesh has one at 0.05 m for the load's place.
  ReferenceProblem marked = dipole;
  marked.loads = {{{0, 0.3}, {0.0, 0.0}}};
  const std::complex<double> whole = ReferenceImpedance(marked);
  EXPECT_LT(std::abs(ReferenceImpedance(joined) - whole), 1e-6 * std::abs(whole));
}

}  // namespace
}  // namespace vorlix::test
