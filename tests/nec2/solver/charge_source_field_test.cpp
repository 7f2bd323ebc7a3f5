// Current-slope-discontinuity sources: the excitation they add, the list they append to,
// the structure they leave as found, the segments too short for them, and the end
// conditions of the extended kernel.
#include <gtest/gtest.h>

#include <cmath>

#include "nec2/geometry/engine_error.h"
#include "nec2/solver/extended_kernel_ends.h"
#include "tests/nec2/geometry/structure_fixture.h"

namespace vorlix {
namespace {

using structure_test::structure;
using structure_test::wire;
using cdouble = std::complex<double>;

// A structure at 299.8 MHz (one wavelength is one metre).
struct built {
  structure s;
  explicit built(std::initializer_list<ANTCARD> wires) {
    for (const ANTCARD& w : wires) s.add(w);
    EXPECT_GE(s.build(), 0);
    s.geometry().scale_to_frequency(299.8);
    s.context->wavelength = 1.0;
  }
  nec_context& c() { return *s.context; }
  safe_array<cdouble> excitation() {
    safe_array<cdouble> e;
    e.resize(c().geometry.segment_count);
    e.fill_range(0, e.length(), 0.0);
    return e;
  }
};

TEST(ChargeSourceFieldTest, AppendsInCallOrderAddsItsFieldsAndLeavesTheStructureAsFound) {
  built b({wire(1, 5, 0.0, 0.0, 0.0, 0.0, 0.0, 0.5), wire(2, 4, 0.0, 0.0, 0.5, 0.3, 0.0, 0.7)});
  nec_context& c = b.c();
  const safe_array<int> end1 = c.geometry.end1_link, end2 = c.geometry.end2_link;
  const cdouble v1(1.0, 0.5), v2(-2.0, 0.0);

  safe_array<cdouble> first = b.excitation(), second = b.excitation(), both = b.excitation();
  ASSERT_EQ(c.charge_source_field(2, v1, first), 0);
  ASSERT_EQ(c.charge_source_field(7, v2, second), 0);
  c.slope_work_count = 0;
  ASSERT_EQ(c.charge_source_field(2, v1, both), 0);
  ASSERT_EQ(c.charge_source_field(7, v2, both), 0);

  ASSERT_EQ(c.slope_work_count, 2);
  EXPECT_EQ(c.slope_source_list[0], 2);
  EXPECT_EQ(c.slope_source_list[1], 7);
  EXPECT_EQ(c.slope_source_work[0], v1);
  EXPECT_EQ(c.slope_source_work[1], v2);
  for (int i = 0; i < c.geometry.segment_count; ++i) {
    EXPECT_EQ(c.geometry.end1_link[i], end1[i]);
    EXPECT_EQ(c.geometry.end2_link[i], end2[i]);
    EXPECT_LT(std::abs(both[i] - (first[i] + second[i])), 1e-12 * (std::abs(first[i]) + std::abs(second[i])));
  }
  // The driven current's field opposes the excitation most strongly on the source segment.
  double largest = 0.0;
  int at = -1;
  for (int i = 0; i < c.geometry.segment_count; ++i)
    if (std::abs(first[i]) > largest) largest = std::abs(first[i]), at = i;
  EXPECT_GT(largest, 0.0);
  EXPECT_TRUE(at == 0 || at == 1 || at == 2) << at;
  // Proportional to the voltage.
  safe_array<cdouble> doubled = b.excitation();
  ASSERT_EQ(c.charge_source_field(2, 2.0 * v1, doubled), 0);
  EXPECT_NEAR(std::abs(doubled[1] - 2.0 * first[1]), 0.0, 1e-12 * std::abs(first[1]));
}

TEST(ChargeSourceFieldTest, ASegmentTooShortForItsRadiusOrMissingFails) {
  // Segments of 0.01 m on a radius of 0.004 m: h / a = 1.25, ln(1.25) - gamma < 0.
  built b({wire(1, 5, 0.0, 0.0, 0.0, 0.0, 0.0, 0.05, 0.004)});
  nec_context& c = b.c();
  const safe_array<int> end1 = c.geometry.end1_link;
  for (int segment : {3, 0, 6}) {
    SCOPED_TRACE(segment);
    safe_array<cdouble> e = b.excitation();
    c.engine_error = {};
    EXPECT_EQ(c.charge_source_field(segment, 1.0, e), -1);
    EXPECT_EQ(c.engine_error.parameter, segment);
    EXPECT_EQ(c.slope_work_count, 0);
    for (int i = 0; i < e.length(); ++i) EXPECT_EQ(e[i], cdouble(0.0));
    for (int i = 0; i < c.geometry.segment_count; ++i) EXPECT_EQ(c.geometry.end1_link[i], end1[i]);
  }
}

TEST(ExtendedKernelEndsTest, CollinearJointsFreeEndsBendsRadiusStepsAndPatchJoints) {
  // Wire 1 straight up (3 segments), wire 2 continues it with another radius, wire 3 bends
  // off the top of wire 2.
  built b({wire(1, 3, 0.0, 0.0, 0.0, 0.0, 0.0, 0.3, 0.001), wire(2, 2, 0.0, 0.0, 0.3, 0.0, 0.0, 0.5, 0.002),
           wire(3, 2, 0.0, 0.0, 0.5, 0.2, 0.0, 0.5, 0.002)});
  c_geometry& g = b.c().geometry;
  struct expected {
    int segment;
    bool end1;
    int kind;
  };
  const expected cases[] = {
      {1, true, 1},                                 // free end
      {1, false, 0},                                // into a collinear segment of equal radius
      {2, true, 0},  {3, false, 2},                 // radius step at the joint of wires 1 and 2
      {4, true, 2},  {4, false, 0}, {5, false, 2},  // bend onto wire 3
      {6, true, 2},  {7, false, 1},
  };
  for (const expected& e : cases)
    EXPECT_EQ(extended_kernel_end_kind(g, e.segment, e.end1), e.kind) << e.segment << " " << e.end1;
  // An end on a patch is another kind of connection, never a segment number.
  g.end2_link[6] = patch_link_base + 1;
  EXPECT_EQ(extended_kernel_end_kind(g, 7, false), 2);
  // An end on the ground plane continues into the image only for a vertical segment.
  g.end1_link[0] = 1;
  EXPECT_EQ(extended_kernel_end_kind(g, 1, true), 0);
  g.end1_link[5] = 6;
  EXPECT_EQ(extended_kernel_end_kind(g, 6, true), 2);
}

}  // namespace
}  // namespace vorlix
