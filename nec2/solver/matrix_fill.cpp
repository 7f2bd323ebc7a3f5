// The interaction matrix of the method of moments: wire sources on wire and patch test
// points (rows shared among worker threads), patch sources (on the calling thread), the
// loads, and the combination of symmetric sections.
#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <complex>
#include <cstddef>
#include <vector>

#include "nec2/geometry/basis_table.h"
#include "nec2/geometry/math_util.h"
#include "nec2/geometry/matrix_algebra.h"
#include "nec2/geometry/matrix_size.h"
#include "nec2/geometry/nec_context.h"
#include "nec2/solver/extended_kernel_ends.h"
#include "nec2/solver/matrix_fill_lumped.h"
#include "nec2/solver/matrix_fill_patches.h"
#include "platform/core/work_poll.h"
#include "platform/core/worker_pool.h"

namespace vorlix {

namespace {

using cdouble = std::complex<double>;

// One entry of a source segment's basis function: the matrix column (0-based) of the
// segment carrying it and its constant, sine and cosine coefficients.
struct basis_entry {
  int column;
  double a, b, c;
};

// A wire source segment as the field routines take it, with its basis list and its places
// among the summed junctions' members at end 1 and end 2 (-1: none).
struct wire_source {
  double x, y, z, dir_x, dir_y, dir_z, length, radius;
  int end1_kind, end2_kind;
  int first_entry, entry_count;
  std::array<int, 2> member;
};

// The members of the summed junctions in one list, a run of it per junction: each member's
// column, its factors and its function's scale there.
struct junction_members {
  struct member {
    int column;
    double a, b, c;
    double scale;
  };
  std::vector<member> members;
  std::vector<int> first;  // per junction its first member; one more entry past the last

