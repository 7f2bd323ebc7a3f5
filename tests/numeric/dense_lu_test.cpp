#include "numeric/dense_lu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace vorlix {
namespace {

template <typename Real>
using Matrix = std::vector<std::complex<Real>>;

// Column-major n x n in a store of leading dimension lda, the elements past n marked.
template <typename Real>
struct Stored {
  int n = 0;
  int lda = 0;
  Matrix<Real> a;
  std::complex<Real> at(int i, int j) const { return a[static_cast<std::size_t>(i + j * lda)]; }
};

const std::complex<double> kMarker{-7.0, 7.0};

template <typename Real>
Stored<Real> Filled(int n, int lda, std::complex<double> (*element)(int i, int j, std::mt19937& random)) {
  std::mt19937 random(11);
  Stored<Real> m{n, lda, Matrix<Real>(static_cast<std::size_t>(lda) * n, std::complex<Real>(kMarker))};
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i) m.a[static_cast<std::size_t>(i + j * lda)] = std::complex<Real>(element(i, j, random));
  return m;
}

std::complex<double> RandomElement(int, int, std::mt19937& random) {
  std::uniform_real_distribution<double> part(-1.0, 1.0);
  return {part(random), part(random)};
}

// Unit magnitudes in four directions: every pivot search of the first columns meets ties.
std::complex<double> TiedElement(int, int, std::mt19937& random) {
  static const std::complex<double> units[] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
  return units[random() % 4];
}

// Large on the diagonal band, as the interaction matrix of a wire: pivots stay near the
// diagonal but not on it.
std::complex<double> BandedElement(int i, int j, std::mt19937& random) {
  const double d = std::abs(i - j);
  return RandomElement(i, j, random) * 0.1 + std::complex<double>(1.0 / (1.0 + d), -0.5 / (1.0 + d * d));
}

std::complex<double> DominantElement(int i, int j, std::mt19937& random) {
  return RandomElement(i, j, random) + (i == j ? 10.0 : 0.0);
}

// The plain elimination, column by column with whole rows exchanged and the rule
// e >= the largest so far: the pivots the blocked one must reproduce.
template <typename Real>
std::vector<int> PlainPivots(Stored<Real> m) {
  std::vector<int> pivots(static_cast<std::size_t>(m.n));
  auto at = [&](int i, int j) -> std::complex<Real>& { return m.a[static_cast<std::size_t>(i + j * m.lda)]; };
  for (int j = 0; j < m.n; ++j) {
    Real largest = std::norm(at(j, j));
    int p = j;
    for (int i = j + 1; i < m.n; ++i)
      if (std::norm(at(i, j)) >= largest) {
        largest = std::norm(at(i, j));
        p = i;
      }
    pivots[static_cast<std::size_t>(j)] = p;
    for (int c = 0; c < m.n; ++c) std::swap(at(j, c), at(p, c));
    for (int i = j + 1; i < m.n; ++i) {
      const std::complex<Real> u = at(i, j) / at(j, j);
      for (int c = j + 1; c < m.n; ++c) at(i, c) -= u * at(j, c);
    }
  }
  return pivots;
}

template <typename Real>
LuResult Factor(Stored<Real>& m, std::vector<int>& pivots, int threads) {
  pivots.assign(static_cast<std::size_t>(m.n), -1);
  return LuFactor<Real>(m.n, m.a.data(), m.lda, pivots.data(), threads, [] { return true; });
}

// max_i |(A x - b)_i| / (max |A| max |x|): rounding level for a backward-stable solution.
template <typename Real>
double RelativeResidual(const Stored<Real>& m, const Matrix<Real>& x, const Matrix<Real>& b) {
  double residual = 0, a_max = 0, x_max = 0;
  for (int i = 0; i < m.n; ++i) {
    std::complex<double> sum = 0;
    for (int j = 0; j < m.n; ++j) {
      sum += std::complex<double>(m.at(i, j)) * std::complex<double>(x[static_cast<std::size_t>(j)]);
      a_max = std::max(a_max, static_cast<double>(std::abs(m.at(i, j))));
    }
    residual = std::max(residual, std::abs(sum - std::complex<double>(b[static_cast<std::size_t>(i)])));
    x_max = std::max(x_max, static_cast<double>(std::abs(x[static_cast<std::size_t>(i)])));
  }
  return residual / (a_max * x_max);
}

