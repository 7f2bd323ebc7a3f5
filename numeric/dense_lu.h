#pragma once
// LU factorisation with partial pivoting of a dense complex matrix, and the solution with
// its factors: the one factorisation of both engines.
//
// The pivot of column j is the row i >= j with the largest |a(i, j)|^2 (real part squared
// plus imaginary part squared), the last of equal ones: the pivots of the plain
// column-by-column elimination in exact arithmetic. The elimination runs by panels of
// columns; each panel's update of the columns to its right is shared among the worker
// pool's threads by column blocks while the next panel is factored. The products and
// triangular solves run in the system's BLAS, one library thread per call. The work is cut
// into the same calls whatever the thread count, so on one processor the factors are the
// same bits on any number of threads (the library's kernels, and so the last bits, differ
// between processors).
#include <complex>
#include <cstddef>

#include "platform/core/worker_pool.h"

namespace vorlix {

// Columns of one panel: the depth of the products that update the rest of the matrix,
// deep enough for them to run at the library's speed, narrow enough that the panel, which
// one thread factors while the others update, stays short.
inline constexpr int kLuPanelWidth = 96;
// Columns a panel is halved down to before they are eliminated one by one: the halves'
// products run in the library, far faster than the elimination of single columns.
inline constexpr int kLuLeafWidth = 8;

enum class LuOutcome { Done, Stopped, Singular };

struct LuResult {
  LuOutcome outcome = LuOutcome::Done;
  int column = -1;  // Singular: the first column (from 0) whose pivot is negligible or not finite
};

// Factors the column-major n x n matrix a (element (i, j) at a[i + j * lda]) in place into
// P A = L U: U on and above the diagonal, the multipliers of L (unit diagonal) below it,
// rows exchanged as P says. pivots[j] (from 0) is the row exchanged with row j at step j.
// threads: the threads to share the work among (the calling thread included).
// keep_going is called before every block of work (a panel or a block of columns of an
// update) by the thread about to run it, one call at a time: the place for the stop token,
// which any thread may read. False ends the factorisation as Stopped: no block starts after
// it, the running ones finish, and the matrix is left partly factored.
// Singular as soon as a pivot is not finite or negligible: at most n * epsilon times the
// largest magnitude of its column as the elimination has left it (U above the diagonal,
// the remaining rows below), the rounding level of the factorisation, where the matrix is
// singular to working precision (the matrix then partly factored).
template <typename Real>
LuResult LuFactor(int n, std::complex<Real>* a, std::ptrdiff_t lda, int* pivots, int threads, PollRef keep_going);

// Solves A x = b with the factors of LuFactor: b holds the right-hand side on entry and x
// on return.
template <typename Real>
void LuSolve(int n, const std::complex<Real>* a, std::ptrdiff_t lda, const int* pivots, std::complex<Real>* b);

}  // namespace vorlix
