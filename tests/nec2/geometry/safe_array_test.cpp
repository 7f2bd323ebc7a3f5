/*
 * Tests safe_array, a growable array with an optional row-major 2-D shape, non-owning views over
 * part of another array, and range helpers that check their bounds. Growth reserves two spare
 * elements beyond the requested length, a shrink keeps the block, and a failed resize leaves
 * length and contents unchanged. Views share the source's storage until a resize detaches them
 * into their own block. Copies and copy constructions from views always own their elements, and a
 * moved-from array is left empty.
 */
#include "nec2/geometry/safe_array.h"

#include <gtest/gtest.h>

#include <climits>
#include <complex>
#include <new>

#include "nec2/geometry/matrix_size.h"
#include "nec2/geometry/nec_exception.h"

namespace vorlix {
namespace {

TEST(SafeArray, NewArrayIsEmptyOwningWithGrowthTwo) {
  safe_array<double> a;
  EXPECT_EQ(a.length(), 0);
  EXPECT_EQ(a.rows(), 0);
  EXPECT_EQ(a.cols(), 0);
  // The growth is the number of spare elements added when a block is allocated.
  EXPECT_EQ(a.growth(), 2);
  EXPECT_EQ(a.data(), nullptr);
  EXPECT_EQ(a.capacity(), 0);
  EXPECT_TRUE(a.owns_data());
}

TEST(SafeArray, ResizeGrowsWithSpareElementsAndNeverShrinks) {
  safe_array<int> a;
  // A length of zero allocates nothing, so data stays null.
  a.resize(0);
  EXPECT_EQ(a.data(), nullptr);
  EXPECT_EQ(a.capacity(), 0);
  a.resize(5);
  // 5 requested plus the growth of 2 gives a capacity of 7.
  EXPECT_EQ(a.capacity(), 7);

  safe_array<int> b;
  // Capacity 3 + 2 = 5, so the later resize to 5 fits without a new block.
  b.resize(3);
  b[0] = 10, b[1] = 11, b[2] = 12;
  b.resize(5);
  const int* block = b.data();
  b[3] = 13, b[4] = 14;
  b.resize(5);
  EXPECT_EQ(b.data(), block) << "a length within the capacity keeps the block";

  b.resize(2);  // shrink keeps the block and its contents
  EXPECT_EQ(b.capacity(), 5);
  EXPECT_EQ(b.data(), block);
  b.resize(5);
  EXPECT_EQ(b[4], 14) << "growing back shows the old elements";

  safe_array<int> c;
  c.resize(3);
  c[0] = 1, c[1] = 2, c[2] = 3;
  c.resize(5);
  c.resize(3);
  c.resize(6);  // beyond capacity 5: new block of 8, the 3 elements in use copied
  EXPECT_EQ(c.capacity(), 8);
  EXPECT_EQ(c[0], 1);
  EXPECT_EQ(c[1], 2);
  EXPECT_EQ(c[2], 3);
}

TEST(SafeArray, ComplexElementsAreZeroOnAllocation) {
  safe_array<std::complex<double>> a;
  a.resize(4);
  for (const auto& v : a) EXPECT_EQ(v, std::complex<double>(0.0, 0.0));
}

TEST(SafeArray, TwoDimensionalRowsFollowEachOther) {
  safe_array<double> a;
  a.resize(3, 4);
  EXPECT_EQ(a.length(), 12);
  EXPECT_EQ(a.rows(), 3);
  EXPECT_EQ(a.cols(), 4);
  for (int i = 0; i < 12; ++i) a[i] = i;
  // Row-major indexing: row 2, column 1 of a 3 by 4 array is element 2 * 4 + 1 = 9.
  EXPECT_EQ(a(2, 1), 9.0);
  a(1, 3) = -1.0;
  EXPECT_EQ(a[7], -1.0);
}

TEST(SafeArray, BadSizesThrowAllocationFailureAndKeepTheArray) {
  safe_array<double> a;
  a.resize(2);
  a[1] = 5.0;
  // A negative length, INT_MAX, and 100000 * 100000 = 1e10 elements (beyond the int range) all
  // throw before anything changes.
  EXPECT_THROW(a.resize(-1), std::bad_alloc);
  EXPECT_THROW(a.resize(INT_MAX), std::bad_alloc);
  EXPECT_THROW(a.resize(100000, 100000), std::bad_alloc);
  EXPECT_EQ(a.length(), 2);
  EXPECT_EQ(a[1], 5.0);
}

TEST(SafeArray, MatrixSizesAndOffsetsPastTheIntRangeAreExactAndRefusedByTheArray) {
  // Sizes of matrices of 46341 and 54000 equations, and the largest offset int arguments give.
  EXPECT_EQ(matrix_offset(46341, 46341), 2147488281);
  EXPECT_EQ(matrix_offset(54000, 54000), 2916000000);
  // matrix_offset(a, b, c) is a * b + c in 64 bits: 3 * 7 + 2 = 23, and INT_MAX * INT_MAX +
  // INT_MAX = 2^62 - 2^31.
  EXPECT_EQ(matrix_offset(INT_MAX, INT_MAX, INT_MAX), 4611686016279904256);
  EXPECT_EQ(matrix_offset(3, 7, 2), 23);
  safe_array<std::complex<double>> matrix;
  matrix.resize(matrix_offset(2, 3));
  // std::bad_array_new_length derives from std::bad_alloc, the type the smaller bad sizes throw.
  EXPECT_THROW(matrix.resize(matrix_offset(54000, 54000)), std::bad_array_new_length);
  // fill_range refuses a start or a length past the int range with nec_exception, and the array
  // keeps its 6 elements.
  EXPECT_THROW(matrix.fill_range(matrix_offset(46341, 46341), 1, 0.0), nec_exception);
  EXPECT_THROW(matrix.fill_range(0, matrix_offset(46341, 46341), 0.0), nec_exception);
  EXPECT_EQ(matrix.length(), 6);
}

TEST(SafeArray, ViewSharesStorageAndFreesNothing) {
  safe_array<std::complex<double>> a;
  a.resize(6);
  {
    // A view from offset 2 of 6 elements covers the last 4, owns nothing and has no capacity of
    // its own.
    safe_array<std::complex<double>> view = a.sub_array(2);
    EXPECT_FALSE(view.owns_data());
    EXPECT_EQ(view.capacity(), 0);
    EXPECT_EQ(view.length(), 4);
    EXPECT_EQ(view.growth(), 2);
    EXPECT_EQ(view.rows(), 0);
    EXPECT_EQ(view.data(), a.data() + 2);
    view[1] = {3.0, 4.0};
    // The second argument is an exclusive end, so elements 1 and 2 give length 2.
    safe_array<std::complex<double>> shorter = a.sub_array(1, 3);
    EXPECT_EQ(shorter.length(), 2);
  }  // destroying the views leaves a's block alone (the sanitizer build checks this)
  EXPECT_EQ(a[3], std::complex<double>(3.0, 4.0));

  safe_array<int> pivots;
  pivots.resize(4);
  safe_array<int> pivot_view = pivots.sub_array(2, 4);
  pivot_view[0] = 7;
  EXPECT_EQ(pivots[2], 7);
}

TEST(SafeArray, ResizingAViewDetachesItInsteadOfWritingPastTheSource) {
  safe_array<double> a;
  a.resize(3);
  a[2] = 1.5;
  safe_array<double> view = a.sub_array(1);
  // Growing past the view's length copies its 2 elements into a new owned block, so view[1] still
  // reads a[2] but writes no longer reach a.
  view.resize(10);
  EXPECT_TRUE(view.owns_data());
  EXPECT_EQ(view[1], 1.5);
  view[1] = 9.0;
  EXPECT_EQ(a[2], 1.5);
}

TEST(SafeArray, RangesOutsideTheArrayAreRefused) {
  safe_array<double> a;
  a.resize(4);
  // An end of 5 is past the length of 4, and a negative start is refused likewise.
  EXPECT_THROW(a.sub_array(2, 5), nec_exception);
  EXPECT_THROW(a.sub_array(-1), nec_exception);
  // fill_range takes an inclusive last index, so a last before the first is refused.
  EXPECT_THROW(a.fill_range(3, 2, 0.0), nec_exception);
  EXPECT_THROW(a.sum_range(4, 4), nec_exception);
  EXPECT_THROW(a.sum_range(2, 5), nec_exception);
}

TEST(SafeArray, RangeHelpers) {
  safe_array<std::complex<double>> a;
  a.resize(5);
  // Elements 1 through 3 are filled and 4, one past the last, is returned; the whole sum of 3 * (1
  // - i) confirms three elements changed.
  EXPECT_EQ(a.fill_range(1, 3, {1.0, -1.0}), 4);
  EXPECT_EQ(a[0], std::complex<double>(0.0, 0.0));
  EXPECT_EQ(a[4], std::complex<double>(0.0, 0.0));
  // sum_range takes an exclusive end: (0, 5) covers all five elements and (1, 2) only element 1.
  EXPECT_EQ(a.sum_range(0, 5), std::complex<double>(3.0, -3.0));
  EXPECT_EQ(a.sum_range(1, 2), std::complex<double>(1.0, -1.0));
  EXPECT_EQ(a.sum_range(3, 3), std::complex<double>(1.0, -1.0)) << "the first element always counts";
  EXPECT_EQ(a.sum_range(3, 1), std::complex<double>(1.0, -1.0));

  safe_array<double> d;
  d.resize(3);
  d[0] = -4.0, d[1] = 2.5, d[2] = 1.0;
  // maximum compares values, not magnitudes, so -4.0 loses to 2.5.
  EXPECT_EQ(d.maximum(), 2.5);
}

TEST(SafeArray, CopiesOwnTheirElements) {
  safe_array<double> matrix;
  matrix.resize(2, 3);
  for (int i = 0; i < 6; ++i) matrix[i] = i + 0.5;
  safe_array<double> copy;
  // copy_from carries over the row and column counts as well as the elements.
  copy.copy_from(matrix);
  EXPECT_EQ(copy.rows(), 2);
  EXPECT_EQ(copy.cols(), 3);
  EXPECT_EQ(copy.length(), 6);
  EXPECT_EQ(copy(1, 2), 5.5);

  safe_array<double> view = matrix.sub_array(4);
  // Copy-constructing from a view allocates an owned block holding only the view's 2 elements.
  safe_array<double> from_view(view);
  EXPECT_TRUE(from_view.owns_data());
  EXPECT_EQ(from_view.length(), 2);
  from_view[0] = 0.0;
  EXPECT_EQ(matrix[4], 4.5);

  safe_array<double> moved(std::move(copy));
  EXPECT_EQ(moved(1, 2), 5.5);
  EXPECT_EQ(copy.length(), 0);
  EXPECT_EQ(copy.data(), nullptr);
}

}  // namespace
}  // namespace vorlix