template <typename Real>
void CheckAgainstThePlainElimination() {
  struct Case {
    std::string name;
    int n, lda;
    std::complex<double> (*element)(int, int, std::mt19937&);
  };
  // Orders around the widths the factorisation splits at (its leaves and panels; one, two and
  // more updates of later panels), and leading dimensions past the order.
  constexpr int leaf = kLuLeafWidth, panel = kLuPanelWidth;
  const std::vector<Case> cases = {
      {"order 1", 1, 1, RandomElement},
      {"short of a leaf", leaf - 3, leaf, RandomElement},
      {"one column past a leaf", leaf + 1, leaf + 1, RandomElement},
      {"one column short of a panel", panel - 1, panel - 1, RandomElement},
      {"one panel", panel, panel + 3, RandomElement},
      {"one column past a panel", panel + 1, panel + 1, RandomElement},
      {"ties everywhere, across a panel's edge", panel + panel / 2 + 6, panel + panel / 2 + 6, TiedElement},
      {"banded, several panels", 3 * panel + 12, 3 * panel + 12, BandedElement},
      {"many panels, odd order", 5 * panel + 37, 5 * panel + 40, RandomElement},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Stored<Real> original = Filled<Real>(c.n, c.lda, c.element);
    Stored<Real> factored = original;
    std::vector<int> pivots;
    ASSERT_EQ(Factor(factored, pivots, 3).outcome, LuOutcome::Done);
    EXPECT_EQ(pivots, PlainPivots(original));
    for (int j = 0; j < c.n; ++j)
      for (int i = c.n; i < c.lda; ++i) ASSERT_EQ(factored.at(i, j), std::complex<Real>(kMarker)) << "outside";
    std::mt19937 random(5);
    Matrix<Real> x(static_cast<std::size_t>(c.n)), b(static_cast<std::size_t>(c.n));
    for (auto& v : x) v = std::complex<Real>(RandomElement(0, 0, random));
    for (int i = 0; i < c.n; ++i) {
      std::complex<Real> sum = 0;
      for (int j = 0; j < c.n; ++j) sum += original.at(i, j) * x[static_cast<std::size_t>(j)];
      b[static_cast<std::size_t>(i)] = sum;
    }
    Matrix<Real> solved = b;
    LuSolve<Real>(c.n, factored.a.data(), c.lda, pivots.data(), solved.data());
    // Backward stable: a residual of a modest multiple of n times the rounding unit.
    EXPECT_LT(RelativeResidual(original, solved, b), 20.0 * c.n * std::numeric_limits<Real>::epsilon());
  }
}

TEST(DenseLu, SamePivotsAsThePlainEliminationAndABackwardStableSolution) {
  CheckAgainstThePlainElimination<double>();
  CheckAgainstThePlainElimination<float>();
}

template <typename Real>
void CheckBitIdenticalOnAnyThreadCount() {
  // Several panels, updates split into several column blocks on every thread count.
  const Stored<Real> original = Filled<Real>(700, 703, RandomElement);
  Stored<Real> one = original;
  std::vector<int> one_pivots;
  ASSERT_EQ(Factor(one, one_pivots, 1).outcome, LuOutcome::Done);
  for (int threads : {2, 3, 8}) {
    Stored<Real> many = original;
    std::vector<int> pivots;
    ASSERT_EQ(Factor(many, pivots, threads).outcome, LuOutcome::Done);
    EXPECT_EQ(pivots, one_pivots) << threads;
    EXPECT_EQ(std::memcmp(one.a.data(), many.a.data(), one.a.size() * sizeof(one.a[0])), 0) << threads;
  }
}

TEST(DenseLu, FactorsAreBitIdenticalOnAnyThreadCount) {
  CheckBitIdenticalOnAnyThreadCount<double>();
  CheckBitIdenticalOnAnyThreadCount<float>();
}

