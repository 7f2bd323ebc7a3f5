// The matrix layout of a solution and the transform between symmetric sections.
#include <cmath>
#include <cstddef>

#include "nec2/geometry/math_util.h"
#include "nec2/geometry/matrix_algebra.h"
#include "nec2/geometry/matrix_size.h"
#include "nec2/geometry/nec_context.h"
#include "nec2/geometry/nec_exception.h"
#include "platform/core/work_poll.h"

namespace vorlix {

int nec_context::setup_symmetry(int nrow, int ncol, std::int64_t capacity, int kind) {
  if (capacity >= matrix_offset(nrow, ncol)) {
    matrix_size = matrix_offset(nrow, ncol);
    block_rows = block_cols = nrow;
  }
  if (nrow == ncol) {
    matrix_symmetry = 1;
    return 0;
  }
  matrix_symmetry = 2;
  const int sections = symmetry_sections;
  if (sections < 2 || static_cast<std::int64_t>(sections) * nrow != ncol) throw nec_exception("Undefined Error");
  auto at = [&](int i, int j) -> complex& { return symmetry_matrix[i + j * sections]; };
  if (kind <= 0) {
    // Thousands of sections (a GR card's copies about a hub) take a while: asked as it goes.
    // Each element a complex exponential written across the columns: asked more often than the
    // transforms' products.
    WorkPoll poll([this] { return !host.StopRequested(); }, kSymmetryWorkPerPoll / 8);
    const double phi = two_pi / sections;
    for (int i = 1; i < sections; ++i) {
      if (!poll.Spend(static_cast<std::size_t>(sections - i))) return -1;
      for (int j = i; j < sections; ++j) at(i, j) = at(j, i) = exp_j(i * j * phi);
    }
    return 0;
  }
  // Mirror planes double the sections: a count that is no power of two cannot come from
  // them, and doubling would never reach it.
  if ((sections & (sections - 1)) != 0) throw nec_exception("Undefined Error");
  at(0, 0) = complex(1.0, 0.0);
  for (int kk = 1; kk < sections; kk *= 2) {
    for (int i = 0; i < kk; ++i) {
      for (int j = 0; j < kk; ++j) {
        const complex v = at(i, j);
        at(i, j + kk) = v;
        at(i + kk, j + kk) = -v;
        at(i + kk, j) = v;
      }
    }
  }
  return 0;
}

}  // namespace vorlix
