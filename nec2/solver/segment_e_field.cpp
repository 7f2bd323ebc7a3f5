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

// Axial and radial part of one current part turned into x, y, z (in real arithmetic:
// this runs for every segment pair of the fill).
inline vec3 to_cartesian(cdouble axial, cdouble radial, const point3& d, const point3& u) {
  const double ar = axial.real(), ai = axial.imag(), rr = radial.real(), ri = radial.imag();
  return {cdouble(ar * d[0] + rr * u[0], ai * d[0] + ri * u[0]), cdouble(ar * d[1] + rr * u[1], ai * d[1] + ri * u[1]),
          cdouble(ar * d[2] + rr * u[2], ai * d[2] + ri * u[2])};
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
      const double inverse = 1.0 / rh;
      for (double& c : u) c *= inverse;
    } else {
      u = {0.0, 0.0, 0.0};
    }
    const double r = std::sqrt(zp * zp + rh * rh);

    vec3 constant, sine, cosine;
    if (r >= lumped_distance) {
      // The fields of a current element, written out in real arithmetic (the inner loop
      // of the fill beyond one wavelength).
      const double inverse_r = 1.0 / r;
      const double rmag = k * r, q = inverse_r / k;
      const double cth = zp * inverse_r, px = rh * inverse_r;
      const double co = std::cos(rmag), si = std::sin(rmag);
      // A = eta cth exp(-j rmag) (1 - j q) / py, B = eta px exp(-j rmag) (1 + j (rmag - q)) / (2 py)
      // with py = k r^2.
      const double over_py = q * inverse_r;
      const double fa = kEta * cth * over_py, fb = 0.5 * kEta * px * over_py, w = rmag - q;
      const double ar = fa * (co - si * q), ai = -fa * (co * q + si);
      const double br = fb * (co + si * w), bi = fb * (co * w - si);
      // Axial Ea = A cth - B px and radial Er = A px + B cth.
      const double ear = ar * cth - br * px, eai = ai * cth - bi * px;
      const double err = ar * px + br * cth, eri = ai * px + bi * cth;
      if (work.lumped_length != s) {
        work.lumped_length = s;
        work.lumped_cosine_moment = std::sin(pi * s) / pi;
      }
      const double f = work.lumped_cosine_moment;
      constant = to_cartesian({ear * s, eai * s}, {err * s, eri * s}, d, u);
      cosine = to_cartesian({ear * f, eai * f}, {err * f, eri * f}, d, u);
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
      const cdouble zr = reflection_point_impedance_ratio(*this, xi, yi, zi, xj, yj, zj);
      const image_reflection ir = reflection_at(zr, dx, dy, dz, r);
      for (vec3* t : {&constant, &sine, &cosine}) reflect(*t, -ir.rc.rv, -ir.rc.rh, ir.px, ir.py);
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
