/*
 * Fills the patch-current columns of the interaction matrix, within the rows of the first section
 * only. fill_patch_sources walks the sections in order and hands each one's patches m1..m2 to two
 * routines: fill_patch_wire fills the segment rows and fill_patch_patch fills the patch rows, each
 * patch taking two adjacent columns. Both routines load each source patch into the context's src_*
 * fields through load_patch_source before calling a field routine. One counter runs across every
 * row and section, so the order of calls matters.
 */
#include "nec2/solver/matrix_fill_patches.h"

#include <algorithm>
#include <cmath>

#include "nec2/geometry/math_util.h"

namespace vorlix {

namespace {

using cdouble = std::complex<double>;

// Projects a complex field on a real direction with no conjugation, for example f·(dx,dy,dz) for a
// segment's axis.
cdouble along(const std::array<cdouble, 3>& f, double x, double y, double z) { return f[0] * x + f[1] * y + f[2] * z; }

void load_patch_source(nec_context& ctx, int q) {
  const c_geometry& g = ctx.geometry;
  ctx.src_t1 = {g.patch_t1_x[q], g.patch_t1_y[q], g.patch_t1_z[q]};
  ctx.src_t2 = {g.patch_t2_x[q], g.patch_t2_y[q], g.patch_t2_z[q]};
  ctx.src_x = g.patch_x[q], ctx.src_y = g.patch_y[q], ctx.src_z = g.patch_z[q];
  ctx.src_length = g.patch_area[q];
}

// Patch sources m1 .. m2 (0-based, whole section) on the segment rows 0 .. wire_rows - 1;
// their columns start at first_column. counter is the junction quadrature position.
void fill_patch_wire(nec_context& ctx, cdouble* matrix, int r, int wire_rows, int m1, int m2, int first_column,
                     int& counter) {
  c_geometry& g = ctx.geometry;
  field_nine w{};
  for (int i = 0; i < wire_rows; ++i) {
    cdouble* row = matrix + static_cast<std::size_t>(i) * r;
    int jp = -1;
    double f = 0.0;
    // A segment end at or above patch_link_base is joined to a patch; jp becomes that 0-based
    // patch and f is -1 for end 1, +1 for end 2. When both ends qualify, end 2 wins.
    if (g.end1_link[i] >= patch_link_base) jp = g.end1_link[i] - patch_link_base - 1, f = -1.0;
    if (g.end2_link[i] >= patch_link_base) jp = g.end2_link[i] - patch_link_base - 1, f = 1.0;
    const double xi = g.seg_x[i], yi = g.seg_y[i], zi = g.seg_z[i];
    const double dx = g.seg_dir_x[i], dy = g.seg_dir_y[i], dz = g.seg_dir_z[i];
    for (int q = m1; q <= m2; ++q) {
      const int col = first_column + 2 * (q - m1);
      load_patch_source(ctx, q);
      for (int pass = 1; pass <= ctx.ground.ground_mode; ++pass) {
        ctx.image_switch = pass;
        // The junction quadrature is used for the joined patch, or while a four-step cycle is
        // still under way; image pass 2 always takes the direct field instead.
        if ((q == jp || counter != 0) && pass != 2) {
          if (counter == 0) {
            ctx.junction_patch_integral(xi, yi, zi, dx, dy, dz, w);
            // The junction's field w[8] adds to the segment's own column, weighted by the last
            // basis function at s = pi·length·f.
            const double s = pi * g.seg_length[i] * f;
            const cdouble e = w[8] * f;
            (void)g.junction_basis(i + 1);
            const int last = g.basis_count - 1;
            row[i] += e * (g.basis_a[last] + g.basis_b[last] * std::sin(s) + g.basis_c[last] * std::cos(s));
          }
          row[col] = w[counter];
          row[col + 1] = w[counter + 4];
          // The counter steps 0→1→2→3→0, so the quarters of a junction patch take entries counter
          // and counter+4 of w in turn.
          counter = (counter + 1) % 4;
        } else {
          // Direct field at the segment centre, summed over the image passes.
          ctx.patch_e_field(xi, yi, zi);
          row[col] += along(ctx.field_const, dx, dy, dz);
          row[col + 1] += along(ctx.field_sine, dx, dy, dz);
        }
      }
    }
  }
}

// Patch sources m1 .. m2 on the patch rows of the first section (patch p's rows start at
// np + 2p); columns from first_column.
void fill_patch_patch(nec_context& ctx, cdouble* matrix, int r, int np, int patch_rows, int m1, int m2,
                      int first_column) {
  const c_geometry& g = ctx.geometry;
  for (int p = 0; p < patch_rows; ++p) {
    const double sign = g.patch_sign[p];
    // patch_sign flips both tangents of the observation patch.
    const double u1x = g.patch_t1_x[p] * sign, u1y = g.patch_t1_y[p] * sign, u1z = g.patch_t1_z[p] * sign;
    const double u2x = g.patch_t2_x[p] * sign, u2y = g.patch_t2_y[p] * sign, u2z = g.patch_t2_z[p] * sign;
    // Patch p owns two rows: np+2p for the t2 projection, and the next row for t1.
    cdouble* row_t2 = matrix + static_cast<std::size_t>(np + 2 * p) * r;
    cdouble* row_t1 = row_t2 + r;
    for (int q = m1; q <= m2; ++q) {
      load_patch_source(ctx, q);
      ctx.patch_h_field(g.patch_x[p], g.patch_y[p], g.patch_z[p]);
      cdouble g11 = -along(ctx.field_const, u2x, u2y, u2z), g12 = -along(ctx.field_sine, u2x, u2y, u2z);
      cdouble g21 = -along(ctx.field_const, u1x, u1y, u1z), g22 = -along(ctx.field_sine, u1x, u1y, u1z);
      // Self term: ∓0.5 on the diagonal entries.
      if (q == p) {
        g11 -= 0.5;
        g22 += 0.5;
      }
      const int col = first_column + 2 * (q - m1);
      row_t2[col] = g11;
      row_t2[col + 1] = g12;
      row_t1[col] = g21;
      row_t1[col + 1] = g22;
    }
  }
}

}  // namespace

void fill_patch_sources(nec_context& context, safe_array<std::complex<double>>& target, int r, int np, int mp,
                        int sections) {
  const int rows = context.block_rows;
  const int wire_rows = std::min(rows, np);
  // The rows after the np segment rows, two per patch, capped at mp and never below 0; for example
  // rows=10, np=4, mp=5 gives 3.
  const int patch_rows = std::max(0, std::min(mp, (rows - np) / 2));
  const int cell = context.cell_equation_count;
  int counter = 0;
  for (int k = 0; k < sections; ++k) {
    const int m1 = k * mp, m2 = (k + 1) * mp - 1;
    // Each section's patch columns follow the np segment columns, offset by cell per section.
    const int first_column = np + k * cell;
    if (wire_rows > 0) fill_patch_wire(context, &target[0], r, wire_rows, m1, m2, first_column, counter);
    if (patch_rows > 0) fill_patch_patch(context, &target[0], r, np, patch_rows, m1, m2, first_column);
  }
}

}  // namespace vorlix
