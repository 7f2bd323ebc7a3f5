// Far field of the solved currents of segments and patches, with the ground's image
// (and, in the pattern modes 2 to 6, a second medium and a radial screen), and the
// field near the ground with Norton's surface wave.
#include <array>
#include <cmath>

#include "nec2/geometry/math_util.h"
#include "nec2/geometry/nec_context.h"
#include "nec2/geometry/nec_exception.h"
#include "nec2/solver/reflection.h"

namespace vorlix {

namespace {

using cdouble = std::complex<double>;
using vec3 = std::array<cdouble, 3>;

// Free-space impedance in ohms, used to combine the radial screen's impedance with the ground's.
constexpr double kEta = 376.73;
constexpr cdouble kK3{0.0, -29.97922085};  // wire far-field factor
constexpr cdouble kK4{0.0, 188.365};       // patch far-field factor

// S_i(v) of a segment of length l with current a + b sin + c cos, w = -(v . d).
cdouble segment_factor(double w, double l, cdouble a, cdouble b, cdouble c) {
  // h = π l, and tp and bt are h(1 ± w). Below 1e-7 the quotients use their series to avoid
  // dividing by nearly zero. At w = 0 this gives p = 2h, st = sb = sin h / h, q = 0 and r = 2 sin
  // h, so S = 2h a + 2 sin(h) c.
  const double h = pi * l, sg = w * h, tp = h + sg, bt = h - sg;
  const double p = std::fabs(w) >= 1e-7 ? 2.0 * std::sin(sg) / w : (2.0 - w * w * h * h / 3.0) * h;
  const double st = std::fabs(tp) >= 1e-7 ? std::sin(tp) / tp : 1.0 - tp * tp / 6.0;
  const double sb = std::fabs(bt) >= 1e-7 ? std::sin(bt) / bt : 1.0 - bt * bt / 6.0;
  const double q = h * (sb - st), r = h * (sb + st);
  // p a - j q b + r c in real arithmetic (once per segment and direction).
  return {p * a.real() + q * b.imag() + r * c.real(), p * a.imag() - q * b.real() + r * c.imag()};
}

// Fresnel coefficients of a medium with impedance ratio z at zenith angle theta.
reflection_coefficients medium_coefficients(cdouble z, double cos_theta, double sin_theta) {
  // The square root is the transmitted cosine, sqrt(1 - z² sin²θ), which the Fresnel coefficients
  // need.
  return fresnel_coefficients(z, cos_theta, std::sqrt(1.0 - z * z * (sin_theta * sin_theta)));
}

}  // namespace

// Each patch's three current components (three per patch in patch_currents) are weighted by area
// and the phase exp(j 2π u·r). Then only the part transverse to u (along·u - c) is kept and scaled
// by kK4.
std::array<std::complex<double>, 3> c_geometry::patch_far_field(
    double ux, double uy, double uz, std::span<const std::complex<double>> patch_currents) const {
  vec3 c{};
  for (int j = 0; j < patch_count; ++j) {
    const double ph = two_pi * (ux * patch_x[j] + uy * patch_y[j] + uz * patch_z[j]);
    const cdouble wj = exp_j(ph) * patch_area[j];
    for (int k = 0; k < 3; ++k) c[k] += wj * patch_currents[3 * j + k];
  }
  const cdouble along = ux * c[0] + uy * c[1] + uz * c[2];
  return {kK4 * (along * ux - c[0]), kK4 * (along * uy - c[1]), kK4 * (along * uz - c[2])};
}

// u is the unit vector toward (θ, φ), θ̂ is (thx, thy, thz) and φ̂ is (phx, phy, 0). The ground
// image enters only when ground_mode is 2.
void nec_context::far_field(double theta, double phi, double wavelength, complex& e_theta, complex& e_phi) const {
  const double phx = -std::sin(phi), phy = std::cos(phi);
  const double ct = std::cos(theta), st = std::sin(theta);
  const double thx = ct * phy, thy = -ct * phx, thz = -st;
  const double ux = -thz * phy, uy = thz * phx, uz = ct;
  const int n = geometry.segment_count, m = geometry.patch_count;
  const bool image = ground.ground_mode == 2;

  reflection_coefficients first{-1.0, -1.0};
  // Perfect ground (-1, -1) unless the ground model is finite.
  if (image && ground.ground_model != 1) first = medium_coefficients(impedance_ratio, ct, st);

  vec3 c{};
  if (n >= 1) {
    auto current = [this](int i, double w) {
      return segment_factor(w, geometry.seg_length[i], {cur_a_re[i], cur_a_im[i]}, {cur_b_re[i], cur_b_im[i]},
                            {cur_c_re[i], cur_c_im[i]});
    };
    for (int i = 0; i < n; ++i) {
      const double dx = geometry.seg_dir_x[i], dy = geometry.seg_dir_y[i], dz = geometry.seg_dir_z[i];
      const double arg = two_pi * (geometry.seg_x[i] * ux + geometry.seg_y[i] * uy + geometry.seg_z[i] * uz);
      const cdouble s = exp_j(arg) * current(i, -(ux * dx + uy * dy + uz * dz));
      c[0] += cdouble(s.real() * dx, s.imag() * dx);
      c[1] += cdouble(s.real() * dy, s.imag() * dy);
      c[2] += cdouble(s.real() * dz, s.imag() * dz);
    }
    // The image segment mirrors z in both the phase and the direction term w. Its field is summed
    // apart and combined with the direct field afterwards.
    if (image) {
      const vec3 direct = c;
      vec3 sum{};
      reflection_coefficients second{}, screen{};
      double tau = 0.0, phase_step = 0.0;
      const double medium2_distance = ground.medium2_distance / wavelength;
      // Modes 2 and up evaluate the ground per segment at its reflection point, a horizontal
      // distance zi tan θ away. Mode 4 never selects the second medium, so that medium's
      // coefficients and phase are not computed there.
      if (pattern_mode >= 2) {
        tau = std::tan(theta);
        if (pattern_mode != 4) {
          second = medium_coefficients(ground.second_impedance_ratio(wavelength), ct, st);
          phase_step = -two_pi * 2.0 * (ground.medium2_height / wavelength) * ct;
        }
      }
      for (int i = 0; i < n; ++i) {
        const double dx = geometry.seg_dir_x[i], dy = geometry.seg_dir_y[i], dz = geometry.seg_dir_z[i];
        const double xi = geometry.seg_x[i], yi = geometry.seg_y[i], zi = geometry.seg_z[i];
        double arg = two_pi * (xi * ux + yi * uy - zi * uz);
        reflection_coefficients rc = first;
        if (pattern_mode >= 2) {
          // The coefficients of the ground at this segment's reflection point.
          const double rs = zi * tau, sx = rs * phy + xi;
          // Mode 2 measures only the x coordinate, so its medium boundary is a straight line. Mode
          // 3 measures the radial distance, giving a circular boundary.
          double delta = sx;
          bool cliff = pattern_mode == 2;
          if (pattern_mode >= 3) {
            delta = std::sqrt(sx * sx + (yi - rs * phx) * (yi - rs * phx));
            cliff = pattern_mode == 3;
            if (pattern_mode >= 4) {
              // Inside the screen radius the screen's impedance grows as delta2 · log(delta2 /
              // ref) and is combined with the ground as zs·Z / (η Z + zs). Outside it, mode 5 uses
              // the linear boundary, mode 6 the circular one, and mode 4 the first ground.
              if (screen_radius_wl - delta >= 0.0) {
                const double delta2 = delta + screen_ref_distance;
                cdouble zs = screen_impedance_factor * delta2 * std::log(delta2 / screen_ref_distance);
                zs = zs * impedance_ratio / (kEta * impedance_ratio + zs);
                screen = medium_coefficients(zs, ct, st);
                rc = screen;
              } else if (pattern_mode == 5) {
                delta = rs * phy + xi;
                cliff = true;
              } else {
                cliff = pattern_mode >= 6;
              }
            }
          }
          if (cliff) {
            // Beyond the boundary, the second medium and the path change of its height apply. For
            // example, a height of 0.25 wavelength at θ = 0 shifts the phase by -π.
            if (medium2_distance - delta <= 0.0) {
              rc = second;
              arg += phase_step;
            }
          }
        }
        const cdouble s = exp_j(arg) * current(i, -(ux * dx + uy * dy - uz * dz));
        const vec3 t{s * dx, s * dy, s * dz};
        // Per-segment coefficients must be applied inside the loop. With one coefficient set they
        // are applied once to the summed image below, which gives the same result because the
        // combination is linear.
        if (pattern_mode >= 2) {
          const cdouble pc = (t[0] * phx + t[1] * phy) * (rc.rh - rc.rv);
          sum[0] += t[0] * rc.rv + pc * phx;
          sum[1] += t[1] * rc.rv + pc * phy;
          sum[2] -= t[2] * rc.rv;
        } else {
          for (int k = 0; k < 3; ++k) sum[k] += t[k];
        }
      }
      if (pattern_mode >= 2) {
        for (int k = 0; k < 3; ++k) c[k] = direct[k] + sum[k];
      } else {
        const cdouble pc = (sum[0] * phx + sum[1] * phy) * (first.rh - first.rv);
        c[0] = direct[0] + sum[0] * first.rv + pc * phx;
        c[1] = direct[1] + sum[1] * first.rv + pc * phy;
        c[2] = direct[2] - sum[2] * first.rv;
      }
    }
    // Without patches, only the wire field scaled by kK3 is returned.
    if (m <= 0) {
      e_theta = kK3 * (c[0] * thx + c[1] * thy + c[2] * thz);
      e_phi = kK3 * (c[0] * phx + c[1] * phy);
      return;
    }
  }

  // Patches (never with the cliff or screen coefficients).
  if (m > 0 && currents.length() < n + 3 * m)
    throw nec_exception("far field: the solution holds no currents for the patches");
  // The patch currents follow the n segment currents, three per patch.
  const std::span<const cdouble> patch_currents =
      m > 0 ? std::span<const cdouble>(currents.data() + n, static_cast<std::size_t>(3 * m))
            : std::span<const cdouble>();
  vec3 e{};
  for (int pass = 0; pass < ground.ground_mode; ++pass) {
    // Pass 0 is the direct patch field and pass 1 its image, computed with uz negated.
    const double sign = pass == 0 ? 1.0 : -1.0;
    vec3 g = geometry.patch_far_field(ux, uy, sign * ct, patch_currents);
    if (pass == 0) {
      e = g;
      continue;
    }
    if (ground.ground_model == 1) {
      // A perfect ground (model 1) simply negates the image.
      for (cdouble& v : g) v = -v;
    } else {
      const cdouble pc = (g[0] * phx + g[1] * phy) * (first.rh - first.rv);
      g[0] = g[0] * first.rv + pc * phx;
      g[1] = g[1] * first.rv + pc * phy;
      g[2] = g[2] * first.rv;
    }
    e[0] += g[0];
    e[1] += g[1];
    // The image's vertical component enters with the opposite sign.
    e[2] -= g[2];
  }
  // kK3 scales the wire field here, because patch_far_field already applied kK4.
  for (int k = 0; k < 3; ++k) e[k] += kK3 * c[k];
  e_theta = e[0] * thx + e[1] * thy + e[2] * thz;
  e_phi = e[0] * phx + e[1] * phy;
}

// Distances are in wavelengths, as the phase 2π r shows. The space wave alone, spread by
// exp(-j2πr)/r, is used for ground_mode_value 1, |u| > 0.5 or r > 1e5. Otherwise Norton's surface
// wave is summed segment by segment.
void nec_context::ground_wave_field(double rho, double phi, double z, complex u, int ground_mode_value,
                                    double wavelength, complex& e_theta, complex& e_phi, complex& e_r) {
  const double r = std::sqrt(rho * rho + z * z);
  if (ground_mode_value == 1 || std::abs(u) > 0.5 || r > 1e5) {
    // The space wave alone.
    const double theta = z >= 1e-20 ? std::atan(rho / z) : pi * 0.5;
    far_field(theta, phi, wavelength, e_theta, e_phi);
    const cdouble spread = exp_j(-two_pi * r) / r;
    e_theta *= spread;
    e_phi *= spread;
    e_r = 0.0;
    return;
  }
  nec_ground_wave_record& wave = ground_wave_record;
  wave.surface_ratio = u;
  wave.surface_ratio_sq = u * u;
  const double phx = -std::sin(phi), phy = std::cos(phi);
  // The observation point is rho · (cos φ, sin φ).
  const double rx = rho * phy, ry = -rho * phx;
  vec3 c{};
  for (int i = 0; i < geometry.segment_count; ++i) {
    const double xi = geometry.seg_x[i], yi = geometry.seg_y[i], zi = geometry.seg_z[i];
    const double dxi = geometry.seg_dir_x[i], dyi = geometry.seg_dir_y[i], dzi = geometry.seg_dir_z[i];
    const double ox = rx - xi, oy = ry - yi;
    const double rh = std::sqrt(ox * ox + oy * oy);
    // The horizontal unit vector from the segment to the observer. It defaults to x when the
    // observer lies straight above or below the segment.
    double hx = 1.0, hy = 0.0;
    if (rh >= 1e-6) {
      hx = ox / rh;
      hy = oy / rh;
    }
    // ca is the horizontal length of the segment direction, and cp and sp are the cosine and sine
    // of its angle to (hx, hy). For a nearly vertical segment ca stays at 1 - dzi², which makes
    // the horizontal terms negligible.
    double ca = 1.0 - dzi * dzi, cp = hx, sp = hy;
    if (ca >= 1e-6) {
      ca = std::sqrt(ca);
      const double cb = dxi / ca, sb = dyi / ca;
      cp = hx * cb + hy * sb;
      sp = hy * cb - hx * sb;
    }
    const cdouble a{cur_a_re[i], cur_a_im[i]}, b{cur_b_re[i], cur_b_im[i]}, cc{cur_c_re[i], cur_c_im[i]};
    // Pass 0 records the direct segment and pass 1 its image at -zi. norton_ground_wave reads both
    // from the shared record.
    for (int pass = 0; pass < 2; ++pass) {
      const double sign = pass == 0 ? 1.0 : -1.0;
      const double oz = z - sign * zi;
      const double dist = std::sqrt(ox * ox + oy * oy + oz * oz);
      const double vx = ox / dist, vy = oy / dist, vz = oz / dist;
      const double w = -(vx * dxi + vy * dyi + sign * vz * dzi);
      const cdouble moment = exp_j(two_pi * (xi * vx + yi * vy + sign * zi * vz)) *
                             segment_factor(w, geometry.seg_length[i], a, b, cc) / two_pi;
      if (pass == 0) {
        wave.direct_moment = moment;
        wave.direct_distance = dist;
        wave.direct_height = oz;
      } else {
        wave.image_moment = moment;
        wave.image_distance = dist;
        wave.image_height = oz;
      }
    }
    cdouble erv, ezv, erh, ezh, eph;
    norton_ground_wave(erv, ezv, erh, ezh, eph, wave);
    // The horizontal part is weighted by ca and the angle and the vertical part by dzi, giving the
    // radial, azimuthal and z fields in the segment's horizontal frame.
    erh = erh * cp * ca + erv * dzi;
    eph = eph * sp * ca;
    ezh = ezh * cp * ca + ezv * dzi;
    // Rotates the radial and azimuthal components from (hx, hy) into x and y.
    c[0] += erh * hx - eph * hy;
    c[1] += erh * hy + eph * hx;
    c[2] += ezh;
  }
  // Only the common phase is applied here. No 1/r spreading factor is applied on this path.
  const cdouble spread = exp_j(-two_pi * r);
  for (cdouble& v : c) v *= spread;
  // Projects onto the radial, θ and φ unit vectors at the observation point.
  const double nx = rx / r, ny = ry / r, nz = z / r;
  const double tx = nz * phy, ty = -nz * phx, tz = -rho / r;
  e_theta = c[0] * tx + c[1] * ty + c[2] * tz;
  e_phi = c[0] * phx + c[1] * phy;
  e_r = c[0] * nx + c[1] * ny + c[2] * nz;
}

}  // namespace vorlix
