// The lumped loads NEC-2 cannot be trusted with: on a stretch of short segments that the wire
// continues into segments whose steps in length, over the stretch, multiply beyond the limit.
// The cases carry the trap dipole's lengths (in metres).
#include "model/wires/load_joins.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vorlix {
namespace {

LoadSegment Loaded(double length, double stretch, double beyond1, double beyond2, int load = 1) {
  return {load, 2, 2, length, stretch, {beyond1, beyond2}};
}

TEST(LoadJoins, ANoteForStepsBeyondTheLimitFromTheStretchAboutTheLoad) {
  const struct {
    const char* name;
    LoadSegment segment;
    bool noted;
  } cases[] = {
      {"the deck's trap: 0.2 m between arms of 0.2 m segments", Loaded(0.2, 0.2, 0.2, 0.1974), false},
      {"the trap re-segmented: 3 of 0.0667 m between 0.943 and 1.05 m", Loaded(0.0667, 0.2, 0.943, 1.05), true},
      {"steps of 1.5 and 2.01 (3.015)", Loaded(1.0, 1.0, 1.5, 2.01), true},
      {"steps of 1.5 and 1.99 (2.985)", Loaded(1.0, 1.0, 1.5, 1.99), false},
      {"a step of 3.01 at one end, free at the other", Loaded(1.0, 1.0, 3.01, 0.0), true},
      {"a step of 2.99 at one end, free at the other", Loaded(1.0, 1.0, 2.99, 0.0), false},
      // The stretch counts, not the load's own segment.
      {"three short segments beside arms as long as the stretch", Loaded(0.0667, 0.2, 0.2, 0.2), false},
      {"a step into shorter segments", Loaded(0.2, 0.2, 0.1, 0.05), false},
      {"free at both ends", Loaded(0.2, 0.2, 0.0, 0.0), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const LoadSegment segments[] = {c.segment};
    EXPECT_EQ(LoadJoinLines(segments).size(), c.noted ? 1u : 0u);
  }
}

// One line per noted load in the order given, naming the load, its segment and wire, the
// stretch where it is longer than the segment, the steps and what to change.
TEST(LoadJoins, TheLinesNameTheLoadTheStepsAndTheRemedy) {
  const LoadSegment segments[] = {
      Loaded(0.0667, 0.2, 0.943, 1.05, 1),
      Loaded(0.2, 0.2, 0.2, 0.2, 2),
      {3, 4, 1, 0.2, 0.2, {0.0, 0.8}},
  };
  EXPECT_EQ(LoadJoinLines(segments),
            (std::vector<std::string>{
                "NEC-2 results are unreliable: load 1 is on segment 2 of wire 2, 0.0667 m long, in a stretch of 0.2 m "
                "of such segments, which goes on at both ends into segments 4.71 and 5.25 times as long (the limit is "
                "3 for the two multiplied); give the segments beside the load about its segment's length, or "
                "calculate with MININEC.",
                "NEC-2 results are unreliable: load 3 is on segment 1 of wire 4, 0.2 m long, which goes on at one end "
                "into a segment 4 times as long (the limit is 3); give the segments beside the load about its "
                "segment's length, or calculate with MININEC."}));
}

}  // namespace
}  // namespace vorlix
