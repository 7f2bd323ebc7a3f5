#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <map>
#include <vector>

#include "nec2/geometry/basis_table.h"
#include "nec2/geometry/c_geometry.h"
#include "nec2/geometry/math_util.h"
#include "structure_fixture.h"

namespace vorlix {
namespace {

using namespace structure_test;

struct coefficients {
  double a = 0, b = 0, c = 0;
};

// The basis list now held, summed per segment (a segment may carry two entries, one of
// them its image in the ground).
std::map<int, coefficients> list_by_segment(const c_geometry& g) {
  std::map<int, coefficients> parts;
  for (int k = 0; k < g.basis_count; ++k) {
    coefficients& p = parts[g.basis_segment[k]];
    p.a += g.basis_a[k], p.b += g.basis_b[k], p.c += g.basis_c[k];
  }
  return parts;
}

// Current of a part on its segment at end (-1: end 1, +1: end 2); lengths in wavelengths.
double end_current(const c_geometry& g, int segment, const coefficients& p, int end) {
  const double s = end * g.seg_length[segment - 1] / 2;
  return p.a + p.b * std::sin(two_pi * s) + p.c * std::cos(two_pi * s);
}

// A structure built in metres and scaled to 299.8 MHz, so that metres are wavelengths.
struct wavelength_structure : structure {
  int build_scaled() {
    const int r = build();
    if (r >= 0) geometry().scale_to_frequency(299.8);
    return r;
  }
};

TEST(ConnectionBasis, SingleFreeSegment) {
  wavelength_structure s;
  s.add(wire(1, 1, 0, 0, 0, 0.1, 0, 0, 0.001));
  ASSERT_GE(s.build_scaled(), 0);
  c_geometry& g = s.geometry();
  const double sn = std::sin(pi * 0.1), cs = std::cos(pi * 0.1), x = pi * 0.001;
  const double xxi = x * (1 - x * x / 2) / (1 - x * x);
  ASSERT_EQ(g.segment_basis(1, 1), 0);
  ASSERT_EQ(g.basis_count, 1);
  EXPECT_EQ(g.basis_segment[0], 1);
  EXPECT_DOUBLE_EQ(g.basis_a[0], -1.0);
  EXPECT_DOUBLE_EQ(g.basis_b[0], 0.0);
  EXPECT_DOUBLE_EQ(g.basis_c[0], 1 / (cs - xxi * sn));
  ASSERT_EQ(g.segment_basis(1, 0), 0);
  EXPECT_DOUBLE_EQ(g.basis_c[0], 1 / cs);
}

// Structures whose junctions the properties below are checked at.
std::vector<std::vector<ANTCARD>> junction_structures() {
  return {
      {wire(1, 5, 0, 0, 0, 0.5, 0, 0)},
      {wire(1, 2, 0, 0, 0, -0.2, 0, 0), wire(2, 3, 0, 0, 0, 0.3, 0, 0)},  // meeting end 1 to end 1
      {wire(1, 3, -0.3, 0, 0, 0, 0, 0), wire(2, 2, 0, 0, 0, 0.2, 0, 0), wire(3, 4, 0, 0, 0, 0, 0, 0.25)},  // T
      {wire(1, 3, -0.3, 0, 0, 0, 0, 0), wire(2, 2, 0.2, 0, 0, 0, 0, 0), wire(3, 4, 0, 0, 0, 0, 0, 0.25),
       wire(4, 2, 0, 0, 0, 0, 0.2, 0)},  // four wires at one point, two of them ending there
  };
}

TEST(ConnectionBasis, CurrentVanishesAtAFreeEndWithoutTheEndCap) {
  for (const auto& records : junction_structures()) {
    wavelength_structure s;
    for (const ANTCARD& r : records) s.add(r);
    ASSERT_GE(s.build_scaled(), 0);
    c_geometry& g = s.geometry();
    for (int i = 1; i <= g.segment_count; ++i) {
      ASSERT_EQ(g.segment_basis(i, 0), 0);
      for (const auto& [segment, part] : list_by_segment(g)) {
        if (g.end1_link[segment - 1] == 0) {
          EXPECT_NEAR(end_current(g, segment, part, -1), 0.0, 1e-12);
        }
        if (g.end2_link[segment - 1] == 0) {
          EXPECT_NEAR(end_current(g, segment, part, 1), 0.0, 1e-12);
        }
      }
    }
  }
}

TEST(ConnectionBasis, CurrentsIntoEveryJunctionSumToZero) {
  for (const auto& records : junction_structures()) {
    wavelength_structure s;
    for (const ANTCARD& r : records) s.add(r);
    ASSERT_GE(s.build_scaled(), 0);
    c_geometry& g = s.geometry();
    for (int i = 1; i <= g.segment_count; ++i) {
      ASSERT_EQ(g.segment_basis(i, 1), 0);
      const auto parts = list_by_segment(g);
      // Each end that is joined: walk its junction and add the currents flowing in
      // (end 2 of a segment carries its current into the junction, end 1 out of it).
      for (int s0 = 1; s0 <= g.segment_count; ++s0) {
        for (int end : {-1, 1}) {
          int link = end < 0 ? g.end1_link[s0 - 1] : g.end2_link[s0 - 1];
          if (link == 0) continue;
          double sum = 0.0;
          int j = s0, e = end, guard = 0;
          do {
            const auto it = parts.find(j);
            if (it != parts.end()) sum += e * end_current(g, j, it->second, e);
            if (link < 0) {
              j = -link;
            } else {
              j = link;
              e = -e;
            }
            link = e < 0 ? g.end1_link[j - 1] : g.end2_link[j - 1];
          } while ((j != s0 || e != end) && ++guard < 10);
          EXPECT_NEAR(sum, 0.0, 1e-10) << "basis " << i << " junction at segment " << s0;
        }
      }
    }
  }
}

// Near a junction the scalar potentials of its wires agree. A thin wire's potential there
// is its charge per length times ln(2 / (k a)) - gamma, a its radius, so the charge of each
// member, the slope of its current, goes as 1 / (ln(2 / (k a)) - gamma): on every basis
// function, at both junctions of its segment, whatever the lengths that meet there.
TEST(ConnectionBasis, ChargeAtAJunctionGoesWithEachWiresRadius) {
  std::vector<ANTCARD> hub = {wire(1, 1, 0, 0, 0, 0, 0, 0.03, 0.001)};
  for (int k = 0; k < 8; ++k) {
    const double angle = k * pi / 4;
    hub.push_back(wire(k + 2, 3, 0, 0, 0, 0.3 * std::cos(angle), 0.3 * std::sin(angle), 0, 0.0005 * (1 + k % 3)));
  }
  const std::vector<std::vector<ANTCARD>> structures = {
      // a 0.03 feed between arms of 0.244 segments, each of its own radius
      {wire(1, 3, 0, -0.747, 0, 0, -0.015, 0, 0.001), wire(2, 1, 0, -0.015, 0, 0, 0.015, 0, 0.0005),
       wire(3, 3, 0, 0.015, 0, 0, 0.747, 0, 0.002)},
      // a J-pole's feed and short: one-segment wires between junctions of three
      {wire(1, 1, 0, 0, 0, 0, 0, 0.05, 0.003), wire(2, 6, 0, 0, 0.05, 0, 0, 0.35, 0.002),
       wire(3, 1, 0.05, 0, 0, 0.05, 0, 0.05, 0.001), wire(4, 4, 0.05, 0, 0.05, 0.05, 0, 0.25, 0.003),
       wire(5, 1, 0, 0, 0, 0.05, 0, 0, 0.0015), wire(6, 1, 0, 0, 0.05, 0.05, 0, 0.05, 0.0015)},
      hub,  // nine wires at one point, of three radii
  };
  for (std::size_t k = 0; k < structures.size(); ++k) {
    wavelength_structure s;
    for (const ANTCARD& r : structures[k]) s.add(r);
    ASSERT_GE(s.build_scaled(), 0) << k;
    c_geometry& g = s.geometry();
    const auto link_of = [&](int segment, int end) {
      return end < 0 ? g.end1_link[segment - 1] : g.end2_link[segment - 1];
    };
    for (int i = 1; i <= g.segment_count; ++i) {
      ASSERT_EQ(g.segment_basis(i, 1), 0);
      const auto parts = list_by_segment(g);
      for (int end : {-1, 1}) {
        int link = link_of(i, end);
        if (link == 0) continue;
        // The charge over 1 / (ln(2 / (k a)) - gamma) on each member, walked round the junction.
        std::vector<double> ratios;
        int j = i, e = end, guard = 0;
        do {
          const auto part = parts.find(j);
          ASSERT_NE(part, parts.end()) << "basis " << i << " misses segment " << j;
          const double t = e * two_pi * g.seg_length[j - 1] / 2;
          const double slope = two_pi * (part->second.b * std::cos(t) - part->second.c * std::sin(t));
          ratios.push_back(slope * (std::log(2 / (two_pi * g.seg_radius[j - 1])) - 0.5772156649));
          if (link < 0) {
            j = -link;
          } else {
            j = link;
            e = -e;
          }
          link = link_of(j, e);
        } while ((j != i || e != end) && ++guard < 20);
        ASSERT_GE(ratios.size(), 2u);
        for (const double ratio : ratios)
          EXPECT_NEAR(ratio, ratios.front(), 1e-9 * std::fabs(ratios.front())) << k << ": basis " << i;
      }
    }
  }
}

TEST(ConnectionBasis, SingleCoefficientsAndJunctionListsAgreeWithTheSegmentLists) {
  auto structures = junction_structures();
  // On the ground and on a patch, each end adds an image entry of its own segment.
  structures.push_back({wire(1, 3, 0, 0, 0, 0, 0, 0.3), wire(2, 2, 0, 0, 0.3, 0.2, 0, 0.3)});
  structures.push_back({card(CardKind::SP, 0, 0, {0, 0, 1, 90, 0, 0.04}), wire(1, 3, 0, 0, 1, 0, 0, 1.3)});
  for (std::size_t k = 0; k < structures.size(); ++k) {
    wavelength_structure s;
    for (const ANTCARD& r : structures[k]) s.add(r);
    if (k == structures.size() - 2) s.model->Env.GroundType = 1;
    ASSERT_GE(s.build_scaled(), 0) << k;
    c_geometry& g = s.geometry();
    const int n = g.segment_count;
    std::vector<std::map<int, coefficients>> lists(n + 1);
    for (int i = 1; i <= n; ++i) {
      ASSERT_EQ(g.segment_basis(i, 1), 0);
      lists[i] = list_by_segment(g);
      for (const auto& [target, part] : lists[i]) {
        coefficients single;
        ASSERT_EQ(g.basis_coefficients(i, target, single.a, single.b, single.c), 0);
        EXPECT_NEAR(single.a, part.a, 1e-12) << i << " on " << target;
        EXPECT_NEAR(single.b, part.b, 1e-12) << i << " on " << target;
        EXPECT_NEAR(single.c, part.c, 1e-12) << i << " on " << target;
      }
    }
    for (int j = 1; j <= n; ++j) {
      ASSERT_EQ(g.junction_basis(j), 0);
      int reaching = 0;
      for (int i = 1; i <= n; ++i) reaching += lists[i].count(j) ? 1 : 0;
      EXPECT_EQ(g.basis_count, reaching) << j;
      for (int k = 0; k < g.basis_count; ++k) {
        const coefficients& part = lists[g.basis_segment[k]].at(j);
        EXPECT_NEAR(g.basis_a[k], part.a, 1e-12);
        EXPECT_NEAR(g.basis_b[k], part.b, 1e-12);
        EXPECT_NEAR(g.basis_c[k], part.c, 1e-12);
      }
    }
  }
}

TEST(ConnectionBasis, ListsHoldTheLongestBasisFunctionFromTheStart) {
  // Segment 1 has a junction of three at each end: five list entries, more than the
  // largest junction plus one.
  wavelength_structure s;
  s.add(wire(1, 1, 0, 0, 0, 0.1, 0, 0))
      .add(wire(2, 1, 0, 0, 0, -0.1, 0, 0))
      .add(wire(3, 1, 0, 0, 0, 0, 0.1, 0))
      .add(wire(4, 1, 0.1, 0, 0, 0.2, 0, 0))
      .add(wire(5, 1, 0.1, 0, 0, 0.1, 0.1, 0));
  ASSERT_GE(s.build_scaled(), 0);
  c_geometry& g = s.geometry();
  const int capacity = g.basis_segment.length();
  EXPECT_GE(capacity, 5);
  EXPECT_EQ(g.max_junction, capacity);
  ASSERT_EQ(g.segment_basis(1, 1), 0);
  EXPECT_EQ(g.basis_count, 5);
  EXPECT_EQ(g.basis_segment.length(), capacity);
}

TEST(ConnectionBasis, CurrentCoefficientsFromASolution) {
  wavelength_structure s;
  s.add(wire(1, 2, 0, 0, 0, -0.2, 0, 0)).add(wire(2, 3, 0, 0, 0, 0.3, 0, 0));
  s.add(card(CardKind::SP, 0, 0, {0, 0, 2, 90, 0, 0.01}));  // normal +z: t1 = x, t2 = y
  ASSERT_GE(s.build_scaled(), 0);
  c_geometry& g = s.geometry();
  const int n = g.segment_count;
  safe_array<std::complex<double>> currents;
  currents.resize(n + 3);
  for (int i = 0; i < n; ++i) currents[i] = {1.0 + i, 0.5 - i};
  currents[n] = {2, 1};  // t1 current of the patch
  currents[n + 1] = {-1, 3};
  safe_array<double> air, aii, bir, bii, cir, cii;
  for (auto* a : {&air, &aii, &bir, &bii, &cir, &cii}) a->resize(n + 1);
  safe_array<std::complex<double>> voltages;
  safe_array<int> segments;
  basis_table table;
  ASSERT_EQ(build_basis_table(g, table, [] { return true; }), 0);
  g.current_coefficients(1.0, currents, air, aii, bir, bii, cir, cii, voltages, 0, segments, table,
                         [] { return true; });
  // The segment currents are continuous through the joints, and the centre current
  // is written back.
  auto current = [&](int i, double s) {
    return std::complex<double>(air[i] + bir[i] * std::sin(two_pi * s) + cir[i] * std::cos(two_pi * s),
                                aii[i] + bii[i] * std::sin(two_pi * s) + cii[i] * std::cos(two_pi * s));
  };
  for (int i = 0; i < n; ++i) EXPECT_NEAR(std::abs(currents[i] - current(i, 0.0)), 0.0, 1e-12);
  EXPECT_NEAR(std::abs(current(0, -0.05) + current(2, -0.05)), 0.0, 1e-10);  // end 1 meets end 1
  EXPECT_NEAR(std::abs(current(2, 0.05) - current(3, -0.05)), 0.0, 1e-10);
  EXPECT_EQ(currents[n], std::complex<double>(2, 1));
  EXPECT_EQ(currents[n + 1], std::complex<double>(-1, 3));
  EXPECT_NEAR(std::abs(currents[n + 2]), 0.0, 1e-15);
}

// Each radial's function at a hub reaches every other radial, but the currents sum the parts
// the radials give one another once per hub: 600 radials cost about what 600 free wires do, too
// little to ask whether to go on (the per-radial lists, 360 000 parts, asked five times).
TEST(ConnectionBasis, CurrentCoefficientsOfAHubGrowWithItsMembers) {
  constexpr int kRadials = 600;
  wavelength_structure s;
  for (int k = 0; k < kRadials; ++k) {
    const double turn = two_pi * k / kRadials;
    s.add(wire(k + 1, 1, 0, 0, 0, 0.1 * std::cos(turn), 0.1 * std::sin(turn), 0));
  }
  ASSERT_GE(s.build_scaled(), 0);
  c_geometry& g = s.geometry();
  safe_array<std::complex<double>> currents, voltages;
  currents.resize(kRadials);
  currents.fill_range(0, kRadials, {1.0, 0.0});
  safe_array<int> segments;
  safe_array<double> air, aii, bir, bii, cir, cii;
  for (auto* a : {&air, &aii, &bir, &bii, &cir, &cii}) a->resize(kRadials);
  basis_table table;
  ASSERT_EQ(build_basis_table(g, table, [] { return true; }), 0);
  ASSERT_EQ(table.junctions.size(), 1u);
  int asked = 0;
  ASSERT_EQ(g.current_coefficients(1.0, currents, air, aii, bir, bii, cir, cii, voltages, 0, segments, table,
                                   [&] { return ++asked > 0; }),
            0);
  EXPECT_EQ(asked, 0);
  // Equal currents on equal radials: every radial's coefficients are the first's.
  for (int i = 1; i < kRadials; ++i) {
    EXPECT_NEAR(air[i], air[0], 1e-12 * std::abs(air[0]));
    EXPECT_NEAR(cir[i], cir[0], 1e-12 * std::abs(cir[0]));
  }
}

TEST(ConnectionBasis, SlopeSourceBasisIsCutAtEndOne) {
  wavelength_structure s;
  s.add(wire(1, 3, 0, 0, 0, 0.3, 0, 0));
  ASSERT_GE(s.build_scaled(), 0);
  c_geometry& g = s.geometry();
  safe_array<std::complex<double>> currents, voltages;
  currents.resize(3);
  voltages.resize(1);
  voltages[0] = {1.0, 0.0};
  safe_array<int> segments;
  segments.resize(1);
  segments[0] = 2;
  safe_array<double> air, aii, bir, bii, cir, cii;
  for (auto* a : {&air, &aii, &bir, &bii, &cir, &cii}) a->resize(3);
  basis_table table;
  ASSERT_EQ(build_basis_table(g, table, [] { return true; }), 0);
  g.current_coefficients(1.0, currents, air, aii, bir, bii, cir, cii, voltages, 1, segments, table,
                         [] { return true; });
  EXPECT_EQ(g.end1_link[1], 1);  // restored
  EXPECT_EQ(air[0], 0.0);
  EXPECT_EQ(aii[0], 0.0);
  EXPECT_GT(std::abs(aii[1]) + std::abs(cii[1]), 0.0);
  EXPECT_GT(std::abs(aii[2]) + std::abs(cii[2]), 0.0);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(std::isfinite(std::abs(currents[i])));
}

}  // namespace
}  // namespace vorlix
