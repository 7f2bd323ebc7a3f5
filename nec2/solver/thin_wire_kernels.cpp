// Near field of one straight segment for its constant, sine and cosine current parts in
// the segment's cylindrical coordinates: the sine and cosine parts in closed form from
// the two end terms, the constant part through the adaptive axial integral.
#include <cmath>

#include "nec2/geometry/field_workspace.h"
#include "nec2/geometry/math_util.h"
#include "nec2/solver/adaptive_romberg.h"

namespace vorlix {

namespace {

using cdouble = std::complex<double>;

// Interval bounds of the axial integration and its relative tolerance.
constexpr int kMaxIntervals = 65536;
// The relative agreement a coarse and a finer Romberg estimate must reach (through parts_agree)
// before the axial sum stops refining.
constexpr double kTolerance = 1e-4;

}  // namespace

// The sine and cosine of the last half-phase are cached and recomputed only when shk differs
// exactly, so repeated calls for segments of the same length and k reuse them.
void field_workspace::half_phase(double shk, double& sine, double& cosine) {
  if (kernel_half_phase != shk) {
    kernel_half_phase = shk;
    kernel_half_sin = std::sin(shk);
    kernel_half_cos = std::cos(shk);
  }
  sine = kernel_half_sin;
  cosine = kernel_half_cos;
}

end_terms field_workspace::end_field_terms(double zz, double rh, double k) {
  const double r2 = zz * zz + rh * rh;
  const double r = std::sqrt(r2);
  const double kr = k * r;
  // g is exp(-jkr)/r, and p = -(1 + jkr) g / r^2 is dg/dr divided by r, so p times the axial
  // offset is the axial derivative of g.
  const cdouble g = cdouble(std::cos(kr), -std::sin(kr)) / r;
  const cdouble p = -cdouble(1.0, kr) * g / r2;
  return {g, p};
}

// z1 and z2 are the signed axial offsets of the segment's two ends from the point: for s = 2 and z
// = 0.5, sh = 1, z2 = 0.5 and z1 = -1.5.
kernel_fields field_workspace::thin_kernel_field(double s, double z, double rh, double k, int ij) {
  const cdouble c1 = kernel_constant;
  integrand_free = ij;
  integrand_z = k * z;
  integrand_rho2 = (k * rh) * (k * rh);
  const double sh = 0.5 * s, shk = k * sh;
  double ss = 0.0, cs = 0.0;
  half_phase(shk, ss, cs);
  const double z2 = sh - z, z1 = -(sh + z);
  const end_terms e1 = end_field_terms(z1, rh, k), e2 = end_field_terms(z2, rh, k);
  const cdouble gz1 = e1.p * z1, gz2 = e2.p * z2;

  kernel_fields f;
  f.ezs = c1 * ((e2.g - e1.g) * cs * k - (gz2 + gz1) * ss);
  f.ezc = -c1 * ((e2.g + e1.g) * ss * k + (gz2 - gz1) * cs);
  f.erk = c1 * (e2.p - e1.p) * rh;
  // The integral holds the cosine and sine parts, so (re, -im) assembles exp(-jkr) under the same
  // sign as g.
  const integral_pair integral = integrate_segment(-shk, shk, k * rh, ij);
  f.ezk = -c1 * (gz2 - gz1 + k * k * cdouble(integral.re, -integral.im));
  // The radial sine and cosine parts divide by rh, so for a point on the axis they keep their
  // default values.
  if (rh >= 1e-10) {
    const cdouble q1 = gz1 * z1, q2 = gz2 * z2;
    f.ers = -c1 * ((q2 + q1 + e2.g + e1.g) * ss - (z2 * e2.g - z1 * e1.g) * cs * k) / rh;
    f.erc = -c1 * ((q2 - q1 + e2.g - e1.g) * cs + (z2 * e2.g + z1 * e1.g) * ss * k) / rh;
  }
  return f;
}

// The end terms corrected for the wire's finite radius by the factors t1 and t2 in a2 / r^2. With
// a2 = 0 both vanish, g reduces to the thin-wire g, and grz becomes the thin-wire p.
extended_end_terms field_workspace::extended_end_field_terms(double zz, double rh, double a, double a2, double k,
                                                             int inside) {
  const double r2 = zz * zz + rh * rh;
  const double r = std::sqrt(r2);
  const double rk = k * r, rk2 = rk * rk, rh2 = rh * rh;
  const double t1 = 0.25 * a2 * rh2 / (r2 * r2);
  const double t2 = 0.5 * a2 / r2;
  const cdouble c1(1.0, rk);
  const cdouble c2(3.0 - rk2, 3.0 * rk);
  const cdouble c3(6.0 * rk2 - 15.0, rk2 * rk - 15.0 * rk);
  const cdouble e = cdouble(std::cos(rk), -std::sin(rk)) / r;
  const cdouble m = e * (1.0 + t1 * c2);

  extended_end_terms t;
  t.g = m - t2 * c1 * e;
  const cdouble ep = e / r2;
  t.grz = ep * (t1 * c3 - c1);
  t.gzz = t2 * c2 * ep;
  t.gk = t.grz + t.gzz;
  t.gz = t.gk * zz;
  if (inside == 1) {
    // Here a is the radial distance of the point and rh the source radius.
    const double h = 0.5 * a;
    t.gr = -h * c1 * ep;
    t.grz = h * ep * c2 / r2;
    t.gk = rh2 * t.grz - a * c1 * ep;
    t.grz = t.grz * zz;
    t.gzz = -zz * c1 * ep;
    return t;
  }
  t.gk = (t.gk + t.gzz) * rh;
  t.gzz = -zz * c1 * ep;
  // Below 1e-10 the division by rh is avoided and both radial terms are set to zero.
  if (rh > 1e-10) {
    t.gr = m / rh;
    t.grz = t.grz * zz / rh;
  } else {
    t.gr = 0.0;
    t.grz = 0.0;
  }
  return t;
}

kernel_fields field_workspace::extended_kernel_field(double bx, double s, double z, double rhx, double k, int ij,
                                                     int end1, int end2) {
  const cdouble c1 = kernel_constant;
  double rh = rhx, b = bx;
  int inside = 0;
  // Swapping the radii makes b the smaller of the two, and inside = 1 selects the inner branch of
  // extended_end_field_terms.
  if (rhx < bx) {
    // The point lies within the wire: the roles of the two radii swap.
    rh = bx;
    b = rhx;
    inside = 1;
  }
  const double sh = 0.5 * s;
  integrand_free = ij;
  integrand_z = k * z;
  integrand_rho2 = (k * rh) * (k * rh);
  const double shk = k * sh;
  double ss = 0.0, cs = 0.0;
  half_phase(shk, ss, cs);
  const double z2 = sh - z, z1 = -(sh + z);
  const double a2 = b * b;

  auto end_of = [&](double zn, int kind) {
    if (kind != 2) return extended_end_field_terms(zn, rh, b, a2, k, inside);
    // A junction or bend: the thin-wire end terms at the kernel's own radial distance.
    const end_terms thin = end_field_terms(zn, rhx, k);
    extended_end_terms t;
    t.g = thin.g;
    t.gz = thin.p * zn;
    t.gr = thin.g / rhx;
    t.grz = t.gz / rhx;
    t.gk = thin.p * rhx;
    t.gzz = 0.0;
    return t;
  };
  const extended_end_terms e1 = end_of(z1, end1), e2 = end_of(z2, end2);

  kernel_fields f;
  f.ezs = c1 * ((e2.g - e1.g) * cs * k - (e2.gz + e1.gz) * ss);
  f.ezc = -c1 * ((e2.g + e1.g) * ss * k + (e2.gz - e1.gz) * cs);
  f.ers = -c1 * ((z2 * e2.grz + z1 * e1.grz + e2.gr + e1.gr) * ss - (z2 * e2.gr - z1 * e1.gr) * cs * k);
  f.erc = -c1 * ((z2 * e2.grz - z1 * e1.grz + e2.gr - e1.gr) * cs + (z2 * e2.gr + z1 * e1.gr) * ss * k);
  f.erk = c1 * (e2.gk - e1.gk);
  const integral_pair integral = integrate_segment(-shk, shk, k * rh, ij);
  // q = (bk)^2 / 4 weights the finite-radius correction of the axial constant-current field. With
  // b = 0, q is zero and ezk takes the thin kernel's form.
  const double bk = b * k, q = bk * bk * 0.25;
  f.ezk = -c1 * (e2.gz - e1.gz + k * k * (1.0 - q) * cdouble(integral.re, -integral.im) - q * (e2.gzz - e1.gzz));
  return f;
}

integral_pair field_workspace::kernel_integrand(double u) const {
  const double w = u - integrand_z;
  const double kr = std::sqrt(integrand_rho2 + w * w);
  const double cosine = std::cos(kr);
  integral_pair f{0.0, std::sin(kr) / kr};
  // Away from the self term, the integrand is the plain cos(kr)/kr. For the self term, 1/kr is
  // taken off. Below kr = 0.2 the difference (cos kr - 1)/kr is taken from its Taylor series
  // (-kr/2 + kr^3/24 - kr^5/720), which avoids cancellation between nearly equal terms.
  if (integrand_free != 0)
    f.re = cosine / kr;
  else if (kr >= 0.2)
    f.re = (cosine - 1.0) / kr;  // the singular 1/kr is integrated in closed form
  else
    f.re = ((-1.38888889e-3 * kr * kr + 4.16666667e-2) * kr * kr - 0.5) * kr;
  return f;
}

integral_pair field_workspace::integrate_segment(double el1, double el2, double bk, int ij) {
  // For the self term the integral runs over [el1, 0] and is doubled afterwards, which relies on
  // the integrand being symmetric about the segment's centre.
  const double xe = ij == 0 ? 0.0 : el2;  // the self term integrates half the segment
  const double range = xe - el1;
  const romberg_limits limits{kMaxIntervals, range / (10.0 * kMaxIntervals), false};
  const romberg_values<1> sum = adaptive_romberg<1>(
      el1, xe, limits,
      [this](double u) {
        const integral_pair f = kernel_integrand(u);
        return romberg_values<1>{cdouble(f.re, f.im)};
      },
      [](const romberg_values<1>& coarse, const romberg_values<1>& fine) {
        return parts_agree(coarse[0], fine[0], kTolerance);
      });
  // When ij is nonzero the sum covers the whole segment and is returned unchanged.
  if (ij != 0) return {sum[0].real(), sum[0].imag()};
  // ln((sqrt(bk^2 + range^2) + range) / bk) is asinh(range / bk): the closed-form integral over a
  // length range of the 1/sqrt(bk^2 + u^2) term that the self-term integrand left out. It is added
  // back before the half is doubled.
  const double removed = std::log((std::sqrt(bk * bk + range * range) + range) / bk);
  return {2.0 * (sum[0].real() + removed), 2.0 * sum[0].imag()};
}

}  // namespace vorlix
