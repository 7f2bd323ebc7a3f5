#pragma once
// OpenBLAS's LAPACK zgetrf on one thread: the speed floor the factorisation is measured
// against (it pivots by |re| + |im|, so its factors are not ours).
#include <complex>
#include <vector>

extern "C" {
void zgetrf_(const int* m, const int* n, std::complex<double>* a, const int* lda, int* ipiv, int* info);
void openblas_set_num_threads(int threads);
}

namespace vorlix_bench {

// Factors the n x n column-major matrix a in place; LAPACK's info (0 when it succeeded).
inline int zgetrf_one_thread(int n, std::complex<double>* a, int* pivots) {
  openblas_set_num_threads(1);
  int info = 0;
  zgetrf_(&n, &n, a, &n, pivots, &info);
  return info;
}

}  // namespace vorlix_bench
