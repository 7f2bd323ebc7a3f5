// The matrix layout of a solution and the transform between symmetric sections.
#include "nec2/geometry/matrix_size.h"
#include "nec2/geometry/nec_context.h"
#include "nec2/geometry/nec_exception.h"
#include "nec2/geometry/symmetry_transform.h"

namespace vorlix {

void nec_context::setup_symmetry(int nrow, int ncol, std::int64_t capacity, int kind) {
  if (capacity >= matrix_offset(nrow, ncol)) {
    matrix_size = matrix_offset(nrow, ncol);
    block_rows = block_cols = nrow;
  }
  if (nrow == ncol) {
    matrix_symmetry = 1;
    section_transform = {};
    return;
  }
  matrix_symmetry = 2;
  const int sections = symmetry_sections;
  if (sections < 2 || static_cast<std::int64_t>(sections) * nrow != ncol) throw nec_exception("Undefined Error");
  // Mirror planes double the sections: a count that is no power of two cannot come from them.
  section_transform = kind <= 0 ? symmetry_transform::rotation(sections) : symmetry_transform::mirror_planes(sections);
}

}  // namespace vorlix
