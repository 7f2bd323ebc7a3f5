#include "mininec/mininec_kernel.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "mininec/mininec_vector.h"

namespace vorlix {

namespace {

struct GaussPair {
  float x;
  float w;
};

// Gauss-Legendre rules of 2, 4 and 8 points on [-1/2, 1/2], one pair per node pair.
constexpr std::array<GaussPair, 1> kGauss2 = {{{0.28867513f, 0.5f}}};
constexpr std::array<GaussPair, 2> kGauss4 = {{{0.43056816f, 0.17392743f}, {0.16999052f, 0.32607257f}}};
constexpr std::array<GaussPair, 4> kGauss8 = {
    {{0.48014492f, 0.050614268f}, {0.39833325f, 0.11119052f}, {0.26276621f, 0.15685332f}, {0.091717318f, 0.18134189f}}};

// Complete elliptic integral of the first kind as a function of the complementary
// parameter eta (polynomial approximation).
float EllipticK(float eta) {
  const float a = 1.3862944f + eta * (0.096663445f + eta * (0.035900924f + eta * (0.037425637f + eta * 0.014511962f)));
  const float b = 0.5f + eta * (0.12498593f + eta * (0.068802483f + eta * (0.033283535f + eta * 0.0044178702f)));
  return a - std::log(eta) * b;
}

template <std::size_t N>
void Quadrature(const MininecState& state, const std::array<GaussPair, N>& rule, float a, float E, float T,
                ComplexF& sum, const Vec3F& P1, const Vec3F& P2) {
  for (const GaussPair& pair : rule) {
    ComplexF both = 0.0f;
    MininecKernel(state, a, E, (0.5f + pair.x) / T, both, P1, P2);
    MininecKernel(state, a, E, (0.5f - pair.x) / T, both, P1, P2);
    sum += pair.w * both;
  }
}

bool WiresAdjacent(const MininecState& state, int i, int k) {
  const MininecWire& wi = state.Wire(state.PulseWire[static_cast<std::size_t>(i)]);
  const MininecWire& wk = state.Wire(state.PulseWire[static_cast<std::size_t>(k)]);
  if (&wi == &wk) return true;
  return wi.Junction1 == wk.Junction1 || wi.Junction1 == wk.Junction2 || wk.Junction1 == wi.Junction2 ||
         wi.Junction2 == wk.Junction2;
}

bool IsWhole(float t) { return t == std::trunc(t); }

}  // namespace

void MininecKernel(const MininecState& state, float a, float E, float t, ComplexF& acc, const Vec3F& P1,
                   const Vec3F& P2) {
  const Vec3F P = Add(P1, Scaled(Subtract(P2, P1), t));
  const float r2 = Dot(P, P);
  float R = 0.0f;
  if (a > state.SRM) {
    const float a2 = a * a;
    R = std::sqrt(r2 + a2);
    if (E != 0.0f) {
      // Exact kernel of a tube minus its logarithmic part, which E integrates in closed form.
      const float eta = r2 / (r2 + 4.0f * a2);
      acc += ComplexF(
          (0.5f * std::log(r2 / (64.0f * a2)) + EllipticK(eta) * std::sqrt(1.0f - eta)) / (kMininecPi * a) - 1.0f / R,
          0.0f);
    }
  } else {
    R = std::sqrt(r2);
  }
  const float kR = state.k * R;
  acc += ComplexF(std::cos(kR) / R, -std::sin(kR) / R);
}

ComplexF PsiIntegral(const MininecState& state, PotentialKind kind, int i, int k, int m, int v, Vec3F P1, Vec3F P2,
                     float t1, float t2) {
  const MininecWire& wire = state.Wire(v);
  const float S = wire.S;
  const float a = wire.a;
  const float L = (t2 - t1) * S;
  if (m < 0) std::swap(P1, P2);
  const float D = (Length(P1) + Length(P2)) / S;
  ComplexF sum = 0.0f;
  float E = 0.0f;
  if (kind != PotentialKind::Near && D <= 1.1f && WiresAdjacent(state, i, k)) {
    if (a <= state.SRM) {
      // Thin wire: the integral from the middle of a segment (scalar) or from the end of a
      // half segment (vector) in closed form.
      if (kind == PotentialKind::Scalar) return {2.0f * std::log(S / a), -state.k * S};
      return {std::log(S / a), -state.k * S * 0.5f};
    }
    const float T = 2.0f * (t2 - t1);
    E = (1.0f - std::log(L / (8.0f * T * a))) / (kMininecPi * a);
    Quadrature(state, kGauss8, a, E, T, sum, P1, P2);
  } else if (D > 10.0f) {
    Quadrature(state, kGauss2, a, 0.0f, 1.0f, sum, P1, P2);
  } else if (D > 6.0f) {
    Quadrature(state, kGauss4, a, 0.0f, 1.0f, sum, P1, P2);
  } else {
    Quadrature(state, kGauss8, a, 0.0f, 1.0f, sum, P1, P2);
  }
  return {(sum.real() + E) * L, sum.imag() * L};
}

Vec3F PointAtPosition(const MininecState& state, float t) {
  const int n = static_cast<int>(t);
  if (IsWhole(t)) return state.Point(n);
  return Middle(state.Point(n), state.Point(n + 1));
}

ComplexF PsiBetween(const MininecState& state, PotentialKind kind, int i, int k, int m, int v, Vec3F observation,
                    float t1, float t2) {
  observation[2] *= static_cast<float>(m);
  const Vec3F P1 = Subtract(PointAtPosition(state, t1), observation);
  const Vec3F P2 = Subtract(PointAtPosition(state, t2), observation);
  return PsiIntegral(state, kind, i, k, m, v, P1, P2, t1, t2);
}

ComplexF ScalarPsi(const MininecState& state, int i, int k, int m, int v, float t0, float t1, float t2) {
  const MininecWire& wire = state.Wire(v);
  if (m >= 1 && wire.a <= state.SRM && t2 == t1 + 1.0f && (t1 + t2) * 0.5f == t0) {
    return {2.0f * std::log(wire.S / wire.a), -state.k * wire.S};
  }
  const int n = static_cast<int>(t0);
  return PsiBetween(state, PotentialKind::Scalar, i, k, m, v, Middle(state.Point(n), state.Point(n + 1)), t1, t2);
}

ComplexF VectorPsi(const MininecState& state, int i, int k, int m, int v, float t0, float t1, float t2) {
  const MininecWire& wire = state.Wire(v);
  if (m >= 1 && wire.a <= state.SRM && i == k && t2 == t1 + 0.5f) {
    return {std::log(wire.S / wire.a), -state.k * wire.S * 0.5f};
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
