// Where a segment lies along its wire, read one way everywhere, and where a load's range of
// segments goes when its wires are segmented again.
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

struct RangeCase {
  const char* name;
  RangeKind kind;
  std::vector<CountedWire> wires;  // counted in order: before and after
  SegmentRange before;
  SegmentRange after;
};

// Deck F's wires (11 + 11 segments becoming 37 + 37), the dipole fed on a one-segment wire
// (11 + 1 + 11 becoming 19 + 3 + 19) and wires that lose or gain all their segments.
TEST(SegmentPlaces, ARangeFollowsTheRuleOfItsKind) {
  const std::vector<CountedWire> f = {{11, 37}, {11, 37}, {21, 75}};
  const std::vector<CountedWire> fedShort = {{11, 19}, {1, 3}, {11, 19}};
  const RangeCase cases[] = {
      // Lumped: as many segments about the old middle, so the total impedance stays.
      {"three about segment 3", RangeKind::Lumped, {{11, 37}}, {2, 4}, {8, 10}},
      {"three at the wire's end, about segment 2's place", RangeKind::Lumped, {{11, 37}}, {1, 3}, {5, 7}},
      {"four across the joint stay about it", RangeKind::Lumped, f, {10, 13}, {36, 39}},
      {"three about wire 1's last segment", RangeKind::Lumped, f, {10, 12}, {35, 37}},
      {"three on wire 2, counted on tag 0", RangeKind::Lumped, f, {13, 15}, {45, 47}},
      {"a single segment stays single", RangeKind::Lumped, {{11, 37}}, {6, 6}, {19, 19}},
      {"kept within its wires when they are now shorter", RangeKind::Lumped, {{11, 5}}, {1, 3}, {1, 3}},
      {"more than the wires now hold: all of them", RangeKind::Lumped, {{11, 3}}, {2, 6}, {1, 3}},
      // Per metre: the same stretch of wire.
      {"per metre, 1/11 to 4/11 of the wire", RangeKind::Distributed, {{11, 37}}, {2, 4}, {4, 13}},
      {"per metre across the joint", RangeKind::Distributed, f, {10, 13}, {31, 44}},
      {"per metre, now within one segment: that segment", RangeKind::Distributed, {{41, 3}}, {20, 20}, {2, 2}},
      // Whole wires stay whole, whatever the kind.
      {"every segment of a wire, lumped", RangeKind::Lumped, {{11, 37}}, {1, 11}, {1, 37}},
      {"every segment across a one-segment wire", RangeKind::Distributed, fedShort, {1, 23}, {1, 41}},
      {"a wire without segments that gets some",
       RangeKind::Distributed,
       {{11, 19}, {0, 3}, {11, 19}},
       {1, 22},
       {1, 41}},
      // What the counting does not hold stays as it was.
      {"past the wires' segments", RangeKind::Lumped, {{11, 37}}, {10, 14}, {10, 14}},
      {"backwards", RangeKind::Lumped, {{11, 37}}, {4, 2}, {4, 2}},
      {"its wires lost their segments", RangeKind::Lumped, {{11, 0}}, {2, 4}, {2, 4}},
  };
  for (const RangeCase& c : cases) {
    const SegmentRange after = RangeAfterSegmentation(c.kind, c.before, c.wires);
    EXPECT_EQ(after.First, c.after.First) << c.name;
    EXPECT_EQ(after.Last, c.after.Last) << c.name;
  }
}

// A load's kind: lumped impedances keep their count, loads per length and the wire's
// conductivity their stretch.
TEST(SegmentPlaces, TheKindOfALoadsRange) {
  for (const auto type : {LoadType::RlcSeries, LoadType::RlcParallel, LoadType::ResistanceReactance})
    EXPECT_EQ(RangeKindOf(ANTCARD{.I1 = type}), RangeKind::Lumped) << type;
  for (const auto type : {LoadType::RlcPerMetreSeries, LoadType::RlcPerMetreParallel, LoadType::Conductivity})
    EXPECT_EQ(RangeKindOf(ANTCARD{.I1 = type}), RangeKind::Distributed) << type;
}

}  // namespace segment_places_test
}  // namespace vorlix
