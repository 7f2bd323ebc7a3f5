// The near field of the solved currents over the stored grid.
#include <algorithm>
#include <cmath>
#include <complex>
#include <vector>

#include "nec2/geometry/math_util.h"
#include "nec2/geometry/nec_context.h"
#include "nec2/solver/extended_kernel_ends.h"
#include "platform/core/worker_pool.h"

namespace vorlix {

namespace {

using cdouble = std::complex<double>;
using field3 = std::array<cdouble, 3>;

// The radius of the first segment whose volume holds the point (wavelengths), else 0:
// the near-segment kernel then sees the point on the wire's surface, not on its axis.
double near_segment_radius(const c_geometry& g, double x, double y, double z) {
  for (int i = 0; i < g.segment_count; ++i) {
    const double dx = x - g.seg_x[i], dy = y - g.seg_y[i], dz = z - g.seg_z[i];
    const double along = dx * g.seg_dir_x[i] + dy * g.seg_dir_y[i] + dz * g.seg_dir_z[i];
    if (std::fabs(along) > 0.5001 * g.seg_length[i]) continue;
    const double across2 = dx * dx + dy * dy + dz * dz - along * along;
    if (across2 > 0.9 * g.seg_radius[i] * g.seg_radius[i]) continue;
    return g.seg_radius[i];
  }
  return 0.0;
}

void set_source_segment(field_workspace& w, const c_geometry& g, int i) {
  w.src_x = g.seg_x[i];
  w.src_y = g.seg_y[i];
  w.src_z = g.seg_z[i];
  w.src_dir_x = g.seg_dir_x[i];
  w.src_dir_y = g.seg_dir_y[i];
  w.src_dir_z = g.seg_dir_z[i];
  w.src_length = g.seg_length[i];
  w.src_radius = g.seg_radius[i];
}

void set_source_patch(field_workspace& w, const c_geometry& g, int p) {
  w.src_x = g.patch_x[p];
  w.src_y = g.patch_y[p];
  w.src_z = g.patch_z[p];
  w.src_t1 = {g.patch_t1_x[p], g.patch_t1_y[p], g.patch_t1_z[p]};
  w.src_t2 = {g.patch_t2_x[p], g.patch_t2_y[p], g.patch_t2_z[p]};
  w.src_length = g.patch_area[p];
}

// Adds the three current parts of segment i, as the workspace holds their fields,
// weighted by its solved coefficients.
void add_segment_field(const nec_context& c, const field_workspace& w, int i, field3& f) {
  const cdouble a(c.cur_a_re[i], c.cur_a_im[i]), b(c.cur_b_re[i], c.cur_b_im[i]), cc(c.cur_c_re[i], c.cur_c_im[i]);
  for (int k = 0; k < 3; ++k) f[k] += w.field_const[k] * a + w.field_sine[k] * b + w.field_cosine[k] * cc;
}

// The surface current of patch p along t1 and t2 of the workspace's source patch.
std::array<cdouble, 2> patch_current(const nec_context& c, const field_workspace& w, int p) {
  const int n = c.geometry.segment_count;
  const cdouble jx = c.currents[n + 3 * p], jy = c.currents[n + 3 * p + 1], jz = c.currents[n + 3 * p + 2];
  return {w.src_t1[0] * jx + w.src_t1[1] * jy + w.src_t1[2] * jz,
          w.src_t2[0] * jx + w.src_t2[1] * jy + w.src_t2[2] * jz};
}

}  // namespace

field3 nec_context::near_e_at_point(field_workspace& work, double x, double y, double z) const {
  const c_geometry& g = geometry;
  field3 e{};
  const double radius = near_segment_radius(g, x, y, z);
  for (int i = 0; i < g.segment_count; ++i) {
    set_source_segment(work, g, i);
    if (extended_kernel) {
      // One end rule with the matrix fill: an end on a patch is "other connection".
      work.src_end1_kind = extended_kernel_end_kind(g, i + 1, true);
      work.src_end2_kind = extended_kernel_end_kind(g, i + 1, false);
    }
    segment_e_field(work, x, y, z, radius, 1);
    add_segment_field(*this, work, i, e);
  }
  for (int p = 0; p < g.patch_count; ++p) {
    set_source_patch(work, g, p);
    const auto [u, v] = patch_current(*this, work, p);
    for (work.image_switch = 1; work.image_switch <= ground.ground_mode; ++work.image_switch) {
      patch_e_field(work, x, y, z);
      for (int k = 0; k < 3; ++k) e[k] += work.field_const[k] * u + work.field_sine[k] * v;
    }
    work.image_switch = 1;
  }
  return e;
}

field3 nec_context::near_h_at_point(field_workspace& work, double x, double y, double z) const {
  const c_geometry& g = geometry;
  field3 h{};
  const double radius = near_segment_radius(g, x, y, z);
  for (int i = 0; i < g.segment_count; ++i) {
    set_source_segment(work, g, i);
    segment_h_field(work, x, y, z, radius);
    add_segment_field(*this, work, i, h);
  }
  for (int p = 0; p < g.patch_count; ++p) {
    set_source_patch(work, g, p);
    const auto [u, v] = patch_current(*this, work, p);
    patch_h_field(work, x, y, z);
    for (int k = 0; k < 3; ++k) h[k] += work.field_const[k] * u + work.field_sine[k] * v;
  }
  return h;
}

bool nec_context::near_field_grid() {
  const auto [na, nb, nc] = near_field_counts;
  const bool spherical = near_field_kind != 0;
  const double lambda = wavelength;
  std::size_t index = 0;
  host.SetProgressRange(0, 100);
  double cos_t = 1.0, sin_t = 0.0, cos_p = 1.0, sin_p = 0.0;
  // One row of points: their coordinates (metres) in order, then their fields, each
  // point a task of its own in a workspace of its own.
  std::vector<point3> points(static_cast<std::size_t>(std::max(na, 0)));
  std::vector<field3> fields(points.size());
  const field_workspace& context_workspace = *this;
  double c_value = near_field_start[2] - near_field_step[2];
  for (int i = 0; i < nc; ++i) {
    c_value += near_field_step[2];
    if (spherical) {
      cos_t = std::cos(to_radians(c_value));
      sin_t = std::sin(to_radians(c_value));
    }
    double b_value = near_field_start[1] - near_field_step[1];
    for (int j = 0; j < nb; ++j) {
      b_value += near_field_step[1];
      if (spherical) {
        cos_p = std::cos(to_radians(b_value));
        sin_p = std::sin(to_radians(b_value));
      }
      double a_value = near_field_start[0] - near_field_step[0];
      for (int k = 0; k < na; ++k) {
        a_value += near_field_step[0];
        point3& p = points[static_cast<std::size_t>(k)];
        p = {a_value, b_value, c_value};
        if (spherical) p = {a_value * sin_t * cos_p, a_value * sin_t * sin_p, a_value * cos_t};
      }
      RunTasks(thread_count, na, [&](int k) {
        field_workspace work = context_workspace;
        const point3& p = points[static_cast<std::size_t>(k)];
        fields[static_cast<std::size_t>(k)] = near_field_quantity == 1
                                                  ? near_h_at_point(work, p[0] / lambda, p[1] / lambda, p[2] / lambda)
                                                  : near_e_at_point(work, p[0] / lambda, p[1] / lambda, p[2] / lambda);
      });
      for (int k = 0; k < na; ++k) {
        const point3& p = points[static_cast<std::size_t>(k)];
        const field3& f = fields[static_cast<std::size_t>(k)];
        plot_card.write_near_field_line(f[0], f[1], f[2], p[0], p[1], p[2]);
        // The caller sizes the array for the grid; a shorter one is never written past.
        if (index < near_field_output.size())
          near_field_output[index] = {p[0], p[1], p[2], std::sqrt(std::norm(f[0]) + std::norm(f[1]) + std::norm(f[2]))};
        ++index;
      }
      const long long rows_done = static_cast<long long>(i) * nb + j + 1;
      host.SetProgress(static_cast<int>(rows_done * 100 / (static_cast<long long>(nb) * nc)));
      if (host.StopRequested()) return false;
    }
  }
  return true;
}

}  // namespace vorlix
