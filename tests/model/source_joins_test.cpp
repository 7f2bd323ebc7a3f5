// The sources NEC-2 cannot be trusted with: on a segment its wire continues into segments
// whose steps in length multiply beyond the limit, or between two junctions of three wires
// or more. The cases carry the lengths of the decks measured (in metres).
#include "model/wires/source_joins.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vorlix {
namespace {

constexpr SourceSegmentEnd kFree{1, 0.0};

SourceSegment Fed(double length, SourceSegmentEnd end1, SourceSegmentEnd end2, int source = 1) {
  return {source, 2, 1, length, {end1, end2}};
}

TEST(SourceJoins, ANoteForStepsBeyondTheLimitOrJunctionsAtBothEnds) {
  const struct {
    const char* name;
    SourceSegment segment;
    bool noted;
  } cases[] = {
      {"a 30 mm feed between arms of 0.244 m segments", Fed(0.03, {2, 0.244}, {2, 0.244}), true},
      {"steps of 2 and 3.01 (6.02)", Fed(1.0, {2, 2.0}, {2, 3.01}), true},
      {"steps of 2 and 2.99 (5.98)", Fed(1.0, {2, 2.0}, {2, 2.99}), false},
      {"a step of 6.01 at one end, free at the other", Fed(1.0, {2, 6.01}, kFree), true},
      {"a step of 5.99 at one end, free at the other", Fed(1.0, {2, 5.99}, kFree), false},
      {"a step of 8 at one end, shorter segments at the other", Fed(0.244, {2, 0.03}, {2, 1.952}), true},
      {"a 0.244 m feed between arms of 30 mm segments", Fed(0.244, {2, 0.03}, {2, 0.03}), false},
      // A step into a junction of three wires or more does not count.
      {"a 50 mm feed between a hub of five and the vertical's 0.24 m segments", Fed(0.05, {5, 0.2522}, {2, 0.2398}),
       false},
      {"a step of 8 into a junction of three, even at the other end", Fed(0.03, {3, 0.244}, {2, 0.03}), false},
      {"a J-pole's feed between two junctions of three", Fed(0.05, {3, 0.05}, {3, 0.0487}), true},
      {"a cage's feed between junctions of nine", Fed(0.03, {9, 0.034}, {9, 0.0327}), true},
      {"a junction of three at one end, free at the other", Fed(0.05, {3, 0.05}, kFree), false},
      {"a vertical's base segment at a hub of nine", Fed(0.462, {9, 0.4815}, {2, 0.462}), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const SourceSegment segments[] = {c.segment};
    EXPECT_EQ(SourceJoinLines(segments).size(), c.noted ? 1u : 0u);
  }
}

// One line per noted source in the order given, naming the source, its segment and its
// wire, what makes it unreliable and what to change.
TEST(SourceJoins, TheLinesNameTheSourceTheCauseAndTheRemedy) {
  const SourceSegment segments[] = {
      Fed(0.03, {2, 0.244}, {2, 0.244}, 1),
      Fed(0.03, {2, 0.03}, {2, 0.03}, 2),
      {3, 6, 1, 0.05, {SourceSegmentEnd{3, 0.05}, SourceSegmentEnd{3, 0.0487}}},
      Fed(1.0, kFree, {2, 6.0004}, 4),
      Fed(0.03, {9, 0.034}, {5, 0.25}, 5),
  };
  EXPECT_EQ(SourceJoinLines(segments),
            (std::vector<std::string>{
                "NEC-2 results are unreliable: source 1 is on segment 1 of wire 2, 0.03 m long, which goes on at both "
                "ends into segments 8.13 and 8.13 times as long (the limit is 6 for the two multiplied); give the "
                "segments beside the source about its length, or calculate with MININEC.",
                "NEC-2 results are unreliable: source 3 is on segment 1 of wire 6, between two junctions of 3 wires, "
                "where NEC-2 models a source poorly; calculate with MININEC (NEC-2 comes nearer only with the wires "
                "near the source cut into many more segments of one length).",
                "NEC-2 results are unreliable: source 4 is on segment 1 of wire 2, 1 m long, which goes on at one end "
                "into a segment 6.0004 times as long (the limit is 6); give the segments beside the source about its "
                "length, or calculate with MININEC.",
                "NEC-2 results are unreliable: source 5 is on segment 1 of wire 2, between junctions of 9 and 5 wires, "
                "where NEC-2 models a source poorly; calculate with MININEC (NEC-2 comes nearer only with the wires "
                "near the source cut into many more segments of one length)."}));
}

}  // namespace
}  // namespace vorlix
