// Fields of a surface patch, taken as a current element at its centre whose moment is
// its area: the H field (patch observers), the E field (wire observers) and the
// integral over the four patches around a wire-patch junction.
#include <array>
#include <cmath>

#include "nec2/geometry/math_util.h"
#include "nec2/geometry/nec_context.h"
#include "nec2/solver/reflection.h"

namespace vorlix {

namespace {

using cdouble = std::complex<double>;
using vec3 = std::array<cdouble, 3>;

// The image fields of the two patch currents, seen from the image at offset rv (distance
// r): over a perfect ground reversed; otherwise reflected, the E field's horizontal part
// across the plane of incidence with the horizontal coefficient and the rest with the
// vertical one, the H field's the other way round.
void reflect_image(vec3& f1, vec3& f2, bool perfect, cdouble zr, const point3& rv, double r, bool electric) {
  if (perfect) {
    for (int i = 0; i < 3; ++i) {
      f1[i] = -f1[i];
      f2[i] = -f2[i];
    }
    return;
  }
  const image_reflection ir = reflection_at(zr, rv[0], rv[1], rv[2], r);
  const cdouble along = electric ? ir.rc.rv : ir.rc.rh, across = electric ? ir.rc.rh : ir.rc.rv;
  reflect(f1, along, across, ir.px, ir.py);
  reflect(f2, along, across, ir.px, ir.py);
}

}  // namespace

void nec_context::patch_h_field(field_workspace& work, double xi, double yi, double zi) const {
  const double rx = xi - work.src_x, ry = yi - work.src_y;
  work.field_const = {};
  work.field_sine = {};
  double sigma = -1.0;
  for (int pass = 1; pass <= ground.ground_mode; ++pass) {
    sigma = -sigma;
    const double rz = zi - sigma * work.src_z;
    const double rsq = rx * rx + ry * ry + rz * rz;
    if (rsq < 1e-20) continue;
    const double r = std::sqrt(rsq), kr = two_pi * r;
    const double cr = std::cos(kr), sr = std::sin(kr);
    const cdouble gamma = -(cdouble(cr, -sr) + kr * cdouble(sr, cr)) / (12.56637062 * rsq * r) * work.src_length;
    vec3& c = work.field_cosine;
    c = {gamma * rx, gamma * ry, gamma * rz};
    const point3 t1{work.src_t1[0], work.src_t1[1], sigma * work.src_t1[2]};
    const point3 t2{work.src_t2[0], work.src_t2[1], sigma * work.src_t2[2]};
    auto cross = [&c](const point3& t) {
      return vec3{c[1] * t[2] - c[2] * t[1], c[2] * t[0] - c[0] * t[2], c[0] * t[1] - c[1] * t[0]};
    };
    vec3 f1 = cross(t1), f2 = cross(t2);
    if (pass == 2) reflect_image(f1, f2, ground.ground_model == 1, impedance_ratio, {rx, ry, rz}, r, false);
    for (int i = 0; i < 3; ++i) {
      work.field_const[i] += f1[i];
      work.field_sine[i] += f2[i];
    }
  }
}

void nec_context::patch_e_field(field_workspace& work, double xo, double yo, double zo) const {
  constexpr double kC = 4.771341188;
  const bool image = work.image_switch == 2;
  const double zj = image ? -work.src_z : work.src_z;
  const point3 t1{work.src_t1[0], work.src_t1[1], image ? -work.src_t1[2] : work.src_t1[2]};
  const point3 t2{work.src_t2[0], work.src_t2[1], image ? -work.src_t2[2] : work.src_t2[2]};
  const double rx = xo - work.src_x, ry = yo - work.src_y, rz = zo - zj;
  const double r2 = rx * rx + ry * ry + rz * rz;
  if (r2 <= 1e-20) {
    work.field_const = {};
    work.field_sine = {};
    return;
  }
  const double r = std::sqrt(r2);
  const double tt1 = -two_pi * r, tt2 = tt1 * tt1, rt = r2 * r;
  const cdouble er = cdouble(std::sin(tt1), -std::cos(tt1)) * (kC * work.src_length);
  const cdouble q1 = cdouble(tt2 - 1.0, tt1) * er / rt;
  const cdouble q2 = cdouble(3.0 - tt2, -3.0 * tt1) * er / (rt * r2);
  auto field_of = [&](const point3& t) {
    const cdouble e = q2 * (t[0] * rx + t[1] * ry + t[2] * rz);
    return vec3{q1 * t[0] + e * rx, q1 * t[1] + e * ry, q1 * t[2] + e * rz};
  };
  vec3 e1 = field_of(t1), e2 = field_of(t2);
  if (image) reflect_image(e1, e2, ground.ground_model == 1, impedance_ratio, {rx, ry, rz}, r, true);
  work.field_const = e1;
  work.field_sine = e2;
}

void nec_context::junction_patch_integral(field_workspace& work, double xi, double yi, double zi, double dir_x,
                                          double dir_y, double dir_z, field_nine& result) const {
  // The sub-patch centres and area replace the patch's for the calls; restored on
  // every exit.
  struct restore_patch {
    field_workspace& w;
    double x, y, z, area;
    ~restore_patch() {
      w.src_x = x;
      w.src_y = y;
      w.src_z = z;
      w.src_length = area;
    }
  } saved{work, work.src_x, work.src_y, work.src_z, work.src_length};

  const point3 t1 = work.src_t1, t2 = work.src_t2;
  const double a = saved.area;
  const double d = std::sqrt(a) * 0.5;
  const double ds = 4.0 * d / 10.0;
  const double g = 1.0 / a;
  const double f = 1.0 / (2.0 * two_pi * d);
  work.src_length = ds * ds;

  double s1 = d + ds * 0.5;
  point3 p{saved.x + s1 * (t1[0] + t2[0]), saved.y + s1 * (t1[1] + t2[1]), saved.z + s1 * (t1[2] + t2[2])};
  s1 += d;
  const double s2_start = s1;
  field_nine sums{};
  for (int i = 0; i < 10; ++i) {
    s1 -= ds;
    for (int c = 0; c < 3; ++c) p[c] -= ds * t1[c];
    point3 source = p;
    double s2 = s2_start;
    for (int j = 0; j < 10; ++j) {
      s2 -= ds;
      for (int c = 0; c < 3; ++c) source[c] -= ds * t2[c];
      work.src_x = source[0];
      work.src_y = source[1];
      work.src_z = source[2];
      patch_e_field(work, xi, yi, zi);
      const cdouble k = work.field_const[0] * dir_x + work.field_const[1] * dir_y + work.field_const[2] * dir_z;
      const cdouble m = work.field_sine[0] * dir_x + work.field_sine[1] * dir_y + work.field_sine[2] * dir_z;
      const double g1 = (d + s1) * (d + s2) * g, g2 = (d - s1) * (d + s2) * g;
      const double g3 = (d - s1) * (d - s2) * g, g4 = (d + s1) * (d - s2) * g;
      const double q = (s1 * s1 + s2 * s2) * two_pi;
      const double f1 = s1 / q - (g1 - g2 - g3 + g4) * f;
      const double f2 = s2 / q - (g1 + g2 - g3 - g4) * f;
      sums[0] += k * g1;
      sums[1] += k * g2;
      sums[2] += k * g3;
      sums[3] += k * g4;
      sums[4] += m * g1;
      sums[5] += m * g2;
      sums[6] += m * g3;
      sums[7] += m * g4;
      sums[8] += k * f1 + m * f2;
    }
  }
  result = sums;
}

}  // namespace vorlix
