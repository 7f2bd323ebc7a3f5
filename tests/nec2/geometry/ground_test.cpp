/*
 * Tests nec_ground's card input. set_parameters switches between free space (ground_mode 1) and a
 * real ground (mode 2) and keeps or replaces the screen and second-medium fields according to the
 * ground kind and radial count. set_second_medium stores a second medium, and
 * second_impedance_ratio derives that medium's ratio at a given wavelength. A refused combination
 * throws nec_exception only after part of the record has already been written.
 */
#include <gtest/gtest.h>

#include <complex>

#include "nec2/geometry/nec_exception.h"
#include "nec2/geometry/nec_ground.h"

namespace vorlix {
namespace {

// A record that already holds a real ground with a second medium and a screen, so a
// field that an operation must leave alone shows when it changes.
nec_ground GroundWithHistory() {
  // Both the screen and the second medium are set, so a test can see whether a later call leaves
  // either of them alone.
  nec_ground g;
  g.set_parameters(0, 8, 13.0, 0.005, 3.0, 0.001, 0, 0);  // screen: radius 3 m, wires 1 mm
  g.set_second_medium(5.0, 0.002, 20.0, 1.5);
  return g;
}

TEST(NecGroundTest, StartsInFreeSpace) {
  const nec_ground g;
  EXPECT_EQ(g.ground_mode, 1);
  EXPECT_EQ(g.radial_count, 0);
  EXPECT_EQ(g.ground_model, 0);
}

TEST(NecGroundTest, FreeSpaceAfterRealGroundKeepsTheConstants) {
  nec_ground g = GroundWithHistory();
  // Kind -1 returns to free space: only mode, radial count and model are reset, and all the 99s
  // are ignored.
  g.set_parameters(-1, 4, 99.0, 99.0, 99.0, 99.0, 99.0, 99.0);
  EXPECT_EQ(g.ground_mode, 1);
  EXPECT_EQ(g.radial_count, 0);
  EXPECT_EQ(g.ground_model, 0);
  EXPECT_EQ(g.permittivity, 13.0);
  EXPECT_EQ(g.conductivity, 0.005);
  EXPECT_EQ(g.screen_radius, 3.0);
  EXPECT_EQ(g.radial_wire_radius, 0.001);
  EXPECT_EQ(g.medium2_permittivity, 5.0);
  EXPECT_EQ(g.medium2_conductivity, 0.002);
  EXPECT_EQ(g.medium2_distance, 20.0);
  EXPECT_EQ(g.medium2_height, 1.5);
}

TEST(NecGroundTest, MininecKindAcceptsARadialScreen) {
  nec_ground g = GroundWithHistory();
  // A nonzero radial count stores e3 and e4 as the screen, leaving the second medium untouched.
  g.set_parameters(3, 4, 10.0, 0.01, 2.5, 0.002, 77.0, 77.0);
  EXPECT_EQ(g.ground_mode, 2);
  EXPECT_EQ(g.ground_model, 3);
  EXPECT_EQ(g.radial_count, 4);
  EXPECT_EQ(g.permittivity, 10.0);
  EXPECT_EQ(g.conductivity, 0.01);
  EXPECT_EQ(g.screen_radius, 2.5);
  EXPECT_EQ(g.radial_wire_radius, 0.002);
  EXPECT_EQ(g.medium2_distance, 20.0) << "e3 and e4 are ignored with a screen";
  EXPECT_EQ(g.medium2_height, 1.5);
}

TEST(NecGroundTest, SommerfeldGroundStoresTheSecondMediumInOrder) {
  nec_ground g = GroundWithHistory();
  // With no radials, the second medium takes e3 through e6 in order and the old screen remains.
  g.set_parameters(2, 0, 15.0, 0.03, 6.0, 0.004, 30.0, 2.0);
  EXPECT_EQ(g.ground_mode, 2);
  EXPECT_EQ(g.ground_model, 2);
  EXPECT_EQ(g.radial_count, 0);
  EXPECT_EQ(g.medium2_permittivity, 6.0);
  EXPECT_EQ(g.medium2_conductivity, 0.004);
  EXPECT_EQ(g.medium2_distance, 30.0);
  EXPECT_EQ(g.medium2_height, 2.0);
  EXPECT_EQ(g.screen_radius, 3.0);
}

TEST(NecGroundTest, RadialScreenWithSommerfeldGroundIsRefused) {
  nec_ground g = GroundWithHistory();
  try {
    g.set_parameters(2, 1, 15.0, 0.03, 6.0, 0.004, 30.0, 2.0);
    FAIL() << "no exception";
  } catch (const nec_exception& e) {
    EXPECT_EQ(e.message(), "RADIAL WIRE G.S. APPROXIMATION MAY NOT BE USED WITH SOMMERFELD GROUND OPTION");
  }
  // The throw comes after mode, model, radial count and permittivity were already stored, so those
  // fields show the refused call's values.
  EXPECT_EQ(g.ground_mode, 2);
  EXPECT_EQ(g.ground_model, 2);
  EXPECT_EQ(g.radial_count, 1);
  EXPECT_EQ(g.permittivity, 15.0);
  EXPECT_EQ(g.screen_radius, 3.0) << "the old screen stays";
  EXPECT_EQ(g.radial_wire_radius, 0.001);
  EXPECT_EQ(g.medium2_permittivity, 5.0) << "the old second medium stays";
}

TEST(NecGroundTest, SecondImpedanceRatioIsTheRootOfTheInversePermittivity) {
  struct Case {
    double permittivity, conductivity, wavelength;
    std::complex<double> expected;
  };
  // Expected values from mpmath at 30 digits: sqrt(1 / (er - j sigma lambda 59.96)).
  const Case cases[] = {
      {1.0, 0.0, 10.0, {1.0, 0.0}},
      {13.0, 0.005, 299.8 / 14.0, {0.255746014594602023684768144558, 0.059707609094468882369001115}},
      // A negative conductivity enters as it is (no conversion as for the first medium).
      {4.0, -0.01, 10.0, {0.328430510639406951498775509622, -0.175705650411509769729897774895}},
  };
  for (const Case& c : cases) {
    nec_ground g;
    // Distance and height do not enter the ratio, so they are zero here.
    g.set_second_medium(c.permittivity, c.conductivity, 0.0, 0.0);
    // For the first case, 1/(1 − j·0·10·59.96) = 1, and its square root is 1.
    const std::complex<double> z = g.second_impedance_ratio(c.wavelength);
    EXPECT_NEAR(z.real(), c.expected.real(), 1e-14) << c.permittivity;  // a few roundings of O(1) values
    EXPECT_NEAR(z.imag(), c.expected.imag(), 1e-14) << c.permittivity;
  }
}

}  // namespace
}  // namespace vorlix
