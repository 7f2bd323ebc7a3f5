#include "nec2/geometry/matrix_algebra.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <limits>
#include <random>
#include <vector>

#include "nec2/geometry/engine_error.h"
#include "nec2/geometry/nec_exception.h"
#include "nec2/geometry/symmetry_transform.h"
#include "tests/support/stop_check.h"

namespace vorlix {
namespace {

using Complex = std::complex<double>;
using Matrix = safe_array<Complex>;

// Counts the stop checks and presses Stop at a chosen one.
using StopButton = test::StopAtCheck;

class MatrixAlgebra : public ::testing::Test {
 protected:
  EngineHost host_;
};

symmetry_transform symmetry_table(int nop, bool plane);

Matrix from_rows(const std::vector<std::vector<Complex>>& rows, int ndim) {
  Matrix a;
  a.resize(static_cast<int>(rows.size()) * ndim);
  for (std::size_t i = 0; i < rows.size(); ++i)
    for (std::size_t j = 0; j < rows[i].size(); ++j) a[static_cast<int>(i) * ndim + static_cast<int>(j)] = rows[i][j];
  return a;
}

Matrix vector_of(const std::vector<Complex>& values) {
  Matrix v;
  v.resize(static_cast<int>(values.size()));
  for (std::size_t i = 0; i < values.size(); ++i) v[static_cast<int>(i)] = values[i];
  return v;
}

Matrix random_matrix(int rows, int cols, std::mt19937& random) {
  std::uniform_real_distribution<double> part(-1.0, 1.0);
  Matrix a;
  a.resize(rows * cols);
  for (Complex& z : a) z = {part(random), part(random)};
  return a;
}

// max_i |(M x - b)_i| / (max |M| * max |x|): rounding level for a backward-stable solve.
double relative_residual(const Matrix& m, int n, int ndim, const Matrix& x, const Matrix& b) {
  double residual = 0, m_max = 0, x_max = 0;
  for (int i = 0; i < n; ++i) {
    Complex sum = 0;
    for (int j = 0; j < n; ++j) {
      sum += m[i * ndim + j] * x[j];
      m_max = std::max(m_max, std::abs(m[i * ndim + j]));
    }
    residual = std::max(residual, std::abs(sum - b[i]));
    x_max = std::max(x_max, std::abs(x[i]));
  }
  return residual / (m_max * x_max);
}

TEST_F(MatrixAlgebra, OrderOneIsADivision) {
  Matrix a = vector_of({{2.0, 1.0}});
  safe_array<int> ip;
  ip.resize(1);
  ASSERT_EQ(lu_factor(1, a, ip, 1, host_, 1), 0);
  EXPECT_EQ(ip[0], 1);
  EXPECT_EQ(a[0], Complex(2.0, 1.0));
  Matrix b = vector_of({{5.0, 0.0}});
  ASSERT_EQ(lu_solve(1, a, ip, b, 1), 0);
  EXPECT_NEAR(std::abs(b[0] - Complex(2.0, -1.0)), 0.0, 1e-15);
}

TEST_F(MatrixAlgebra, EqualMagnitudesPivotOnTheLastRow) {
  // Column 0 holds 1 and j (equal magnitude): row 2 must be chosen.
  const Matrix m = from_rows({{{1, 0}, {2, 0}}, {{0, 1}, {1, 1}}}, 2);
  Matrix a = m;
  safe_array<int> ip;
  ip.resize(2);
  ASSERT_EQ(lu_factor(2, a, ip, 2, host_, 1), 0);
  EXPECT_EQ(ip[0], 2);
  const Complex x0{1, -2}, x1{0.5, 3};
  Matrix b = vector_of({m[0] * x0 + m[1] * x1, m[2] * x0 + m[3] * x1});
  ASSERT_EQ(lu_solve(2, a, ip, b, 2), 0);
  EXPECT_NEAR(std::abs(b[0] - x0), 0.0, 1e-14);
  EXPECT_NEAR(std::abs(b[1] - x1), 0.0, 1e-14);
}

TEST_F(MatrixAlgebra, RowStrideWiderThanTheOrderLeavesTheRestAlone) {
  const Complex marker{-7.0, 7.0};
  Matrix m = from_rows({{{4, 1}, {1, 0}, {0, 2}, marker, marker},
                        {{1, -1}, {3, 0}, {1, 1}, marker, marker},
                        {{0, 0}, {2, 2}, {5, -1}, marker, marker}},
                       5);
  const std::vector<Complex> x = {{1, 1}, {-2, 0.5}, {0, -3}};
  Matrix b;
  b.resize(3);
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) b[i] += m[i * 5 + j] * x[j];
  const Matrix rhs = b;
  Matrix a = m;
  safe_array<int> ip;
  ip.resize(3);
  StopButton pump;
  EngineHost host{nullptr, nullptr, &pump};
  ASSERT_EQ(lu_factor(3, a, ip, 5, host, 1), 0);
  EXPECT_EQ(pump.calls, 1) << "the stop token is read once per block of columns";
  ASSERT_EQ(lu_solve(3, a, ip, b, 5), 0);
  EXPECT_LT(relative_residual(m, 3, 5, b, rhs), 1e-15);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(a[i * 5 + 3], marker);
    EXPECT_EQ(a[i * 5 + 4], marker);
  }
}

