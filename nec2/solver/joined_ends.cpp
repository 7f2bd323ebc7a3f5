#include "nec2/solver/joined_ends.h"

#include <algorithm>
#include <cstdlib>

#include "nec2/geometry/c_geometry.h"

namespace vorlix {

std::vector<segment_end> joined_ends(const c_geometry& g, int s, int end) {
  const int id = g.junction_at(s, end);
  if (id < 0) return {{s, end}};  // free, on the ground, at a patch
  // The junction's chain of links from s's own end on.
  const std::vector<int>& members = g.junctions[static_cast<std::size_t>(id)];
  const auto own = std::find(members.begin(), members.end(), end * s);
  std::vector<segment_end> ends;
  ends.reserve(members.size());
  for (auto it = own; it != members.end(); ++it) ends.emplace_back(std::abs(*it), *it < 0 ? -1 : 1);
  for (auto it = members.begin(); it != own; ++it) ends.emplace_back(std::abs(*it), *it < 0 ? -1 : 1);
  return ends;
}

}  // namespace vorlix