TEST(DenseLu, ZeroOrNonFinitePivotEndsTheFactorisationAtItsColumn) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  auto check = [](const std::string& name, Stored<double> m, int column) {
    std::vector<int> pivots;
    const LuResult result = Factor(m, pivots, 4);
    EXPECT_EQ(result.outcome, LuOutcome::Singular) << name;
    EXPECT_EQ(result.column, column) << name;
  };
  // Past the first panel, so that the column is found by the look-ahead task.
  {
    Stored<double> m = Filled<double>(300, 300, RandomElement);
    for (int i = 0; i < 300; ++i) m.a[static_cast<std::size_t>(i + 200 * 300)] = 0.0;
    check("zero column 200", m, 200);
  }
  {
    // Two equal rows of small integers: the elimination leaves an exact zero.
    Stored<double> m{2, 2, {{1, 1}, {1, 1}, {2, 0}, {2, 0}}};
    check("two equal rows", m, 1);
  }
  // Diagonally dominant, so that no rows are exchanged before the special element's column.
  for (const std::complex<double> special : {std::complex<double>(inf, 0.0), std::complex<double>(0.0, nan)}) {
    Stored<double> m = Filled<double>(40, 40, DominantElement);
    m.a[static_cast<std::size_t>(9 + 9 * 40)] = special;
    check("non-finite pivot", m, 9);
  }
}

TEST(DenseLu, PivotAtTheRoundingLevelOfItsColumnIsSingularButScaledOrIllConditionedEquationsAreSolved) {
  // A random matrix of order 300 whose row 250 is row 17 scaled, rounded as the engines'
  // fills round: exactly singular, the elimination leaves rounding noise, not a zero. Then
  // the cases a threshold must leave alone, each with its smallest pivot relative to its
  // column far below 1 but far above n * epsilon (about 7e-14 here).
  const int n = 300;
  auto with_row = [n](int row, auto element) {
    Stored<double> m = Filled<double>(n, n, RandomElement);
    for (int j = 0; j < n; ++j) m.a[static_cast<std::size_t>(row + j * n)] = element(m, j);
    return m;
  };
  struct Case {
    std::string name;
    Stored<double> m;
    LuOutcome outcome;
  };
  std::vector<Case> cases;
  cases.push_back({"row 250 = row 17 / 3",
                   with_row(250, [](const Stored<double>& m, int j) { return m.at(17, j) / 3.0; }),
                   LuOutcome::Singular});
  cases.push_back({"row 250 = row 17 / 3 + 1e-9",
                   with_row(250, [](const Stored<double>& m,
                                    int j) { return m.at(17, j) / 3.0 + std::complex<double>(j == 40 ? 1e-9 : 0.0); }),
                   LuOutcome::Done});
  // Row and column scalings change no pivot relative to its column by more than they
  // scale the whole system.
  cases.push_back({"row 250 scaled by 1e-12",
                   with_row(250, [](const Stored<double>& m, int j) { return m.at(250, j) * 1e-12; }),
                   LuOutcome::Done});
  Stored<double> column_scaled = Filled<double>(n, n, RandomElement);
  for (int i = 0; i < n; ++i) column_scaled.a[static_cast<std::size_t>(i + 120 * n)] *= 1e-100;
  cases.push_back({"column 120 scaled by 1e-100", column_scaled, LuOutcome::Done});
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Stored<double> original = c.m;
    std::vector<int> pivots;
    EXPECT_EQ(Factor(c.m, pivots, 4).outcome, c.outcome);
    if (c.outcome != LuOutcome::Done) continue;
    Matrix<double> b(static_cast<std::size_t>(n), std::complex<double>(1.0, -0.5));
    Matrix<double> x = b;
    LuSolve<double>(n, c.m.a.data(), n, pivots.data(), x.data());
    EXPECT_LT(RelativeResidual(original, x, b), 20.0 * n * std::numeric_limits<double>::epsilon());
  }
}

