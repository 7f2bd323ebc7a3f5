/*
 * Maps a segment number to the place of its centre along a wire and a place back to its segment,
 * and sorts a load into lumped or per-length for renumbering.
 */
#include "model/wires/segment_places.h"

#include <algorithm>
#include <cmath>

namespace vorlix {

double SegmentPlace(int segment, int segmentCount) {
  // A wire of no segments gives its middle.
  if (segmentCount < 1) return 0.5;
  return (static_cast<double>(segment) - 0.5) / static_cast<double>(segmentCount);
}

int SegmentAt(double place, int segmentCount) {
  if (segmentCount < 1) return 0;
  const double n = segmentCount;
  // Example: place 0.5 on 4 segments gives floor(2) + 1 = 3, the later segment at the boundary;
  // place 1.0 gives 5, clamped to 4.
  double at = std::floor(place * n) + 1.0;
  if (std::isnan(at)) at = 1.0;
  return static_cast<int>(std::clamp(at, 1.0, n));
}

RangeKind RangeKindOf(const ANTCARD& load) {
  const bool perLength = load.I1 == LoadType::RlcPerMetreSeries || load.I1 == LoadType::RlcPerMetreParallel ||
                         load.I1 == LoadType::Conductivity;
  return perLength ? RangeKind::Distributed : RangeKind::Lumped;
}

}  // namespace vorlix
