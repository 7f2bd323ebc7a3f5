#include "numeric/dense_lu.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <utility>

#include "numeric/blas_blocks.h"
#include "numeric/vector_width.h"

namespace vorlix {
namespace {

// Rows per task of a product inside a panel or on the next panel.
constexpr int kPanelRowsPerTask = 512;
// Column blocks of an update: about 24 of the columns left, within these bounds, whatever
// the thread count. The library's bits for an element may depend on the shape of the call
// it lies in, so the work is cut into the same calls on any number of threads. Each call
// packs the panel's rows anew, which narrower blocks would repeat more often; wider ones
// would leave threads idle.
constexpr int kColumnBlocks = 24;
constexpr int kMinColumnsPerTask = 128;
constexpr int kMaxColumnsPerTask = 256;

template <typename Real>
Real SquaredMagnitude(std::complex<Real> z) {
  return z.real() * z.real() + z.imag() * z.imag();
}

// Exchanges two elements with one move each way, which keeps more of the exchanges of a
// group in flight than moving the parts one by one.
template <typename Complex>
void SwapWhole(Complex& x, Complex& y) {
  alignas(Complex) unsigned char held_x[sizeof(Complex)], held_y[sizeof(Complex)];
  std::memcpy(held_x, &x, sizeof(Complex));
  std::memcpy(held_y, &y, sizeof(Complex));
  std::memcpy(&x, held_y, sizeof(Complex));
  std::memcpy(&y, held_x, sizeof(Complex));
}

template <typename Real>
bool IsFinite(std::complex<Real> z) {
  return std::isfinite(z.real()) && std::isfinite(z.imag());
}

// The inner loops are compiled for each vector width (numeric/vector_width.h). They fuse
// no multiply-adds, so every version gives the same bits.

// y[i] -= x[i] t for i in [from, to), written out in the real and imaginary parts (a
// complex array is an array of pairs of them): the library's complex product checks for
// infinities at every call, and the compiler vectorises no loop of complex elements.
template <typename Real>
[[gnu::always_inline]] inline void SubtractScaledBody(std::complex<Real>* __restrict y,
                                                      const std::complex<Real>* __restrict x, std::complex<Real> t,
                                                      int from, int to) {
  Real* __restrict yp = reinterpret_cast<Real*>(y);
  const Real* __restrict xp = reinterpret_cast<const Real*>(x);
  const Real tr = t.real(), ti = t.imag();
  for (int i = from; i < to; ++i) {
    const Real xr = xp[2 * i], xi = xp[2 * i + 1];
    yp[2 * i] = yp[2 * i] - (xr * tr - xi * ti);
    yp[2 * i + 1] = yp[2 * i + 1] - (xr * ti + xi * tr);
  }
}

VORLIX_FOR_EACH_VECTOR_WIDTH(SubtractScaled, SubtractScaledBody,
                             (std::complex<double>* __restrict y, const std::complex<double>* __restrict x,
                              std::complex<double> t, int from, int to),
                             (y, x, t, from, to))
VORLIX_FOR_EACH_VECTOR_WIDTH(SubtractScaled, SubtractScaledBody,
                             (std::complex<float>* __restrict y, const std::complex<float>* __restrict x,
                              std::complex<float> t, int from, int to),
                             (y, x, t, from, to))

// x[i] *= t for i in [from, to), written out as SubtractScaledBody.
template <typename Real>
[[gnu::always_inline]] inline void ScaleBody(std::complex<Real>* x, std::complex<Real> t, int from, int to) {
  Real* xp = reinterpret_cast<Real*>(x);
  const Real tr = t.real(), ti = t.imag();
  for (int i = from; i < to; ++i) {
    const Real xr = xp[2 * i], xi = xp[2 * i + 1];
    xp[2 * i] = xr * tr - xi * ti;
    xp[2 * i + 1] = xr * ti + xi * tr;
  }
}

VORLIX_FOR_EACH_VECTOR_WIDTH(Scale, ScaleBody, (std::complex<double> * x, std::complex<double> t, int from, int to),
                             (x, t, from, to))
VORLIX_FOR_EACH_VECTOR_WIDTH(Scale, ScaleBody, (std::complex<float> * x, std::complex<float> t, int from, int to),
                             (x, t, from, to))

int ColumnsPerTask(int columns) {
  const int share = (columns + kColumnBlocks - 1) / kColumnBlocks;
  return std::clamp((share + 15) / 16 * 16, kMinColumnsPerTask, kMaxColumnsPerTask);
}

// Right-looking elimination by panels. The exchanges of a panel are applied to the
// columns right of it by its update and to the columns left of it at the end, so that the
// factors come out as LU with whole rows exchanged.
template <typename Real>
class BlockedLu {
 public:
  using Complex = std::complex<Real>;