TEST_F(MatrixAlgebra, StopIsSeenAfterTheBlockInWhichItWasPressed) {
  // Order 300 on one thread: the first panel, the next one with the update of the rest, the
  // last one with its update: four blocks.
  std::mt19937 random(11);
  for (int press_at : {1, 3}) {
    Matrix a = random_matrix(300, 300, random);
    safe_array<int> ip;
    ip.resize(300);
    StopButton pump(press_at);
    EngineHost host{nullptr, nullptr, &pump};
    EXPECT_EQ(lu_factor(300, a, ip, 300, host, 1), -1);
    EXPECT_EQ(pump.calls, press_at);
  }
  // Already set before the call: one block, then the stop.
  Matrix a = random_matrix(6, 6, random);
  safe_array<int> ip;
  ip.resize(6);
  StopToken token;
  token.RequestStop();
  EngineHost host{nullptr, nullptr, &token};
  EXPECT_EQ(lu_factor(6, a, ip, 6, host, 1), -1);
  EXPECT_TRUE(token.StopRequested()) << "the engine never clears the token";
}

TEST_F(MatrixAlgebra, SingularOrNonFiniteMatrixFailsTheFactorisation) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    const char* what;
    std::vector<std::vector<Complex>> rows;
    int failing_column;
  };
  const Case cases[] = {
      {"zero matrix", {{0, 0}, {0, 0}}, 1},
      {"equal rows", {{{1, 1}, {2, 0}}, {{1, 1}, {2, 0}}}, 2},
      {"infinite element", {{{inf, 0}, {1, 0}}, {{1, 0}, {1, 0}}}, 1},
      {"NaN on the diagonal", {{{1, 0}, {0, 0}}, {{0, 0}, {nan, 0}}}, 2},
  };
  for (const Case& c : cases) {
    Matrix a = from_rows(c.rows, 2);
    safe_array<int> ip;
    ip.resize(2);
    EngineErrorRecord error;
    EXPECT_EQ(lu_factor(2, a, ip, 2, host_, 1, &error), -1) << c.what;
    EXPECT_EQ(error.group, 2) << c.what;
    EXPECT_EQ(error.code, engine_error_none) << c.what;
    EXPECT_EQ(error.parameter, c.failing_column) << c.what;
  }
}

TEST_F(MatrixAlgebra, NonFiniteSolutionFailsTheSolve) {
  // Pivots well above the rounding level of their columns; the solution still cannot be
  // held or is poisoned by the right-hand side.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    const char* what;
    std::vector<Complex> rhs;
    int first_bad_unknown;
  };
  const Case cases[] = {
      {"overflowing quotient", {{1e300, 0}, {1, 0}}, 1},
      {"NaN right-hand side", {{1, 0}, {nan, 0}}, 1},
      {"infinite right-hand side", {{inf, 0}, {1, 0}}, 1},
  };
  for (const Case& c : cases) {
    Matrix a = from_rows({{{1e-10, 0}, {0, 0}}, {{1, 0}, {1, 0}}}, 2);
    safe_array<int> ip;
    ip.resize(2);
    ASSERT_EQ(lu_factor(2, a, ip, 2, host_, 1), 0) << c.what;
    Matrix b = vector_of(c.rhs);
    EngineErrorRecord error;
    EXPECT_EQ(lu_solve(2, a, ip, b, 2, &error), -1) << c.what;
    EXPECT_EQ(error.group, 2) << c.what;
    EXPECT_EQ(error.parameter, c.first_bad_unknown) << c.what;
  }
}

