#pragma once
// The block operations of the dense factorisation through the system's BLAS (OpenBLAS),
// whose kernels its maintainers tune for each processor.
//
// Each call runs on one library thread, the calling one (the library is set to one thread
// before the first call, and back to one by a call that finds it changed elsewhere): the engines' worker pool shares
// the blocks among its threads, and a library thread team per pool thread would crowd the processors. A block dimension
// beyond the library's integer throws std::length_error. Calls from several threads at once are safe. An element's bits
// depend only on the call's shape and the element's place in it, so a caller that always splits its work into the same
// calls gets the same bits however many threads run them.
#include <complex>
#include <cstddef>

namespace vorlix {

// c -= a b for column-major complex blocks: a rows x depth, b depth x cols, c rows x cols.
// None of them may overlap.
void SubtractProduct(int rows, int cols, int depth, const std::complex<double>* a, std::ptrdiff_t lda,
                     const std::complex<double>* b, std::ptrdiff_t ldb, std::complex<double>* c, std::ptrdiff_t ldc);
void SubtractProduct(int rows, int cols, int depth, const std::complex<float>* a, std::ptrdiff_t lda,
                     const std::complex<float>* b, std::ptrdiff_t ldb, std::complex<float>* c, std::ptrdiff_t ldc);

// b = L^-1 b for the unit lower triangle L of the rows x rows block l (what lies on and
// above its diagonal is not read) and the rows x cols block b, which must not overlap l.
void SolveUnitLower(int rows, int cols, const std::complex<double>* l, std::ptrdiff_t ldl, std::complex<double>* b,
                    std::ptrdiff_t ldb);
void SolveUnitLower(int rows, int cols, const std::complex<float>* l, std::ptrdiff_t ldl, std::complex<float>* b,
                    std::ptrdiff_t ldb);

}  // namespace vorlix
