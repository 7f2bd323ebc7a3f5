#include "nec2/geometry/matrix_algebra.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "nec2/geometry/engine_error.h"
#include "nec2/geometry/engine_stop.h"
#include "nec2/geometry/math_util.h"
#include "nec2/geometry/matrix_block_update.h"
#include "nec2/geometry/nec_exception.h"
#include "platform/core/worker_pool.h"

namespace vorlix {
namespace {

using Complex = std::complex<double>;

// Class number and stage of the error record written for a singular system.
constexpr int singular_error_group = 2;
constexpr int matrix_algebra_stage = 3;

bool is_finite(Complex z) { return std::isfinite(z.real()) && std::isfinite(z.imag()); }

double squared_magnitude(Complex z) { return z.real() * z.real() + z.imag() * z.imag(); }

// c -= a * b written out: the same values as the operators for finite numbers, without
// the library's checks for infinite products, so that loops of it can be vectorised.
inline void subtract_product(Complex& c, Complex a, Complex b) {
  c = Complex(c.real() - (a.real() * b.real() - a.imag() * b.imag()),
              c.imag() - (a.real() * b.imag() + a.imag() * b.real()));
}

void check_matrix_fits(const char* routine, int n, int ndim, int matrix_length, int pivot_length) {
  const std::int64_t needed = n == 0 ? 0 : static_cast<std::int64_t>(n - 1) * ndim + n;
  if (n < 0 || ndim < n || needed > matrix_length || pivot_length < n)
    throw nec_exception(routine) << ": matrix of order " << n << " and row length " << ndim
                                 << " does not fit arrays of " << matrix_length << " and " << pivot_length
                                 << " elements";
}

// Columns factored as one panel before the rest of the matrix is updated by them in one
// blocked product: wide enough for the product to run at the processor's speed, narrow
// enough for the panel to stay in its cache.
constexpr int panel_width = 128;

// Swaps (i, j) and (j, i) of the leading n x n part, tile by tile so that both sides of
// each swap stay in the cache.
void transpose(int n, Complex* a, int ndim) {
  constexpr int tile = 32;
  for (int i0 = 0; i0 < n; i0 += tile) {
    for (int j0 = 0; j0 <= i0; j0 += tile) {
      const int i1 = std::min(n, i0 + tile), j1 = std::min(n, j0 + tile);
      for (int i = i0; i < i1; ++i)
        for (int j = j0; j < std::min(j1, i); ++j)
          std::swap(a[static_cast<std::size_t>(i) * ndim + j], a[static_cast<std::size_t>(j) * ndim + i]);
    }
  }
}

// The block matrix: npeq rows of neq elements and neq pivots, checked as a whole so that
// no block is touched when a later one would not fit.
void check_blocks_fit(const char* routine, int npeq, int neq, int matrix_length, int pivot_length) {
  const std::int64_t needed = static_cast<std::int64_t>(npeq) * neq;
  if (npeq <= 0 || neq % npeq != 0 || needed > matrix_length || pivot_length < neq)
    throw nec_exception(routine) << ": " << neq << " equations in blocks of " << npeq << " do not fit arrays of "
                                 << matrix_length << " and " << pivot_length << " elements";
}

// The factorisation of the transposed matrix, column-major from then on: row r of the
// storage holds column r. Column r ends up with U(0 .. r, r) and, below the diagonal, the
// multipliers of step r in the row order of that step (later exchanges are not applied
// to them), which is the form lu_solve and solve_blocks read.
class blocked_lu {
 public:
  blocked_lu(int n, int ndim, Complex* base, safe_array<int>& ip, const EngineHost& host, int threads)
      : n_(n), ndim_(ndim), base_(base), ip_(ip), host_(host), threads_(threads) {}

  int run() {
    for (int k0 = 0; k0 < n_; k0 += panel_width) {
      const int k1 = std::min(n_, k0 + panel_width);
      if (const int r = factor_panel(k0, k1); r < 0) return r;
      if (k1 < n_) update_columns(k0, k1, k1, n_);
      // Within the panel the exchanges went across all its columns, so that the delayed
      // updates met the multipliers in the final row order; undone for the multipliers.
      for (int j = k0; j < k1; ++j)
        for (int step = k1 - 1; step > j; --step) std::swap(column(j)[step], column(j)[ip_[step] - 1]);
    }
    return 0;
  }

 private:
  // Columns factored one by one; wider panels are halved, each half's update of the
  // other done as a blocked product.
  static constexpr int leaf_width = 16;

  Complex* column(int c) const { return base_ + static_cast<std::size_t>(c) * ndim_; }

  // Columns k0 .. k1 - 1 with their exchanges applied across them all. 0, or -1 when
  // stopped or a pivot is zero or not finite.
  int factor_panel(int k0, int k1) {
    if (k1 - k0 <= leaf_width) return factor_columns(k0, k1);
    const int km = k0 + (k1 - k0) / 2;
    if (const int r = factor_panel(k0, km); r < 0) return r;
    update_columns(k0, km, km, k1);
    if (const int r = factor_panel(km, k1); r < 0) return r;
    for (int j = km; j < k1; ++j)
      for (int c = k0; c < km; ++c) std::swap(column(c)[j], column(c)[ip_[j] - 1]);
    return 0;
  }

