// Where a segment lies along its wire, read one way everywhere.
#include "model/wires/segment_places.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace vorlix {
namespace segment_places_test {

// A segment's place reads back as that segment for any count; a boundary belongs to the later
// segment, a place off the wire to its end segment. Segment 2 of 11 (at 0.136) lies in segment
// 6 of 37 (the slot rule i / (N + 1) took 5).
TEST(SegmentPlaces, ASegmentsPlaceReadsBackAsThatSegment) {
  for (const int n : {1, 2, 3, 11, 37, 41, 1000001}) {
    for (const int s : {1, 2, n / 2 + 1, n - 1, n}) {
      if (s >= 1 && s <= n) {
        EXPECT_EQ(SegmentAt(SegmentPlace(s, n), n), s) << s << " of " << n;
      }
    }
  }
  EXPECT_EQ(SegmentAt(SegmentPlace(2, 11), 37), 6);
  EXPECT_EQ(SegmentAt(0.25, 4), 2);
  EXPECT_EQ(SegmentAt(0.0, 4), 1);
  EXPECT_EQ(SegmentAt(1.0, 4), 4);
  EXPECT_EQ(SegmentAt(-3.0, 4), 1);
  EXPECT_EQ(SegmentAt(1e300, 4), 4);
  EXPECT_EQ(SegmentAt(std::nan(""), 4), 1);
  EXPECT_EQ(SegmentAt(0.5, 0), 0);
}

// A load's kind: lumped impedances keep each load where it sat, loads per length and the wire's
// conductivity their stretch.
TEST(SegmentPlaces, TheKindOfALoadsRange) {
  for (const auto type : {LoadType::RlcSeries, LoadType::RlcParallel, LoadType::ResistanceReactance})
    EXPECT_EQ(RangeKindOf(ANTCARD{.I1 = type}), RangeKind::Lumped) << type;
  for (const auto type : {LoadType::RlcPerMetreSeries, LoadType::RlcPerMetreParallel, LoadType::Conductivity})
    EXPECT_EQ(RangeKindOf(ANTCARD{.I1 = type}), RangeKind::Distributed) << type;
}

}  // namespace segment_places_test
}  // namespace vorlix