// A fingerprint of the matrix's bits, to tell its states apart.
std::uint64_t Bits(const Matrix<double>& a) {
  std::uint64_t hash = 14695981039346656037ull;
  for (const std::complex<double>& e : a) {
    std::uint64_t words[2];
    std::memcpy(words, &e, sizeof words);
    for (const std::uint64_t word : words) hash = (hash ^ word) * 1099511628211ull;
  }
  return hash;
}

// What a Stop relies on, whatever the blocks' sizes: the polls come before every block of work
// (nothing before the first, some after each, the last before the end), and a stop at any poll
// starts no further block, so that no poll follows it and the matrix stays as the blocks before
// it left it. The factorisation then ends Stopped, even at the poll of the very last block.
TEST(DenseLu, PollsComeBeforeEveryBlockAndAStopAtAnyPollStartsNoFurtherBlock) {
  const int n = 700;
  const Stored<double> original = Filled<double>(n, n, RandomElement);
  std::vector<int> pivots(n);
  // One thread runs the blocks one after the other: at each poll the matrix is as the blocks
  // before it left it.
  Stored<double> full = original;
  std::vector<std::uint64_t> seen;  // the matrix at each poll
  ASSERT_EQ(LuFactor<double>(n, full.a.data(), n, pivots.data(), 1,
                             [&] {
                               seen.push_back(Bits(full.a));
                               return true;
                             })
                .outcome,
            LuOutcome::Done);
  const int polls_one = static_cast<int>(seen.size());
  ASSERT_GE(polls_one, 2);
  EXPECT_EQ(seen.front(), Bits(original.a)) << "work before the first poll";
  for (int k = 1; k < polls_one; ++k) EXPECT_NE(seen[k], seen[k - 1]) << "no block after poll " << k;
  EXPECT_NE(seen.back(), Bits(full.a)) << "no block after the last poll";
  for (const int press : {1, 2, polls_one / 2, polls_one - 1, polls_one}) {
    SCOPED_TRACE("one thread, stop at poll " + std::to_string(press));
    Stored<double> m = original;
    int polls = 0;
    const LuResult result = LuFactor<double>(n, m.a.data(), n, pivots.data(), 1, [&] { return ++polls != press; });
    EXPECT_EQ(result.outcome, LuOutcome::Stopped);
    EXPECT_EQ(polls, press);
    EXPECT_EQ(Bits(m.a), seen[static_cast<std::size_t>(press - 1)]) << "a block ran after the stop";
  }
  // Eight threads: each block is polled once, by whichever thread is about to run it, however
  // the machine schedules the threads (a loaded one may run all eight on one core); the polls
  // are counted, not predicted.
  int polls_eight = 0;
  Stored<double> m = original;
  ASSERT_EQ(LuFactor<double>(n, m.a.data(), n, pivots.data(), 8,
                             [&] {
                               ++polls_eight;
                               return true;
                             })
                .outcome,
            LuOutcome::Done);
  for (const int press : {1, 2, polls_eight / 2, polls_eight - 1, polls_eight}) {
    SCOPED_TRACE("8 threads, stop at poll " + std::to_string(press));
    m = original;
    int polls = 0;
    const LuResult result = LuFactor<double>(n, m.a.data(), n, pivots.data(), 8, [&] { return ++polls != press; });
    EXPECT_EQ(result.outcome, LuOutcome::Stopped);
    EXPECT_EQ(polls, press);
  }
}

TEST(DenseLu, OrderZeroAndOneNeedNoWork) {
  std::vector<std::complex<double>> a = {{2.0, 1.0}};
  std::vector<int> pivots(1);
  EXPECT_EQ(LuFactor<double>(0, a.data(), 1, pivots.data(), 4, [] { return true; }).outcome, LuOutcome::Done);
  ASSERT_EQ(LuFactor<double>(1, a.data(), 1, pivots.data(), 4, [] { return true; }).outcome, LuOutcome::Done);
  EXPECT_EQ(pivots[0], 0);
  std::vector<std::complex<double>> b = {{5.0, 0.0}};
  LuSolve<double>(1, a.data(), 1, pivots.data(), b.data());
  EXPECT_NEAR(std::abs(b[0] - std::complex<double>(2.0, -1.0)), 0.0, 1e-15);
}

}  // namespace
}  // namespace vorlix
