// The matrix fill on worker threads, and the factorisation of a real interaction matrix.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "nec2/geometry/matrix_algebra.h"
#include "solution_fixture.h"
#include "tests/nec2/geometry/plain_lu_reference.h"
#include "tests/support/stop_check.h"

namespace vorlix {
namespace {

using namespace solution_test;

// Runs once (layout, ground constants and loads for the frequency), then fills the
// matrix again on the given thread count.
safe_array<cdouble> fill_on(nec_context& c, int threads) {
  safe_array<cdouble> m;
  m.resize(c.block_rows * c.equation_count);
  c.thread_count = threads;
  EXPECT_EQ(c.fill_matrix(c.equation_count, m, 1.0), 0);
  c.thread_count = 1;
  return m;
}

struct fill_case {
  std::string name;
  std::vector<ANTCARD> records;
  int ground_model;
  bool extended_kernel;
};

TEST(MatrixFill, BitIdenticalForOneAndEightThreads) {
  const std::vector<fill_case> cases = {
      {"wires with a junction and a load",
       {wire(1, 15, 0, 0, -0.3, 0, 0, 0.3, 0.001), wire(2, 9, 0, 0, 0.3, 0.25, 0.1, 0.45, 0.002)},
       -1,
       true},
      // With the extended kernel: the end on the patch is a joint of its own kind, never
      // read as a segment number.
      {"wire on a patch",
       {card(CardKind::SP, 0, 0, {0, 0, 0.5, 90, 0, 0.04}), wire(1, 7, 0, 0, 0.5, 0, 0, 0.8, 0.001),
        card(CardKind::SP, 0, 0, {0.4, 0, 0.5, 90, 0, 0.02})},
       -1,
       true},
      {"dipole over Sommerfeld ground", {wire(1, 11, -0.25, 0, 0.3, 0.25, 0, 0.3, 0.001)}, 2, false},
      // Sources beyond a wavelength: the current-element rows.
      {"two dipoles 1.5 wavelengths apart over perfect ground",
       {wire(1, 15, 0, 0, 0.5, 0, 0, 1.0, 0.001), wire(2, 15, 1.5, 0, 0.5, 1.5, 0.2, 1.0, 0.001)},
       1,
       false},
  };
  for (const fill_case& f : cases) {
    solution s;
    for (const ANTCARD& r : f.records) s.add(r);
    nec_context& c = s.prepare(f.ground_model, 13.0, 0.005);
    ASSERT_GT(c.geometry.segment_count, 0) << f.name;
    if (c.geometry.patch_count > 0) {
      EXPECT_EQ(c.geometry.end1_link[0], patch_link_base + 1) << f.name;  // the junction is filled too
    }
    c.set_extended_kernel(f.extended_kernel ? 1 : -1);
    ASSERT_EQ(c.add_source(0, 1, 3, 0, 1.0, 0, 0, 0, 0, 0), 0) << f.name;
    ASSERT_EQ(c.add_load(0, 1, 5, 5, 10.0, 1e-8, 0), 0) << f.name;
    ASSERT_EQ(c.run_solution(false), 0) << f.name << " " << c.engine_error.group << "/" << c.engine_error.code;
    const safe_array<cdouble> one = fill_on(c, 1), eight = fill_on(c, 8);
    ASSERT_EQ(one.length(), eight.length());
    EXPECT_EQ(std::memcmp(&one[0], &eight[0], sizeof(cdouble) * one.length()), 0) << f.name;
  }
}

TEST(MatrixFill, EveryElementSumsTheSegmentFieldsOfItsBasisOnEveryGround) {
  // A dipole and a slanted wire 1.6 wavelengths away: pairs within one wavelength and
  // beyond it. The far pairs take the current-element rows only where the ground is a
  // plain image; over finite ground every pair needs the reflection coefficients or the
  // Sommerfeld correction of segment_e_field.
  struct ground_case {
    const char* name;
    int model;  // as prepare takes it
  };
  for (const ground_case& gc : {ground_case{"free space", -1},
                                {"perfect ground", 1},
                                {"MININEC kind", 3},
                                {"reflection coefficients", 0},
                                {"Sommerfeld", 2}}) {
    SCOPED_TRACE(gc.name);
    solution s;
    s.add(wire(1, 11, 0, 0, 0.6, 0, 0, 1.1, 0.001)).add(wire(2, 15, 0.4, 0.2, 0.5, 1.6, 0.9, 1.4, 0.002));
    nec_context& c = s.prepare(gc.model, 10.0, 0.01);
    ASSERT_EQ(c.add_source(0, 1, 6, 0, 1.0, 0, 0, 0, 0, 0), 0);
    ASSERT_EQ(c.run_solution(false), 0);
    const int n = c.equation_count;
    const safe_array<cdouble> filled = fill_on(c, 3);
    c_geometry& g = c.geometry;
    field_workspace w = c;
    for (int i = 0; i < n; ++i) {
      std::vector<cdouble> expected(static_cast<std::size_t>(n));
      for (int j = 0; j < n; ++j) {
        w.src_x = g.seg_x[j], w.src_y = g.seg_y[j], w.src_z = g.seg_z[j];
        w.src_dir_x = g.seg_dir_x[j], w.src_dir_y = g.seg_dir_y[j], w.src_dir_z = g.seg_dir_z[j];
        w.src_length = g.seg_length[j], w.src_radius = g.seg_radius[j];
        c.segment_e_field(w, g.seg_x[i], g.seg_y[i], g.seg_z[i], g.seg_radius[i], i - j);
        const double cx = g.seg_dir_x[i], cy = g.seg_dir_y[i], cz = g.seg_dir_z[i];
        auto along = [&](const std::array<cdouble, 3>& f) { return f[0] * cx + f[1] * cy + f[2] * cz; };
        ASSERT_EQ(g.junction_basis(j + 1), 0);
        for (int e = 0; e < g.basis_count; ++e)
          expected[static_cast<std::size_t>(g.basis_segment[e] - 1)] += along(w.field_const) * g.basis_a[e] +
                                                                        along(w.field_sine) * g.basis_b[e] +
                                                                        along(w.field_cosine) * g.basis_c[e];
      }
      double largest = 0.0;
      for (const cdouble& z : expected) largest = std::max(largest, std::abs(z));
      // The current-element rows' sine and cosine are within 2 units in the last place of
      // the library's, and they subtract the image's field along the row in another order.
      for (int k = 0; k < n; ++k)
        ASSERT_LE(std::abs(filled[i * n + k] - expected[static_cast<std::size_t>(k)]), 1e-13 * largest)
            << i << " " << k;
    }
  }
}

TEST(MatrixFill, BlockedFactorisationOfAnInteractionMatrixMatchesThePlainOne) {
  // Five parallel dipoles: 105 unknowns, past the factorisation's panel width.
  solution s;
  for (int k = 0; k < 5; ++k) s.add(wire(1 + k, 21, 0.2 * k, 0, -0.25, 0.2 * k, 0, 0.25, 0.001));
  nec_context& c = s.prepare();
  ASSERT_EQ(c.add_source(0, 3, 11, 0, 1.0, 0, 0, 0, 0, 0), 0);
  ASSERT_EQ(c.run_solution(false), 0);
  const int n = c.equation_count;
  const safe_array<cdouble> filled = fill_on(c, 8);
  safe_array<cdouble> plain, blocked;
  plain.copy_from(filled);
  blocked.copy_from(filled);
  safe_array<int> plain_pivots, blocked_pivots;
  plain_pivots.resize(n);
  blocked_pivots.resize(n);
  ASSERT_EQ(plain_lu::factor(n, plain, plain_pivots, n), 0);
  ASSERT_EQ(lu_factor(n, blocked, blocked_pivots, n, EngineHost{}, 1), 0);
  for (int i = 0; i < n; ++i) ASSERT_EQ(blocked_pivots[i], plain_pivots[i]) << i;
  // The feed current of a 1 V source on each dipole's centre, both ways.
  for (int k = 0; k < 5; ++k) {
    safe_array<cdouble> a, b;
    a.resize(n);
    a.fill_range(0, n, cdouble(0.0, 0.0));
    a[21 * k + 10] = -1.0 / c.geometry.seg_length[21 * k + 10];
    b.copy_from(a);
    ASSERT_EQ(lu_solve(n, plain, plain_pivots, a, n), 0);
    ASSERT_EQ(lu_solve(n, blocked, blocked_pivots, b, n), 0);
    EXPECT_LT(std::abs(1.0 / b[21 * k + 10] - 1.0 / a[21 * k + 10]), 1e-9 * std::abs(1.0 / a[21 * k + 10])) << k;
  }
}

// At each stop check: whether the fill's rows were all done then.
struct stage_recorder final : ProgressSink, StopCheck {
  std::optional<ProgressPhase> phase;
  int rows = 0, rows_done = 0;
  int after_the_rows = 0;
  void SetPhase(ProgressPhase p) override { phase = p; }
  void SetRange(int, int maximum) override { rows = maximum; }
  void SetPosition(int position) override { rows_done = position; }
  bool StopRequested() override {
    if (phase && *phase == ProgressPhase::Fill && rows > 0 && rows_done == rows) ++after_the_rows;
    return false;
  }
};

// One radial turned into 2000 about a hub by a GR card: 2000 sections of one segment, whose
// combination costs the square of the sections (their transform keeps one value per section:
// its set-up has nothing to ask about). The run asks the stop check while it combines the
// sections after the fill's one row, not only at that row.
TEST(MatrixFill, AHubOfManySectionsAsksTheStopCheckAsItCombinesTheSections) {
  solution s;
  s.add(wire(1, 1, 0, 0, 10, 2, 0, 10, 0.0001)).add(card(CardKind::GR, 1, 2000));
  nec_context& c = s.prepare(-1, 0.0, 0.0, 14.2);
  ASSERT_EQ(c.geometry.segment_count, 2000);
  ASSERT_EQ(c.add_source(0, 1, 1, 0, 1.0, 0, 0, 0, 0, 0), 0);
  stage_recorder recorder;
  c.host = {nullptr, &recorder, &recorder};
  c.thread_count = 1;
  ASSERT_EQ(c.run_solution(false), 0);
  EXPECT_EQ(c.symmetry_sections, 2000);
  EXPECT_GE(recorder.after_the_rows, 2);  // the row's own, then the combination's
}

using grid_fill_counter = test::StopAtCheck;

TEST(MatrixFill, SommerfeldGridsFilledOncePerGroundAndFrequencyAndNeverReusedAfterAStop) {
  solution s;
  s.add(wire(1, 5, -0.25, 0, 0.3, 0.25, 0, 0.3, 0.001));
  nec_context& c = s.prepare(2, 13.0, 0.005);
  ASSERT_EQ(c.add_source(0, 1, 3, 0, 1.0, 0, 0, 0, 0, 0), 0);
  grid_fill_counter pump;
  c.host.stop = &pump;
  c.thread_count = 1;  // one stop check per fill row on the calling thread
  // The grid fill reads the stop token once per grid (3), the fill per row (5), the
  // factorisation per block of columns (1 for so few).
  pump.at = 2;
  EXPECT_EQ(c.run_solution(false), -1);  // stopped inside the grid fill
  pump.calls = 0;
  pump.at = 0;
  ASSERT_EQ(c.run_solution(false), 0);
  EXPECT_EQ(pump.calls, 3 + 5 + 1);  // the stopped grids were filled again
  const cdouble first = s.impedance();
  // A load lowers the solution to the fill: same ground and frequency, no grid fill.
  ASSERT_EQ(c.add_load(4, 1, 1, 1, 1.0, 0, 0), 0);
  pump.calls = 0;
  ASSERT_EQ(c.run_solution(false), 0);
  EXPECT_EQ(pump.calls, 5 + 1);
  EXPECT_NEAR(std::abs(s.impedance() - first), 0.0, 2.0);
  // A new ground needs new grids.
  c.set_ground(2, 0, 5.0, 0.001, 0, 0, 0, 0);
  pump.calls = 0;
  ASSERT_EQ(c.run_solution(false), 0);
  EXPECT_EQ(pump.calls, 3 + 5 + 1);
}

}  // namespace
}  // namespace vorlix
