// The matrix fill: its row-wide path for far elements against the element's formula from
// the potential integrals, and the mirrored direct terms of pulses inside one wire.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "mininec/mininec_kernel.h"
#include "mininec/mininec_solution.h"
#include "mininec/mininec_vector.h"
#include "mininec_fixture.h"

namespace vorlix::test {
namespace {

double Sign(int c) { return c < 0 ? -1.0 : 1.0; }

// The element of two pulses that are not one wire's pair, from the kernel's integrals one
// by one: direct term, then image term over ground.
ComplexD ElementFromIntegrals(const MininecState& s, int i, int k) {
  const PulseConnection& observer = s.Pulses[static_cast<std::size_t>(i)];
  const MininecWire& wireO = s.Wire(std::abs(observer.C1));
  const MininecWire& wireL = s.Wire(std::abs(observer.C2));
  const Vec3D T = Widened(Add(Scaled(wireO.Direction, static_cast<float>(Sign(observer.C1)) * wireO.S),
                              Scaled(wireL.Direction, static_cast<float>(Sign(observer.C2)) * wireL.S)));
  const PulseConnection& source = s.Pulses[static_cast<std::size_t>(k)];
  const int F = std::abs(source.C1), G = std::abs(source.C2);
  const double b = Sign(source.C1), a = Sign(source.C2);
  const double SF = s.Wire(F).S, SG = s.Wire(G).S;
  const Vec3D dF = Widened(s.Wire(F).Direction), dG = Widened(s.Wire(G).Direction);
  const auto t0 = static_cast<float>(s.CentrePoint(i));
  const auto c = static_cast<float>(s.CentrePoint(k));
  ComplexD element = 0.0;
  for (int m = 1; m >= -1 && (m == 1 || s.HasGround()); m -= 2) {
    const double fm = m;
    const ComplexD psiB = VectorPsi(s, i, k, m, G, t0, c, c + 0.5f);
    const ComplexD psiA = VectorPsi(s, i, k, m, F, t0, c - 0.5f, c);
    const ComplexD V = static_cast<double>(s.kSquaredHalf) *
                       (T[0] * (a * psiB * dG[0] + b * psiA * dF[0]) + T[1] * (a * psiB * dG[1] + b * psiA * dF[1]) +
                        T[2] * fm * (a * psiB * dG[2] + b * psiA * dF[2]));
    const ComplexD s1 = ScalarPsi(s, i, k, m, G, t0 + 0.5f, c, c + 1.0f);
    const ComplexD s2 = ScalarPsi(s, i, k, m, G, t0 - 0.5f, c, c + 1.0f);
    const ComplexD s3 = ScalarPsi(s, i, k, m, F, t0 + 0.5f, c - 1.0f, c);
    const ComplexD s4 = ScalarPsi(s, i, k, m, F, t0 - 0.5f, c - 1.0f, c);
    element += fm * (V + (s2 - s1) / SG + (s3 - s4) / SF);
  }
  return element;
}

MininecState Filled(const ANTDEF& model, int threads) {
  MininecEngine engine = MakeEngine();
  auto results = std::make_unique<CResult>();
  EXPECT_TRUE(engine.Prepare(model, *RealWiresOf(model), kMininecPulseLimit, {}, *results));
  MininecState state = engine.State();
  const auto n = static_cast<std::size_t>(state.PulseCount());
  state.Matrix.assign(n * n, ComplexD(0.0));
  EXPECT_EQ(FillMatrix(state, {}, threads), SolveStep::Done);
  return state;
}

TEST(MininecFill, ElementsOfDistantWiresFollowTheirIntegrals) {
  // Two half-wave wires 2 wavelengths apart (every integral of the other wire far beyond
  // the 2-point rule's distance), over perfect ground: direct and image terms.
  for (const bool ground : {false, true}) {
    auto model = MakeModel({{0, 0, 1.0, 0, 0, 1.5, 1e-3, 20}, {2.0, 0.3, 1.0, 2.1, 0.3, 1.5, 2e-3, 20}}, 299.8);
    if (ground) model->Env.GroundType = GroundType::Perfect;
    AddSource(*model, 0, 0.5);
    const MininecState state = Filled(*model, 3);
    int compared = 0;
    for (int i = 0; i < state.PulseCount(); ++i)
      for (int k = 0; k < state.PulseCount(); ++k) {
        if (state.PulseWire[static_cast<std::size_t>(i)] == state.PulseWire[static_cast<std::size_t>(k)]) continue;
        const ComplexD expected = ElementFromIntegrals(state, i, k);
        const ComplexD filled = state.Matrix[static_cast<std::size_t>(k) * state.Pulses.size() + i];
        // The row-wide path's sine and cosine are within 2 units in the last place of the
        // library's; the differences of potentials keep that at rounding level.
        ASSERT_LE(std::abs(filled - expected), 1e-12 * std::abs(expected)) << ground << " " << i << " " << k;
        ++compared;
      }
    const int half = state.PulseCount() / 2;  // two wires of equal pulse counts
    EXPECT_EQ(compared, 2 * half * half);
  }
}

TEST(MininecFill, DirectTermsOfOneWiresPulsesAreMirrored) {
  // In free space an element is its direct term alone: pulses inside one wire give the
  // same bits both ways round (rows of two tasks included).
  auto model = MakeModel({{0, 0, -0.25, 0, 0, 0.25, 1e-3, 15}, {0.3, 0, -0.25, 0.3, 0, 0.25, 1e-3, 15}}, 299.8);
  AddSource(*model, 0, 0.5);
  const MininecState state = Filled(*model, 2);
  const auto n = state.Pulses.size();
  for (std::size_t i = 0; i < n; ++i)
    for (std::size_t k = 0; k < n; ++k) {
      if (state.PulseWire[i] != state.PulseWire[k]) continue;
      ASSERT_EQ(state.Matrix[k * n + i], state.Matrix[i * n + k]) << i << " " << k;
    }
}

}  // namespace
}  // namespace vorlix::test