  BlockedLu(int n, Complex* a, std::ptrdiff_t lda, int* pivots, int threads)
      : n_(n), a_(a), lda_(lda), pivots_(pivots), threads_(std::max(1, threads)) {}

  LuResult Run(PollRef keep_going) {
    if (n_ <= 0) return {};
    if (!keep_going()) return {LuOutcome::Stopped};
    if (const int singular = FactorPanel(0, std::min(kLuPanelWidth, n_)); singular >= 0)
      return {LuOutcome::Singular, singular};
    for (int k0 = 0; k0 + kLuPanelWidth < n_; k0 += kLuPanelWidth) {
      const int k1 = k0 + kLuPanelWidth, k2 = std::min(n_, k1 + kLuPanelWidth);
      const int width = ColumnsPerTask(n_ - k2);
      const int tasks = 1 + (n_ - k2 + width - 1) / width;
      int singular = -1;
      // Task 0 brings the next panel up to date and factors it while the other tasks update
      // the rest; the next step's update needs both.
      const bool going = RunTasksGated(
          threads_, tasks,
          [&](int task) {
            if (task == 0) {
              // On the critical path: its product is shared with threads that are idle.
              UpdateColumns(k0, k1, k1, k2, true);
              singular = FactorPanel(k1, k2);
              return;
            }
            const int c0 = k2 + (task - 1) * width;
            UpdateColumns(k0, k1, c0, std::min(n_, c0 + width), false);
          },
          keep_going);
      if (singular >= 0) return {LuOutcome::Singular, singular};
      if (!going) return {LuOutcome::Stopped};
    }
    const int panels = (n_ + kLuPanelWidth - 1) / kLuPanelWidth;
    RunTasks(threads_, panels - 1, [&](int p) {
      const int p0 = p * kLuPanelWidth, p1 = p0 + kLuPanelWidth;
      ExchangeRows(p1, n_, p0, p1);
    });
    return {};
  }

 private:
  Complex* At(int row, int col) const { return a_ + row + col * lda_; }

  // Columns [c0, c1) one by one, rows exchanged across these columns only. -1, or the
  // column whose pivot is negligible or not finite.
  int FactorLeaf(int c0, int c1) {
    for (int j = c0; j < c1; ++j) {
      Complex* cj = At(0, j);
      // The largest squared magnitude, then the last row that has it: the row the plain
      // search (e >= the largest so far) ends on.
      Real largest = SquaredMagnitude(cj[j]);
      for (int i = j + 1; i < n_; ++i) {
        const Real e = SquaredMagnitude(cj[i]);
        largest = e > largest ? e : largest;
      }
      // The column as elimination has left it: U above the diagonal, what remains below.
      Real column = largest;
      for (int i = 0; i < j; ++i) {
        const Real e = SquaredMagnitude(cj[i]);
        column = e > column ? e : column;
      }
      if (NegligiblePivot(largest, column)) return j;
      int p = j;
      for (int i = n_ - 1; i > j; --i) {
        if (SquaredMagnitude(cj[i]) == largest) {
          p = i;
          break;
        }
      }
      pivots_[j] = p;
      if (p != j)
        for (int c = c0; c < c1; ++c) std::swap(*At(j, c), *At(p, c));
      const Complex pivot = cj[j];
      // A non-finite pivot means the matrix already held such values.
      if (!IsFinite(pivot)) return j;
      Scale(cj, Complex(1) / pivot, j + 1, n_);
      for (int c = j + 1; c < c1; ++c) {
        Complex* cc = At(0, c);
        SubtractScaled(cc, cj, cc[j], j + 1, n_);
      }
    }
    return -1;
  }

  // A pivot at the rounding level of its column: the equations are singular to working
  // precision, and their solution would be that rounding magnified into a result (a zero
  // pivot would fill the factors with infinities). LU's rounding is of the order of
  // n * epsilon of the entries it combines (the backward error of the elimination), so a
  // pivot below that share of its column's largest entry carries no information.
  // Squared magnitudes: largest and column are |pivot|^2 and the column's largest |a|^2.
  bool NegligiblePivot(Real largest, Real column) const {
    const Real share = static_cast<Real>(n_) * std::numeric_limits<Real>::epsilon();
    return !(largest > share * share * column);
  }

