// H field of a wire segment: the azimuthal free-space field of the three current parts
// (the constant part by adaptive integration along the segment) and the ground image.
#include <array>
#include <cmath>

#include "nec2/geometry/math_util.h"
#include "nec2/geometry/nec_context.h"
#include "nec2/solver/adaptive_romberg.h"
#include "nec2/solver/reflection.h"

namespace vorlix {

namespace {

using cdouble = std::complex<double>;

// Upper bound on the intervals the adaptive Romberg rule may split the constant-part integral
// into. It also sets the smallest step in near_h_kernel, which is the range divided by ten times
// this count.
constexpr int kMaxIntervals = 65536;
constexpr double kTolerance = 1e-4;

cdouble as_complex(const integral_pair& p) { return {p.re, p.im}; }

}  // namespace

// Pass 0 takes the segment as it is. Any later pass mirrors the source's z and its axis z
// component to form the image. The point's offset from the source centre is split into a along the
// axis and a perpendicular part. phi is the unit axis crossed with that perpendicular part, and
// the three current parts' fields lie along it. Pass 0 sets the fields and the image pass
// subtracts from them, so pass 0 must run first.
void nec_context::segment_h_field(field_workspace& work, double x, double y, double z, double radius_term) const {
  const double ox = x - work.src_x, oy = y - work.src_y;
  const double dxs = work.src_dir_x, dys = work.src_dir_y;
  for (int pass = 0; pass < ground.ground_mode; ++pass) {
    const double f = pass == 0 ? 1.0 : -1.0;
    const double dzs = work.src_dir_z * f;
    const double oz = z - f * work.src_z;
    const double a = ox * dxs + oy * dys + oz * dzs;
    double rx = ox - a * dxs, ry = oy - a * dys, rz = oz - a * dzs;
    const double rh = std::sqrt(rx * rx + ry * ry + rz * rz + radius_term * radius_term);
    // A point on the axis with no radius term has no azimuthal direction. Pass 0 then leaves all
    // three fields zero, and the image pass adds nothing.
    if (rh <= 1e-10) {
      if (pass == 0) {
        work.field_const = {};
        work.field_sine = {};
        work.field_cosine = {};
      }
      continue;
    }
    rx /= rh;
    ry /= rh;
    rz /= rh;
    const point3 phi{dys * rz - dzs * ry, dzs * rx - dxs * rz, dxs * ry - dys * rx};
    // The free-space magnitudes depend only on the segment length, the perpendicular distance and
    // the axial offset. The same call serves the image, because the mirrored axis and offset were
    // built above.
    const h_free_fields h = work.segment_h_field_free(work.src_length, rh, a);
    if (pass == 0) {
      for (int c = 0; c < 3; ++c) {
        work.field_const[c] = h.hk * phi[c];
        work.field_sine[c] = h.hs * phi[c];
        work.field_cosine[c] = h.hc * phi[c];
      }
      continue;
    }
    // Copied to complex values so that reflect can apply complex coefficients in place.
    std::array<cdouble, 3> w{phi[0], phi[1], phi[2]};
    if (ground.ground_model != 1) {
      const cdouble zx = reflection_point_impedance_ratio(*this, x, y, z, work.src_x, work.src_y, work.src_z);
      // The distance passed here is the full image-to-point distance, from the axial and
      // perpendicular parts.
      const image_reflection ir = reflection_at(zx, ox, oy, oz, std::sqrt(a * a + rh * rh));
      // The coefficients are negated because the loop below subtracts the image. The net effect is
      // the reflected field added with the ground's own sign.
      reflect(w, -ir.rc.rh, -ir.rc.rv, ir.px, ir.py);
    }
    for (int c = 0; c < 3; ++c) {
      work.field_const[c] -= h.hk * w[c];
      work.field_sine[c] -= h.hs * w[c];
      work.field_cosine[c] -= h.hc * w[c];
    }
  }
}

h_free_fields field_workspace::segment_h_field_free(double length, double rho, double offset) {
  if (rho < 1e-10) return {};
  const double zp = std::fabs(offset), sg = offset >= 0.0 ? 1.0 : -1.0;
  const double dh = 0.5 * length;
  const double z1 = zp + dh, z2 = zp - dh;
  const double qz = z2 >= 1e-7 ? rho / z2 : 1.0;
  const double dk = two_pi * dh, cd = std::cos(dk), sd = std::sin(dk);
  h_free_fields h;
  // The constant part is always integrated numerically. Lengths are turned into phase by two_pi,
  // with the segment running from -dk to dk.
  h.hk = as_complex(near_h_kernel(-dk, dk, two_pi * rho, two_pi * zp));
  if (qz >= 0.001) {
    const double r1 = std::sqrt(rho * rho + z1 * z1), r2 = std::sqrt(rho * rho + z2 * z2);
    const cdouble e1 = exp_j(-two_pi * r1), e2 = exp_j(-two_pi * r2);
    const cdouble t1 = z1 * e1 / r1, t2 = z2 * e2 / r2;
    const cdouble scale = cdouble(0.0, -1.0) / (2.0 * two_pi * rho);
    h.hs = (cd * (e2 - e1) - complex_j * sd * (t2 + t1)) * sg * scale;
    h.hc = (-sd * (e2 + e1) - complex_j * cd * (t2 - t1)) * scale;
    return h;
  }
  // Beyond the segment end close to its axis: the series form.
  const cdouble e1 = cdouble(cd, sd) / (z2 * z2), e2 = cdouble(cd, -sd) / (z1 * z1);
  const double t1 = two_pi * (1.0 / z1 - 1.0 / z2);
  const cdouble t2 = exp_j(-two_pi * zp) * rho / (4.0 * two_pi);
  h.hs = t2 * (t1 + (e1 + e2) * sd) * sg;
  h.hc = t2 * (cdouble(0.0, -t1) + (e1 - e2) * cd);
  return h;
}

// Reads h_kernel_z and h_kernel_rho2, so near_h_kernel must store them before any call. The pair
// is the real and imaginary part of e^{-jr}(1+jr)/r^3, with r the distance in radians from zeta.
integral_pair field_workspace::h_kernel_integrand(double zeta) const {
  const double w = zeta - h_kernel_z;
  const double rs = w * w + h_kernel_rho2;
  const double r = std::sqrt(rs);
  const double r2 = 1.0 / rs, r3 = r2 / r;
  const double sine = std::sin(r), cosine = std::cos(r);
  return {sine * r2 + cosine * r3, cosine * r2 - sine * r3};
}

// Stores the point's axial position and squared radius for the integrand, then integrates over
// [lower, upper]. Convergence is judged on the one complex value by parts_agree. The sum is
// finally scaled by rho_k/2.
integral_pair field_workspace::near_h_kernel(double lower, double upper, double rho_k, double z_k) {
  h_kernel_z = z_k;
  h_kernel_rho2 = rho_k * rho_k;
  const romberg_limits limits{kMaxIntervals, (upper - lower) / (10.0 * kMaxIntervals), false};
  const romberg_values<1> sum = adaptive_romberg<1>(
      lower, upper, limits, [this](double zeta) { return romberg_values<1>{as_complex(h_kernel_integrand(zeta))}; },
      [](const romberg_values<1>& coarse, const romberg_values<1>& fine) {
        return parts_agree(coarse[0], fine[0], kTolerance);
      });
  return {rho_k * sum[0].real() * 0.5, rho_k * sum[0].imag() * 0.5};
}

}  // namespace vorlix
