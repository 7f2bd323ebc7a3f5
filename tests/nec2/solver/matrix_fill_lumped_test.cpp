// The fill's current-element rows against the segment field of segment_e_field, source by
// source, in free space and over the grounds they cover.
#include "nec2/solver/matrix_fill_lumped.h"

#include <gtest/gtest.h>

#include <cmath>

#include "solution_fixture.h"

namespace vorlix {
namespace {

using namespace solution_test;

cdouble along(const std::array<cdouble, 3>& f, double x, double y, double z) { return f[0] * x + f[1] * y + f[2] * z; }

TEST(MatrixFillLumped, RowsEqualTheSegmentFieldOfEveryFarSource) {
  // A dipole and a slanted wire 1.6 wavelengths away, some of its segments within one
  // wavelength of the dipole's (near ones stay with segment_e_field), some beyond.
  struct ground_case {
    const char* name;
    int model;  // as prepare takes it: -1 free space, 1 perfect ground, 3 the MININEC kind
  };
  for (const ground_case& gc : {ground_case{"free space", -1}, {"perfect ground", 1}, {"MININEC kind", 3}}) {
    SCOPED_TRACE(gc.name);
    solution s;
    s.add(wire(1, 11, 0, 0, 0.6, 0, 0, 1.1, 0.001)).add(wire(2, 15, 0.4, 0.2, 0.5, 1.6, 0.9, 1.4, 0.002));
    nec_context& c = s.prepare(gc.model, 10.0, 0.01);
    ASSERT_EQ(c.add_source(0, 1, 6, 0, 1.0, 0, 0, 0, 0, 0), 0);
    ASSERT_EQ(c.run_solution(false), 0);  // the structure in wavelengths, the ground's constants
    const c_geometry& g = c.geometry;
    const int n = g.segment_count;
    lumped_sources sources;
    sources.resize(n);
    for (int j = 0; j < n; ++j) {
      sources.x[j] = g.seg_x[j], sources.y[j] = g.seg_y[j], sources.z[j] = g.seg_z[j];
      sources.dir_x[j] = g.seg_dir_x[j], sources.dir_y[j] = g.seg_dir_y[j], sources.dir_z[j] = g.seg_dir_z[j];
      sources.length[j] = g.seg_length[j];
      sources.cosine_moment[j] = std::sin(pi * g.seg_length[j]) / pi;
    }
    int far_count = 0, near_count = 0;
    for (int i : {0, 5, 10}) {
      const double cx = g.seg_dir_x[i], cy = g.seg_dir_y[i], cz = g.seg_dir_z[i];
      lumped_row row;
      fill_lumped_row(sources, {g.seg_x[i], g.seg_y[i], g.seg_z[i], g.seg_radius[i], cx, cy, cz}, 1.0,
                      c.ground.ground_mode == 2, row);
      field_workspace w = c;
      for (int j = 0; j < n; ++j) {
        if (row.far[static_cast<std::size_t>(j)] == 0) {
          ++near_count;
          continue;
        }
        ++far_count;
        w.src_x = g.seg_x[j], w.src_y = g.seg_y[j], w.src_z = g.seg_z[j];
        w.src_dir_x = g.seg_dir_x[j], w.src_dir_y = g.seg_dir_y[j], w.src_dir_z = g.seg_dir_z[j];
        w.src_length = g.seg_length[j], w.src_radius = g.seg_radius[j];
        c.segment_e_field(w, g.seg_x[i], g.seg_y[i], g.seg_z[i], g.seg_radius[i], i - j);
        const cdouble constant = along(w.field_const, cx, cy, cz), cosine = along(w.field_cosine, cx, cy, cz);
        EXPECT_EQ(along(w.field_sine, cx, cy, cz), cdouble(0.0, 0.0)) << i << " " << j;
        const std::size_t uj = static_cast<std::size_t>(j);
        // Sine and cosine within 2 units in the last place, sums in another order.
        EXPECT_LE(std::abs(cdouble(row.const_re[uj], row.const_im[uj]) - constant), 1e-13 * std::abs(constant))
            << i << " " << j;
        EXPECT_LE(std::abs(cdouble(row.cos_re[uj], row.cos_im[uj]) - cosine), 1e-13 * std::abs(cosine))
            << i << " " << j;
      }
    }
    EXPECT_GT(far_count, 10);
    EXPECT_GT(near_count, 10);
  }
}

}  // namespace
}  // namespace vorlix
