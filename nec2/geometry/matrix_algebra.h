#pragma once
// Dense complex linear algebra of the NEC-2 engine and the convergence tests of its
// numerical integrations.
//
// A matrix is a one-dimensional array read with a row stride ndim: element (i, j) is
// element i * ndim + j; only the leading n x n part is used. Pivot numbers are 1-based.
// The routines keep no state between calls. Sizes that do not fit the arrays are a
// caller's error and throw nec_exception before anything is touched.
#include <complex>
#include <cstddef>

#include "nec2/geometry/engine_error.h"
#include "nec2/geometry/safe_array.h"
#include "nec2/geometry/symmetry_transform.h"
#include "platform/core/host.h"

namespace vorlix {

// Factors the leading n x n part of a in place: transposed, then by the dense LU
// factorisation (numeric/dense_lu.h: the largest |z|^2 pivots, the last of equal ones, the
// same bits on any thread count) on up to `threads` threads; ip receives the n pivot
// numbers. Before every block of work, on whichever thread is to run it, it reads the
// host's stop token.
// Returns 0; -1 when stopped (the token set, the matrix partly factored) or when a
// pivot is zero or not finite (error, when given, filled: group 2, parameter the column).
[[nodiscard]] int lu_factor(int n, safe_array<std::complex<double>>& a, safe_array<int>& ip, int ndim,
                            const EngineHost& host, int threads, EngineErrorRecord* error = nullptr);

// Solves with the factors of lu_factor: b holds the right-hand side on entry and the
// solution on return. Returns 0; -1 when the solution is not finite (error, when given,
// filled: group 2, parameter the first bad unknown).
[[nodiscard]] int lu_solve(int n, const safe_array<std::complex<double>>& a, const safe_array<int>& ip,
                           safe_array<std::complex<double>>& b, int ndim, EngineErrorRecord* error = nullptr);

// Factors the neq / npeq mode blocks of a symmetric structure (npeq rows of neq elements,
// block k from element k * npeq, row stride neq). Returns 0, or -1 as soon as one block's
// factorisation returns -1 (the remaining blocks stay unfactored).
[[nodiscard]] int factor_blocks(int npeq, int neq, safe_array<std::complex<double>>& a, safe_array<int>& ip,
                                const EngineHost& host, int threads, EngineErrorRecord* error = nullptr);

// The products of the transforms between symmetric sections (nop squared per unknown of a
// section) between two asks of the stop check: thousands of sections take a while.
inline constexpr std::size_t kSymmetryWorkPerPoll = std::size_t{1} << 20;

// Solves nrh right-hand sides (right-hand side c from element c * neq of b) with the
// blocks of factor_blocks: reorders structure order (all segments, then all patch
// unknowns) into sector order, transforms into the nop mode equations with ssx
// (nop sections, or any when nop is 1), solves each mode and transforms back.
// Returns 0, -1 when a solution is not finite (error filled as by lu_solve), or -2 when the
// host's stop check, asked during the transforms, said so.
[[nodiscard]] int solve_blocks(safe_array<std::complex<double>>& a, safe_array<int>& ip,
                               safe_array<std::complex<double>>& b, int neq, int nrh, int np, int n, int mp, int m,
                               int nop, const symmetry_transform& ssx, const EngineHost& host,
                               EngineErrorRecord* error = nullptr);

// Relative changes |(f1 - f2) / den| of a real and an imaginary part, den the larger of
// |f2r| and |f2i| raised to dmin; both 0 when den is below 1e-37.
void test_convergence(double f1r, double f2r, double& tr, double f1i, double f2i, double& ti, double dmin);

// |(f1 - f2) / den| with den = |f2| raised to dmin; 0 when den is below 1e-37.
double test_convergence_single(double f1, double f2, double dmin);

}  // namespace vorlix
