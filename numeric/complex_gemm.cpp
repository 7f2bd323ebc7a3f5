#include "numeric/complex_gemm.h"

#include <algorithm>
#include <cstring>

namespace vorlix {
namespace {

// Columns of b packed at a time: with a depth of 128 they fill about half of a core's
// second-level cache, while one packed group of a's rows stays in the first level and
// meets every one of them.
constexpr int kColumnBlock = 240;

template <typename Real>
using Kernel = void (*)(int depth, const Real* a, const Real* b, std::complex<Real>* c, std::ptrdiff_t ldc, int rows,
                        int cols);

// A block of kRows x NR sums in vector registers, kept split into real and imaginary parts
// so that every step is a multiply-add of whole vectors; the depth runs in order.
template <typename Real, int W, int MV, int NR>
[[gnu::always_inline]] inline void KernelBody(int depth, const Real* __restrict a, const Real* __restrict b,
                                              std::complex<Real>* c, std::ptrdiff_t ldc, int rows, int cols) {
  typedef Real Vec __attribute__((vector_size(W * sizeof(Real))));
  constexpr int kRows = W * MV;
  Vec re[NR][MV] = {}, im[NR][MV] = {};
  for (int p = 0; p < depth; ++p) {
    const Real* ap = a + static_cast<std::ptrdiff_t>(p) * 2 * kRows;
    Vec ar[MV], ai[MV];
    for (int v = 0; v < MV; ++v) {
      std::memcpy(&ar[v], ap + v * W, sizeof(Vec));
      std::memcpy(&ai[v], ap + kRows + v * W, sizeof(Vec));
    }
    const Real* bp = b + static_cast<std::ptrdiff_t>(p) * 2 * NR;
#pragma GCC unroll 16
    for (int j = 0; j < NR; ++j) {
      const Real br = bp[j], bi = bp[NR + j];
#pragma GCC unroll 4
      for (int v = 0; v < MV; ++v) {
        re[j][v] += ar[v] * br;
        re[j][v] -= ai[v] * bi;
        im[j][v] += ar[v] * bi;
        im[j][v] += ai[v] * br;
      }
    }
  }
  for (int j = 0; j < cols; ++j) {
    Real sr[kRows], si[kRows];
    std::memcpy(sr, &re[j], sizeof sr);
    std::memcpy(si, &im[j], sizeof si);
    std::complex<Real>* column = c + j * ldc;
    for (int i = 0; i < rows; ++i) column[i] = {column[i].real() - sr[i], column[i].imag() - si[i]};
  }
}

// The kernels for the processor's vector width: 32 registers of 512 bits, 16 of 256 bits,
// or the 16 of 128 bits every x86-64 has.
template <typename Real>
__attribute__((target("avx512f,avx512dq,fma"))) void KernelAvx512(int depth, const Real* a, const Real* b,
                                                                  std::complex<Real>* c, std::ptrdiff_t ldc, int rows,
                                                                  int cols) {
  KernelBody<Real, 64 / sizeof(Real), 2, 6>(depth, a, b, c, ldc, rows, cols);
}

template <typename Real>
__attribute__((target("avx2,fma"))) void KernelAvx2(int depth, const Real* a, const Real* b, std::complex<Real>* c,
                                                    std::ptrdiff_t ldc, int rows, int cols) {
  KernelBody<Real, 32 / sizeof(Real), 1, 4>(depth, a, b, c, ldc, rows, cols);
}

template <typename Real>
void KernelBaseline(int depth, const Real* a, const Real* b, std::complex<Real>* c, std::ptrdiff_t ldc, int rows,
                    int cols) {
  KernelBody<Real, 16 / sizeof(Real), 1, 4>(depth, a, b, c, ldc, rows, cols);
}

template <typename Real>
struct KernelChoice {
  int rows;  // rows of a packed group
  int cols;  // columns of b per kernel call
  Kernel<Real> run;
};

// One kernel for the whole run of the program, so that every product gives the same bits.
template <typename Real>
const KernelChoice<Real>& Chosen() {
  static const KernelChoice<Real> choice = [] {
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512dq"))
      return KernelChoice<Real>{2 * 64 / static_cast<int>(sizeof(Real)), 6, &KernelAvx512<Real>};
    if (__builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma"))
      return KernelChoice<Real>{32 / static_cast<int>(sizeof(Real)), 4, &KernelAvx2<Real>};
    return KernelChoice<Real>{16 / static_cast<int>(sizeof(Real)), 4, &KernelBaseline<Real>};
  }();
  return choice;
}

// b's columns [0, cols) packed by groups of nr columns: per row k the real parts of the
// group's columns, then their imaginary parts (zero past the last column).
template <typename Real>
void PackColumns(int depth, int cols, int nr, const std::complex<Real>* b, std::ptrdiff_t ldb, Real* out) {
  for (int g = 0; g < cols; g += nr) {
    const int count = std::min(nr, cols - g);
    Real* group = out + static_cast<std::ptrdiff_t>(g / nr) * depth * 2 * nr;
    for (int j = 0; j < nr; ++j) {
      if (j < count) {
        const std::complex<Real>* column = b + (g + j) * ldb;
        for (int p = 0; p < depth; ++p) {
          group[p * 2 * nr + j] = column[p].real();
          group[p * 2 * nr + nr + j] = column[p].imag();
        }
      } else {
        for (int p = 0; p < depth; ++p) group[p * 2 * nr + j] = group[p * 2 * nr + nr + j] = Real(0);
      }
    }
  }
}

}  // namespace

template <typename Real>
int PackedRowGroup() {
  return Chosen<Real>().rows;
}

template <typename Real>
int PackedRows<Real>::GroupCount() const {
  const int mr = PackedRowGroup<Real>();
  return (rows_ + mr - 1) / mr;
}

template <typename Real>
std::size_t PackedRows<Real>::GroupSize() const {
  return static_cast<std::size_t>(depth_) * 2 * static_cast<std::size_t>(PackedRowGroup<Real>());
}

template <typename Real>
void PackedRows<Real>::Resize(int rows, int depth) {
  rows_ = rows;
  depth_ = depth;
  data_.resize(static_cast<std::size_t>(GroupCount()) * GroupSize());
}

template <typename Real>
void PackedRows<Real>::PackGroups(int first_group, int last_group, const std::complex<Real>* a, std::ptrdiff_t lda) {
  const int mr = PackedRowGroup<Real>();
  for (int g = first_group; g < last_group; ++g) {
    Real* out = data_.data() + static_cast<std::size_t>(g) * GroupSize();
    const int first = g * mr, count = std::min(mr, rows_ - first);
    for (int p = 0; p < depth_; ++p) {
      const std::complex<Real>* column = a + p * lda + first;
      Real* re = out + static_cast<std::ptrdiff_t>(p) * 2 * mr;
      Real* im = re + mr;
      for (int i = 0; i < count; ++i) {
        re[i] = column[i].real();
        im[i] = column[i].imag();
      }
      for (int i = count; i < mr; ++i) re[i] = im[i] = Real(0);
    }
  }
}

template <typename Real>
void PackedRows<Real>::Pack(int rows, int depth, const std::complex<Real>* a, std::ptrdiff_t lda) {
  Resize(rows, depth);
  PackGroups(0, GroupCount(), a, lda);
}

template <typename Real>
void SubtractProduct(const PackedRows<Real>& a, int first_row, int rows, int cols, const std::complex<Real>* b,
                     std::ptrdiff_t ldb, std::complex<Real>* c, std::ptrdiff_t ldc) {
  const int depth = a.Depth();
  if (rows <= 0 || cols <= 0 || depth <= 0) return;
  const KernelChoice<Real>& kernel = Chosen<Real>();
  const int mr = kernel.rows, nr = kernel.cols;
  // Scratch of this thread: the pool's threads live for the program, so it is kept.
  thread_local std::vector<Real> packed_b;
  packed_b.resize(static_cast<std::size_t>(kColumnBlock + nr) * 2 * static_cast<std::size_t>(depth));
  const int first_group = first_row / mr, last_group = (first_row + rows - 1) / mr + 1;
  for (int j0 = 0; j0 < cols; j0 += kColumnBlock) {
    const int width = std::min(kColumnBlock, cols - j0);
    PackColumns(depth, width, nr, b + j0 * ldb, ldb, packed_b.data());
    for (int g = first_group; g < last_group; ++g) {
      const int row0 = g * mr - first_row, count = std::min(mr, rows - row0);
      const Real* group = a.Group(g);
      for (int jg = 0; jg < width; jg += nr) {
        kernel.run(depth, group, packed_b.data() + static_cast<std::ptrdiff_t>(jg / nr) * depth * 2 * nr,
                   c + (j0 + jg) * ldc + row0, ldc, count, std::min(nr, width - jg));
      }
    }
  }
}

template <typename Real>
void SubtractProduct(int rows, int cols, int depth, const std::complex<Real>* a, std::ptrdiff_t lda,
                     const std::complex<Real>* b, std::ptrdiff_t ldb, std::complex<Real>* c, std::ptrdiff_t ldc) {
  if (rows <= 0 || cols <= 0 || depth <= 0) return;
  thread_local PackedRows<Real> packed_a;
  packed_a.Pack(rows, depth, a, lda);
  SubtractProduct(packed_a, 0, rows, cols, b, ldb, c, ldc);
}

template class PackedRows<float>;
template class PackedRows<double>;
template int PackedRowGroup<float>();
template int PackedRowGroup<double>();
template void SubtractProduct(const PackedRows<float>&, int, int, int, const std::complex<float>*, std::ptrdiff_t,
                              std::complex<float>*, std::ptrdiff_t);
template void SubtractProduct(const PackedRows<double>&, int, int, int, const std::complex<double>*, std::ptrdiff_t,
                              std::complex<double>*, std::ptrdiff_t);
template void SubtractProduct(int, int, int, const std::complex<float>*, std::ptrdiff_t, const std::complex<float>*,
                              std::ptrdiff_t, std::complex<float>*, std::ptrdiff_t);
template void SubtractProduct(int, int, int, const std::complex<double>*, std::ptrdiff_t, const std::complex<double>*,
                              std::ptrdiff_t, std::complex<double>*, std::ptrdiff_t);

}  // namespace vorlix
