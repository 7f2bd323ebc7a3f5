// The wire generators of the structure: straight and graded wires and taper-set pieces.
// Each appends segments (end 1 in seg_x/y/z, end 2 in seg_x2/y2/z2); arcs and helices come
// as the real wires' pieces, one straight segment each.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "nec2/geometry/c_geometry.h"
#include "nec2/geometry/geometry_error.h"
#include "nec2/geometry/math_util.h"

namespace vorlix {

using namespace geometry_code;

// Makes the whole current structure the symmetric cell, with no symmetry.
void c_geometry::reset_symmetry() {
  sym_segment_count = segment_count;
  sym_patch_count = patch_count;
  symmetry = 0;
}

// seg_tag also holds one entry per patch after the n segments, so it is sized n + patch_count.
void c_geometry::resize_segment_arrays(int n) {
  seg_tag.resize(n + patch_count);
  for (auto* array : {&seg_x, &seg_y, &seg_z, &seg_x2, &seg_y2, &seg_z2, &seg_radius}) array->resize(n);
}

// Each patch counts as two equations. For example, with a limit of 1000, 600 segments and 200
// patches pass, but 601 segments fail.
int c_geometry::check_equation_limit(std::int64_t segments, std::int64_t patches) const {
  if (segments + 2 * patches > equation_limit)
    return geometry_fail(engine_error, card_error, too_many_equations, equation_limit, -1);
  return 0;
}

// Reserves added segments after the current ones and returns the first new index, or the limit
// check's negative failure.
int c_geometry::begin_segments(int added) {
  const int first = segment_count;
  if (const int r = check_equation_limit(static_cast<std::int64_t>(first) + added, patch_count); r < 0) return r;
  // The real wires come one by one, thousands of them for a copy card: the arrays grow by
  // doubling (up to the limit) so that the build stays linear in the segments.
  if (seg_x.capacity() < first + added) {
    const std::int64_t doubled = std::min<std::int64_t>(2LL * seg_x.capacity(), equation_limit);
    resize_segment_arrays(static_cast<int>(std::max<std::int64_t>(doubled, first + added)));
  }
  // The second resize sets the length back to exactly the segments in use.
  resize_segment_arrays(first + added);
  segment_count = first + added;
  return first;
}

int c_geometry::add_wire(int tag, int segments, double x1, double y1, double z1, double x2, double y2, double z2,
                         double radius, double length_ratio, double radius_ratio) {
  if (segments < 1) return geometry_fail(engine_error, card_error, segment_count_zero, engine_error_none, -1);
  const int first = begin_segments(segments);
  if (first < 0) return first;
  const double dx = x2 - x1, dy = y2 - y1, dz = z2 - z1;
  const double length = std::sqrt(dx * dx + dy * dy + dz * dz);
  double step, ux, uy, uz;
  // Graded spacing: the first step L(1-r)/(1-r^n) makes the n steps, each r times the last, sum to
  // L. For example, L = 7, r = 2, n = 3 gives steps 1, 2, 4.
  if (std::fabs(length_ratio - 1.0) >= 1e-6 && length > 0.0) {
    step = length * (1.0 - length_ratio) / (1.0 - std::pow(length_ratio, segments));
    ux = dx / length, uy = dy / length, uz = dz / length;
  } else {
    // A ratio within 1e-6 of 1, or a zero-length wire, gives equal steps: the direction is scaled
    // to one segment's length and step stays 1.
    length_ratio = 1.0;
    step = 1.0;
    ux = dx / segments, uy = dy / segments, uz = dz / segments;
  }
  double x = x1, y = y1, z = z1, r = radius;
  for (int k = first; k < segment_count; ++k) {
    seg_tag[k] = tag;
    seg_x[k] = x, seg_y[k] = y, seg_z[k] = z;
    x += step * ux, y += step * uy, z += step * uz;
    seg_x2[k] = x, seg_y2[k] = y, seg_z2[k] = z;
    seg_radius[k] = r;
    // Each segment's radius is radius_ratio times the one before.
    r *= radius_ratio;
    step *= length_ratio;
  }
  const int last = segment_count - 1;
  // The last end is set to the given end, so rounding in the sums cannot leave a gap.
  seg_x2[last] = x2, seg_y2[last] = y2, seg_z2[last] = z2;
  return 0;
}

int c_geometry::add_taper_pieces(std::span<const ANTCARD> pieces) {
  std::int64_t total = 0;
  for (const ANTCARD& piece : pieces) {
    // Every piece is checked and the total tested before anything is appended, so a bad piece
    // leaves the structure unchanged.
    if (piece.I2 < 1) return geometry_fail(engine_error, card_error, segment_count_zero, engine_error_none, -1);
    total += piece.I2;
  }
  if (const int r = check_equation_limit(segment_count + total, patch_count); r < 0) return r;
  int k = begin_segments(static_cast<int>(total));
  for (const ANTCARD& piece : pieces) {
    const int c = piece.I2;
    const double sx = (piece.F4 - piece.F1) / c, sy = (piece.F5 - piece.F2) / c, sz = (piece.F6 - piece.F3) / c;
    for (int s = 0; s < c; ++s, ++k) {
      seg_tag[k] = piece.I1;
      seg_radius[k] = piece.F7;
      seg_x[k] = piece.F1 + s * sx, seg_y[k] = piece.F2 + s * sy, seg_z[k] = piece.F3 + s * sz;
      // Inner ends are computed from the piece's start; the last end is set exactly to the piece's
      // given end.
      if (s + 1 < c) {
        seg_x2[k] = piece.F1 + (s + 1) * sx, seg_y2[k] = piece.F2 + (s + 1) * sy, seg_z2[k] = piece.F3 + (s + 1) * sz;
      } else {
        seg_x2[k] = piece.F4, seg_y2[k] = piece.F5, seg_z2[k] = piece.F6;
      }
    }
  }
  return 0;
}

}  // namespace vorlix
