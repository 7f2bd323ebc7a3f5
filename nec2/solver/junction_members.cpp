#include "nec2/solver/junction_members.h"

#include <cstdlib>
#include <map>
#include <utility>

#include "nec2/geometry/c_geometry.h"
#include "nec2/solver/joined_ends.h"

namespace vorlix {

namespace {

// The ends joined at end `end` of segment s, s's own first; empty when a lower segment's end
// is among them (that segment's walk finds the junction).
std::vector<segment_end> junction_ends(const c_geometry& g, int s, int end) {
  std::vector<segment_end> ends = joined_ends(g, s, end);
  for (const auto& [j, e] : ends)
    if (j < s) return {};
  return ends;
}

}  // namespace

std::vector<Junction> structure_junctions(const c_geometry& g) {
  std::vector<Junction> junctions;
  std::map<int, double> wire_length;
  for (int s = 1; s <= g.segment_count; ++s) wire_length[g.seg_tag[s - 1]] += g.base_length[s - 1];
  for (int s = 1; s <= g.segment_count; ++s)
    for (const int end : {-1, 1}) {
      const std::vector<segment_end> ends = junction_ends(g, s, end);
      if (ends.size() < 3) continue;
      Junction junction;
      for (const auto& [j, e] : ends) {
        // Away from the junction: along the segment from its end 1, against it from its end 2.
        const double sign = e < 0 ? 1.0 : -1.0;
        const std::array<double, 3> direction = {sign * g.seg_dir_x[j - 1], sign * g.seg_dir_y[j - 1],
                                                 sign * g.seg_dir_z[j - 1]};
        junction.Members.push_back(
            {g.seg_tag[j - 1], direction, wire_length[g.seg_tag[j - 1]], g.base_length[j - 1], g.base_radius[j - 1]});
      }
      const double half = g.base_length[s - 1] / 2.0;
      const JunctionMember& own = junction.Members.front();
      junction.Point = {g.base_x[s - 1] - own.Direction[0] * half, g.base_y[s - 1] - own.Direction[1] * half,
                        g.base_z[s - 1] - own.Direction[2] * half};
      junctions.push_back(std::move(junction));
    }
  return junctions;
}

}  // namespace vorlix
