#pragma once
// The product update c -= a b of complex column-major blocks: the bulk of the work of a
// dense factorisation.
//
// Each element's sum runs over k in order, in the one vector kernel chosen for the
// processor at start-up, and is subtracted from c once. An element's bits therefore do
// not depend on the shape of the call, on where the element lies in it or on how a caller
// shares the blocks among threads.
#include <complex>
#include <cstddef>
#include <vector>

namespace vorlix {

// Rows of a column-major complex block packed for SubtractProduct: by groups of rows, per
// column the real parts of the group's rows and then their imaginary parts (zero past the
// last row). Packed once, it is read by any number of threads at once.
template <typename Real>
class PackedRows {
 public:
  // Rows [0, rows) of columns [0, depth) of a (column j from a + j * lda).
  void Pack(int rows, int depth, const std::complex<Real>* a, std::ptrdiff_t lda);
  // As Pack, for the row groups [first_group, last_group) only: several threads may pack
  // disjoint group ranges of one PackedRows after a Resize.
  void Resize(int rows, int depth);
  void PackGroups(int first_group, int last_group, const std::complex<Real>* a, std::ptrdiff_t lda);

  int Rows() const { return rows_; }
  int Depth() const { return depth_; }
  int GroupCount() const;
  const Real* Group(int group) const { return data_.data() + static_cast<std::size_t>(group) * GroupSize(); }

 private:
  std::size_t GroupSize() const;

  int rows_ = 0, depth_ = 0;
  std::vector<Real> data_;
};

// Rows per group of PackedRows (the kernel's row count): first_row arguments are
// multiples of it.
template <typename Real>
int PackedRowGroup();

// c(i, j) -= sum over k < a.Depth() of a(first_row + i, k) b(k, j), for i < rows and
// j < cols; b column-major with leading dimension ldb, c with ldc. first_row is a multiple
// of PackedRowGroup(). b and c must not overlap.
template <typename Real>
void SubtractProduct(const PackedRows<Real>& a, int first_row, int rows, int cols, const std::complex<Real>* b,
                     std::ptrdiff_t ldb, std::complex<Real>* c, std::ptrdiff_t ldc);

// The same for an unpacked a (rows x depth, leading dimension lda), packed on the way into
// scratch of the calling thread. None of a, b, c may overlap.
template <typename Real>
void SubtractProduct(int rows, int cols, int depth, const std::complex<Real>* a, std::ptrdiff_t lda,
                     const std::complex<Real>* b, std::ptrdiff_t ldb, std::complex<Real>* c, std::ptrdiff_t ldc);

}  // namespace vorlix