  // Columns [c0, c1) of the rows from c0 down, in halves; the left half's update of the
  // right one is a triangular solve and a product.
  int FactorPanel(int c0, int c1) {
    if (c1 - c0 <= kLuLeafWidth) return FactorLeaf(c0, c1);
    const int cm = c0 + (c1 - c0) / 2;
    if (const int singular = FactorPanel(c0, cm); singular >= 0) return singular;
    ExchangeRows(c0, cm, cm, c1);
    SolveLower(c0, cm, cm, c1);
    SubtractPanelProduct(cm, c0, cm, cm, c1);
    if (const int singular = FactorPanel(cm, c1); singular >= 0) return singular;
    ExchangeRows(cm, c1, c0, cm);
    return -1;
  }

  // The exchanges of steps [first, last) applied in order to columns [c0, c1), a few
  // columns at a time: an exchange waits on a row far away in memory, and the columns of a
  // group wait on theirs together.
  void ExchangeRows(int first, int last, int c0, int c1) const {
    constexpr int kGroup = 8;
    for (int g0 = c0; g0 < c1; g0 += kGroup) {
      const int g1 = std::min(c1, g0 + kGroup);
      for (int s = first; s < last; ++s) {
        const int p = pivots_[s];
        if (p == s) continue;
        for (int c = g0; c < g1; ++c) SwapWhole(*At(s, c), *At(p, c));
      }
    }
  }

  // Rows [r0, r1) of columns [c0, c1) multiplied by the inverse of the unit lower triangle
  // of rows and columns [r0, r1).
  void SolveLower(int r0, int r1, int c0, int c1) const {
    SolveUnitLower(r1 - r0, c1 - c0, At(r0, r0), lda_, At(r0, c0), lda_);
  }

  // Rows [r0, n) of columns [c0, c1) minus the product of columns [k0, k1) of those rows
  // and rows [k0, k1) of columns [c0, c1), shared among the threads by rows.
  void SubtractPanelProduct(int r0, int k0, int k1, int c0, int c1) const {
    const int rows = n_ - r0;
    const int tasks = (rows + kPanelRowsPerTask - 1) / kPanelRowsPerTask;
    RunTasks(threads_, tasks, [&](int task) {
      const int first = r0 + task * kPanelRowsPerTask, count = std::min(kPanelRowsPerTask, n_ - first);
      SubtractProduct(count, c1 - c0, k1 - k0, At(first, k0), lda_, At(k0, c0), lda_, At(first, c0), lda_);
    });
  }

  // The update of columns [c0, c1) by the factored panel [k0, k1); shared: its product is
  // split by rows among the threads.
  void UpdateColumns(int k0, int k1, int c0, int c1, bool shared) const {
    ExchangeRows(k0, k1, c0, c1);
    SolveLower(k0, k1, c0, c1);
    if (!shared) {
      SubtractProduct(n_ - k1, c1 - c0, k1 - k0, At(k1, k0), lda_, At(k0, c0), lda_, At(k1, c0), lda_);
      return;
    }
    SubtractPanelProduct(k1, k0, k1, c0, c1);
  }

  int n_;
  Complex* a_;
  std::ptrdiff_t lda_;
  int* pivots_;
  int threads_;
};

}  // namespace

template <typename Real>
LuResult LuFactor(int n, std::complex<Real>* a, std::ptrdiff_t lda, int* pivots, int threads, PollRef keep_going) {
  return BlockedLu<Real>(n, a, lda, pivots, threads).Run(keep_going);
}

template <typename Real>
void LuSolve(int n, const std::complex<Real>* a, std::ptrdiff_t lda, const int* pivots, std::complex<Real>* b) {
  for (int j = 0; j < n; ++j)
    if (pivots[j] != j) std::swap(b[j], b[pivots[j]]);
  for (int j = 0; j < n; ++j) SubtractScaled(b, a + j * lda, b[j], j + 1, n);
  for (int j = n - 1; j >= 0; --j) {
    b[j] /= a[j + j * lda];
    SubtractScaled(b, a + j * lda, b[j], 0, j);
  }
}

template LuResult LuFactor(int, std::complex<float>*, std::ptrdiff_t, int*, int, PollRef);
template LuResult LuFactor(int, std::complex<double>*, std::ptrdiff_t, int*, int, PollRef);
template void LuSolve(int, const std::complex<float>*, std::ptrdiff_t, const int*, std::complex<float>*);
template void LuSolve(int, const std::complex<double>*, std::ptrdiff_t, const int*, std::complex<double>*);

}  // namespace vorlix
