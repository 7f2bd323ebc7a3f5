#include "mininec/mininec_kernel.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "mininec/mininec_vector.h"

namespace vorlix {

namespace {

struct GaussPair {
  double x;
  double w;
};

// Gauss-Legendre rules of 2, 4 and 8 points on [-1/2, 1/2], one pair per node pair.
constexpr std::array<GaussPair, 1> kGauss2 = {{{kTwoPointNode, kTwoPointWeight}}};
constexpr std::array<GaussPair, 2> kGauss4 = {{{0.43056816, 0.17392743}, {0.16999052, 0.32607257}}};
constexpr std::array<GaussPair, 4> kGauss8 = {
    {{0.48014492, 0.050614268}, {0.39833325, 0.11119052}, {0.26276621, 0.15685332}, {0.091717318, 0.18134189}}};

// Complete elliptic integral of the first kind as a function of the complementary
// parameter eta (polynomial approximation).
double EllipticK(double eta) {
  const double a = 1.3862944 + eta * (0.096663445 + eta * (0.035900924 + eta * (0.037425637 + eta * 0.014511962)));
  const double b = 0.5 + eta * (0.12498593 + eta * (0.068802483 + eta * (0.033283535 + eta * 0.0044178702)));
  return a - std::log(eta) * b;
}

template <std::size_t N>
void Quadrature(const MininecState& state, const std::array<GaussPair, N>& rule, double a, double E, double T,
                ComplexD& sum, const Vec3D& P1, const Vec3D& P2) {
  for (const GaussPair& pair : rule) {
    ComplexD both = 0.0;
    MininecKernel(state, a, E, (0.5 + pair.x) / T, both, P1, P2);
    MininecKernel(state, a, E, (0.5 - pair.x) / T, both, P1, P2);
    sum += pair.w * both;
  }
}

// The 4-point rule's relative error falls like D^-8 and holds from 6 segments on; the
// 2-point rule from kTwoPointBeyond (see the header).
constexpr double kFourPointBeyond = 6.0;

bool WiresAdjacent(const MininecState& state, int i, int k) {
  const MininecWire& wi = state.Wire(state.PulseWire[static_cast<std::size_t>(i)]);
  const MininecWire& wk = state.Wire(state.PulseWire[static_cast<std::size_t>(k)]);
  if (&wi == &wk) return true;
  return wi.Junction1 == wk.Junction1 || wi.Junction1 == wk.Junction2 || wk.Junction1 == wi.Junction2 ||
         wi.Junction2 == wk.Junction2;
}

// Whether the observation point (the origin of P1 and P2) lies within `within` of the axis
// through P1 and P2. The near-term forms integrate from a point on the segment itself;
// D <= 1.1 alone also holds for a point beside it on another wire leaving the same junction
// a few degrees apart (a fan dipole's arms), where they took the two wires' pulses for one.
bool OnSegmentAxis(const Vec3D& P1, const Vec3D& P2, double within) {
  const Vec3D d = Subtract(P2, P1);
  const Vec3D c = {P1[1] * d[2] - P1[2] * d[1], P1[2] * d[0] - P1[0] * d[2], P1[0] * d[1] - P1[1] * d[0]};
  return Dot(c, c) <= within * within * Dot(d, d);
}

// Calculation wires of one straight wire have their ends in single precision, so their axes
// part by its rounding: a point that close to the axis is on it, however thin the wire.
constexpr double kAxisSlackSegments = 1e-4;

bool IsWhole(float t) { return t == std::trunc(t); }

// Thin wire: the integral from the middle of a segment (scalar) or from the end of a half
// segment (vector) in closed form.
ComplexD ThinSelfTerm(const MininecState& state, PotentialKind kind, const MininecWire& wire) {
  const double S = wire.S;
  const double logRatio = std::log(S / static_cast<double>(wire.a));
  const double kS = static_cast<double>(state.k) * S;
  if (kind == PotentialKind::Scalar) return {2.0 * logRatio, -kS};
  return {logRatio, -kS * 0.5};
}

}  // namespace

void MininecKernel(const MininecState& state, double a, double E, double t, ComplexD& acc, const Vec3D& P1,
                   const Vec3D& P2) {
  const Vec3D P = Add(P1, Scaled(Subtract(P2, P1), t));
  const double r2 = Dot(P, P);
  double R = 0.0;
  if (a > static_cast<double>(state.SRM)) {
    const double a2 = a * a;
    R = std::sqrt(r2 + a2);
    if (E != 0.0) {
      // Exact kernel of a tube minus its logarithmic part, which E integrates in closed form.
      const double eta = r2 / (r2 + 4.0 * a2);
      acc += ComplexD(
          (0.5 * std::log(r2 / (64.0 * a2)) + EllipticK(eta) * std::sqrt(1.0 - eta)) / (std::numbers::pi * a) - 1.0 / R,
          0.0);
    }
  } else {
    R = std::sqrt(r2);
  }
  const double kR = static_cast<double>(state.k) * R;
  acc += ComplexD(std::cos(kR) / R, -std::sin(kR) / R);
}

ComplexD PsiIntegral(const MininecState& state, PotentialKind kind, int i, int k, int m, int v, Vec3D P1, Vec3D P2,
                     float t1, float t2) {
  const MininecWire& wire = state.Wire(v);
  const double S = wire.S;
  const double a = wire.a;
  const double L = static_cast<double>(t2 - t1) * S;
  if (m < 0) std::swap(P1, P2);
  const double D = (Length(P1) + Length(P2)) / S;
  ComplexD sum = 0.0;
  double E = 0.0;
  if (kind != PotentialKind::Near && D <= 1.1 && WiresAdjacent(state, i, k) &&
      OnSegmentAxis(P1, P2, std::max(a, kAxisSlackSegments * S))) {
    if (wire.a <= state.SRM) return ThinSelfTerm(state, kind, wire);
    const double T = 2.0 * static_cast<double>(t2 - t1);
    E = (1.0 - std::log(L / (8.0 * T * a))) / (std::numbers::pi * a);
    Quadrature(state, kGauss8, a, E, T, sum, P1, P2);
  } else if (D > kTwoPointBeyond) {
    Quadrature(state, kGauss2, a, 0.0, 1.0, sum, P1, P2);
  } else if (D > kFourPointBeyond) {
    Quadrature(state, kGauss4, a, 0.0, 1.0, sum, P1, P2);
  } else {
    Quadrature(state, kGauss8, a, 0.0, 1.0, sum, P1, P2);
  }
  return {(sum.real() + E) * L, sum.imag() * L};
}

Vec3D PointAtPosition(const MininecState& state, float t) {
  const int n = static_cast<int>(t);
  if (IsWhole(t)) return state.Point(n);
  return Middle(state.Point(n), state.Point(n + 1));
}

ComplexD PsiBetween(const MininecState& state, PotentialKind kind, int i, int k, int m, int v, Vec3D observation,
                    float t1, float t2) {
  observation[2] *= m;
  const Vec3D P1 = Subtract(PointAtPosition(state, t1), observation);
  const Vec3D P2 = Subtract(PointAtPosition(state, t2), observation);
  return PsiIntegral(state, kind, i, k, m, v, P1, P2, t1, t2);
}

ComplexD ScalarPsi(const MininecState& state, int i, int k, int m, int v, float t0, float t1, float t2) {
  const MininecWire& wire = state.Wire(v);
  if (m >= 1 && wire.a <= state.SRM && t2 == t1 + 1.0f && (t1 + t2) * 0.5f == t0) {
    return ThinSelfTerm(state, PotentialKind::Scalar, wire);
  }
  const int n = static_cast<int>(t0);
  const Vec3D observation = Middle(state.Point(n), state.Point(n + 1));
  return PsiBetween(state, PotentialKind::Scalar, i, k, m, v, observation, t1, t2);
}

ComplexD VectorPsi(const MininecState& state, int i, int k, int m, int v, float t0, float t1, float t2) {
  const MininecWire& wire = state.Wire(v);
  if (m >= 1 && wire.a <= state.SRM && i == k && t2 == t1 + 0.5f) {
    return ThinSelfTerm(state, PotentialKind::Vector, wire);
  }
  return PsiBetween(state, PotentialKind::Vector, i, k, m, v, state.Point(static_cast<int>(t0)), t1, t2);
}

int PulsePairRelation(const MininecState& state, int i, int k) {
  for (const int p : {i, k}) {
    const PulseConnection& c = state.Pulses[static_cast<std::size_t>(p)];
    if (std::abs(c.C1) != std::abs(c.C2)) return 0;
    const MininecWire& wire = state.Wire(std::abs(c.C1));
    if ((wire.Direction[0] != 0.0f || wire.Direction[1] != 0.0f) && c.C1 != c.C2) return 0;
  }
  if (i == k) return 2;
  return state.PulseWire[static_cast<std::size_t>(i)] == state.PulseWire[static_cast<std::size_t>(k)] ? 1 : 0;
}

}  // namespace vorlix
