// The excitation vector of each kind on small structures.
#include <gtest/gtest.h>

#include "solution_fixture.h"

namespace vorlix {
namespace {

using namespace solution_test;

// A context with one segment along x at height z0 (0.1 m at a wavelength of 1 m) and a
// second one along z at x = 0.3, scaled to the frequency.
struct two_segments {
  solution s;
  nec_context* c = nullptr;
  explicit two_segments(int ground_model = -1, double z0 = 0.0) {
    s.add(wire(1, 1, -0.05, 0, z0, 0.05, 0, z0, 0.001)).add(wire(2, 1, 0.3, 0, 0.2, 0.3, 0, 0.3, 0.001));
    c = &s.prepare(ground_model);
    EXPECT_EQ(c->geometry.segment_count, 2);
    EXPECT_EQ(c->add_source(0, 1, 1, 0, 1.0, 0, 0, 0, 0, 0), 0);
    EXPECT_EQ(c->run_solution(false), 0);
  }
  safe_array<cdouble> excite(double p1, double p2, double p3, double p6, int kind) {
    safe_array<cdouble> rhs;
    rhs.resize(2);
    EXPECT_EQ(c->fill_excitation(p1, p2, p3, 0, 0, p6, 1.0, kind, rhs), 0);
    return rhs;
  }
};

TEST(Excitation, VoltageSourcesAndPlaneWaves) {
  two_segments t;
  // 1 V on a 0.1 m segment: -10 V/m; nothing elsewhere.
  const safe_array<cdouble> v = t.excite(0, 0, 0, 0, 0);
  EXPECT_LT(std::abs(v[0] - cdouble(-10.0, 0.0)), 1e-12);
  EXPECT_EQ(v[1], cdouble(0.0, 0.0));
  // A wave from the zenith polarised along x: -1 on the x segment at the origin, nothing
  // on the z segment.
  const safe_array<cdouble> linear = t.excite(0, 0, 0, 0, 1);
  EXPECT_LT(std::abs(linear[0] - cdouble(-1.0, 0.0)), 1e-12);
  EXPECT_LT(std::abs(linear[1]), 1e-12);
  // Elliptic waves of axial ratio 0 are the linear wave.
  for (int kind : {2, 3}) {
    const safe_array<cdouble> elliptic = t.excite(0.3, 0.2, 0.1, 0.0, kind);
    const safe_array<cdouble> plain = t.excite(0.3, 0.2, 0.1, 0.0, 1);
    for (int i = 0; i < 2; ++i) EXPECT_LT(std::abs(elliptic[i] - plain[i]), 1e-15) << kind;
  }
  // Circular waves from the zenith polarised along y: the x segment sees only the
  // quadrature part, -j for the right hand and +j for the left.
  const safe_array<cdouble> right = t.excite(0, 0, pi / 2, 1.0, 2), left = t.excite(0, 0, pi / 2, 1.0, 3);
  EXPECT_LT(std::abs(right[0] - cdouble(0.0, 1.0)), 1e-12);
  EXPECT_LT(std::abs(left[0] - cdouble(0.0, -1.0)), 1e-12);
}

TEST(Excitation, PlaneWaveOverPerfectGroundAddsTheMirroredWave) {
  two_segments t(1, 0.25);
  // From the zenith with the x polarisation: a quarter wavelength up, the wave reflected
  // with Rh = -1 comes back in phase, and the field doubles.
  const safe_array<cdouble> rhs = t.excite(0, 0, 0, 0, 1);
  EXPECT_LT(std::abs(rhs[0] - cdouble(0.0, -2.0)), 1e-12);
  // The vertical segment at z = 0.25 sees direct and mirrored waves of vertical
  // polarisation arriving from the horizon (theta 90): they add (Rv = -1 flips the
  // vertical component of the mirrored propagation).
  const safe_array<cdouble> horizon = t.excite(pi / 2, 0, 0, 0, 1);
  EXPECT_NEAR(std::abs(horizon[1]), 2.0, 1e-12);
}

}  // namespace
}  // namespace vorlix