TEST_F(MatrixAlgebra, SizesThatDoNotFitAreRefusedBeforeAnyWrite) {
  Matrix a;
  a.resize(8);
  safe_array<int> ip;
  ip.resize(3);
  EXPECT_THROW((void)lu_factor(3, a, ip, 3, host_, 1), nec_exception);  // needs 9 elements
  EXPECT_THROW((void)lu_factor(2, a, ip, 1, host_, 1), nec_exception);  // row stride below the order
  EXPECT_THROW((void)lu_factor(-1, a, ip, 3, host_, 1), nec_exception);
  safe_array<int> short_pivots;
  short_pivots.resize(1);
  EXPECT_THROW((void)lu_factor(2, a, short_pivots, 2, host_, 1), nec_exception);

  Matrix b;
  b.resize(2);
  ip[0] = 3;  // not a pivot lu_factor could have written for order 2
  ip[1] = 2;
  EXPECT_THROW((void)lu_solve(2, a, ip, b, 2), nec_exception);
  ip[0] = 1;
  Matrix short_rhs;
  short_rhs.resize(1);
  EXPECT_THROW((void)lu_solve(2, a, ip, short_rhs, 2), nec_exception);
  EXPECT_THROW((void)factor_blocks(3, 8, a, ip, host_, 1), nec_exception);  // 8 is no multiple of 3

  // Two blocks of order 2 need 2 rows of 4: the first block would fit, the second not.
  Matrix blocks = from_rows({{{1, 0}, {0, 0}, {1, 0}, {0, 0}}, {{0, 0}, {1, 0}, {0, 0}, {1, 0}}}, 4);
  const Matrix before = blocks;
  Matrix cut = blocks.sub_array(0, 7);
  safe_array<int> block_pivots;
  block_pivots.resize(4);
  EXPECT_THROW((void)factor_blocks(2, 4, cut, block_pivots, host_, 1), nec_exception);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(blocks[i], before[i]) << "nothing factored";
  Matrix rhs;
  rhs.resize(4);
  EXPECT_THROW((void)solve_blocks(blocks, block_pivots, rhs, 4, 2, 2, 4, 0, 0, 2, symmetry_table(2, false), {}),
               nec_exception)
      << "two right-hand sides of 4 do not fit 4 values";
  EXPECT_THROW((void)solve_blocks(blocks, block_pivots, rhs, 4, 1, 2, 4, 0, 0, 2, symmetry_table(4, true), {}),
               nec_exception)
      << "a transform of 4 sections for 2";
}

TEST_F(MatrixAlgebra, OrderZeroDoesNothing) {
  Matrix a, b;
  safe_array<int> ip;
  EXPECT_EQ(lu_factor(0, a, ip, 0, host_, 1), 0);
  EXPECT_EQ(lu_solve(0, a, ip, b, 0), 0);
}

TEST_F(MatrixAlgebra, RandomSystemsOfAFewHundredUnknownsSolveToRoundingLevel) {
  std::mt19937 random(2026);
  for (int n : {200, 350}) {
    const int ndim = n + 3;
    const Matrix m = random_matrix(n, ndim, random);
    Matrix rhs = random_matrix(1, n, random);
    Matrix a = m, x = rhs;
    safe_array<int> ip;
    ip.resize(n);
    ASSERT_EQ(lu_factor(n, a, ip, ndim, host_, 1), 0);
    ASSERT_EQ(lu_solve(n, a, ip, x, ndim), 0);
    // Partial pivoting is backward stable with small growth on random matrices:
    // the residual stays within a modest multiple of n * 2.2e-16.
    EXPECT_LT(relative_residual(m, n, ndim, x, rhs), n * 1e-14) << n;
  }
}

// ---- symmetric structures ----

struct Layout {
  int np, mp, nop;
  bool plane;  // plane symmetry (nop a power of two) instead of rotational
};

// The transform the symmetry set-up builds.
symmetry_transform symmetry_table(int nop, bool plane) {
  return plane ? symmetry_transform::mirror_planes(nop) : symmetry_transform::rotation(nop);
}

// Index in structure order (all segments, then all patch unknowns) of unknown i of
// sector k in sector order.
int structure_index(const Layout& l, int k, int i) {
  return i < l.np ? k * l.np + i : l.nop * l.np + k * 2 * l.mp + (i - l.np);
}

