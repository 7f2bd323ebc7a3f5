// The excitation vector of one pass: minus the tangential incident E field at every
// segment centre and the tangential incident H field at every patch centre.
#include <array>
#include <cmath>
#include <complex>

#include "nec2/geometry/math_util.h"
#include "nec2/geometry/nec_context.h"

namespace vorlix {

namespace {

using cdouble = std::complex<double>;
using cvec = std::array<cdouble, 3>;

// 1 / 376.73 ≈ 0.0026544 scales the incident E field to H for the patch equations.
constexpr double kFreeSpaceAdmittance = 0.002654420938;  // 1 / 376.73

cdouble dot(const cvec& v, double x, double y, double z) { return v[0] * x + v[1] * y + v[2] * z; }

}  // namespace

// kind 0 or 5 means voltage sources, 1 to 3 a plane wave, and 4 an elementary current source. Any
// other kind returns 0 with rhs unchanged. -1 comes only from a failing slope source.
int nec_context::fill_excitation(double p1, double p2, double p3, double p4, double p5, double p6, double amplitude,
                                 int kind, safe_array<complex>& rhs) {
  const c_geometry& g = geometry;
  const int n = g.segment_count, m = g.patch_count;
  // Must precede any charge_source_field call so that this pass's slope sources are numbered from
  // 0.
  slope_work_count = 0;

  if (kind == 0 || kind == 5) {
    // Zeroed across all n + 2m equations first, because each source below only adds to its entry.
    rhs.fill_range(0, n + 2 * m, cdouble(0.0, 0.0));
    // Sources on one segment add: two generators in series.
    for (int s = 0; s < applied_source_count; ++s) {
      const int i = applied_source_segment[s] - 1;
      // The source field is the voltage over the segment length times the wavelength. For example,
      // 1 V with seg_length 0.05 and wavelength 2 gives rhs -= 1 / 0.1 = 10.
      rhs[i] -= applied_source_voltage[s] / (g.seg_length[i] * wavelength);
    }
    for (int s = 0; s < slope_source_count; ++s)
      if (charge_source_field(slope_source_segment[s], slope_source_voltage[s], rhs) < 0) return -1;
    return 0;
  }

  if (kind >= 1 && kind <= 3) {
    // p1, p2 and p3 act as the incidence angles and the polarization angle. pol is the unit E
    // direction.
    const double ct = std::cos(p1), st = std::sin(p1), cp = std::cos(p2), sp = std::sin(p2);
    const double ce = std::cos(p3), se = std::sin(p3);
    const std::array<double, 3> pol = {ct * cp * ce - sp * se, ct * sp * ce + cp * se, -st * ce};
    // w is the propagation direction, pointing from direction (p1, p2) toward the origin. q = w ×
    // pol is the H direction.
    const std::array<double, 3> w = {-st * cp, -st * sp, -ct};
    const std::array<double, 3> q = {w[1] * pol[2] - w[2] * pol[1], w[2] * pol[0] - w[0] * pol[2],
                                     w[0] * pol[1] - w[1] * pol[0]};
    const bool ground_present = ground.ground_mode != 1;
    // -1 and -1 stand for a perfectly conducting ground. A finite ground model replaces them with
    // Fresnel coefficients from impedance_ratio.
    cdouble rh(-1.0, 0.0), rv(-1.0, 0.0);
    if (ground_present && ground.ground_model != 1) {
      const cdouble z = impedance_ratio;
      const cdouble t = std::sqrt(1.0 - z * z * (st * st));
      rh = (z * ct - t) / (z * ct + t);
      rv = -(ct - z * t) / (ct + z * t);
    }
    cvec v, u;
    // Kind 1 gives c = 0, so v = pol and u = q. Kinds 2 and 3 add the crossed vector in quadrature
    // with ±j p6, differing only in the sign.
    const cdouble c = kind == 2 ? cdouble(0.0, -p6) : (kind == 3 ? cdouble(0.0, p6) : cdouble(0.0, 0.0));
    for (int k = 0; k < 3; ++k) {
      v[k] = pol[k] + c * q[k];
      u[k] = q[k] - c * pol[k];
    }
    for (int i = 0; i < n; ++i) {
      // Coordinates are in wavelengths, so the incident phase is -2π (w · r).
      const double a = -two_pi * (w[0] * g.seg_x[i] + w[1] * g.seg_y[i] + w[2] * g.seg_z[i]);
      rhs[i] = -dot(v, g.seg_dir_x[i], g.seg_dir_y[i], g.seg_dir_z[i]) * exp_j(a) * amplitude;
    }
    if (ground_present) {
      // The part of v along (-sin φ, cos φ) reflects with rh and the rest with rv. The z component
      // flips sign, as in an image. The image phase mirrors z.
      const cdouble tt = (v[1] * cp - v[0] * sp) * (rh - rv);
      const cvec cr = {rv * v[0] - tt * sp, rv * v[1] + tt * cp, -rv * v[2]};
      for (int i = 0; i < n; ++i) {
        const double a = -two_pi * (w[0] * g.seg_x[i] + w[1] * g.seg_y[i] - w[2] * g.seg_z[i]);
        rhs[i] -= dot(cr, g.seg_dir_x[i], g.seg_dir_y[i], g.seg_dir_z[i]) * exp_j(a) * amplitude;
      }
    }
    for (int l = 0; l < m; ++l) {
      const double a = -two_pi * (w[0] * g.patch_x[l] + w[1] * g.patch_y[l] + w[2] * g.patch_z[l]);
      const cdouble gl = exp_j(a) * g.patch_sign[l] * kFreeSpaceAdmittance;
      rhs[n + 2 * l + 1] = dot(u, g.patch_t1_x[l], g.patch_t1_y[l], g.patch_t1_z[l]) * gl * amplitude;
      rhs[n + 2 * l] = dot(u, g.patch_t2_x[l], g.patch_t2_y[l], g.patch_t2_z[l]) * gl * amplitude;
    }
    if (ground_present) {
      // For H the roles swap: the component along (-sin φ, cos φ) takes -rv, the other horizontal
      // part takes -rh, and z takes +rh.
      const cdouble tt = (u[1] * cp - u[0] * sp) * (rv - rh);
      const cvec d = {-(rh * u[0] - tt * sp), -(rh * u[1] + tt * cp), rh * u[2]};
      for (int l = 0; l < m; ++l) {
        const double a = -two_pi * (w[0] * g.patch_x[l] + w[1] * g.patch_y[l] - w[2] * g.patch_z[l]);
        const cdouble gl = exp_j(a) * g.patch_sign[l] * kFreeSpaceAdmittance;
        rhs[n + 2 * l + 1] += dot(d, g.patch_t1_x[l], g.patch_t1_y[l], g.patch_t1_z[l]) * gl * amplitude;
        rhs[n + 2 * l] += dot(d, g.patch_t2_x[l], g.patch_t2_y[l], g.patch_t2_z[l]) * gl * amplitude;
      }
    }
    return 0;
  }

  if (kind != 4) return 0;
  // Elementary current source at (p1, p2, p3), elevation p4, azimuth p5, moment p6.
  const double ds = p6 * 59.958, dsh = p6 / (2.0 * two_pi);
  // The element's axis, from elevation p4 above the xy plane and azimuth p5.
  const std::array<double, 3> w = {std::cos(p4) * std::cos(p5), std::cos(p4) * std::sin(p5), std::sin(p4)};
  // Points 0..n-1 are segments. Point n + l is patch l, whose two equations sit at n + 2l and n +
  // 2l + 1.
  for (int point = 0; point < n + m; ++point) {
    const bool segment = point < n;
    const int l = point - n;
    const double x = segment ? g.seg_x[point] : g.patch_x[l];
    const double y = segment ? g.seg_y[point] : g.patch_y[l];
    const double z = segment ? g.seg_z[point] : g.patch_z[l];
    const double dx = x - p1, dy = y - p2, dz = z - p3;
    const double r2 = dx * dx + dy * dy + dz * dz;
    // The element's own point has no defined field; it gets none (never a value left
    // over from an earlier pass).
    if (r2 < 1e-30) {
      if (segment) {
        rhs[point] = 0.0;
      } else {
        rhs[n + 2 * l] = rhs[n + 2 * l + 1] = 0.0;
      }
      continue;
    }
    const double r = std::sqrt(r2);
    const std::array<double, 3> u = {dx / r, dy / r, dz / r};
    const double cth = u[0] * w[0] + u[1] * w[1] + u[2] * w[2];
    // max keeps rounding from pushing cth² past 1 and taking the square root of a negative.
    const double sth = std::sqrt(std::max(0.0, 1.0 - cth * cth));
    std::array<double, 3> q = {u[0] - cth * w[0], u[1] - cth * w[1], u[2] - cth * w[2]};
    const double qn = std::sqrt(q[0] * q[0] + q[1] * q[1] + q[2] * q[2]);
    // On the axis q is undefined. sth is then about 0, and erho and h both scale with sth, so the
    // choice of x makes no difference.
    if (qn < 1e-30) {
      q = {1.0, 0.0, 0.0};
    } else {
      for (double& v : q) v /= qn;
    }
    const cdouble phase = exp_j(-two_pi * r);
    if (segment) {
      // er and et are the radial and transverse dipole fields. They are rotated into ez along the
      // axis w and erho along q before projecting on the segment.
      const cdouble k = (1.0 - cdouble(0.0, 1.0) / (two_pi * r)) / r2;
      const cdouble er = ds * phase * k * cth;
      const cdouble et = 0.5 * ds * phase * (cdouble(0.0, two_pi / r) + k) * sth;
      const cdouble ez = er * cth - et * sth, erho = er * sth + et * cth;
      const cvec c = {ez * w[0] + erho * q[0], ez * w[1] + erho * q[1], ez * w[2] + erho * q[2]};
      rhs[point] = -dot(c, g.seg_dir_x[point], g.seg_dir_y[point], g.seg_dir_z[point]);
    } else {
      // The H field circles the axis along w × q, with magnitude proportional to sth.
      const cdouble h = dsh * phase * (1.0 / r + cdouble(0.0, two_pi)) / r * sth * g.patch_sign[l];
      const std::array<double, 3> wq = {w[1] * q[2] - w[2] * q[1], w[2] * q[0] - w[0] * q[2],
                                        w[0] * q[1] - w[1] * q[0]};
      const cvec c = {h * wq[0], h * wq[1], h * wq[2]};
      rhs[n + 2 * l + 1] = dot(c, g.patch_t1_x[l], g.patch_t1_y[l], g.patch_t1_z[l]);
      rhs[n + 2 * l] = dot(c, g.patch_t2_x[l], g.patch_t2_y[l], g.patch_t2_z[l]);
    }
  }
  return 0;
}

}  // namespace vorlix
