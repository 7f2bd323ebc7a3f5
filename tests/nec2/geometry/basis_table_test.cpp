// The basis table of a fill: the listed parts plus the summed junctions' parts are, bit for
// bit, what the per-segment lists give every source segment; its set-up asks whether to go on.
#include "nec2/geometry/basis_table.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

#include "nec2/geometry/c_geometry.h"
#include "structure_fixture.h"

namespace vorlix {
namespace {

using namespace structure_test;

struct part_values {
  double a, b, c;
  bool operator==(const part_values&) const = default;
};

// Radials of `segments` segments, 0.2 m long, from the hub at (0, 0, height), at uneven
// azimuths and rising and falling in turn; then the records given.
structure hub(int radials, int segments, double height, std::vector<ANTCARD> more = {}) {
  structure s;
  for (int k = 0; k < radials; ++k) {
    const double azimuth = 0.4 + 6.0 * k / radials, elevation = k % 2 == 0 ? 0.25 : -0.3;
    s.add(wire(k + 1, segments, 0, 0, height, 0.2 * std::cos(elevation) * std::cos(azimuth),
               0.2 * std::cos(elevation) * std::sin(azimuth), height + 0.2 * std::sin(elevation)));
  }
  for (const ANTCARD& r : more) s.add(r);
  return s;
}

TEST(BasisTable, ListedAndSummedPartsAreThoseOfTheSegmentLists) {
  struct case_t {
    const char* name;
    structure s;
    bool grounded;
    int summed;  // junctions summed
  };
  std::vector<case_t> cases;
  // Nine radials of two segments at a hub, and a vertical of three: a junction of ten summed,
  // the radials' own two-member junctions listed.
  cases.push_back({"hub of ten", hub(9, 2, 1.0, {wire(20, 3, 0, 0, 1.0, 0, 0, 1.6)}), false, 1});
  // The same hub standing on the ground on its vertical: an image entry of the grounded segment.
  cases.push_back({"on the ground", hub(9, 2, 0.6, {wire(20, 3, 0, 0, 0.6, 0, 0, 0)}), true, 1});
  // Two hubs joined by a wire of three segments: one end of it in each.
  {
    structure two = hub(8, 1, 1.0, {wire(30, 3, 0, 0, 1.0, 1.0, 0, 1.0)});
    for (int k = 0; k < 7; ++k)
      two.add(wire(40 + k, 1, 1.0, 0, 1.0, 1.0 + 0.2 * std::cos(0.3 + 0.8 * k), 0.2 * std::sin(0.3 + 0.8 * k), 1.1));
    cases.push_back({"two hubs", std::move(two), false, 2});
  }
  // Seven radials and the vertical: eight members, the least that is summed; four members listed.
  cases.push_back({"eight members", hub(7, 1, 1.0, {wire(20, 1, 0, 0, 1.0, 0, 0, 1.3)}), false, 1});
  cases.push_back({"four members", hub(3, 2, 1.0, {wire(20, 1, 0, 0, 1.0, 0, 0, 1.3)}), false, 0});
  for (case_t& k : cases) {
    if (k.grounded) k.s.model->Env.GroundType = 1;
    ASSERT_GE(k.s.build(), 0) << k.name;
    c_geometry& g = k.s.geometry();
    g.scale_to_frequency(299.8);
    basis_table table;
    ASSERT_EQ(build_basis_table(g, table, [] { return true; }), 0) << k.name;
    EXPECT_EQ(static_cast<int>(table.junctions.size()), k.summed) << k.name;
    for (int j = 1; j <= g.segment_count; ++j) {
      // The table's parts on source segment j: its listed ones, then the other members' of
      // each summed junction it is a member of.
      std::multimap<int, part_values> from_table;
      for (int e = table.first[j - 1]; e < table.first[j]; ++e) {
        const basis_part& p = table.parts[e];
        from_table.insert({p.segment, {p.a, p.b, p.c}});
      }
      for (int end = 0; end < 2; ++end) {
        const int x = table.junction_at[j - 1][end];
        if (x < 0) continue;
        const summed_junction& junction = table.junctions[x];
        const std::array<double, 3>& f = junction.factors[table.place_at[j - 1][end]];
        for (std::size_t m = 0; m < junction.segment.size(); ++m)
          if (junction.segment[m] != j)
            from_table.insert(
                {junction.segment[m], {junction.scale[m] * f[0], junction.scale[m] * f[1], junction.scale[m] * f[2]}});
      }
      ASSERT_EQ(g.junction_basis(j), 0) << k.name;
      std::multimap<int, part_values> listed;
      for (int e = 0; e < g.basis_count; ++e)
        listed.insert({g.basis_segment[e], {g.basis_a[e], g.basis_b[e], g.basis_c[e]}});
      EXPECT_EQ(from_table, listed) << k.name << ": source segment " << j;
    }
  }
}

TEST(BasisTable, TheSetUpOfALargeHubAsksWhetherToGoOnAndStopsWhenToldTo) {
  // 2000 one-segment radials: each member's function walks the other 1999.
  structure s = hub(2000, 1, 1.0);
  ASSERT_GE(s.build(), 0);
  c_geometry& g = s.geometry();
  g.scale_to_frequency(14.2);
  int asked = 0;
  basis_table table;
  ASSERT_EQ(build_basis_table(g, table, [&] { return ++asked > 0; }), 0);
  // Asked every few dozen members: about as often as the work of 65536 segment visits.
  EXPECT_GE(asked, 2 * 2000 / 64);
  asked = 0;
  EXPECT_EQ(build_basis_table(g, table, [&] { return ++asked < 3; }), -2);
  EXPECT_EQ(asked, 3);
  // A small structure is not asked at all.
  structure dipole;
  dipole.add(wire(1, 21, 0, 0, -0.25, 0, 0, 0.25));
  ASSERT_GE(dipole.build(), 0);
  dipole.geometry().scale_to_frequency(299.8);
  asked = 0;
  ASSERT_EQ(build_basis_table(dipole.geometry(), table, [&] { return ++asked > 0; }), 0);
  EXPECT_EQ(asked, 0);
}

}  // namespace
}  // namespace vorlix