// A random symmetric structure: the coupling from section l to section k depends only on
// (l - k) mod nop (rotation) or k xor l (mirror planes). Returns the full matrix in
// structure order and, in `stored`, the first section's rows with the columns of the other
// sections combined the way the matrix fill combines them.
Matrix symmetric_structure(const Layout& l, const symmetry_transform& ssx, Matrix& stored, std::mt19937& random) {
  const int npeq = l.np + 2 * l.mp, neq = npeq * l.nop;
  const Matrix blocks = random_matrix(l.nop * npeq, npeq, random);  // coupling block c at rows c * npeq
  auto coupling = [&](int c, int r, int w) {
    Complex z = blocks[(c * npeq + r) * npeq + w];
    if (c == 0 && r == w) z += 3.0 * npeq;  // keep the modes well conditioned
    return z;
  };
  Matrix full;
  full.resize(neq * neq);
  for (int k = 0; k < l.nop; ++k)
    for (int s = 0; s < l.nop; ++s) {
      const int c = l.plane ? (k ^ s) : (s - k + l.nop) % l.nop;
      for (int r = 0; r < npeq; ++r)
        for (int w = 0; w < npeq; ++w)
          full[structure_index(l, k, r) * neq + structure_index(l, s, w)] = coupling(c, r, w);
    }
  stored.resize(npeq * neq);
  for (int r = 0; r < npeq; ++r)
    for (int w = 0; w < npeq; ++w) {
      Complex sum = 0;
      for (int s = 0; s < l.nop; ++s) sum += coupling(s, r, w);
      stored[r * neq + w] = sum;
      for (int p = 1; p < l.nop; ++p) {
        Complex mode = coupling(0, r, w);
        for (int s = 1; s < l.nop; ++s) mode += coupling(s, r, w) * ssx(p, s);
        stored[r * neq + p * npeq + w] = mode;
      }
    }
  return full;
}

// 2000 sections of one unknown each (a GR card's copies of one segment about a hub): each
// transform between sections and modes costs their square, and the solve asks the stop check
// during both.
TEST_F(MatrixAlgebra, TheSolveOfManySectionsAsksTheStopCheckAndEndsWhenToldTo) {
  const int nop = 2000;
  const symmetry_transform ssx = symmetry_table(nop, false);
  Matrix blocks;
  blocks.resize(nop);
  blocks.fill_range(0, nop, Complex(2.0, 1.0));
  safe_array<int> ip;
  ip.resize(nop);
  ASSERT_EQ(factor_blocks(1, nop, blocks, ip, host_, 1), 0);
  Matrix x;
  x.resize(nop);
  x.fill_range(0, nop, Complex(1.0, 0.0));
  StopButton counter;
  ASSERT_EQ(solve_blocks(blocks, ip, x, nop, 1, 1, nop, 0, 0, nop, ssx, EngineHost{nullptr, nullptr, &counter}), 0);
  EXPECT_GE(counter.calls, 2);
  for (int i = 0; i < nop; ++i) ASSERT_NEAR(std::abs(x[i] - Complex(0.4, -0.2)), 0.0, 1e-9) << i;
  StopButton stop(1);
  EXPECT_EQ(solve_blocks(blocks, ip, x, nop, 1, 1, nop, 0, 0, nop, ssx, EngineHost{nullptr, nullptr, &stop}), -2);
  EXPECT_EQ(stop.calls, 1);
}

TEST_F(MatrixAlgebra, SymmetricBlockSolveEqualsThePlainSolve) {
  const Layout layouts[] = {
      {5, 0, 3, false}, {2, 1, 2, false}, {3, 2, 4, false}, {0, 2, 3, false},
      {4, 0, 2, true},  {2, 1, 2, true},  {3, 1, 4, true},  {6, 0, 1, false},
  };
  std::mt19937 random(7);
  for (const Layout& l : layouts) {
    const int npeq = l.np + 2 * l.mp, neq = npeq * l.nop, nrh = 2;
    const symmetry_transform ssx = symmetry_table(l.nop, l.plane);
    Matrix stored;
    const Matrix full = symmetric_structure(l, ssx, stored, random);
    const Matrix rhs = random_matrix(nrh, neq, random);

    Matrix x = rhs;
    safe_array<int> ip;
    ip.resize(neq);
    StopButton pump;
    EngineHost host{nullptr, nullptr, &pump};
    ASSERT_EQ(factor_blocks(npeq, neq, stored, ip, host, 1), 0);
    EXPECT_EQ(pump.calls, l.nop) << "one block of columns in each of these small blocks";
    ASSERT_EQ(solve_blocks(stored, ip, x, neq, nrh, l.np, l.np * l.nop, l.mp, l.mp * l.nop, l.nop, ssx, {}), 0);

    Matrix a = full;
    safe_array<int> full_ip;
    full_ip.resize(neq);
    ASSERT_EQ(lu_factor(neq, a, full_ip, neq, host_, 1), 0);
    for (int c = 0; c < nrh; ++c) {
      Matrix expected;
      expected.resize(neq);
      for (int i = 0; i < neq; ++i) expected[i] = rhs[c * neq + i];
      ASSERT_EQ(lu_solve(neq, a, full_ip, expected, neq), 0);
      for (int i = 0; i < neq; ++i)
        // Both solves are backward stable on well-conditioned systems of order <= 24;
        // the transforms add a few roundings per element.
        EXPECT_NEAR(std::abs(x[c * neq + i] - expected[i]), 0.0, 1e-12 * (1 + std::abs(expected[i])))
            << "np " << l.np << " mp " << l.mp << " nop " << l.nop << " plane " << l.plane << " unknown " << i;
    }
  }
}

