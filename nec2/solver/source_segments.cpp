#include "nec2/solver/source_segments.h"

#include <algorithm>
#include <cstdlib>

#include "nec2/geometry/c_geometry.h"

namespace vorlix {

namespace {

int link_of(const c_geometry& g, int segment, int end) {
  return end < 0 ? g.end1_link[segment - 1] : g.end2_link[segment - 1];
}

// End (-1: end 1, +1: end 2) of segment s as its junction joins it: its members, walked as
// the chain of links runs (the connection search closed every chain), and the longest of
// the others in metres.
SourceSegmentEnd end_of(const c_geometry& g, int s, int end) {
  SourceSegmentEnd joined;
  int c = link_of(g, s, end);
  if (c == 0 || c == s || c > patch_link_base) return joined;  // free, on the ground, at a patch
  int e = end;
  for (int steps = 0; steps < g.segment_count; ++steps) {
    const int j = std::abs(c);
    if (c == 0 || j > g.segment_count) break;
    if (c > 0) e = -e;
    if (j == s && e == end) break;
    ++joined.Members;
    joined.LongestOther = std::max(joined.LongestOther, g.base_length[j - 1]);
    c = link_of(g, j, e);
  }
  return joined;
}

}  // namespace

std::vector<SourceSegment> source_segments(const c_geometry& g, std::span<const placed_source> placed) {
  std::vector<SourceSegment> segments;
  for (const placed_source& p : placed) {
    const int s = p.segment;
    if (s < 1 || s > g.segment_count) continue;
    SourceSegment segment;
    segment.Source = p.source;
    segment.Wire = g.seg_tag[s - 1];
    // Its place among the segments of its wire, as a tag and position name it.
    segment.Segment = static_cast<int>(std::count(g.seg_tag.data(), g.seg_tag.data() + s, segment.Wire));
    segment.Length = g.base_length[s - 1];
    segment.Ends = {end_of(g, s, -1), end_of(g, s, 1)};
    segments.push_back(segment);
  }
  return segments;
}

}  // namespace vorlix
