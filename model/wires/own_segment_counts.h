#pragma once
// Segment counts the model's own rule did not give (a deck's, or counts typed on the Wire
// page), which a new segmentation replaces: the memo names them, since the results of the
// counts given and of the rule's can differ far (a trap on a wire of one short segment, cut
// again beside the rule's much longer ones).
#include <span>
#include <string>
#include <vector>

namespace vorlix {

struct ANTDEF;

// A GW wire whose count is not the one ANTDEF::AutoSegment gives it.
struct OwnSegmentCount {
  int element = 0;  // its index in the element list
  int tag = 0;
  int count = 0;  // the count the model held
};

// The GW wires of the model as it is whose counts the rule would replace: counts of at least 1
// (a count below 1 is none of the model's own).
std::vector<OwnSegmentCount> OwnSegmentCounts(const ANTDEF& model);

// Adds to `replaced` each wire of `own` whose count the model now holds differs and that is
// not named yet: what the first replacement held stays the count before.
void AddReplacedCounts(std::vector<OwnSegmentCount>& replaced, std::span<const OwnSegmentCount> own,
                       const ANTDEF& model);

// The memo line naming the replaced wires whose counts still differ from the model's now,
// with their counts before and after; empty when none does.
std::string ReplacedCountsLine(std::span<const OwnSegmentCount> replaced, const ANTDEF& model);

}  // namespace vorlix
