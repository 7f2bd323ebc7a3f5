#include "nec2/solver/structure_pieces.h"

#include "nec2/geometry/c_geometry.h"

namespace vorlix {

std::vector<JoinedPiece> structure_pieces(const c_geometry& g, double added_height) {
  std::vector<JoinedPiece> pieces;
  pieces.reserve(static_cast<std::size_t>(std::max(g.segment_count, 0)));
  for (int i = 0; i < g.segment_count; ++i) {
    // From the centre and direction in metres, as set at completion.
    const double half = g.base_length[i] / 2.0;
    const std::array<double, 3> centre = {g.base_x[i], g.base_y[i], g.base_z[i] - added_height};
    const std::array<double, 3> step = {g.seg_dir_x[i] * half, g.seg_dir_y[i] * half, g.seg_dir_z[i] * half};
    pieces.push_back({g.seg_tag[i],
                      {centre[0] - step[0], centre[1] - step[1], centre[2] - step[2]},
                      {centre[0] + step[0], centre[1] + step[1], centre[2] + step[2]},
                      g.base_radius[i]});
  }
  return pieces;
}

}  // namespace vorlix
