// The potential integrals of thick wires near their source: the exact tube kernel,
// reduced to its smooth part plus a closed-form logarithm, against a direct numerical
// integration of the exact kernel.
#include "mininec/mininec_kernel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>

namespace vorlix::test {
namespace {

constexpr double kPi = 3.141592653589793;

// Complete elliptic integral of the first kind by the arithmetic-geometric mean, given the
// complementary parameter 1 - m (which near the source is too small to take from m).
double EllipticK(double complementary) {
  double a = 1.0;
  double b = std::sqrt(complementary);
  for (int i = 0; i < 40 && std::fabs(a - b) > 1e-15 * a; ++i) {
    const double next = 0.5 * (a + b);
    b = std::sqrt(a * b);
    a = next;
  }
  return kPi / (2.0 * a);
}

// The kernel of a tube of radius a seen from a point on its axis, at
// axial distance r: the static part exactly, the dynamic part with the reduced distance.
std::complex<double> TubeKernel(double r, double a, double k) {
  const double d2 = r * r + 4.0 * a * a;
  const double exact = 2.0 / kPi * EllipticK(r * r / d2) / std::sqrt(d2);
  const double R = std::sqrt(r * r + a * a);
  return {exact + (std::cos(k * R) - 1.0) / R, -std::sin(k * R) / R};
}

// The integral of the kernel over r in [0, length]; r = length u^2 takes the logarithmic
// singularity at 0 out of the integrand.
std::complex<double> IntegratedKernel(double length, double a, double k) {
  const int n = 20000;
  std::complex<double> sum = 0.0;
  for (int i = 0; i < n; ++i) {
    const double u = (i + 0.5) / n;
    sum += TubeKernel(length * u * u, a, k) * (2.0 * length * u);
  }
  return sum / static_cast<double>(n);
}

TEST(MininecKernel, ThickWireSelfTermsFollowTheExactKernel) {
  MininecState state;
  state.SetFrequency(299.8f);  // wavelength 1 m
  MininecWire wire;
  wire.S = 0.05f;
  wire.a = 0.004f;  // well above the thin-wire limit of 1e-4 wavelength
  state.Wires = {wire};
  state.Pulses = {{1, 1}};
  state.PulseWire = {1};
  const double S = wire.S;
  const double a = wire.a;
  const double k = state.k;
  struct Case {
    const char* name;
    PotentialKind kind;
    Vec3D P1, P2;
    float t1, t2;
    std::complex<double> expected;
  };
  const Case cases[] = {
      // Half a segment seen from its end.
      {"vector half", PotentialKind::Vector, {0, 0, 0}, {0, 0, 0.025}, 2.0f, 2.5f, IntegratedKernel(S / 2, a, k)},
      // A whole segment seen from its middle: twice the half from the middle.
      {"scalar whole",
       PotentialKind::Scalar,
       {0, 0, -0.025f},
       {0, 0, 0.025},
       2.0f,
       3.0f,
       2.0 * IntegratedKernel(S / 2, a, k)},
  };
  for (const Case& c : cases) {
    const ComplexD psi = PsiIntegral(state, c.kind, 0, 0, 1, 1, c.P1, c.P2, c.t1, c.t2);
    // The remainder after the logarithm is smooth enough for the 8-point rule, and the
    // polynomial of the elliptic integral is good to 2e-8; the single-precision wire data
    // (S, a, k) set 1e-5.
    EXPECT_NEAR(psi.real(), c.expected.real(), 1e-5 * std::abs(c.expected)) << c.name;
    EXPECT_NEAR(psi.imag(), c.expected.imag(), 1e-5 * std::abs(c.expected)) << c.name;
  }
}

// Two thin wires leaving one junction a few degrees apart: the middle of one's segment lies
// beside the other's segment, 5 mm (100 radii) off its axis, so close that the ends' distances
// add up to less than 1.1 segment lengths. The closed form of the self term (2 ln(S / a)) took
// that point for one on the segment: three times the integral seen from 5 mm.
TEST(MininecKernel, APointBesideAnAdjacentWiresSegmentIsIntegratedNotTakenForItsOwn) {
  MininecState state;
  state.SetFrequency(299.8f);  // wavelength 1 m
  MininecWire wire;
  wire.S = 0.05f;
  wire.a = 5e-5f;  // below the thin-wire limit of 1e-4 wavelength
  state.Wires = {wire, wire};
  state.Wires[0].Junction1 = state.Wires[1].Junction1 = 1;  // they meet at their ends 1
  state.Pulses = {{1, 1}, {2, 2}};
  state.PulseWire = {1, 2};
  const double S = wire.S;
  const double off = 0.005;
  const Vec3D P1 = {-off, 0, -S / 2}, P2 = {-off, 0, S / 2};
  const ComplexD psi = PsiIntegral(state, PotentialKind::Scalar, 0, 1, 1, 2, P1, P2, 2.0f, 3.0f);
  // The static part seen from 5 mm; the 8-point rule falls 2 % short of it there.
  EXPECT_NEAR(psi.real(), 2.0 * std::asinh(S / 2 / off), 0.03 * 2.0 * std::asinh(S / 2 / off));
  // sin(kR) / R is k for R much below the wavelength.
  EXPECT_NEAR(psi.imag(), -state.k * S, 0.01 * state.k * S);

  // On the segment's axis the closed form holds.
  const ComplexD own = PsiIntegral(state, PotentialKind::Scalar, 0, 1, 1, 2, {0, 0, -S / 2}, {0, 0, S / 2}, 2.0f, 3.0f);
  EXPECT_DOUBLE_EQ(own.real(), 2.0 * std::log(S / static_cast<double>(wire.a)));
}

}  // namespace
}  // namespace vorlix::test
