#pragma once
// OpenBLAS's LAPACK zgetrf: the speed floor the factorisation is measured against (zgetrf pivots by |re| + |im|, so its
// factors are not ours). OpenBLAS picks its kernels by core type at start-up; tools/bench.sh runs the benchmarks on the
// fastest core type whose factors pass the residual check.
#include <complex>
#include <vector>

extern "C" {
void zgetrf_(const int* m, const int* n, std::complex<double>* a, const int* lda, int* ipiv, int* info);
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

}  // namespace vorlix_bench
