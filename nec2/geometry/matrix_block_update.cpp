#include "nec2/geometry/matrix_block_update.h"

#include <algorithm>
#include <vector>

#include "platform/core/worker_pool.h"

namespace vorlix {
namespace {

using Complex = std::complex<double>;

// The kernel keeps an 8 x 4 block of sums in registers while it runs through the depth:
// 8 rows fill one 512-bit vector of real or imaginary parts.
constexpr int kernel_rows = 8;
constexpr int kernel_cols = 4;
// Rows of l handled together (their packed parts stay in the core's cache while every
// column of a task passes over them), and columns per task.
constexpr int row_block = 512;
constexpr int task_cols = 16;

// l packed by groups of kernel_rows rows: per group and k, the real parts of its rows
// and then their imaginary parts (zero beyond the last row).
std::vector<double> pack_rows(int rows, int depth, const Complex* l, int ld) {
  const int groups = (rows + kernel_rows - 1) / kernel_rows;
  std::vector<double> packed(static_cast<std::size_t>(groups) * depth * 2 * kernel_rows, 0.0);
  for (int g = 0; g < groups; ++g) {
    double* out = &packed[static_cast<std::size_t>(g) * depth * 2 * kernel_rows];
    const int first = g * kernel_rows, count = std::min(kernel_rows, rows - first);
    for (int k = 0; k < depth; ++k) {
      const Complex* column = l + static_cast<std::size_t>(k) * ld + first;
      for (int i = 0; i < count; ++i) {
        out[k * 2 * kernel_rows + i] = column[i].real();
        out[k * 2 * kernel_rows + kernel_rows + i] = column[i].imag();
      }
    }
  }
  return packed;
}

// sums(c, i) = sum over k of l(i, k) * u(k, c) for one packed row group: real parts in
// sums[c][0 .. 7], imaginary parts in sums[c][8 .. 15]. Compiled for several vector
// widths; multiplications and additions are never fused, so every version gives the
// same bits.
__attribute__((target_clones("arch=x86-64-v4", "arch=x86-64-v3", "default"))) void group_sums(
    int depth, const double* __restrict l, const double* __restrict u, double (*__restrict sums)[2 * kernel_rows]) {
  double re[kernel_cols][kernel_rows] = {}, im[kernel_cols][kernel_rows] = {};
  for (int k = 0; k < depth; ++k) {
    const double* lr = l + k * 2 * kernel_rows;
    const double* li = lr + kernel_rows;
    const double* ur = u + k * 2 * kernel_cols;
    const double* ui = ur + kernel_cols;
#pragma GCC unroll 4
    for (int c = 0; c < kernel_cols; ++c) {
      for (int i = 0; i < kernel_rows; ++i) {
        re[c][i] += lr[i] * ur[c] - li[i] * ui[c];
        im[c][i] += lr[i] * ui[c] + li[i] * ur[c];
      }
    }
  }
  for (int c = 0; c < kernel_cols; ++c) {
    for (int i = 0; i < kernel_rows; ++i) {
      sums[c][i] = re[c][i];
      sums[c][kernel_rows + i] = im[c][i];
    }
  }
}

}  // namespace

void subtract_block_product(int rows, int cols, int depth, const Complex* l, const Complex* u, Complex* c, int ld,
                            int threads) {
  if (rows <= 0 || cols <= 0 || depth <= 0) return;
  const std::vector<double> packed = pack_rows(rows, depth, l, ld);
  const int tasks = (cols + task_cols - 1) / task_cols;
  RunTasks(threads, tasks, [&](int task) {
    std::vector<double> packed_u(static_cast<std::size_t>(depth) * 2 * kernel_cols);
    double sums[kernel_cols][2 * kernel_rows];
    const int first_col = task * task_cols, last_col = std::min(cols, first_col + task_cols);
    for (int r0 = 0; r0 < rows; r0 += row_block) {
      const int r1 = std::min(rows, r0 + row_block);
      for (int j0 = first_col; j0 < last_col; j0 += kernel_cols) {
        const int width = std::min(kernel_cols, last_col - j0);
        std::fill(packed_u.begin(), packed_u.end(), 0.0);
        for (int j = 0; j < width; ++j) {
          const Complex* column = u + static_cast<std::size_t>(j0 + j) * ld;
          for (int k = 0; k < depth; ++k) {
            packed_u[k * 2 * kernel_cols + j] = column[k].real();
            packed_u[k * 2 * kernel_cols + kernel_cols + j] = column[k].imag();
          }
        }
        for (int g0 = r0; g0 < r1; g0 += kernel_rows) {
          const double* group = &packed[static_cast<std::size_t>(g0 / kernel_rows) * depth * 2 * kernel_rows];
          group_sums(depth, group, packed_u.data(), sums);
          const int count = std::min(kernel_rows, rows - g0);
          for (int j = 0; j < width; ++j) {
            Complex* column = c + static_cast<std::size_t>(j0 + j) * ld + g0;
            for (int i = 0; i < count; ++i) column[i] -= Complex(sums[j][i], sums[j][kernel_rows + i]);
          }
        }
      }
    }
  });
}

}  // namespace vorlix
