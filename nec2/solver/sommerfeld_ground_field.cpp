// The Sommerfeld ground term of a segment's field: from the interpolation grids for a
// current element along the segment, integrated by Romberg steps, or from Norton's
// formulas for the current lumped at the centre.
#include <algorithm>
#include <cmath>

#include "nec2/geometry/math_util.h"
#include "nec2/geometry/matrix_algebra.h"
#include "nec2/geometry/nec_context.h"
#include "nec2/geometry/nec_exception.h"

namespace vorlix {

namespace {

using cdouble = std::complex<double>;

constexpr cdouble kC4{0.0, 4.771341189};
constexpr double kTolerance = 1e-4;

// Magnitude of the constant-current part of nine values: the convergence measure.
double constant_magnitude(const field_nine& v) {
  return std::sqrt(std::norm(v[0]) + std::norm(v[1]) + std::norm(v[2]));
}

}  // namespace

void nec_context::sommerfeld_components(field_workspace& work, double t, field_nine& out) const {
  const double cx = work.src_dir_x, cy = work.src_dir_y, cz = work.src_dir_z;
  const double xt = work.src_x + t * cx, yt = work.src_y + t * cy, zt = work.src_z + t * cz;
  double rhx = work.displaced_x - xt, rhy = work.displaced_y - yt;
  const double rhs = rhx * rhx + rhy * rhy;
  const double rho = std::sqrt(rhs);
  double phx = 0.0, phy = 1.0;
  if (rho > 0.0) {
    rhx /= rho;
    rhy /= rho;
    phx = -rhy;
    phy = rhx;
  } else {
    rhx = 1.0;
    rhy = 0.0;
  }
  const double sn = work.horiz_share;
  double cph = rhx * work.horiz_dir_x + rhy * work.horiz_dir_y;
  double sph = rhy * work.horiz_dir_x - rhx * work.horiz_dir_y;
  if (std::fabs(cph) < 1e-10) cph = 0.0;
  if (std::fabs(sph) < 1e-10) sph = 0.0;

  nec_ground_wave_record& wave = work.norton_record;
  wave.image_height = work.displaced_z + zt;
  const double zphs = wave.image_height * wave.image_height;
  const double r2s = rhs + zphs;
  wave.image_distance = std::sqrt(r2s);
  const double rk = two_pi * wave.image_distance;
  wave.image_moment = cdouble(std::cos(rk), -std::sin(rk));

  if (work.ground_field_mode == 1) {
    const double theta = rho < 1e-12 ? half_pi : std::atan(wave.image_height / rho);
    cdouble erv, ezv, erh, eph;
    ground_grid.look_up(wave.image_distance, theta, work.grid_block, erv, ezv, erh, eph);
    wave.image_moment /= wave.image_distance;
    const cdouble xx2 = wave.image_moment;
    const double f = sn * cph;
    const cdouble erh1 = xx2 * (cz * erv + f * erh);
    const cdouble ezh1 = xx2 * (cz * ezv - f * erv);
    const cdouble eph1 = sn * sph * xx2 * eph;
    out[0] = erh1 * rhx + eph1 * phx;
    out[1] = erh1 * rhy + eph1 * phy;
    out[2] = ezh1;
    const double rt = two_pi * t, sine = std::sin(rt), cosine = std::cos(rt);
    for (int c = 0; c < 3; ++c) {
      out[3 + c] = out[c] * sine;
      out[6 + c] = out[c] * cosine;
    }
    return;
  }

  wave.direct_distance = 1.0;
  wave.direct_height = 1.0;
  wave.direct_moment = 0.0;
  wave.surface_ratio = ground_wave_record.surface_ratio;
  wave.surface_ratio_sq = ground_wave_record.surface_ratio_sq;
  cdouble erv, ezv, erh, ezh, eph;
  norton_ground_wave(erv, ezv, erh, ezh, eph, wave);
  cdouble et = -kC4 * image_factor * wave.image_moment / (r2s * wave.image_distance);
  const cdouble er = 2.0 * et * cdouble(1.0, rk);
  et = et * cdouble(1.0 - rk * rk, rk);
  const cdouble hrv = (er + et) * rho * wave.image_height / r2s;
  const cdouble hrh = (rhs * er - et * zphs) / r2s;
  const cdouble hzv = (zphs * er - et * rhs) / r2s;
  erv -= hrv;
  ezv -= hzv;
  erh += hrh;
  ezh += hrv;
  eph += et;
  erv *= cz;
  ezv *= cz;
  erh *= sn * cph;
  ezh *= sn * cph;
  eph *= sn * sph;
  erh = erv + erh;
  const double s = work.src_length;
  out[0] = (erh * rhx + eph * phx) * s;
  out[1] = (erh * rhy + eph * phy) * s;
  out[2] = (ezv + ezh) * s;
  const double q = pi * s, lumped = std::sin(q) / q;
  for (int c = 0; c < 3; ++c) {
    out[3 + c] = 0.0;
    out[6 + c] = out[c] * lumped;
  }
}

void nec_context::romberg_ground_field(field_workspace& work, double a, double b, field_nine& sum, double dmin) const {
  const double s = b - a;
  if (s < 0.0) throw nec_exception("ERROR - B LESS THAN A IN ROM2");
  // The finest division: one interval per segment and patch of the structure.
  const int max_intervals = std::max(1, geometry.n_plus_m);
  const double ep = s / (1e4 * max_intervals);
  const double zend = b - ep;
  sum.fill(0.0);
  int ns = 1, nt = 0;
  double z = a;
  field_nine g1, g2, g3, g4, g5, t00, t01, t10, t02, t11, t20;
  sommerfeld_components(work, z, g1);
  double dz = 0.0, dzot = 0.0;
  bool new_step = true;
  while (true) {
    if (new_step) {
      dz = s / ns;
      if (z + dz >= b) {
        dz = b - z;
        if (dz <= ep) return;
      }
      dzot = 0.5 * dz;
      sommerfeld_components(work, z + dzot, g3);
      sommerfeld_components(work, z + dz, g5);
    }
    for (int i = 0; i < 9; ++i) {
      t00[i] = (g1[i] + g5[i]) * dzot;
      t01[i] = (t00[i] + dz * g3[i]) * 0.5;
      t10[i] = (4.0 * t01[i] - t00[i]) / 3.0;
    }
    const field_nine* accepted = &t10;
    if (test_convergence_single(constant_magnitude(t01), constant_magnitude(t10), dmin) <= kTolerance) {
      nt += 2;
    } else {
      sommerfeld_components(work, z + 0.25 * dz, g2);
      sommerfeld_components(work, z + 0.75 * dz, g4);
      for (int i = 0; i < 9; ++i) {
        t02[i] = (t01[i] + dzot * (g2[i] + g4[i])) * 0.5;
        t11[i] = (4.0 * t02[i] - t01[i]) / 3.0;
        t20[i] = (16.0 * t11[i] - t10[i]) / 15.0;
      }
      accepted = &t20;
      if (test_convergence_single(constant_magnitude(t11), constant_magnitude(t20), dmin) <= kTolerance) {
        nt += 1;
      } else if (ns < max_intervals) {
        // Halve the step in place, reusing the samples at its new end and middle.
        nt = 0;
        ns *= 2;
        dz = s / ns;
        dzot = 0.5 * dz;
        g5 = g3;
        g3 = g2;
        new_step = false;
        continue;
      } else {
        nt = 1;
      }
    }
    for (int i = 0; i < 9; ++i) sum[i] += (*accepted)[i];
    z += dz;
    if (z > zend) return;
    g1 = g5;
    if (nt > 3 && ns > 1) {
      ns /= 2;
      nt = 1;
    }
    new_step = true;
  }
}

}  // namespace vorlix
