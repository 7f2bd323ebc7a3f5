#include "nec2/solver/junction_members.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "nec2/geometry/c_geometry.h"

namespace vorlix {

std::vector<Junction> structure_junctions(const c_geometry& g) {
  const int n = g.segment_count;
  // Each segment's wire: the real wire that made it. Wires are told apart by that, not by their
  // tags, which a deck's wires and a GR or GM card's copies with a tag step of 0 may share.
  std::vector<int> wire_of(static_cast<std::size_t>(n), -1);
  std::vector<double> wire_length(g.real_wire_segments.size(), 0.0);
  for (std::size_t w = 0; w < g.real_wire_segments.size(); ++w)
    for (int i = g.real_wire_segments[w].first; i < std::min(g.real_wire_segments[w].end, n); ++i) {
      wire_of[static_cast<std::size_t>(i)] = static_cast<int>(w);
      wire_length[w] += g.base_length[i];
    }
  std::vector<Junction> junctions;
  for (const std::vector<int>& members : g.junctions) {
    if (members.size() < 3) continue;
    Junction junction;
    junction.Members.reserve(members.size());
    for (const int m : members) {
      const int j = std::abs(m) - 1;
      // Away from the junction: along the segment from its end 1, against it from its end 2.
      const double sign = m < 0 ? 1.0 : -1.0;
      // A segment no real wire made is a wire of its own.
      const int wire = wire_of[static_cast<std::size_t>(j)];
      junction.Members.push_back({g.seg_tag[j],
                                  wire >= 0 ? wire : static_cast<int>(wire_length.size()) + j,
                                  {sign * g.seg_dir_x[j], sign * g.seg_dir_y[j], sign * g.seg_dir_z[j]},
                                  wire >= 0 ? wire_length[static_cast<std::size_t>(wire)] : g.base_length[j],
                                  g.base_length[j],
                                  g.base_radius[j]});
    }
    const int s = std::abs(members.front()) - 1;
    const double half = g.base_length[s] / 2.0;
    const JunctionMember& own = junction.Members.front();
    junction.Point = {g.base_x[s] - own.Direction[0] * half, g.base_y[s] - own.Direction[1] * half,
                      g.base_z[s] - own.Direction[2] * half};
    junctions.push_back(std::move(junction));
  }
  return junctions;
}

}  // namespace vorlix
