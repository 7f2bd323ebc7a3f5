// Incident fields of a current-slope-discontinuity voltage source: the current the
// discontinuity at end 1 of its segment drives through the segment's basis function,
// and the fields of that current on every segment and patch.
#include <complex>

#include "nec2/geometry/geometry_error.h"
#include "nec2/geometry/nec_context.h"
#include "nec2/solver/extended_kernel_ends.h"

namespace vorlix {

namespace {

using cdouble = std::complex<double>;

// Stage number of the error record for a failed slope source.
constexpr int kSlopeSourceStage = 8;

}  // namespace

int nec_context::charge_source_field(int segment, complex voltage, safe_array<complex>& excitation) {
  c_geometry& g = geometry;
  const int n = g.segment_count;
  if (segment < 1 || segment > n) {
    set_engine_error(engine_error, geometry_code::segment_group, geometry_code::segment_data, segment,
                     kSlopeSourceStage);
    return -1;
  }
  // The driven current, through the basis of the source segment taken as free at end 1.
  cdouble curd;
  const int driven = g.slope_source_basis(segment, voltage, wavelength, curd);
  // Only code -2 records an error here. Any negative code stops the source before the work lists
  // or the excitation change.
  if (driven == -2)
    set_engine_error(engine_error, geometry_code::segment_group, geometry_code::segment_data, segment,
                     kSlopeSourceStage);
  if (driven < 0) return -1;

  // fill_excitation resets slope_work_count to 0, so k numbers this pass's slope sources from 0.
  // The lists only ever grow, one entry at a time, so entries past k from an earlier, larger pass
  // can remain.
  const int k = slope_work_count++;
  if (slope_source_list.length() <= k) slope_source_list.resize(k + 1);
  if (slope_source_work.length() <= k) slope_source_work.resize(k + 1);
  slope_source_list[k] = segment;
  slope_source_work[k] = voltage;

  // Each basis entry names a segment j (counted from 1) and the coefficients of its current a + b
  // sin + c cos. The source segment's geometry is loaded into the src_ members before the field
  // calls below, which take only the observation point.
  for (int entry = 0; entry < g.basis_count; ++entry) {
    const int j = g.basis_segment[entry];
    const int jx = j - 1;
    const double ak = g.basis_a[entry], bk = g.basis_b[entry], ck = g.basis_c[entry];
    src_x = g.seg_x[jx];
    src_y = g.seg_y[jx];
    src_z = g.seg_z[jx];
    src_dir_x = g.seg_dir_x[jx];
    src_dir_y = g.seg_dir_y[jx];
    src_dir_z = g.seg_dir_z[jx];
    src_length = g.seg_length[jx];
    src_radius = g.seg_radius[jx];
    if (extended_kernel) {
      src_end1_kind = extended_kernel_end_kind(g, j, true);
      src_end2_kind = extended_kernel_end_kind(g, j, false);
    }
    for (int i = 0; i < n; ++i) {
      // The last argument is the observation segment's offset from the source segment, 0 when the
      // two coincide.
      segment_e_field(g.seg_x[i], g.seg_y[i], g.seg_z[i], g.seg_radius[i], i - jx);
      const double cx = g.seg_dir_x[i], cy = g.seg_dir_y[i], cz = g.seg_dir_z[i];
      // Projecting the fields of the constant, sine and cosine parts on the segment's direction,
      // weighted by ak, bk and ck, gives the tangential field per unit curd. The excitation holds
      // minus the incident field, so it is subtracted.
      const cdouble tk = field_const[0] * cx + field_const[1] * cy + field_const[2] * cz;
      const cdouble ts = field_sine[0] * cx + field_sine[1] * cy + field_sine[2] * cz;
      const cdouble tc = field_cosine[0] * cx + field_cosine[1] * cy + field_cosine[2] * cz;
      excitation[i] -= (tk * ak + ts * bk + tc * ck) * curd;
    }
    for (int p = 0; p < g.patch_count; ++p) {
      segment_h_field(g.patch_x[p], g.patch_y[p], g.patch_z[p], 0.0);
      auto projection = [&](double tx, double ty, double tz) {
        return (field_const[0] * tx + field_const[1] * ty + field_const[2] * tz) * ak +
               (field_sine[0] * tx + field_sine[1] * ty + field_sine[2] * tz) * bk +
               (field_cosine[0] * tx + field_cosine[1] * ty + field_cosine[2] * tz) * ck;
      };
      const cdouble on_t2 = projection(g.patch_t2_x[p], g.patch_t2_y[p], g.patch_t2_z[p]);
      const cdouble on_t1 = projection(g.patch_t1_x[p], g.patch_t1_y[p], g.patch_t1_z[p]);
      // Patch p's t2 equation sits at n + 2p and its t1 equation at n + 2p + 1, the same order
      // fill_excitation uses.
      excitation[n + 2 * p] += on_t2 * curd * g.patch_sign[p];
      excitation[n + 2 * p + 1] += on_t1 * curd * g.patch_sign[p];
    }
    // At the segment centre the basis current is a + b·0 + c·1 = a + c, which gives the drop
    // across the loaded segment.
    if (load_count > 0) excitation[jx] += load_impedance[jx] * curd * (ak + ck);
  }
  return 0;
}

}  // namespace vorlix
