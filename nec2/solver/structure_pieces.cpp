/*
 * Turns each segment of the completed geometry into a piece with two end points, built from its
 * stored centre, unit direction and length and lowered by the added height. structure_pieces keeps
 * every segment in index order. patch_joined_ends keeps only the segment ends whose link value
 * lies above patch_link_base.
 */
#include "nec2/solver/structure_pieces.h"

#include <algorithm>
#include <array>

#include "nec2/geometry/c_geometry.h"

namespace vorlix {

namespace {

// The ends of segment i (0-based) in the model's coordinates: from the centre and direction in
// metres, as set at completion.
JoinedPiece segment_piece(const c_geometry& g, int i, double added_height) {
  const double half = g.base_length[i] / 2.0;
  const std::array<double, 3> centre = {g.base_x[i], g.base_y[i], g.base_z[i] - added_height};
  const std::array<double, 3> step = {g.seg_dir_x[i] * half, g.seg_dir_y[i] * half, g.seg_dir_z[i] * half};
  return {g.seg_tag[i],
          {centre[0] - step[0], centre[1] - step[1], centre[2] - step[2]},
          {centre[0] + step[0], centre[1] + step[1], centre[2] + step[2]},
          g.base_radius[i]};
}

}  // namespace

std::vector<JoinedPiece> structure_pieces(const c_geometry& g, double added_height) {
  std::vector<JoinedPiece> pieces;
  // std::max keeps a negative segment count from converting to a huge size_t in reserve.
  pieces.reserve(static_cast<std::size_t>(std::max(g.segment_count, 0)));
  for (int i = 0; i < g.segment_count; ++i) pieces.push_back(segment_piece(g, i, added_height));
  return pieces;
}

std::vector<WirePoint> patch_joined_ends(const c_geometry& g, double added_height) {
  std::vector<WirePoint> ends;
  for (int i = 0; i < g.segment_count; ++i)
    for (const bool first : {true, false}) {
      // Both ends are tested, so one segment adds zero, one or two points.
      if ((first ? g.end1_link[i] : g.end2_link[i]) <= patch_link_base) continue;
      const JoinedPiece piece = segment_piece(g, i, added_height);
      const std::array<double, 3>& at = first ? piece.End1 : piece.End2;
      ends.push_back({at[0], at[1], at[2]});
    }
  return ends;
}

}  // namespace vorlix
