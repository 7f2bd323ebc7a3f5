// A junction of many members, whose fields the fill sums once per test point, gives the run the
// listed parts give: the impedances below are those of the per-source lists of every part.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>

#include "tests/nec2/solver/solution_fixture.h"

namespace vorlix {
namespace {

using namespace solution_test;

// Twelve radials of three segments, 0.2 wavelength long, from a hub 0.5 wavelength up, in no
// symmetric arrangement (rising and falling in turn, at uneven azimuths); fed on radial 1's
// segment at the hub.
solution hub_of_radials() {
  solution s;
  for (int k = 0; k < 12; ++k) {
    const double azimuth = 0.5 + 0.52 * k + 0.03 * k * k, elevation = k % 2 == 0 ? 0.3 : -0.2 - 0.02 * k;
    const double dx = 0.2 * std::cos(elevation) * std::cos(azimuth), dy = 0.2 * std::cos(elevation) * std::sin(azimuth);
    s.add(wire(k + 1, 3, 0, 0, 0.5, dx, dy, 0.5 + 0.2 * std::sin(elevation), 0.001 + 0.0001 * k));
  }
  return s;
}

TEST(SummedJunction, ARunGivesTheImpedanceOfTheListedParts) {
  struct case_t {
    const char* name;
    bool load_at_the_hub;
    bool beside_a_patch;
    int ground_model;
    cdouble listed;
  };
  const case_t cases[] = {
      {"free space", false, false, -1, {36.592605736495052, -139.71940553959422}},
      {"a load on another radial's hub segment", true, false, -1, {35.803685975223836, -134.43941858765425}},
      {"perfect ground", false, false, 1, {34.082864055009161, -130.7167717809252}},
      // The patch's test points take the radials' fields too.
      {"beside a patch", false, true, -1, {36.551698730808461, -139.75279872993707}},
  };
  for (const case_t& k : cases) {
    solution s = hub_of_radials();
    if (k.beside_a_patch) s.add(card(CardKind::SP, 0, 0, {0.35, 0, 0.5, 0, 0, 0.01}));
    nec_context& c = s.prepare(k.ground_model);
    ASSERT_EQ(c.geometry.segment_count, 36) << k.name;
    ASSERT_EQ(c.add_source(0, 1, 1, 0, 1.0, 0, 0, 0, 0, 0), 0) << k.name;
    if (k.load_at_the_hub) {
      ASSERT_EQ(c.add_load(4, 2, 1, 1, 50.0, 30.0, 0), 0) << k.name;
    }
    ASSERT_EQ(c.run_solution(false), 0) << k.name;
    const cdouble z = s.impedance();
    // The sums differ from the lists only in the order of their terms.
    EXPECT_NEAR(std::abs(z - k.listed), 0.0, 1e-9 * std::abs(k.listed)) << k.name;
  }
}

}  // namespace
}  // namespace vorlix
