#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <random>

#include "nec2/geometry/matrix_algebra.h"
#include "plain_lu_reference.h"

namespace vorlix {
namespace {

using Complex = std::complex<double>;
using Matrix = safe_array<Complex>;

struct factored {
  Matrix a;
  safe_array<int> ip;
};

factored factor_blocked(const Matrix& m, int n, int ndim, int threads) {
  factored f;
  f.a.copy_from(m);
  f.ip.resize(n);
  const EngineHost host;
  EXPECT_EQ(lu_factor(n, f.a, f.ip, ndim, host, threads), 0);
  return f;
}

factored factor_plain(const Matrix& m, int n, int ndim) {
  factored f;
  f.a.copy_from(m);
  f.ip.resize(n);
  EXPECT_EQ(plain_lu::factor(n, f.a, f.ip, ndim), 0);
  return f;
}

Matrix solve(const factored& f, int n, int ndim, const Matrix& rhs) {
  Matrix x;
  x.copy_from(rhs);
  EXPECT_EQ(lu_solve(n, f.a, f.ip, x, ndim), 0);
  return x;
}

Complex random_element(std::mt19937& random) {
  std::uniform_real_distribution<double> part(-1.0, 1.0);
  return {part(random), part(random)};
}

// The factorisation itself is checked in the numeric tests; this is the engine's way in: a
// row-major matrix with a row stride wider than the order, transposed on several threads in
// tiles that do not divide the order, a factorisation past its first panel, and pivot numbers
// counted from 1.
TEST(BlockedLu, SamePivotsAndSolutionsAsThePlainFactorisation) {
  const int n = 300, ndim = 303;
  std::mt19937 random(11);
  Matrix m, rhs;
  m.resize(n * ndim);
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) m[i * ndim + j] = random_element(random);
  rhs.resize(n);
  for (auto& b : rhs) b = random_element(random);

  const factored plain = factor_plain(m, n, ndim);
  const factored blocked = factor_blocked(m, n, ndim, 3);
  for (int i = 0; i < n; ++i) ASSERT_EQ(blocked.ip[i], plain.ip[i]) << "column " << i + 1;
  const Matrix x_plain = solve(plain, n, ndim, rhs), x_blocked = solve(blocked, n, ndim, rhs);
  // Both are backward stable; the summation order differs, so the solutions differ in
  // rounding only, a few n * 1e-16 relative on this well-conditioned matrix.
  for (int i = 0; i < n; ++i)
    EXPECT_LE(std::abs(x_blocked[i] - x_plain[i]), 1e-9 * std::abs(x_plain[i])) << "unknown " << i;
  // Elements outside the leading n x n part are left alone.
  for (int i = 0; i < n; ++i)
    for (int j = n; j < ndim; ++j) EXPECT_EQ(blocked.a[i * ndim + j], m[i * ndim + j]);
}

}  // namespace
}  // namespace vorlix
