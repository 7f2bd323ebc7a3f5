/*
 * Computes the six Sommerfeld integrals for one field point and turns them into four ground field
 * values. set_ground must run first, and rho and height_sum must be set before evaluate. evaluate
 * picks a contour by comparing 2 rho with z and records that choice in hankel_form. It then
 * integrates finite pieces by placing contour_start and contour_end and calling romberg_integrate,
 * which samples sommerfeld_integrand through romberg_unit_interval. It sums the infinite tails
 * with gshank. Any failure stops the evaluation with -1 after one entry in the owner's error
 * record.
 */
#include "nec2/geometry/sommerfeld_evaluator.h"

#include <algorithm>
#include <cmath>

#include "nec2/geometry/engine_error.h"
#include "nec2/geometry/math_util.h"

namespace vorlix {

namespace {

using cdouble = std::complex<double>;

// 0.2 pi to ten decimals: the tail interval per unit of 1 / max(z, rho).
constexpr double kTailInterval = 0.6283185308;

// Every failure uses the same group and stage; only the code tells the failures apart.
void record_failure(EngineErrorRecord& record, int code) {
  set_engine_error(record, sommerfeld_error_group, code, engine_error_none, sommerfeld_error_stage);
}

}  // namespace

// With lengths in wavelengths the free-space wave number is 2 pi. For epsilon = 1 the ground
// matches free space: k_ground_sq equals k_free_sq, k_ratio is 0.5, and all three series
// coefficients are 0.
void c_evlcom::set_ground(cdouble epsilon) {
  k_free = two_pi;
  k_free_sq = k_free * k_free;
  k_ground_sq = k_free_sq * std::conj(epsilon);
  k_ground = std::sqrt(k_ground_sq);
  k_ground_re = k_ground.real();
  k_ground_limit = 100.0 * std::abs(k_ground);
  k_ground_sq_limit = 100.0 * std::norm(k_ground);
  k_ratio = k_free_sq / (k_ground_sq + k_free_sq);
  const cdouble k1_sq = k_ground_sq;
  const double k2_sq = k_free_sq;
  series_c1 = 0.5 * (k1_sq - k2_sq);
  series_c2 = 0.125 * (k1_sq * k1_sq - k2_sq * k2_sq);
  series_c3 = 0.0625 * (k1_sq * k1_sq * k1_sq - k2_sq * k2_sq * k2_sq);
}

// The integral over t in [0, 1] times the constant dlambda equals the integral along the straight
// piece from a to b.
void c_evlcom::contour_point(double t, cdouble& lambda, cdouble& dlambda) const {
  dlambda = contour_end - contour_start;
  lambda = contour_start + dlambda * t;
}

int c_evlcom::sommerfeld_integrand(double t, sommerfeld_values& out) const {
  const cdouble k1 = k_ground;
  const double k2 = k_free;
  cdouble lambda, dlambda;
  contour_point(t, lambda, dlambda);
  const cdouble w = lambda * rho;

  cdouble b0, b0p, gamma1, gamma2;
  // J0 and its derivative are doubled here; all the expressions after this branch are shared by
  // both forms.
  if (hankel_form == 0) {
    functions_.bessel_j0(w, b0, b0p);
    b0 *= 2.0;
    b0p *= 2.0;
    gamma1 = std::sqrt(lambda * lambda - k_ground_sq);
    gamma2 = std::sqrt(lambda * lambda - k_free_sq);
    // On the branch cut keep the wave outgoing: a purely imaginary root points down.
    if (gamma1.real() == 0.0) gamma1 = cdouble(0.0, -std::fabs(gamma1.imag()));
    if (gamma2.real() == 0.0) gamma2 = cdouble(0.0, -std::fabs(gamma2.imag()));
  } else {
    // A negative result from hankel means w is 0, for example lambda = 0 or rho = 0. No integrand
    // values are produced then.
    if (functions_.hankel(w, b0, b0p) < 0) {
      record_failure(engine_error, sommerfeld_error_hankel_at_zero);
      return -1;
    }
    // The product of two roots keeps gamma on the sheet of the Hankel-form contour.
    const cdouble d1 = lambda - k1;
    gamma1 = std::sqrt(d1) * std::sqrt(lambda + k1);
    // This flips the product's sign when lambda - k1 lies in the second quadrant. Example: k1 = 2
    // and lambda = 0 give d1 = -2, and sqrt(-2) sqrt(2) = 2j. Because Im d1 = 0 the sign is
    // flipped, giving -2j, which matches the downward root of the Bessel form.
    if (d1.real() < 0.0 && d1.imag() >= 0.0) gamma1 = -gamma1;
    const cdouble d2 = lambda - k2;
    gamma2 = std::sqrt(d2) * std::sqrt(lambda + k2);
    if (d2.real() < 0.0 && d2.imag() >= 0.0) gamma2 = -gamma2;
  }

  // gamma2 - gamma1 loses all digits far out on the contour; there its series in
  // 1/lambda^2 is used instead.
  cdouble dgam;
  double sign = 0.0;
  // The series is used only where |lambda|^2 >= 100 |k1|^2, and only in three regions: below the
  // real axis (+1), left of k2 (-1), or right of Re k1 (+1). Between k2 and Re k1, on or above the
  // axis, the direct difference is kept.
  if (std::norm(lambda) >= k_ground_sq_limit) {
    if (lambda.imag() < 0.0)
      sign = 1.0;
    else if (lambda.real() < k2)
      sign = -1.0;
    else if (lambda.real() > k_ground_re)
      sign = 1.0;
  }
  if (sign == 0.0) {
    dgam = gamma2 - gamma1;
  } else {
    const cdouble u = 1.0 / (lambda * lambda);
    // The series is evaluated by Horner's rule in u = 1/lambda^2: ((c3 u + c2) u + c1) / lambda.
    dgam = sign * ((series_c3 * u + series_c2) * u + series_c1) / lambda;
  }

  const cdouble den2 = k_ratio * dgam / (gamma2 * (k_ground_sq * gamma2 + k_free_sq * gamma1));
  const cdouble den1 = 1.0 / (gamma1 + gamma2) - k_ratio / gamma2;
  // out[5] must be taken before c is multiplied by den2; it uses den1 and is divided by k1, which
  // evaluate later undoes.
  cdouble c = dlambda * lambda * std::exp(-gamma2 * height_sum);
  out[5] = c * b0 * den1 / k1;
  c *= den2;
  // At rho = 0 the quotient b0p/rho is replaced by a closed limit. That makes out[3] equal out[0],
  // and out[2] becomes 0 through its factor rho.
  if (rho != 0.0) {
    b0p /= rho;
    out[0] = -c * lambda * (b0p + b0 * lambda);
    out[3] = c * lambda * b0p;
  } else {
    out[0] = -c * lambda * lambda * 0.5;
    out[3] = out[0];
  }
  out[1] = c * gamma2 * gamma2 * b0;
  out[2] = -out[3] * gamma2 * rho;
  out[4] = c * b0;
  return 0;
}

// Every piece starts with the given number of steps and reuses work_, so no allocation happens per
// call.
int c_evlcom::romberg_integrate(sommerfeld_values& sum, int start_steps) {
  return romberg_unit_interval([this](double t, sommerfeld_values& v) { return sommerfeld_integrand(t, v); }, sum,
                               start_steps, work_);
}

int c_evlcom::gshank(cdouble start, cdouble step, sommerfeld_values& sum, const sommerfeld_values& seed, int break_mode,
                     cdouble break_point, cdouble step_after_break) {
  constexpr double tolerance = 1e-4;
  constexpr int max_intervals = 20;
  constexpr int n = 6;
  // Shanks tables: column j holds the j-th transform of the partial sums.
  using table = std::array<std::array<cdouble, max_intervals + 1>, n>;
  table q1{}, q2{};
  sommerfeld_values a1{}, a2 = seed;

  const double bp = break_point.real();
  cdouble s = step;
  // 0: the break point lies ahead; 1 or 2: passed (2: in the second half of an interval).
  int passed = break_mode == 0 ? 1 : 0;
  contour_end = start;

  for (;;) {
    bool reached_break = false;
    // Each k adds two intervals. a1 and a2 hold the partial sums after the odd and the even one,
    // and sum serves as scratch for each interval's integral.
    for (int k = 1; k <= max_intervals; ++k) {
      contour_start = contour_end;
      contour_end += s;
      if (passed == 0 && contour_end.real() >= bp) {
        passed = 1;
        reached_break = true;
        break;
      }
      if (romberg_integrate(sum, 2) < 0) return -1;
      for (int i = 0; i < n; ++i) a1[i] = a2[i] + sum[i];

      contour_start = contour_end;
      contour_end += s;
      if (passed == 0 && contour_end.real() >= bp) {
        passed = 2;
        reached_break = true;
        break;
      }
      if (romberg_integrate(sum, 2) < 0) return -1;
      for (int i = 0; i < n; ++i) a2[i] = a1[i] + sum[i];

      double largest = 0.0;
      for (int i = 0; i < n; ++i) {
        cdouble p = a1[i], q = a2[i];
        // Each column j applies one more Shanks step to the previous column's values from this k
        // and the last k. Where a denominator is exactly 0, the older value is kept.
        for (int j = 1; j < k; ++j) {
          const cdouble r = q2[i][j];
          cdouble u = q1[i][j] + p - 2.0 * r;
          if (u != 0.0) {
            const cdouble v = r - q1[i][j];
            u = q1[i][j] - v * v / u;
          } else {
            u = q1[i][j];
          }
          cdouble v = r + q - 2.0 * p;
          if (v != 0.0)
            v = r - (p - r) * (p - r) / v;
          else
            v = r;
          q1[i][j] = p;
          q2[i][j] = q;
          p = u;
          q = v;
        }
        q1[i][k] = p;
        q2[i][k] = q;
        largest = std::max(largest, std::fabs(q.real()) + std::fabs(q.imag()));
      }

      // The floor keeps components that are tiny next to the largest from blocking convergence.
      const double floor = 0.001 * largest * tolerance;
      bool converged = true;
      // Only the last four columns at most are compared. For k = 2 that is columns 1 to 2, and for
      // k = 5 it is columns 2 to 5.
      for (int j = std::max(k - 3, 1); j <= k && converged; ++j) {
        for (int i = 0; i < n; ++i) {
          const double allowed = std::max((std::fabs(q2[i][j].real()) + std::fabs(q2[i][j].imag())) * tolerance, floor);
          const cdouble d = q1[i][j] - q2[i][j];
          // The published measure: |Re d + |Im d||.
          if (std::fabs(d.real() + std::fabs(d.imag())) > allowed) {
            converged = false;
            break;
          }
        }
      }
      if (converged) {
        // The result is the mean of the last transformed odd and even estimates.
        for (int i = 0; i < n; ++i) sum[i] = 0.5 * (q1[i][k] + q2[i][k]);
        return 0;
      }
    }
    // Running through every k without meeting the break point is the failure. After a break, the
    // next pass restarts at k = 1 and rebuilds the tables from column 1.
    if (!reached_break) {
      record_failure(engine_error, sommerfeld_error_no_convergence);
      return -1;
    }
    // Complete the interval up to the break point and restart the tail from there.
    contour_end = break_point;
    s = step_after_break;
    if (romberg_integrate(sum, 2) < 0) return -1;
    for (int i = 0; i < n; ++i) a2[i] = (passed == 2 ? a1[i] : a2[i]) + sum[i];
  }
}

int c_evlcom::evaluate(cdouble& e_rv, cdouble& e_zv, cdouble& e_rh, cdouble& e_ph) {
  const cdouble k1 = k_ground;
  const double k2 = k_free;
  const double z = height_sum;
  sommerfeld_values sum{}, ans{};
  const double d_max = std::max(z, rho);

  // Example: rho = 0.1 and z = 0.5 take the Bessel form. Then d = 2, and the tail steps by 0.2 pi
  // * 2 ≈ 1.2566 along the real axis.
  if (2.0 * rho <= z) {
    // Bessel form: from 0 down into the fourth quadrant to d (1 - j), then along the
    // real direction to infinity.
    hankel_form = 0;
    const double d = 1.0 / d_max;
    contour_start = 0.0;
    // Only when d exceeds 100 |k1| is the first piece split at 0.1 of that limit times (1 - j).
    if (d > k_ground_limit) {
      contour_end = cdouble(0.1 * k_ground_limit, -0.1 * k_ground_limit);
      if (romberg_integrate(sum, 2) < 0) return -1;
      contour_start = contour_end;
      contour_end = cdouble(d, -d);
      if (romberg_integrate(ans, 2) < 0) return -1;
      for (int i = 0; i < 6; ++i) sum[i] += ans[i];
    } else {
      contour_end = cdouble(d, -d);
      if (romberg_integrate(sum, 2) < 0) return -1;
    }
    const cdouble tail_start = contour_end;
    if (gshank(tail_start, kTailInterval * d, ans, sum, 0, tail_start, tail_start) < 0) return -1;
  } else {
    // Hankel form: around the branch points of k2 via p1 -> p2 -> p3, then along the
    // branch cuts (or below the branch points) to infinity.
    hankel_form = 1;
    const cdouble p1(0.0, 0.4 * k2);
    const cdouble p2(0.6 * k2, -0.2 * k2);
    const cdouble p3(1.02 * k2, -0.2 * k2);
    contour_start = p1;
    contour_end = p2;
    if (romberg_integrate(sum, 2) < 0) return -1;
    contour_start = p2;
    contour_end = p3;
    if (romberg_integrate(ans, 2) < 0) return -1;
    // The p1 -> p2 -> p3 sum is negated before it seeds the tail from p1.
    for (int i = 0; i < 6; ++i) sum[i] = -(sum[i] + ans[i]);

    // The slope is rho / z, capped at 1000 once z <= 0.001 rho, which includes z = 0. step has
    // length d with direction (-1, slope), and step2 mirrors its real part.
    const double slope = 0.001 * rho >= z ? 1000.0 : rho / z;
    const double d = kTailInterval / d_max;
    const cdouble step = cdouble(-1.0, slope) * d / std::sqrt(1.0 + slope * slope);
    const cdouble step2(-step.real(), step.imag());
    if (gshank(p1, step, ans, sum, 0, step, step) < 0) return -1;

    const double m = rho * (k1.real() - k2);
    // The contour passes below the branch points when 2 k2 > rho (Re k1 - k2) or rho is tiny.
    // Otherwise, for z >= 1e-10, it also passes below when 4 rho / z < m2.
    bool below_branch_points = 2.0 * k2 > m || rho < 1e-10;
    if (!below_branch_points && z >= 1e-10) {
      const cdouble q = cdouble(-z, rho) * (k1 - p3);
      const double m2 = -q.real() / std::fabs(q.imag());
      below_branch_points = !(4.0 * rho / z >= m2);
    }
    if (!below_branch_points) {
      // Between the branch cuts.
      const cdouble p1c = k1 - cdouble(0.1, 0.2);
      const cdouble p2c = p1c + 0.2;
      const cdouble q(0.0, d);
      if (gshank(p1c, q, sum, ans, 0, q, q) < 0) return -1;
      contour_start = p1c;
      contour_end = p2c;
      // This short piece from p1c to p2c starts with a single step.
      if (romberg_integrate(ans, 1) < 0) return -1;
      for (int i = 0; i < 6; ++i) ans[i] -= sum[i];
      if (gshank(p3, q, sum, ans, 0, q, q) < 0) return -1;
      if (gshank(p2c, step2, ans, sum, 0, q, q) < 0) return -1;
    } else {
      for (int i = 0; i < 6; ++i) sum[i] = -ans[i];
      // The ray runs from p3 toward q, with Re q at least 1.01 Re k1 and at least k2 + 1, in steps
      // of length d. With break_mode 1 it bends at q and continues with step2.
      const double m_re = std::max(1.01 * k1.real(), k2 + 1.0);
      const cdouble q(m_re, 0.99 * k1.imag());
      cdouble ray = q - p3;
      ray = ray * d / std::abs(ray);
      if (gshank(p3, ray, ans, sum, 1, q, step2) < 0) return -1;
    }
  }

  // Multiplying by k1 undoes the division by k1 applied to out[5] in the integrand.
  ans[5] *= k1;
  e_rv = std::conj(k_ground_sq * ans[2]);
  e_zv = std::conj(k_ground_sq * (ans[1] + k_free_sq * ans[4]));
  e_rh = std::conj(k_free_sq * (ans[0] + ans[5]));
  e_ph = -std::conj(k_free_sq * (ans[3] + ans[5]));
  return 0;
}

}  // namespace vorlix