  int factor_columns(int k0, int k1) {
    for (int j = k0; j < k1; ++j) {
      Complex* cj = column(j);
      // The last of equal magnitudes wins.
      double dmax = squared_magnitude(cj[j]);
      int p = j;
      for (int i = j + 1; i < n_; ++i) {
        const double e = squared_magnitude(cj[i]);
        if (e >= dmax) {
          dmax = e;
          p = i;
        }
      }
      ip_[j] = p + 1;
      for (int c = k0; c < k1; ++c) std::swap(column(c)[j], column(c)[p]);
      const Complex pivot = cj[j];
      // A zero pivot would fill the factors with infinities and NaNs that later pass
      // for a result; a non-finite one means the matrix already held such values.
      if (pivot == complex_zero || !is_finite(pivot)) {
        set_engine_error(singular_error_group, engine_error_none, j + 1, matrix_algebra_stage);
        return -1;
      }
      if (j + 1 < n_) {
        const Complex t = complex_divide(complex_one, pivot);
        for (int i = j + 1; i < n_; ++i) cj[i] *= t;
      }
      for (int c = j + 1; c < k1; ++c) {
        Complex* cc = column(c);
        const Complex t = cc[j];
        for (int i = j + 1; i < n_; ++i) subtract_product(cc[i], cj[i], t);
      }
      host_.ProcessPendingMessages();
      if (nec_cancelled) return -1;
    }
    return 0;
  }

  // The exchanges and the unit lower triangle of columns k0 .. k1 - 1 applied to rows
  // k0 .. k1 - 1 of columns c0 .. c1 - 1, then the product of the multipliers and those
  // rows taken from the rows below.
  void update_columns(int k0, int k1, int c0, int c1) {
    constexpr int columns_per_task = 32;
    RunTasks(threads_, (c1 - c0 + columns_per_task - 1) / columns_per_task, [&](int task) {
      const int first = c0 + task * columns_per_task, last = std::min(c1, first + columns_per_task);
      for (int c = first; c < last; ++c) {
        Complex* cc = column(c);
        for (int j = k0; j < k1; ++j) std::swap(cc[j], cc[ip_[j] - 1]);
        for (int j = k0; j < k1; ++j) {
          const Complex t = cc[j];
          const Complex* cj = column(j);
          for (int i = j + 1; i < k1; ++i) subtract_product(cc[i], cj[i], t);
        }
      }
    });
    subtract_block_product(n_ - k1, c1 - c0, k1 - k0, column(k0) + k1, column(c0) + k0, column(c0) + k1, ndim_,
                           threads_);
  }

