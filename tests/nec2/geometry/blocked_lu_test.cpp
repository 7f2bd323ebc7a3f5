#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "nec2/geometry/matrix_algebra.h"
#include "plain_lu_reference.h"
#include "tests/support/stop_check.h"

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

struct lu_case {
  std::string name;
  int n;
  int ndim;
  // Element (i, j) of the matrix.
  Complex (*element)(int i, int j, std::mt19937& random);
};

Complex random_element(int, int, std::mt19937& random) {
  std::uniform_real_distribution<double> part(-1.0, 1.0);
  return {part(random), part(random)};
}

// Unit magnitudes in four directions: every pivot search of the first columns meets ties.
Complex tied_element(int, int, std::mt19937& random) {
  static const Complex units[] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
  return units[random() % 4];
}

// Large on the diagonal band, as the interaction matrix of a wire: pivots stay near the
// diagonal but not on it.
Complex banded_element(int i, int j, std::mt19937& random) {
  const double d = std::abs(i - j);
  return random_element(i, j, random) * 0.1 + Complex(1.0 / (1.0 + d), -0.5 / (1.0 + d * d));
}

TEST(BlockedLu, SamePivotsAndSolutionsAsThePlainFactorisation) {
  // Orders around the widths the factorisation splits at (columns one by one up to 16,
  // halved panels of 128), and a row stride wider than the order.
  const std::vector<lu_case> cases = {
      {"order 1", 1, 1, random_element},
      {"order 5", 5, 8, random_element},
      {"one column past the narrowest block", 17, 17, random_element},
      {"half a panel", 64, 70, random_element},
      {"one column short of a panel", 127, 127, random_element},
      {"exactly one panel", 128, 131, random_element},
      {"one column past a panel", 129, 129, random_element},
      {"ties everywhere", 150, 150, tied_element},
      {"banded, several panels", 300, 300, banded_element},
  };
  for (const lu_case& c : cases) {
    std::mt19937 random(11);
    Matrix m, rhs;
    m.resize(c.n * c.ndim);
    for (int i = 0; i < c.n; ++i)
      for (int j = 0; j < c.n; ++j) m[i * c.ndim + j] = c.element(i, j, random);
    rhs.resize(c.n);
    for (auto& b : rhs) b = random_element(0, 0, random);

    const factored plain = factor_plain(m, c.n, c.ndim);
    const factored blocked = factor_blocked(m, c.n, c.ndim, 1);
    for (int i = 0; i < c.n; ++i) ASSERT_EQ(blocked.ip[i], plain.ip[i]) << c.name << " column " << i + 1;
    const Matrix x_plain = solve(plain, c.n, c.ndim, rhs), x_blocked = solve(blocked, c.n, c.ndim, rhs);
    // Both are backward stable; the summation order differs, so the solutions differ in
    // rounding only, a few n * 1e-16 relative on these well-conditioned matrices.
    for (int i = 0; i < c.n; ++i)
      EXPECT_LE(std::abs(x_blocked[i] - x_plain[i]), 1e-9 * std::abs(x_plain[i])) << c.name << " unknown " << i;
    // Elements outside the leading n x n part are left alone.
    for (int i = 0; i < c.n; ++i)
      for (int j = c.n; j < c.ndim; ++j) EXPECT_EQ(blocked.a[i * c.ndim + j], m[i * c.ndim + j]) << c.name;
  }
}

TEST(BlockedLu, FactorsAreBitIdenticalForAnyThreadCount) {
  const int n = 333, ndim = 340;
  std::mt19937 random(5);
  Matrix m;
  m.resize(n * ndim);
  for (auto& z : m) z = random_element(0, 0, random);
  const factored one = factor_blocked(m, n, ndim, 1);
  for (int threads : {2, 3, 8}) {
    const factored many = factor_blocked(m, n, ndim, threads);
    EXPECT_EQ(std::memcmp(&one.a[0], &many.a[0], sizeof(Complex) * n * ndim), 0) << threads;
    EXPECT_EQ(std::memcmp(&one.ip[0], &many.ip[0], sizeof(int) * n), 0) << threads;
  }
}

// Counts the stop checks and presses Stop at a chosen one.
using stop_button = test::StopAtCheck;

TEST(BlockedLu, MessagesOncePerBlockAndAStopInALaterBlockEndsIt) {
  // Order 300 on one thread: four blocks (the first panel, the second with the update of
  // the rest, the third with its update).
  const int n = 300;
  std::mt19937 random(3);
  Matrix m;
  m.resize(n * n);
  for (auto& z : m) z = random_element(0, 0, random);
  safe_array<int> ip;
  ip.resize(n);
  for (int press : {0, 3}) {
    Matrix a;
    a.copy_from(m);
    stop_button button(press);
    EngineHost host;
    host.stop = &button;
    EXPECT_EQ(lu_factor(n, a, ip, n, host, 1), press == 0 ? 0 : -1) << press;
    EXPECT_EQ(button.calls, press == 0 ? 4 : press) << press;
  }
}

}  // namespace
}  // namespace vorlix
