#pragma once
// OpenBLAS's LAPACK zgetrf and BLAS zgemm: the speed floors the factorisation and its
// product kernel are measured against (zgetrf pivots by |re| + |im|, so its factors are not
// ours). OpenBLAS picks its kernels by core type at start-up; tools/bench.sh runs the
// benchmarks on the fastest core type whose factors pass the residual check.
#include <complex>
#include <vector>

extern "C" {
void zgetrf_(const int* m, const int* n, std::complex<double>* a, const int* lda, int* ipiv, int* info);
void zgemm_(const char* transa, const char* transb, const int* m, const int* n, const int* k,
            const std::complex<double>* alpha, const std::complex<double>* a, const int* lda,
            const std::complex<double>* b, const int* ldb, const std::complex<double>* beta, std::complex<double>* c,
            const int* ldc);
void openblas_set_num_threads(int threads);
// The core type whose kernels this run uses (OPENBLAS_CORETYPE forces one) and the build.
char* openblas_get_corename(void);
char* openblas_get_config(void);
}

namespace vorlix_bench {

// Factors the n x n column-major matrix a in place on the given number of OpenBLAS threads;
// LAPACK's info (0 when it succeeded).
inline int zgetrf_on(int threads, int n, std::complex<double>* a, int* pivots) {
  openblas_set_num_threads(threads);
  int info = 0;
  zgetrf_(&n, &n, a, &n, pivots, &info);
  openblas_set_num_threads(1);
  return info;
}

// c -= a b for column-major m x k a, k x n b and m x n c, on one OpenBLAS thread.
inline void zgemm_subtract(int m, int n, int k, const std::complex<double>* a, int lda, const std::complex<double>* b,
                           int ldb, std::complex<double>* c, int ldc) {
  openblas_set_num_threads(1);
  const std::complex<double> minus_one(-1.0, 0.0), one(1.0, 0.0);
  zgemm_("N", "N", &m, &n, &k, &minus_one, a, &lda, b, &ldb, &one, c, &ldc);
}

}  // namespace vorlix_bench
