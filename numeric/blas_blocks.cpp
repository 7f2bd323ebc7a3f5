#include "numeric/blas_blocks.h"

#include <cblas.h>

namespace vorlix {
namespace {

// OpenBLAS's thread count is one setting for the whole process (of the calling thread in
// its OpenMP build), which anything in the process may change: set before every call. It
// is a plain store once the count is 1, and the library splits no call of a one-thread
// setting among its own threads.
void OneLibraryThread() { openblas_set_num_threads(1); }

blasint Blas(int value) { return static_cast<blasint>(value); }
blasint Blas(std::ptrdiff_t value) { return static_cast<blasint>(value); }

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
