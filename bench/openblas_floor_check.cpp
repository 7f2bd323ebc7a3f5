// Checks the floor of the factorisation on the core type OpenBLAS runs (OPENBLAS_CORETYPE
// chooses it): factors one random complex matrix of order N with zgetrf on one thread a few
// times and prints the core type, the least processor time of the thread (on a shared machine
// its wall time also counts the others' turns) and the backward error of the factors,
//   core=Cooperlake seconds=0.0712 residual=1.9e-14 error=0.83
// residual being ||P A x - L (U x)|| / (||A|| ||x||) for a random x (maximum norms), error
// the same divided by N eps. LAPACK's own tests accept a factorisation whose error on this
// scale is below 30; a wrong kernel gives errors of some 1e12. tools/bench.sh runs it for
// every core type the processor can run and keeps the fastest that passes.
// Usage: vorlix_openblas_check [N]   (N 1000 when not given)
#include <time.h>

#include <algorithm>
#include <complex>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <vector>

#include "lapack_reference.h"

namespace {

using Complex = std::complex<double>;

constexpr int kRepeats = 5;  // the best of a few: caches and the other threads of a shared machine

double ThreadSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

std::vector<Complex> RandomValues(std::size_t count, unsigned seed) {
  std::mt19937 random(seed);
  std::uniform_real_distribution<double> part(-1.0, 1.0);
  std::vector<Complex> values(count);
  for (Complex& z : values) z = {part(random), part(random)};
  return values;
}

double MaxAbs(const std::vector<Complex>& values) {
  double largest = 0.0;
  for (const Complex& z : values) largest = std::max(largest, std::abs(z));
  return largest;
}

// The largest row sum of |a_ij| of the column-major n x n a.
double RowSumNorm(int n, const std::vector<Complex>& a) {
  std::vector<double> sums(static_cast<std::size_t>(n), 0.0);
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i) sums[static_cast<std::size_t>(i)] += std::abs(a[static_cast<std::size_t>(j) * n + i]);
  return *std::max_element(sums.begin(), sums.end());
}

// ||P A x - L (U x)|| / (||A|| ||x||) for the factors zgetrf left in lu: a product with a
// random vector, so the check costs n² against the factorisation's n³ (a wrong factor shows
// in the product with near certainty).
double Residual(int n, const std::vector<Complex>& a, const std::vector<Complex>& lu, const std::vector<int>& pivots) {
  const auto at = [n](const std::vector<Complex>& m, int i, int j) { return m[static_cast<std::size_t>(j) * n + i]; };
  const std::vector<Complex> x = RandomValues(static_cast<std::size_t>(n), 7);
  std::vector<Complex> pax(static_cast<std::size_t>(n));
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i) pax[static_cast<std::size_t>(i)] += at(a, i, j) * x[static_cast<std::size_t>(j)];
  // LAPACK's interchanges, row i with row pivots[i] (from 1), in order.
  for (int i = 0; i < n; ++i) std::swap(pax[static_cast<std::size_t>(i)], pax[static_cast<std::size_t>(pivots[i] - 1)]);
  std::vector<Complex> ux(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i)
    for (int j = i; j < n; ++j) ux[static_cast<std::size_t>(i)] += at(lu, i, j) * x[static_cast<std::size_t>(j)];
  double worst = 0.0;
  for (int i = 0; i < n; ++i) {
    Complex lux = ux[static_cast<std::size_t>(i)];  // L has a unit diagonal
    for (int j = 0; j < i; ++j) lux += at(lu, i, j) * ux[static_cast<std::size_t>(j)];
    worst = std::max(worst, std::abs(pax[static_cast<std::size_t>(i)] - lux));
  }
  return worst / (RowSumNorm(n, a) * MaxAbs(x));
}

}  // namespace

int main(int argc, char** argv) {
  const int n = argc > 1 ? std::atoi(argv[1]) : 1000;
  if (n < 1) {
    std::fprintf(stderr, "usage: %s [N]  (N a positive order)\n", argv[0]);
    return 2;
  }
  const std::vector<Complex> matrix = RandomValues(static_cast<std::size_t>(n) * n, 1);
  std::vector<Complex> lu;
  std::vector<int> pivots(static_cast<std::size_t>(n));
  double best = std::numeric_limits<double>::infinity();
  double residual = 0.0;
  for (int repeat = 0; repeat < kRepeats; ++repeat) {
    lu = matrix;
    const double start = ThreadSeconds();
    const int info = vorlix_bench::zgetrf_on(1, n, lu.data(), pivots.data());  // on this thread
    best = std::min(best, ThreadSeconds() - start);
    if (info != 0) {
      std::fprintf(stderr, "zgetrf failed: info %d\n", info);
      return 1;
    }
    residual = std::max(residual, Residual(n, matrix, lu, pivots));
  }
  const double error = residual / (n * std::numeric_limits<double>::epsilon());
  std::printf("core=%s seconds=%.4f residual=%.2g error=%.3g\n", openblas_get_corename(), best, residual, error);
  return 0;
}
