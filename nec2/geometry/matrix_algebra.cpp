#include "nec2/geometry/matrix_algebra.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "nec2/geometry/engine_error.h"
#include "nec2/geometry/math_util.h"
#include "nec2/geometry/nec_exception.h"
#include "numeric/dense_lu.h"
#include "platform/core/work_poll.h"
#include "platform/core/worker_pool.h"

namespace vorlix {
namespace {

using Complex = std::complex<double>;

// Class number and stage of the error record written for a singular system.
constexpr int singular_error_group = 2;
constexpr int matrix_algebra_stage = 3;

bool is_finite(Complex z) { return std::isfinite(z.real()) && std::isfinite(z.imag()); }

void check_matrix_fits(const char* routine, int n, int ndim, int matrix_length, int pivot_length) {
  const std::int64_t needed = n == 0 ? 0 : static_cast<std::int64_t>(n - 1) * ndim + n;
  if (n < 0 || ndim < n || needed > matrix_length || pivot_length < n)
    throw nec_exception(routine) << ": matrix of order " << n << " and row length " << ndim
                                 << " does not fit arrays of " << matrix_length << " and " << pivot_length
                                 << " elements";
}

// Swaps (i, j) and (j, i) of the leading n x n part, tile by tile so that both sides of
// each swap stay in the cache; the rows of tiles are shared among the threads.
void transpose(int n, Complex* a, int ndim, int threads) {
  constexpr int tile = 32;
  const int tiles = (n + tile - 1) / tile;
  // The longest rows of tiles first, so that the last ones to be handed out are short.
  RunTasks(threads, tiles, [&](int task) {
    const int i0 = (tiles - 1 - task) * tile, i1 = std::min(n, i0 + tile);
    for (int j0 = 0; j0 <= i0; j0 += tile) {
      const int j1 = std::min(n, j0 + tile);
      for (int i = i0; i < i1; ++i)
        for (int j = j0; j < std::min(j1, i); ++j)
          std::swap(a[static_cast<std::size_t>(i) * ndim + j], a[static_cast<std::size_t>(j) * ndim + i]);
    }
  });
}

// The block matrix: npeq rows of neq elements and neq pivots, checked as a whole so that
// no block is touched when a later one would not fit.
void check_blocks_fit(const char* routine, int npeq, int neq, int matrix_length, int pivot_length) {
  const std::int64_t needed = static_cast<std::int64_t>(npeq) * neq;
  if (npeq <= 0 || neq % npeq != 0 || needed > matrix_length || pivot_length < neq)
    throw nec_exception(routine) << ": " << neq << " equations in blocks of " << npeq << " do not fit arrays of "
                                 << matrix_length << " and " << pivot_length << " elements";
}

}  // namespace

int lu_factor(int n, safe_array<Complex>& a, safe_array<int>& ip, int ndim, const EngineHost& host, int threads,
              EngineErrorRecord* error) {
  check_matrix_fits("lu_factor", n, ndim, a.length(), ip.length());
  if (n == 0) return 0;
  // Row-major in, column-major for the factorisation: row r of the storage then holds
  // column r, and the factors are read the same way by lu_solve.
  host.BeginPhase(ProgressPhase::Factorisation, 0);  // the blocks of work have no count to show
  transpose(n, a.data(), ndim, threads);
  const LuResult result =
      LuFactor<double>(n, a.data(), ndim, ip.data(), threads, [&host] { return !host.StopRequested(); });
  if (result.outcome == LuOutcome::Singular) {
    if (error != nullptr)
      set_engine_error(*error, singular_error_group, engine_error_none, result.column + 1, matrix_algebra_stage);
    return -1;
  }
  if (result.outcome == LuOutcome::Stopped) return -1;
  for (int i = 0; i < n; ++i) ++ip[i];
  return 0;
}

int lu_solve(int n, const safe_array<Complex>& a, const safe_array<int>& ip, safe_array<Complex>& b, int ndim,
             EngineErrorRecord* error) {
  check_matrix_fits("lu_solve", n, ndim, a.length(), ip.length());
  if (b.length() < n) throw nec_exception("lu_solve: right-hand side of ") << b.length() << " elements, order " << n;
  // Pivot numbers come from lu_factor; a foreign or partly written list would make the
  // exchanges below write outside the vector.
  for (int i = 0; i < n; ++i)
    if (ip[i] < i + 1 || ip[i] > n)
      throw nec_exception("lu_solve: pivot ") << ip[i] << " out of range in row " << i + 1;
  std::vector<int> pivots(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) pivots[static_cast<std::size_t>(i)] = ip[i] - 1;
  LuSolve<double>(n, a.data(), ndim, pivots.data(), b.data());

  for (int i = 0; i < n; ++i) {
    if (!is_finite(b[i])) {
      if (error != nullptr)
        set_engine_error(*error, singular_error_group, engine_error_none, i + 1, matrix_algebra_stage);
      return -1;
    }
  }
  return 0;
}

int factor_blocks(int npeq, int neq, safe_array<Complex>& a, safe_array<int>& ip, const EngineHost& host, int threads,
                  EngineErrorRecord* error) {
  if (npeq == neq) return lu_factor(npeq, a, ip, neq, host, threads, error) < 0 ? -1 : 0;
  check_blocks_fit("factor_blocks", npeq, neq, a.length(), ip.length());

  const int nop = neq / npeq;
  for (int k = 0; k < nop; ++k) {
    safe_array<Complex> block = a.sub_array(k * npeq);
    safe_array<int> block_pivots = ip.sub_array(k * npeq);
    if (lu_factor(npeq, block, block_pivots, neq, host, threads, error) < 0) return -1;
  }
  return 0;
}

int solve_blocks(safe_array<Complex>& a, safe_array<int>& ip, safe_array<Complex>& b, int neq, int nrh, int np, int n,
                 int mp, int m, int nop, const symmetry_transform& ssx, const EngineHost& host,
                 EngineErrorRecord* error) {
  const int npeq = np + 2 * mp;
  if (nop < 1 || nrh < 0 || np < 0 || mp < 0 || np * nop != n || mp * nop != m || npeq * nop != neq ||
      static_cast<std::int64_t>(nrh) * neq > b.length() || (nop > 1 && ssx.sections() != nop))
    throw nec_exception("solve_blocks: inconsistent symmetric layout (")
        << neq << " equations, " << nop << " sections)";

  if (neq == 0) return 0;
  check_blocks_fit("solve_blocks", npeq, neq, a.length(), ip.length());
  const double fnorm = 1.0 / nop;
  const bool reorder = n != 0 && m != 0;
  std::vector<Complex> s(static_cast<std::size_t>(n + 2 * m));
  WorkPoll poll([&host] { return !host.StopRequested(); }, kSymmetryWorkPerPoll);
  // Asked within a transform too: one of thousands of sections is that many products per section.
  const auto section_work = static_cast<std::size_t>(nop);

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
          if (!poll.Spend(section_work)) return -2;
          Complex mode = s[0];
          ssx.for_row(k, [&](int j, const Complex& entry) { mode += s[j] * std::conj(entry); });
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
      if (lu_solve(npeq, block, block_pivots, rhs, neq, error) < 0) return -1;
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
        if (!poll.Spend(section_work)) return -2;
        Complex section = s[0];
        ssx.for_row(k, [&](int j, const Complex& entry) { section += s[j] * entry; });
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
