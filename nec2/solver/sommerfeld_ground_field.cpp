// The Sommerfeld ground term of a segment's field: from the interpolation grids for a
// current element along the segment, integrated by Romberg steps, or from Norton's
// formulas for the current lumped at the centre.
#include <algorithm>
#include <cmath>

#include "nec2/geometry/math_util.h"
#include "nec2/geometry/matrix_algebra.h"
#include "nec2/geometry/nec_context.h"
#include "nec2/geometry/nec_exception.h"
#include "nec2/solver/adaptive_romberg.h"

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

// The current element sits at t along the axis from the source centre. rho is its horizontal
// distance to the displaced point, with a fixed radial direction when that distance is zero. The
// image height adds the element's height to the displaced point's height. out holds nine values:
// the constant part in [0..2], the sine part in [3..5] and the cosine part in [6..8].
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
  // Near-zero projections are snapped to zero so that rounding leaves no stray horizontal terms.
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
    // The elevation of the image path is set to half_pi when the element is directly below the
    // point.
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
    // The grid mode gives the element's field. The sine and cosine parts are its constant part
    // times sin(2πt) and cos(2πt).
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
  // The image term scaled by image_factor is taken off the Norton values.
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
  // Here the current is lumped at the centre, so the sine part vanishes. The cosine part is the
  // mean of cos(2πt) over the segment, sin(πs)/(πs). For example, s = 0.1 gives about 0.984.
  const double q = pi * s, lumped = std::sin(q) / q;
  for (int c = 0; c < 3; ++c) {
    out[3 + c] = 0.0;
    out[6 + c] = out[c] * lumped;
  }
}

// Integrates the nine values over [a, b]. The number of intervals is capped at one per segment and
// patch, with a minimum step of length/(1e4·cap). Convergence looks only at the constant part's
// magnitude, measured against dmin.
void nec_context::romberg_ground_field(field_workspace& work, double a, double b, field_nine& sum, double dmin) const {
  const double s = b - a;
  if (s < 0.0) throw nec_exception("ERROR - B LESS THAN A IN ROM2");
  // The finest division: one interval per segment and patch of the structure.
  const int max_intervals = std::max(1, geometry.n_plus_m);
  const romberg_limits limits{max_intervals, s / (1e4 * max_intervals), true};
  sum = adaptive_romberg<9>(
      a, b, limits,
      [&](double t) {
        field_nine values;
        sommerfeld_components(work, t, values);
        return values;
      },
      [dmin](const field_nine& coarse, const field_nine& fine) {
        return test_convergence_single(constant_magnitude(coarse), constant_magnitude(fine), dmin) <= kTolerance;
      });
}

}  // namespace vorlix
