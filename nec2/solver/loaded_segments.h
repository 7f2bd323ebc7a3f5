#pragma once
// The segments a load covers: one rule for the loading that adds its impedance and for the
// preparation that checks the wires it lies on.
#include <algorithm>

#include "nec2/geometry/c_geometry.h"

namespace vorlix {

// Calls visit(i) for each segment i (from 0) of the structure a load of tag and segments
// first..last covers, in their order: with tag 0 the segments first..last of the whole
// structure (all of them when both are 0); with a tag, that tag's segments counted along the
// structure (all of them when first is 0). Segment numbers outside the structure cover
// nothing.
template <typename Visit>
void ForEachLoadedSegment(const c_geometry& g, int tag, int first, int last, Visit visit) {
  const int n = g.segment_count;
  if (tag == 0) {
    const bool all = first == 0 && last == 0;
    const int to = all ? n : std::min(last, n);
    for (int s = all ? 1 : std::max(first, 1); s <= to; ++s) visit(s - 1);
    return;
  }
  int count = 0;
  for (int i = 0; i < n; ++i) {
    if (g.seg_tag[i] != tag) continue;
    ++count;
    if (first == 0 || (count >= first && count <= last)) visit(i);
  }
}

}  // namespace vorlix