TEST_F(MatrixAlgebra, BlockIdentityGivesBackEveryRightHandSide) {
  const Layout layouts[] = {{3, 0, 1, false}, {2, 1, 2, false}, {1, 2, 3, false}, {2, 1, 4, true}};
  std::mt19937 random(3);
  for (const Layout& l : layouts) {
    const int npeq = l.np + 2 * l.mp, neq = npeq * l.nop, nrh = 3;
    Matrix a;
    a.resize(npeq * neq);
    for (int k = 0; k < l.nop; ++k)
      for (int i = 0; i < npeq; ++i) a[i * neq + k * npeq + i] = 1.0;
    safe_array<int> ip;
    ip.resize(neq);
    ASSERT_EQ(factor_blocks(npeq, neq, a, ip, host_, 1), 0);
    const Matrix rhs = random_matrix(nrh, neq, random);
    Matrix x = rhs;
    ASSERT_EQ(solve_blocks(a, ip, x, neq, nrh, l.np, l.np * l.nop, l.mp, l.mp * l.nop, l.nop,
                           symmetry_table(l.nop, l.plane), {}),
              0);
    for (int i = 0; i < nrh * neq; ++i) EXPECT_NEAR(std::abs(x[i] - rhs[i]), 0.0, 1e-15 * l.nop) << i;
  }
}

TEST_F(MatrixAlgebra, StoppedBlockFactorisationLeavesLaterBlocksAlone) {
  const int npeq = 3, neq = 9;
  std::mt19937 random(5);
  Matrix a = random_matrix(npeq, neq, random);
  const Matrix before = a;
  safe_array<int> ip;
  ip.resize(neq);
  StopButton pump(2);  // the second block
  EngineHost host{nullptr, nullptr, &pump};
  EXPECT_EQ(factor_blocks(npeq, neq, a, ip, host, 1), -1);
  for (int r = 0; r < npeq; ++r)
    for (int w = 2 * npeq; w < neq; ++w) EXPECT_EQ(a[r * neq + w], before[r * neq + w]);
}

TEST_F(MatrixAlgebra, SingularModeFailsTheBlockFactorisation) {
  // Two sections whose self and mutual couplings are equal (W0 = W1 = 1): the sum mode is
  // 2, the difference mode 0, so the second block has a zero pivot.
  Matrix a = vector_of({{2, 0}, {0, 0}});
  safe_array<int> ip;
  ip.resize(2);
  EngineErrorRecord error;
  EXPECT_EQ(factor_blocks(1, 2, a, ip, host_, 1, &error), -1);
  EXPECT_EQ(error.group, 2);
  EXPECT_EQ(error.parameter, 1);
}

TEST(ConvergenceTests, RelativeChanges) {
  double tr = -1, ti = -1;
  test_convergence(1.0, 1.1, tr, 0.0, 0.0, ti, 0.0);
  EXPECT_NEAR(tr, 0.1 / 1.1, 1e-15);
  EXPECT_EQ(ti, 0.0);
  test_convergence(3.0, 0.0, tr, 2.0, 0.0, ti, 0.0);
  EXPECT_EQ(tr, 0.0);
  EXPECT_EQ(ti, 0.0);
  test_convergence(1.0, 0.5, tr, 2.0, -2.0, ti, 0.0);  // den from the larger part
  EXPECT_DOUBLE_EQ(tr, 0.25);
  EXPECT_DOUBLE_EQ(ti, 2.0);
  test_convergence(1.0, 0.5, tr, 0.0, 0.0, ti, 4.0);  // raised to dmin
  EXPECT_DOUBLE_EQ(tr, 0.125);

  EXPECT_EQ(test_convergence_single(2.0, 0.0, 0.5), 4.0);
  EXPECT_EQ(test_convergence_single(2.0, 0.0, 0.0), 0.0);
  EXPECT_DOUBLE_EQ(test_convergence_single(1.0, -2.0, 0.0), 1.5);
}

}  // namespace
}  // namespace vorlix
