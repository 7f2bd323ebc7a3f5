// The basis table of a fill: the listed parts plus the summed junctions' parts are what the
// per-segment lists give every source segment, to their last bits (a summed junction's member
// takes its charge sum as the junction's less its own term, not as its own walk's sum); its
// set-up costs a hub's members, not their pairs, and asks whether to go on.
#include "nec2/geometry/basis_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <map>
#include <string>
#include <vector>

#include "nec2/geometry/c_geometry.h"
#include "structure_fixture.h"

namespace vorlix {
namespace {

using namespace structure_test;

struct part_values {
  double a, b, c;
};

// Within the rounding of the charge sums: a relative 1e-13.
void ExpectSameParts(const std::multimap<int, part_values>& table, const std::multimap<int, part_values>& listed,
                     const std::string& where) {
  ASSERT_EQ(table.size(), listed.size()) << where;
  for (auto t = table.begin(), l = listed.begin(); t != table.end(); ++t, ++l) {
    ASSERT_EQ(t->first, l->first) << where;
    const double size = std::max({std::abs(l->second.a), std::abs(l->second.b), std::abs(l->second.c)});
    EXPECT_NEAR(t->second.a, l->second.a, 1e-13 * size) << where << ", on segment " << t->first;
    EXPECT_NEAR(t->second.b, l->second.b, 1e-13 * size) << where << ", on segment " << t->first;
    EXPECT_NEAR(t->second.c, l->second.c, 1e-13 * size) << where << ", on segment " << t->first;
  }
}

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

struct table_case {
  const char* name;
  structure s;
  bool grounded;
  int summed;  // junctions summed
};

// Hubs summed and listed, on and off the ground; each built and scaled so that metres are
// wavelengths.
std::vector<table_case> table_cases() {
  std::vector<table_case> cases;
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
  for (table_case& k : cases) {
    if (k.grounded) k.s.model->Env.GroundType = 1;
    if (k.s.build() >= 0) k.s.geometry().scale_to_frequency(299.8);
  }
  return cases;
}

TEST(BasisTable, ListedAndSummedPartsAreThoseOfTheSegmentLists) {
  for (table_case& k : table_cases()) {
    ASSERT_GT(k.s.geometry().segment_count, 0) << k.name;
    c_geometry& g = k.s.geometry();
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
      ExpectSameParts(from_table, listed, std::string(k.name) + ": source segment " + std::to_string(j));
    }
  }
}

// The currents after a solution read the table: on every segment the coefficients are, to
// their last bits, those each basis function's own list gives, added function by function; on
// the members of a summed junction the parts from the other members come as one sum.
TEST(BasisTable, CurrentsFromTheTableAreThoseOfThePerSegmentLists) {
  for (table_case& k : table_cases()) {
    ASSERT_GT(k.s.geometry().segment_count, 0) << k.name;
    c_geometry& g = k.s.geometry();
    const int n = g.segment_count;
    basis_table table;
    ASSERT_EQ(build_basis_table(g, table, [] { return true; }), 0) << k.name;
    safe_array<std::complex<double>> currents, voltages;
    currents.resize(n);
    for (int i = 0; i < n; ++i) currents[i] = {std::cos(0.7 * i) + 0.1 * i, std::sin(1.3 * i) - 0.05 * i};
    // Per segment: the real and imaginary parts of its constant, sine and cosine coefficients.
    std::vector<std::array<double, 6>> lists(static_cast<std::size_t>(n));
    for (int i = 1; i <= n; ++i) {
      ASSERT_EQ(g.segment_basis(i, 1), 0) << k.name;
      const std::complex<double> amplitude = currents[i - 1];
      for (int e = 0; e < g.basis_count; ++e) {
        std::array<double, 6>& c = lists[static_cast<std::size_t>(g.basis_segment[e] - 1)];
        const double part[3] = {g.basis_a[e], g.basis_b[e], g.basis_c[e]};
        for (int t = 0; t < 3; ++t) {
          c[2 * t] += part[t] * amplitude.real();
          c[2 * t + 1] += part[t] * amplitude.imag();
        }
      }
    }
    safe_array<double> air, aii, bir, bii, cir, cii;
    for (auto* a : {&air, &aii, &bir, &bii, &cir, &cii}) a->resize(n);
    safe_array<int> segments;
    ASSERT_EQ(g.current_coefficients(1.0, currents, air, aii, bir, bii, cir, cii, voltages, 0, segments, table,
                                     [] { return true; }),
              0)
        << k.name;
    for (int j = 0; j < n; ++j) {
      const std::array<double, 6> from_table = {air[j], aii[j], bir[j], bii[j], cir[j], cii[j]};
      const std::array<double, 6>& listed = lists[static_cast<std::size_t>(j)];
      double size = 0.0;
      for (const double v : listed) size = std::max(size, std::abs(v));
      for (int t = 0; t < 6; ++t)
        EXPECT_NEAR(from_table[t], listed[t], 1e-13 * size) << k.name << ": segment " << j + 1 << ", term " << t;
    }
  }
}

TEST(BasisTable, TheSetUpOfAHubCostsItsMembersAndALargeStructureAsksWhetherToGoOn) {
  // 2000 one-segment radials: a walk of each member through the other 1999 would be asked
  // about every few dozen members (4 million segment visits); the junction's charge sum, taken
  // once, leaves too little work to ask about.
  structure s = hub(2000, 1, 1.0);
  ASSERT_GE(s.build(), 0);
  s.geometry().scale_to_frequency(14.2);
  int asked = 0;
  basis_table table;
  ASSERT_EQ(build_basis_table(s.geometry(), table, [&] { return ++asked > 0; }), 0);
  ASSERT_EQ(table.junctions.size(), 1u);
  EXPECT_EQ(asked, 0);
  // 390 radials of 100 segments, about 200000 segment visits: asked as the work goes on, and
  // stopped when told.
  structure large = hub(390, 100, 1.0);
  ASSERT_GE(large.build(), 0);
  c_geometry& g = large.geometry();
  g.scale_to_frequency(14.2);
  ASSERT_EQ(build_basis_table(g, table, [&] { return ++asked > 0; }), 0);
  EXPECT_GE(asked, 2);
  asked = 0;
  EXPECT_EQ(build_basis_table(g, table, [&] { return ++asked < 2; }), -2);
  EXPECT_EQ(asked, 2);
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
