#include "numeric/blas_blocks.h"

#include <cblas.h>

#include <limits>
#include <stdexcept>
#include <string>

namespace vorlix {
namespace {

// OpenBLAS's thread count is one setting for the whole process (this program links its
// pthreads build), read at every call. It is set to one before the first block runs, and
// again only by a call that finds it changed by something else in the process (the
// benchmarks' yardstick runs the library on all threads): the library splits a call among
// its threads otherwise than on one, which changes the call's bits. A call reads the setting;
// it writes it only when it is not one.
void OneLibraryThread() {
  if (openblas_get_num_threads() != 1) openblas_set_num_threads(1);
}

// The library's integer may be narrower than a leading dimension: such a block is refused,
// never passed on cut short.
blasint Blas(std::ptrdiff_t value) {
  if (value < 0 || value > std::numeric_limits<blasint>::max())
    throw std::length_error("a block dimension of " + std::to_string(value) + " is beyond the BLAS integer");
  return static_cast<blasint>(value);
}

}  // namespace

void SubtractProduct(int rows, int cols, int depth, const std::complex<double>* a, std::ptrdiff_t lda,
                     const std::complex<double>* b, std::ptrdiff_t ldb, std::complex<double>* c, std::ptrdiff_t ldc) {
  if (rows <= 0 || cols <= 0 || depth <= 0) return;
  OneLibraryThread();
  const std::complex<double> minus_one(-1.0), one(1.0);
  cblas_zgemm(CblasColMajor, CblasNoTrans, CblasNoTrans, Blas(rows), Blas(cols), Blas(depth), &minus_one, a, Blas(lda),
              b, Blas(ldb), &one, c, Blas(ldc));
}

void SubtractProduct(int rows, int cols, int depth, const std::complex<float>* a, std::ptrdiff_t lda,
                     const std::complex<float>* b, std::ptrdiff_t ldb, std::complex<float>* c, std::ptrdiff_t ldc) {
  if (rows <= 0 || cols <= 0 || depth <= 0) return;
  OneLibraryThread();
  const std::complex<float> minus_one(-1.0f), one(1.0f);
  cblas_cgemm(CblasColMajor, CblasNoTrans, CblasNoTrans, Blas(rows), Blas(cols), Blas(depth), &minus_one, a, Blas(lda),
              b, Blas(ldb), &one, c, Blas(ldc));
}

void SolveUnitLower(int rows, int cols, const std::complex<double>* l, std::ptrdiff_t ldl, std::complex<double>* b,
                    std::ptrdiff_t ldb) {
  if (rows <= 0 || cols <= 0) return;
  OneLibraryThread();
  const std::complex<double> one(1.0);
  cblas_ztrsm(CblasColMajor, CblasLeft, CblasLower, CblasNoTrans, CblasUnit, Blas(rows), Blas(cols), &one, l, Blas(ldl),
              b, Blas(ldb));
}

void SolveUnitLower(int rows, int cols, const std::complex<float>* l, std::ptrdiff_t ldl, std::complex<float>* b,
                    std::ptrdiff_t ldb) {
  if (rows <= 0 || cols <= 0) return;
  OneLibraryThread();
  const std::complex<float> one(1.0f);
  cblas_ctrsm(CblasColMajor, CblasLeft, CblasLower, CblasNoTrans, CblasUnit, Blas(rows), Blas(cols), &one, l, Blas(ldl),
              b, Blas(ldb));
}

}  // namespace vorlix
