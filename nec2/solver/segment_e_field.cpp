// E field of a wire segment: free-space kernel or lumped element, the ground's image
// and the Sommerfeld-Norton correction.
#include <array>
#include <cmath>

#include "nec2/geometry/math_util.h"
#include "nec2/geometry/nec_context.h"
#include "nec2/solver/reflection.h"

namespace vorlix {

namespace {

using cdouble = std::complex<double>;
using vec3 = std::array<cdouble, 3>;

constexpr double kEta = 376.73;

// Axial and radial part of one current part turned into x, y, z.
vec3 to_cartesian(cdouble axial, cdouble radial, const point3& d, const point3& u) {
  return {axial * d[0] + radial * u[0], axial * d[1] + radial * u[1], axial * d[2] + radial * u[2]};
}

// Reflection of an image triple over the finite ground: refs for the whole field and
// refps for its component across the plane of incidence (qx, qy).
void reflect(vec3& t, cdouble refs, cdouble refps, double qx, double qy) {
  const cdouble h = qx * t[0] + qy * t[1];
  t[0] = refs * t[0] + refps * qx * h;
  t[1] = refs * t[1] + refps * qy * h;
  t[2] = refs * t[2];
}

}  // namespace

void nec_context::segment_e_field(field_workspace& work, double xi, double yi, double zi, double ai, int ij) const {
  const double k = two_pi;
  const double xj = work.src_x, yj = work.src_y, zj = work.src_z;
  const double cx = work.src_dir_x, cy = work.src_dir_y, cz = work.src_dir_z;
  const double s = work.src_length, b = work.src_radius;
  const double dx = xi - xj, dy = yi - yj;
  int ijx = ij;
  double sigma = -1.0;

  for (int pass = 0; pass < ground.ground_mode; ++pass) {
    if (pass == 1) ijx = 1;  // the image is never the self term
    sigma = -sigma;
    const point3 d{cx, cy, sigma * cz};
    const double dz = zi - sigma * zj;
    const double zp = dx * cx + dy * cy + dz * sigma * cz;
    point3 u{dx - zp * d[0], dy - zp * d[1], dz - zp * d[2]};
    const double rh = std::sqrt(u[0] * u[0] + u[1] * u[1] + u[2] * u[2] + ai * ai);
    if (rh > 1e-10) {
      for (double& c : u) c /= rh;
    } else {
      u = {0.0, 0.0, 0.0};
    }
    const double r = std::sqrt(zp * zp + rh * rh);

    vec3 constant, sine, cosine;
    if (r >= lumped_distance) {
      const double rmag = k * r;
      const double cth = zp / r, px = rh / r;
      const cdouble e0(std::cos(rmag), -std::sin(rmag));
      const double py = k * r * r;
      const cdouble a = kEta * cth * e0 * cdouble(1.0, -1.0 / rmag) / py;
      const cdouble bb = kEta * px * e0 * cdouble(1.0, rmag - 1.0 / rmag) / (2.0 * py);
      const cdouble ea = a * cth - bb * px, er = a * px + bb * cth;
      const double f = std::sin(pi * s) / pi;
      constant = to_cartesian(ea * s, er * s, d, u);
      cosine = to_cartesian(ea * f, er * f, d, u);
      sine = {0.0, 0.0, 0.0};
    } else {
      const kernel_fields f =
          extended_kernel ? work.extended_kernel_field(b, s, zp, rh, k, ijx, work.src_end1_kind, work.src_end2_kind)
                          : work.thin_kernel_field(s, zp, rh, k, ijx);
      sine = to_cartesian(f.ezs, f.ers, d, u);
      cosine = to_cartesian(f.ezc, f.erc, d, u);
      constant = to_cartesian(f.ezk, f.erk, d, u);
    }

    if (pass == 0) {
      work.field_const = constant;
      work.field_sine = sine;
      work.field_cosine = cosine;
      continue;
    }
    if (ground.ground_model == 0) {
      cdouble zr = impedance_ratio;
      const double xymag = std::sqrt(dx * dx + dy * dy);
      if (ground.radial_count != 0) {
        // Surface impedance of the radial screen at the specular point.
        const double xs = (xi * zj + zi * xj) / (zi + zj), ys = (yi * zj + zi * yj) / (zi + zj);
        const double rhos = std::sqrt(xs * xs + ys * ys + screen_ref_distance * screen_ref_distance);
        if (rhos <= screen_radius_wl) {
          const cdouble zscrn = screen_impedance_factor * rhos * std::log(rhos / screen_ref_distance);
          zr = zscrn * impedance_ratio / (kEta * impedance_ratio + zscrn);
        }
      }
      double qx = 0.0, qy = 0.0, cth = 1.0;
      cdouble w = 1.0;
      if (xymag > 1e-6) {
        qx = -dy / xymag;
        qy = dx / xymag;
        cth = dz / r;
        w = std::sqrt(1.0 - zr * zr * (1.0 - cth * cth));
      }
      const reflection_coefficients rc = fresnel_coefficients(zr, cth, w);
      const cdouble refs = -rc.rv, refps = -rc.rh - refs;
      reflect(constant, refs, refps, qx, qy);
      reflect(sine, refs, refps, qx, qy);
      reflect(cosine, refs, refps, qx, qy);
    }
    for (int c = 0; c < 3; ++c) {
      work.field_const[c] -= constant[c] * image_factor;
      work.field_sine[c] -= sine[c] * image_factor;
      work.field_cosine[c] -= cosine[c] * image_factor;
    }
  }
  if (ground.ground_mode != 2 || ground.ground_model != 2) return;

  // Sommerfeld-Norton correction.
  work.horiz_share = std::sqrt(cx * cx + cy * cy);
  if (work.horiz_share >= 1e-5) {
    work.horiz_dir_x = cx / work.horiz_share;
    work.horiz_dir_y = cy / work.horiz_share;
  } else {
    work.horiz_share = 0.0;
    work.horiz_dir_x = 1.0;
    work.horiz_dir_y = 0.0;
  }
  const double dz = zi + zj;
  const point3 v{cy * dz + cz * dy, -cz * dx - cx * dz, cx * dy - cy * dx};
  const double q = v[0] * v[0] + v[1] * v[1] + v[2] * v[2];
  if (q <= 1e-10) {
    work.displaced_x = xi - ai * work.horiz_dir_y;
    work.displaced_y = yi + ai * work.horiz_dir_x;
    work.displaced_z = zi;
  } else {
    double g = ai / std::sqrt(q);
    if (v[2] < 0.0) g = -g;
    work.displaced_x = xi + g * v[0];
    work.displaced_y = yi + g * v[1];
    work.displaced_z = zi + g * v[2];
  }
  const double r2 = dx * dx + dy * dy + dz * dz;
  field_nine e{};
  if (r2 <= 0.95) {
    work.ground_field_mode = 1;
    const double dmin = 0.01 * std::sqrt(std::norm(work.field_const[0]) + std::norm(work.field_const[1]) +
                                         std::norm(work.field_const[2]));
    romberg_ground_field(work, -0.5 * s, 0.5 * s, e, dmin);
  } else {
    work.ground_field_mode = 2;
    sommerfeld_components(work, 0.0, e);
    // Thin-wire correction of the lumped element's field near its axis.
    const double zq = dx * cx + dy * cy - dz * cz;
    const double rq = r2 - zq * zq;
    const double dm = rq > 1e-10 ? std::sqrt(rq / (rq + ai * ai)) : 0.0;
    if (dm <= 0.95) {
      const double c = 1.0 - dm;
      for (int part = 0; part < 9; part += 3) {
        cdouble* w = &e[part];
        const cdouble along = (w[0] * cx + w[1] * cy - w[2] * cz) * c;
        w[0] = dm * w[0] + along * cx;
        w[1] = dm * w[1] + along * cy;
        w[2] = dm * w[2] - along * cz;
      }
    }
  }
  for (int c = 0; c < 3; ++c) {
    work.field_const[c] += e[c];
    work.field_sine[c] += e[3 + c];
    work.field_cosine[c] += e[6 + c];
  }
}

}  // namespace vorlix
