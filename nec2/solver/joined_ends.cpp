#include "nec2/solver/joined_ends.h"

#include <cstdlib>

#include "nec2/geometry/c_geometry.h"

namespace vorlix {

namespace {

int link_of(const c_geometry& g, int segment, int end) {
  return end < 0 ? g.end1_link[segment - 1] : g.end2_link[segment - 1];
}

}  // namespace

std::vector<segment_end> joined_ends(const c_geometry& g, int s, int end) {
  std::vector<segment_end> ends{{s, end}};
  int c = link_of(g, s, end);
  if (c == 0 || c == s || c > patch_link_base) return ends;  // free, on the ground, at a patch
  int e = end;
  for (int steps = 0; steps < g.segment_count; ++steps) {
    const int j = std::abs(c);
    if (c == 0 || j > g.segment_count) break;
    if (c > 0) e = -e;
    if (j == s && e == end) break;
    ends.push_back({j, e});
    c = link_of(g, j, e);
  }
  return ends;
}

}  // namespace vorlix
