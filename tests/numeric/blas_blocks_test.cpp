#include "numeric/blas_blocks.h"

#include <cblas.h>
#include <gtest/gtest.h>

#include <complex>
#include <cstring>
#include <random>
#include <thread>
#include <vector>

namespace vorlix {
namespace {

template <typename Real>
std::vector<std::complex<Real>> RandomBlock(int ld, int cols, std::mt19937& random) {
  std::uniform_real_distribution<Real> part(-1, 1);
  std::vector<std::complex<Real>> block(static_cast<std::size_t>(ld) * cols);
  for (auto& z : block) z = {part(random), part(random)};
  return block;
}

std::size_t At(int i, int j, int ld) { return static_cast<std::size_t>(i + j * ld); }

// Both operations against the plain loops, in both precisions, for shapes from one element
// up, leading dimensions past the rows: the arguments reach the library in the right order.
template <typename Real>
void CheckAgainstThePlainLoops(Real tolerance) {
  std::mt19937 random(7);
  struct Shape {
    int rows, cols, depth;
  };
  for (const Shape s : {Shape{1, 1, 1}, Shape{5, 3, 2}, Shape{17, 250, 7}, Shape{130, 9, 64}}) {
    SCOPED_TRACE(std::to_string(s.rows) + "x" + std::to_string(s.cols) + "x" + std::to_string(s.depth));
    const int lda = s.rows + 3, ldb = s.depth + 2, ldc = s.rows + 1;
    const auto a = RandomBlock<Real>(lda, s.depth, random), b = RandomBlock<Real>(ldb, s.cols, random);
    auto c = RandomBlock<Real>(ldc, s.cols, random);
    const auto before = c;
    SubtractProduct(s.rows, s.cols, s.depth, a.data(), lda, b.data(), ldb, c.data(), ldc);
    for (int j = 0; j < s.cols; ++j) {
      for (int i = 0; i < s.rows; ++i) {
        std::complex<Real> expected = before[At(i, j, ldc)];
        for (int k = 0; k < s.depth; ++k) expected -= a[At(i, k, lda)] * b[At(k, j, ldb)];
        ASSERT_LT(std::abs(c[At(i, j, ldc)] - expected), tolerance * s.depth) << i << "," << j;
      }
      // The rows past the block are left alone.
      ASSERT_EQ(c[At(s.rows, j, ldc)], before[At(s.rows, j, ldc)]);
    }
    // The unit lower triangle of a's first rows; its diagonal and upper part hold values that
    // must not be read.
    const int m = std::min(s.rows, s.depth), ldl = lda;
    auto x = RandomBlock<Real>(ldc, s.cols, random);
    const auto rhs = x;
    SolveUnitLower(m, s.cols, a.data(), ldl, x.data(), ldc);
    for (int j = 0; j < s.cols; ++j)
      for (int i = 0; i < m; ++i) {
        // Backward error: the residual against the size of the terms summed (the random
        // triangle is ill-conditioned, so x may be large).
        std::complex<Real> product = x[At(i, j, ldc)];
        Real terms = std::abs(product);
        for (int k = 0; k < i; ++k) {
          product += a[At(i, k, ldl)] * x[At(k, j, ldc)];
          terms += std::abs(a[At(i, k, ldl)] * x[At(k, j, ldc)]);
        }
        ASSERT_LT(std::abs(product - rhs[At(i, j, ldc)]), tolerance * (m + 1) * terms) << "solve " << i << "," << j;
      }
  }
}

TEST(BlasBlocks, ProductAndTriangularSolveAgreeWithThePlainLoops) {
  CheckAgainstThePlainLoops<double>(1e-13);
  CheckAgainstThePlainLoops<float>(1e-5f);
}

// The worker pool's threads call the library at the same time: each call must give the bits
// it gives alone (no shared scratch, no library threads of its own crossing another call's).
TEST(BlasBlocks, CallsFromSeveralThreadsAtOnceGiveTheBitsOfOneAtATime) {
  std::mt19937 random(3);
  const int rows = 300, cols = 96, depth = 128, threads = 8, rounds = 20;
  const auto a = RandomBlock<double>(rows, depth, random), b = RandomBlock<double>(depth, cols, random);
  const auto c0 = RandomBlock<double>(rows, cols, random);
  auto alone = c0;
  SubtractProduct(rows, cols, depth, a.data(), rows, b.data(), depth, alone.data(), rows);
  SolveUnitLower(depth, cols, a.data(), rows, alone.data(), rows);
  std::vector<int> differing(threads, 0);  // rounds of each thread whose bits differ from alone
  std::vector<std::thread> pool;
  for (int t = 0; t < threads; ++t)
    pool.emplace_back([&, t] {
      for (int round = 0; round < rounds; ++round) {
        auto c = c0;
        SubtractProduct(rows, cols, depth, a.data(), rows, b.data(), depth, c.data(), rows);
        SolveUnitLower(depth, cols, a.data(), rows, c.data(), rows);
        if (std::memcmp(c.data(), alone.data(), alone.size() * sizeof(alone[0])) != 0)
          ++differing[static_cast<std::size_t>(t)];
      }
    });
  for (std::thread& thread : pool) thread.join();
  EXPECT_EQ(differing, std::vector<int>(threads, 0));
}

// The library's thread count is one setting of the process, which something else in the
// process may change (the benchmarks' yardstick does): the calls after such a change give the
// bits they gave before, on one thread and on several at once, on one library thread.
TEST(BlasBlocks, ALaterChangeOfTheLibrarysThreadCountLeavesTheCallsBits) {
  std::mt19937 random(11);
  // Large enough for the library to share one call among its threads.
  const int rows = 700, cols = 600, depth = 400;
  const auto a = RandomBlock<double>(rows, depth, random), b = RandomBlock<double>(depth, cols, random);
  const auto c0 = RandomBlock<double>(rows, cols, random);
  const auto call = [&] {
    auto c = c0;
    SubtractProduct(rows, cols, depth, a.data(), rows, b.data(), depth, c.data(), rows);
    SolveUnitLower(depth, cols, a.data(), rows, c.data(), rows);
    return c;
  };
  const auto before = call();
  struct Restore {
    ~Restore() { openblas_set_num_threads(1); }
  } restore;
  openblas_set_num_threads(4);
  EXPECT_EQ(std::memcmp(call().data(), before.data(), before.size() * sizeof(before[0])), 0);
  openblas_set_num_threads(4);
  std::vector<int> differing(3, 0);
  std::vector<std::thread> threads;
  for (int t = 0; t < 3; ++t)
    threads.emplace_back([&, t] {
      differing[static_cast<std::size_t>(t)] =
          std::memcmp(call().data(), before.data(), before.size() * sizeof(before[0]));
    });
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(differing, std::vector<int>(3, 0));
  EXPECT_EQ(openblas_get_num_threads(), 1);
}

}  // namespace
}  // namespace vorlix