  int n_, ndim_;
  Complex* base_;
  safe_array<int>& ip_;
  const EngineHost& host_;
  int threads_;
};

}  // namespace

int lu_factor(int n, safe_array<Complex>& a, safe_array<int>& ip, int ndim, const EngineHost& host, int threads) {
  check_matrix_fits("lu_factor", n, ndim, a.length(), ip.length());
  if (n == 0) return 0;
  transpose(n, &a[0], ndim);
  return blocked_lu(n, ndim, &a[0], ip, host, threads).run();
}

int lu_solve(int n, const safe_array<Complex>& a, const safe_array<int>& ip, safe_array<Complex>& b, int ndim) {
  check_matrix_fits("lu_solve", n, ndim, a.length(), ip.length());
  if (b.length() < n) throw nec_exception("lu_solve: right-hand side of ") << b.length() << " elements, order " << n;
  // Pivot numbers come from lu_factor; a foreign or partly written list would make the
  // exchanges below write outside the vector.
  for (int i = 0; i < n; ++i)
    if (ip[i] < i + 1 || ip[i] > n)
      throw nec_exception("lu_solve: pivot ") << ip[i] << " out of range in row " << i + 1;
  auto at = [&](int i, int j) -> const Complex& { return a[i * ndim + j]; };

  std::vector<Complex> y(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    const int p = ip[i] - 1;
    y[i] = b[p];
    b[p] = b[i];
    const Complex* upper = &at(i, 0);
    for (int j = i + 1; j < n; ++j) b[j] -= upper[j] * y[i];
  }
  for (int k = 0; k < n; ++k) {
    const int q = n - 1 - k;
    Complex sum = complex_zero;
    for (int i = q + 1; i < n; ++i) sum += at(i, q) * b[i];
    b[q] = complex_divide(y[q] - sum, at(q, q));
  }

  for (int i = 0; i < n; ++i) {
    if (!is_finite(b[i])) {
      set_engine_error(singular_error_group, engine_error_none, i + 1, matrix_algebra_stage);
      return -1;
    }
  }
  return 0;
}

int factor_blocks(int npeq, int neq, safe_array<Complex>& a, safe_array<int>& ip, const EngineHost& host, int threads) {
  if (npeq == neq) return lu_factor(npeq, a, ip, neq, host, threads) < 0 ? -1 : 0;
  check_blocks_fit("factor_blocks", npeq, neq, a.length(), ip.length());

  const int nop = neq / npeq;
  for (int k = 0; k < nop; ++k) {
    safe_array<Complex> block = a.sub_array(k * npeq);
    safe_array<int> block_pivots = ip.sub_array(k * npeq);
    if (lu_factor(npeq, block, block_pivots, neq, host, threads) < 0) return -1;
  }
  return 0;
}

int solve_blocks(safe_array<Complex>& a, safe_array<int>& ip, safe_array<Complex>& b, int neq, int nrh, int np, int n,
                 int mp, int m, int nop, const safe_array<Complex>& ssx) {
  const int npeq = np + 2 * mp;
  if (nop < 1 || nrh < 0 || np < 0 || mp < 0 || np * nop != n || mp * nop != m || npeq * nop != neq ||
      static_cast<std::int64_t>(nrh) * neq > b.length() || (nop > 1 && ssx.length() < nop * nop))
    throw nec_exception("solve_blocks: inconsistent symmetric layout (")
        << neq << " equations, " << nop << " sections)";

  if (neq == 0) return 0;
  check_blocks_fit("solve_blocks", npeq, neq, a.length(), ip.length());
  const double fnorm = 1.0 / nop;
  auto symmetry = [&](int k, int j) { return ssx[k + j * nop]; };
  const bool reorder = n != 0 && m != 0;
  std::vector<Complex> s(static_cast<std::size_t>(n + 2 * m));

  if (nop != 1) {
    for (int c = 0; c < nrh; ++c) {
      Complex* rhs = &b[c * neq];
      if (reorder) {
        // Structure order (all segments, then all patch unknowns) to sector order.
        std::copy(rhs, rhs + neq, s.begin());
        for (int k = 0; k < nop; ++k) {
          for (int i = 0; i < np; ++i) rhs[k * npeq + i] = s[k * np + i];
          for (int i = 0; i < 2 * mp; ++i) rhs[k * npeq + np + i] = s[n + k * 2 * mp + i];
        }
      }
      for (int i = 0; i < npeq; ++i) {
        for (int k = 0; k < nop; ++k) s[k] = rhs[i + k * npeq];
        Complex sum = complex_zero;
        for (int k = 0; k < nop; ++k) sum += s[k];
        rhs[i] = fnorm * sum;
        for (int k = 1; k < nop; ++k) {
          Complex mode = s[0];
          for (int j = 1; j < nop; ++j) mode += s[j] * std::conj(symmetry(k, j));
          rhs[i + k * npeq] = fnorm * mode;
        }
      }
    }
  }

  for (int k = 0; k < nop; ++k) {
    const safe_array<Complex> block = a.sub_array(k * npeq);
    const safe_array<int> block_pivots = ip.sub_array(k * npeq);
    for (int c = 0; c < nrh; ++c) {
      safe_array<Complex> rhs = b.sub_array(k * npeq + c * neq);
      if (lu_solve(npeq, block, block_pivots, rhs, neq) < 0) return -1;
    }
  }
  if (nop == 1) return 0;

  for (int c = 0; c < nrh; ++c) {
    Complex* rhs = &b[c * neq];
    for (int i = 0; i < npeq; ++i) {
      for (int k = 0; k < nop; ++k) s[k] = rhs[i + k * npeq];
      Complex sum = complex_zero;
      for (int k = 0; k < nop; ++k) sum += s[k];
      rhs[i] = sum;
      for (int k = 1; k < nop; ++k) {
        Complex section = s[0];
        for (int j = 1; j < nop; ++j) section += s[j] * symmetry(k, j);
        rhs[i + k * npeq] = section;
      }
    }
    if (reorder) {
      std::copy(rhs, rhs + neq, s.begin());
      for (int k = 0; k < nop; ++k) {
        for (int i = 0; i < np; ++i) rhs[k * np + i] = s[k * npeq + i];
        for (int i = 0; i < 2 * mp; ++i) rhs[n + k * 2 * mp + i] = s[k * npeq + np + i];
      }
    }
  }
  return 0;
}

void test_convergence(double f1r, double f2r, double& tr, double f1i, double f2i, double& ti, double dmin) {
  double den = std::max(std::fabs(f2r), std::fabs(f2i));
  if (den < dmin) den = dmin;
  if (den < 1e-37) {
    tr = 0.0;
    ti = 0.0;
    return;
  }
  tr = std::fabs((f1r - f2r) / den);
  ti = std::fabs((f1i - f2i) / den);
}

double test_convergence_single(double f1, double f2, double dmin) {
  double den = std::fabs(f2);
  if (den < dmin) den = dmin;
  if (den < 1e-37) return 0.0;
  return std::fabs((f1 - f2) / den);
}

}  // namespace vorlix
