/*
 * Tests SubtractProduct, which subtracts the product of column-major complex blocks a and b from
 * c. The first test checks it against a plain triple loop over shapes around the kernel's row and
 * column groups. The second packs a once into PackedRows, applies it in row and column pieces, and
 * checks that this gives the same bits as one whole call. Every block comes from RandomBlock with
 * a fixed seed, so each run sees the same numbers.
 */
#include "numeric/complex_gemm.h"

#include <gtest/gtest.h>

#include <complex>
#include <cstring>
#include <random>
#include <vector>

namespace vorlix {
namespace {

using Complex = std::complex<double>;

// Fills only the first rows of each of cols columns, in a store of ld per column; the rows from
// rows up to ld stay at complex zero.
std::vector<Complex> RandomBlock(int rows, int cols, int ld, std::mt19937& random) {
  std::uniform_real_distribution<double> part(-1.0, 1.0);
  std::vector<Complex> block(static_cast<std::size_t>(ld) * cols);
  for (int j = 0; j < cols; ++j)
    for (int i = 0; i < rows; ++i) block[static_cast<std::size_t>(i + j * ld)] = {part(random), part(random)};
  return block;
}

TEST(ComplexGemm, SubtractsTheProductForEveryShape) {
  // Rows around the kernel's row groups, columns around its column groups and the packed
  // block of 240, depths down to 1; leading dimensions past the rows.
  std::mt19937 random(7);
  for (int rows : {1, 15, 16, 17, 100})
    for (int cols : {1, 5, 6, 7, 250})
      for (int depth : {1, 3, 64}) {
        const int lda = rows + 3, ldb = depth + 2, ldc = rows + 1;
        const std::vector<Complex> a = RandomBlock(rows, depth, lda, random), b = RandomBlock(depth, cols, ldb, random);
        std::vector<Complex> c = RandomBlock(rows, cols, ldc, random);
        const std::vector<Complex> before = c;
        SubtractProduct<double>(rows, cols, depth, a.data(), lda, b.data(), ldb, c.data(), ldc);
        for (int j = 0; j < cols; ++j)
          for (int i = 0; i < rows; ++i) {
            Complex expected = before[static_cast<std::size_t>(i + j * ldc)];
            for (int k = 0; k < depth; ++k)
              expected -= a[static_cast<std::size_t>(i + k * lda)] * b[static_cast<std::size_t>(k + j * ldb)];
            // The bound grows with depth because each element sums depth products: at depth 64 it
            // is 6.4e-12.
            ASSERT_LT(std::abs(c[static_cast<std::size_t>(i + j * ldc)] - expected), 1e-13 * depth)
                << rows << "x" << cols << "x" << depth << " at " << i << "," << j;
          }
        // The row past the last of each column is left alone.
        for (int j = 0; j < cols; ++j)
          ASSERT_EQ(c[static_cast<std::size_t>(rows + j * ldc)], before[static_cast<std::size_t>(rows + j * ldc)]);
      }
}

TEST(ComplexGemm, BitsDoNotDependOnHowTheBlockIsSplit) {
  std::mt19937 random(3);
  const int rows = 203, cols = 77, depth = 40, ld = 210;
  const std::vector<Complex> a = RandomBlock(rows, depth, ld, random), b = RandomBlock(depth, cols, ld, random);
  const std::vector<Complex> c0 = RandomBlock(rows, cols, ld, random);
  std::vector<Complex> whole = c0, pieces = c0;
  SubtractProduct<double>(rows, cols, depth, a.data(), ld, b.data(), ld, whole.data(), ld);
  // Packed once and applied in pieces: rows from a group boundary on, columns in odd widths.
  PackedRows<double> packed;
  packed.Pack(rows, depth, a.data(), ld);
  // Two whole row groups, so the second call starts its rows on a group boundary of the packed
  // block.
  const int split = 2 * PackedRowGroup<double>();
  for (int j0 = 0; j0 < cols; j0 += 13) {
    // 77 columns in steps of 13 give five pieces of 13 and a last piece of 12.
    const int width = std::min(13, cols - j0);
    const Complex* bj = b.data() + static_cast<std::size_t>(j0) * ld;
    Complex* cj = pieces.data() + static_cast<std::size_t>(j0) * ld;
    SubtractProduct<double>(packed, 0, split, width, bj, ld, cj, ld);
    // The rows of c are offset by split to line up with the packed rows taken from split on.
    SubtractProduct<double>(packed, split, rows - split, width, bj, ld, cj + split, ld);
  }
  // Compared bit for bit, padding rows included, so any difference in rounding between the two
  // paths fails.
  EXPECT_EQ(std::memcmp(whole.data(), pieces.data(), whole.size() * sizeof(Complex)), 0);
}

}  // namespace
}  // namespace vorlix
