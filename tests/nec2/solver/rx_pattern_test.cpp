// The receiving pattern's text form and its place in the context.
#include "nec2/solver/rx_pattern.h"

#include <gtest/gtest.h>

#include <sstream>

#include "nec2/geometry/nec_context.h"
#include "solution_fixture.h"

namespace vorlix {
namespace {

// Values go in flat index order from 0, so {0.5, 1.0, 0.1, 0.0} in a 2 x 2 table are the four
// directions in the order they are printed.
safe_array<double> table(int rows, int cols, std::initializer_list<double> values) {
  safe_array<double> a;
  a.resize(rows, cols);
  int i = 0;
  for (double v : values) a[i++] = v;
  return a;
}

TEST(RxPattern, TextFormNormalisesToTheLargestMagnitude) {
  // Two theta by two phi directions: theta from 10 in steps of 5, phi from 0 in steps of 90, with
  // eta 45, axial ratio 0.5 and segment 6. The largest magnitude, 1.0, is the factor, so 0.5
  // prints as 20 log10(0.5) = -6.02 dB, 0.1 as -20.00 dB, and 0 takes the floor of -999.99 dB.
  const nec_rx_pattern p(2, 2, 10.0, 5.0, 0.0, 90.0, 45.0, 0.5, 6, "LINEAR", table(2, 2, {0.5, 1.0, 0.1, 0.0}));
  std::ostringstream out;
  p.write_rx_pattern(out);
  const std::string indent(22, ' ');
  const std::string expected = "\n\n\n" + indent + "---- NORMALIZED RECEIVING PATTERN ----\n" + indent +
                               "NORMALIZATION FACTOR:  1.0000E+00 \n" + indent + "ETA:   45.00 DEGREES\n" + indent +
                               "TYPE: LINEAR\n" + indent + "AXIAL RATIO:  0.500 \n" + indent +
                               "SEGMENT No:     6 \n\n" + indent + "THETA     PHI       ---- PATTERN ----\n" + indent +
                               "(DEG)    (DEG)       DB     MAGNITUDE\n" +
                               "                      10.00     0.00     -6.02   5.0000E-01 \n"
                               "                      10.00    90.00      0.00   1.0000E+00 \n"
                               "                      15.00     0.00    -20.00   1.0000E-01 \n"
                               "                      15.00    90.00   -999.99   0.0000E+00 \n";
  EXPECT_EQ(out.str(), expected);
}

TEST(RxPattern, EmptyAndSilentPatterns) {
  std::ostringstream none;
  // A theta count of 0 writes nothing at all, header included, whatever the table holds.
  nec_rx_pattern(0, 3, 0, 1, 0, 1, 0, 0, 1, "RIGHT", table(1, 3, {1, 2, 3})).write_rx_pattern(none);
  EXPECT_EQ(none.str(), "");
  // Nothing received anywhere: factor 0, every direction 0 and -999.99 dB, no NaN.
  std::ostringstream silent;
  nec_rx_pattern(1, 1, 0, 1, 0, 1, 0, 0, 1, "LEFT", table(1, 1, {0.0})).write_rx_pattern(silent);
  // The factor of an all-zero table is printed as 0 rather than being divided into the magnitudes.
  EXPECT_NE(silent.str().find("NORMALIZATION FACTOR:  0.0000E+00 "), std::string::npos);
  EXPECT_NE(silent.str().find("-999.99   0.0000E+00 "), std::string::npos);
  EXPECT_EQ(silent.str().find("nan"), std::string::npos);
}

TEST(RxPattern, PlaneWaveRunWithThePrintRequestKeepsOnePatternInTheContext) {
  solution_test::solution s = solution_test::dipole(0.5, 11, 0.001);
  nec_context& c = s.prepare();
  // The print request with first segment 6 names the centre segment of the 11, and the pattern
  // keeps that segment.
  c.current_print = 2;
  c.current_print_first = 6;
  // Linear plane waves from theta 0 to 90 in 45-degree steps at phi 0, E along theta.
  ASSERT_EQ(c.add_source(1, 3, 1, 0, 0.0, 0.0, 0.0, 45.0, 0.0, 0.0), 0);
  ASSERT_EQ(c.run_solution(false), 0);
  ASSERT_NE(c.rx_pattern, nullptr);
  const nec_rx_pattern& p = *c.rx_pattern;
  EXPECT_EQ(p.type, "LINEAR");
  EXPECT_EQ(p.segment, 6);
  // One magnitude per incidence direction: theta 0, 45 and 90.
  ASSERT_EQ(p.magnitudes.length(), 3);
  // A vertical dipole receives nothing from its axis and most broadside.
  EXPECT_LT(p.magnitudes[0], 1e-3 * p.magnitudes[2]);
  EXPECT_EQ(p.magnitudes.maximum(), p.magnitudes[2]);
  // sin^2-like: 45 degrees receives about 0.7 of broadside.
  EXPECT_NEAR(p.magnitudes[1] / p.magnitudes[2], 0.68, 0.06);
}

}  // namespace
}  // namespace vorlix
