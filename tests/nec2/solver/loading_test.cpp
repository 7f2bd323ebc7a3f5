// Load impedances per segment, divided by the segment length in wavelengths.
#include <gtest/gtest.h>

#include <vector>

#include "solution_fixture.h"

namespace vorlix {
namespace {

using namespace solution_test;

// The arguments of one add_load call: the load kind, the tag, the first and last segment, then R,
// L and C. In these cases, when first and last are both 0 the load covers every segment of the
// tag.
struct load_entry {
  int kind, tag, first, last;
  double r, l, c;
};

struct loading_case {
  const char* name;
  std::vector<load_entry> entries;
  // Holds one value for each of the five segments, compared with load_impedance in segment order.
  std::vector<cdouble> expected;  // per segment; empty: see the test
};

TEST(Loading, ImpedancePerSegmentOfEachKindAndSelection) {
  // Five segments of 0.1 m at a wavelength of 1 m: length 0.1 wavelength each.
  const double w = two_pi * 299.8e6;
  // The impedance of a 1 pF capacitor alone, 1 / (j w C). The case on segment 4 expects it divided
  // by 0.1.
  const cdouble parallel_c = 1.0 / cdouble(0.0, w * 1e-12);
  // A worked example: a 50 ohm series R on segment 2 becomes 50 / 0.1 = 500. An entry of 5 + 7j on
  // segments 2 to 3 becomes 50 + 70j on each. Per-metre values stay unchanged, because 0.1 m is
  // also 0.1 wavelength. Two entries on segment 5 add up to (1 + 2j) / 0.1 = 10 + 20j.
  const std::vector<loading_case> cases = {
      {"series R on one segment", {{0, 0, 2, 2, 50.0, 0, 0}}, {0, 500.0, 0, 0, 0}},
      {"series per metre on all segments of a tag", {{2, 3, 0, 0, 10.0, 0, 0}}, {10, 10, 10, 10, 10}},
      {"parallel per metre, resistor only", {{3, 0, 0, 0, 10.0, 0, 0}}, {10, 10, 10, 10, 10}},
      {"parallel capacitor only", {{1, 3, 4, 4, 0, 0, 1e-12}}, {0, 0, 0, parallel_c / 0.1, 0}},
      {"tagged range 2 to 3", {{4, 3, 2, 3, 5.0, 7.0, 0}}, {0, {50, 70}, {50, 70}, 0, 0}},
      {"two entries on one segment add", {{4, 0, 5, 5, 1.0, 0, 0}, {4, 3, 5, 5, 0, 2.0, 0}}, {0, 0, 0, 0, {10, 20}}},
  };
  // Each case builds a fresh solution, so the loads of earlier cases do not carry over.
  for (const loading_case& k : cases) {
    solution s;
    s.add(wire(3, 5, 0, 0, 0, 0, 0, 0.5, 0.001));
    nec_context& c = s.prepare();
    ASSERT_EQ(c.add_source(0, 3, 1, 0, 1.0, 0, 0, 0, 0, 0), 0);
    ASSERT_EQ(c.run_solution(false), 0);  // scales the structure to the frequency
    // All entries are added before apply_loads, which gives every segment the sum of the loads
    // that cover it.
    for (const load_entry& e : k.entries) ASSERT_EQ(c.add_load(e.kind, e.tag, e.first, e.last, e.r, e.l, e.c), 0);
    ASSERT_EQ(c.apply_loads(), 0) << k.name;
    // The bound is relative, with a floor of 1e-9 where the expected value is 0.
    for (int i = 0; i < 5; ++i)
      EXPECT_LT(std::abs(c.load_impedance[i] - k.expected[i]), 1e-9 * (1.0 + std::abs(k.expected[i])))
          << k.name << " segment " << i + 1;
  }
}

TEST(Loading, ConductivityGivesEachSegmentTheInternalImpedanceOfItsRadius) {
  solution s;
  // The two wires have radii of 0.001 and 0.004. They give four segments, two of each radius.
  s.add(wire(1, 2, 0, 0, 0, 0, 0, 0.2, 0.001)).add(wire(2, 2, 0, 0, 0.2, 0, 0, 0.4, 0.004));
  nec_context& c = s.prepare();
  ASSERT_EQ(c.add_source(0, 1, 1, 0, 1.0, 0, 0, 0, 0, 0), 0);
  ASSERT_EQ(c.run_solution(false), 0);
  // Kind 5 takes R as a conductivity of 5.8e7 over segments 1 to 4. Its value times the wavelength
  // is what wire_internal_impedance receives.
  ASSERT_EQ(c.add_load(5, 0, 1, 4, 5.8e7, 0, 0), 0);
  ASSERT_EQ(c.apply_loads(), 0);
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(c.load_impedance[i],
              nec_context::wire_internal_impedance(5.8e7 * c.wavelength, c.geometry.seg_radius[i]));
  // Segments 1 and 4 lie on wires of different radius, so their internal impedances must differ.
  EXPECT_NE(c.load_impedance[0], c.load_impedance[3]);
}

}  // namespace
}  // namespace vorlix