  // A member's field weighted by its factors.
  std::complex<double> weighted(int m, std::complex<double> ek, std::complex<double> es,
                                std::complex<double> ec) const {
    const member& k = members[static_cast<std::size_t>(m)];
    return ek * k.a + es * k.b + ec * k.c;
  }
  // Adds to every member's column its scale times the other members' weighted fields, from
  // the sums before and after it (no difference of two large sums). after is scratch.
  void add_to(std::complex<double>* row, const std::complex<double>* weighted, std::complex<double>* after) const {
    for (std::size_t x = 0; x + 1 < first.size(); ++x) {
      std::complex<double> sum = 0.0;
      for (int m = first[x + 1] - 1; m >= first[x]; --m) {
        after[m] = sum;
        sum += weighted[m];
      }
      sum = 0.0;
      for (int m = first[x]; m < first[x + 1]; ++m) {
        row[members[m].column] += members[m].scale * (sum + after[m]);
        sum += weighted[m];
      }
    }
  }
  // The load z of member own's segment on its own row, through the other members' functions.
  void subtract_load(std::complex<double>* row, int own, std::complex<double> z) const {
    const auto x = std::upper_bound(first.begin(), first.end(), own) - first.begin() - 1;
    const member& o = members[static_cast<std::size_t>(own)];
    for (int m = first[x]; m < first[x + 1]; ++m)
      if (m != own) row[members[m].column] -= (members[m].scale * o.a + members[m].scale * o.c) * z;
  }
};

void load_source(field_workspace& ws, const wire_source& s) {
  ws.src_x = s.x, ws.src_y = s.y, ws.src_z = s.z;
  ws.src_dir_x = s.dir_x, ws.src_dir_y = s.dir_y, ws.src_dir_z = s.dir_z;
  ws.src_length = s.length, ws.src_radius = s.radius;
  ws.src_end1_kind = s.end1_kind, ws.src_end2_kind = s.end2_kind;
}

cdouble along(const std::array<cdouble, 3>& f, double x, double y, double z) { return f[0] * x + f[1] * y + f[2] * z; }

}  // namespace

int nec_context::fill_matrix(int row_length, safe_array<complex>& target, double lumped) {
  c_geometry& g = geometry;
  const int n = g.segment_count, m = g.patch_count;
  const int sections = std::max(1, symmetry_sections);
  const int np = n / sections, mp = m / sections;
  const int rows = block_rows;
  const int r = row_length;
  equation_count = n + 2 * m;
  lumped_distance = lumped;

  // Test points of the first section: its segments, then its patches (two rows each). The
  // basis functions' set-up belongs to the fill's stage: on a large junction it takes a while.
  const int wire_rows = std::min(rows, np);
  const int patch_tasks = std::max(0, std::min(mp, (rows - np) / 2));
  host.BeginPhase(ProgressPhase::Fill, wire_rows + patch_tasks);

  // Every source segment's basis function, once per fill, with its columns.
  basis_table& table = fill_basis;
  fill_basis_wavelength = 0.0;
  if (build_basis_table(g, table, [this] { return !host.StopRequested(); }) < 0) return -1;
  fill_basis_wavelength = wavelength;
  auto column_of = [np, mp](int segment) { return segment - 1 + ((segment - 1) / np) * 2 * mp; };
  junction_members summed;
  for (const summed_junction& junction : table.junctions) {
    summed.first.push_back(static_cast<int>(summed.members.size()));
    for (std::size_t k = 0; k < junction.segment.size(); ++k) {
      const std::array<double, 3>& f = junction.factors[k];
      summed.members.push_back({column_of(junction.segment[k]), f[0], f[1], f[2], junction.scale[k]});
    }
  }
  summed.first.push_back(static_cast<int>(summed.members.size()));
  std::vector<wire_source> sources(static_cast<std::size_t>(n));
  std::vector<basis_entry> entries;
  entries.reserve(table.parts.size());
  for (int j = 1; j <= n; ++j) {
    wire_source& s = sources[j - 1];
    const int k = j - 1;
    s = {g.seg_x[k],
         g.seg_y[k],
         g.seg_z[k],
         g.seg_dir_x[k],
         g.seg_dir_y[k],
         g.seg_dir_z[k],
         g.seg_length[k],
         g.seg_radius[k],
         0,
         0,
         table.first[k],
         table.first[k + 1] - table.first[k],
         {-1, -1}};
    if (extended_kernel) {
      s.end1_kind = extended_kernel_end_kind(g, j, true);
      s.end2_kind = extended_kernel_end_kind(g, j, false);
    }
    for (int e = 0; e < 2; ++e)
      if (const int x = table.junction_at[k][e]; x >= 0) s.member[e] = summed.first[x] + table.place_at[k][e];
    for (int e = s.first_entry; e < s.first_entry + s.entry_count; ++e) {
      const basis_part& part = table.parts[e];
      entries.push_back({column_of(part.segment), part.a, part.b, part.c});
    }
  }
  const std::size_t member_count = summed.members.size();

  // The same sources as arrays for the current-element rows, where the ground allows them:
  // free space, or an image of factor 1 without reflection coefficients or Sommerfeld
  // correction.
  const bool image = ground.ground_mode == 2;
  const bool lumped_rows =
      !image || (ground.ground_model != 0 && ground.ground_model != 2 && image_factor == cdouble(1.0, 0.0));
  lumped_sources far_sources;
  if (lumped_rows) {
    far_sources.resize(n);
    for (int j = 0; j < n; ++j) {
      far_sources.x[j] = g.seg_x[j];
      far_sources.y[j] = g.seg_y[j];
      far_sources.z[j] = g.seg_z[j];
      far_sources.dir_x[j] = g.seg_dir_x[j];
      far_sources.dir_y[j] = g.seg_dir_y[j];
      far_sources.dir_z[j] = g.seg_dir_z[j];
      far_sources.length[j] = g.seg_length[j];
      far_sources.cosine_moment[j] = std::sin(pi * g.seg_length[j]) / pi;
    }
  }

  const field_workspace& context_workspace = *this;
  // The wire sources on the segment row i: the source loop of the serial method turned
  // inside out, so that a row is one thread's task and sums its terms in source order.
  auto fill_wire_wire = [&](field_workspace& ws, int i) {
    complex* row = &target[matrix_offset(i, r)];
    const double xi = g.seg_x[i], yi = g.seg_y[i], zi = g.seg_z[i], ai = g.seg_radius[i];
    const double cx = g.seg_dir_x[i], cy = g.seg_dir_y[i], cz = g.seg_dir_z[i];
    // The far sources of the row at once; scratch of this thread, which the pool keeps.
    thread_local lumped_row far;
    if (lumped_rows) fill_lumped_row(far_sources, {xi, yi, zi, ai, cx, cy, cz}, lumped_distance, image, far);
    // The weighted fields of the summed junctions' members and the scratch of their sums.
    thread_local std::vector<cdouble> weighted, after;
    weighted.resize(member_count);
    after.resize(member_count);
    for (int j = 0; j < n; ++j) {
      const wire_source& s = sources[j];
      const std::size_t uj = static_cast<std::size_t>(j);
      cdouble ek, es, ec;
      if (lumped_rows && far.far[uj] != 0) {
        ek = {far.const_re[uj], far.const_im[uj]};
        ec = {far.cos_re[uj], far.cos_im[uj]};
      } else {
        load_source(ws, s);
        segment_e_field(ws, xi, yi, zi, ai, i - j);
        ek = along(ws.field_const, cx, cy, cz);
        es = along(ws.field_sine, cx, cy, cz);
        ec = along(ws.field_cosine, cx, cy, cz);
      }
      for (int e = s.first_entry; e < s.first_entry + s.entry_count; ++e) {
        const basis_entry& b = entries[e];
        row[b.column] += ek * b.a + es * b.b + ec * b.c;
      }
      for (const int member : s.member)
        if (member >= 0) weighted[member] = summed.weighted(member, ek, es, ec);
      // The load of the source segment on its own row, after its field.
      if (j == i && load_count != 0) {
        const cdouble z = load_impedance[j];
        for (int e = s.first_entry; e < s.first_entry + s.entry_count; ++e)
          row[entries[e].column] -= (entries[e].a + entries[e].c) * z;
        for (const int member : s.member)
          if (member >= 0) summed.subtract_load(row, member, z);
      }
    }
    summed.add_to(row, weighted.data(), after.data());
  };
  // The wire sources on the two rows of patch p (t2 test, then t1 test), one H field per
  // source for both.
  auto fill_wire_patch = [&](field_workspace& ws, int p) {
    complex* row_t2 = &target[matrix_offset(np + 2 * p, r)];
    complex* row_t1 = row_t2 + r;
    const double sign = g.patch_sign[p];
    thread_local std::vector<cdouble> weighted_t2, weighted_t1, after;
    weighted_t2.resize(member_count);
    weighted_t1.resize(member_count);
    after.resize(member_count);
    for (int j = 0; j < n; ++j) {
      const wire_source& s = sources[j];
      load_source(ws, s);
      segment_h_field(ws, g.patch_x[p], g.patch_y[p], g.patch_z[p], 0.0);
      for (int t = 0; t < 2; ++t) {
        const double vx = t == 0 ? g.patch_t2_x[p] : g.patch_t1_x[p];
        const double vy = t == 0 ? g.patch_t2_y[p] : g.patch_t1_y[p];
        const double vz = t == 0 ? g.patch_t2_z[p] : g.patch_t1_z[p];
        const cdouble hk = -along(ws.field_const, vx, vy, vz) * sign, hs = -along(ws.field_sine, vx, vy, vz) * sign,
                      hc = -along(ws.field_cosine, vx, vy, vz) * sign;
        complex* row = t == 0 ? row_t2 : row_t1;
        for (int e = s.first_entry; e < s.first_entry + s.entry_count; ++e) {
          const basis_entry& b = entries[e];
          row[b.column] += hk * b.a + hs * b.b + hc * b.c;
        }
        for (const int member : s.member)
          if (member >= 0) (t == 0 ? weighted_t2 : weighted_t1)[member] = summed.weighted(member, hk, hs, hc);
      }
    }
    summed.add_to(row_t2, weighted_t2.data(), after.data());
    summed.add_to(row_t1, weighted_t1.data(), after.data());
  };
  // One task per test point, each in a field workspace of its own.
  std::atomic<int> rows_done{0};  // for the progress bar only
  // A task clears its own rows first: the first touch of a new matrix is then shared too.
  auto fill_row = [&](int task) {
    field_workspace ws = context_workspace;
    if (task < wire_rows) {
      target.fill_range(matrix_offset(task, r), r, cdouble(0.0, 0.0));
      fill_wire_wire(ws, task);
    } else {
      target.fill_range(matrix_offset(np + 2 * (task - wire_rows), r), matrix_offset(2, r), cdouble(0.0, 0.0));
      fill_wire_patch(ws, task - wire_rows);
    }
    rows_done.fetch_add(1, std::memory_order_relaxed);
  };
  // Rows no task reaches (none when the layout is complete) are cleared here.
  const int covered = wire_rows < np ? wire_rows : np + 2 * patch_tasks;
  if (covered < rows) target.fill_range(matrix_offset(covered, r), matrix_offset(rows - covered, r), cdouble(0.0, 0.0));
  const bool complete = RunTasksPolled(thread_count, wire_rows + patch_tasks, fill_row, [&] {
    host.SetProgress(rows_done.load(std::memory_order_relaxed));
    return !host.StopRequested();
  });
  if (!complete) return -1;

  if (m > 0) fill_patch_sources(*this, target, r, np, mp, sections);

  if (matrix_symmetry != 1 && sections > 1) {
    const int cell = cell_equation_count;
    std::vector<cdouble> w(static_cast<std::size_t>(sections));
    WorkPoll poll([this] { return !host.StopRequested(); }, kSymmetryWorkPerPoll);
    // Asked within a combination too: one of thousands of sections is that many products per section.
    const auto section_work = static_cast<std::size_t>(sections);
    for (int row = 0; row < rows; ++row) {
      complex* line = &target[matrix_offset(row, r)];
      for (int col = 0; col < cell; ++col) {
        for (int l = 0; l < sections; ++l) w[l] = line[l * cell + col];
        cdouble sum = w[0];
        for (int l = 1; l < sections; ++l) sum += w[l];
        line[col] = sum;
        for (int p = 1; p < sections; ++p) {
          if (!poll.Spend(section_work)) return -1;
          cdouble combined = w[0];
          section_transform.for_row(p, [&](int l, const complex& entry) { combined += w[l] * entry; });
          line[p * cell + col] = combined;
        }
      }
    }
  }
  return 0;
}

}  // namespace vorlix
