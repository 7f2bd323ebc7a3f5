#pragma once
// Segment positions of the model's wires and the end marker of taper sets.
//
// Positions along a wire are fractions of its length, read through segment_places.h.
#include <cstdint>
#include <string>
#include <vector>

#include "model/records/antcard.h"

namespace vorlix {

struct ANTDEF;

// The marker that ends the step list of a taper set (a length of 0 ends it as well).
inline constexpr double kTaperEndMarker = 99999.9;

// The segment count ANTDEF::AutoSegment gives a GW wire of the model: about DM2 per wavelength,
// odd, at least 3, no segment shorter than 4 radii; a tapered wire the sum of its pieces' (0
// without a usable taper set).
int RuleSegmentCount(const ANTDEF& model, const ANTCARD& wire);

// Where the rule's count of a wire comes from, when not from DM2: the line naming the first
// plain wire holding the rule's count whose radius decided it (DM2 per wavelength would cut its
// segments shorter than 4 radii, so the rule cuts as many as keep them that long), and how many
// more such wires there are; empty when there is none.
std::string RadiusBoundCountLine(const ANTDEF& model);

// What ANTDEF::AutoSegment decides: the segment count of every GW wire. A change that leaves
// it equal leaves the real wires' segments as they were.
std::vector<std::int32_t> SegmentationOf(const ANTDEF& model);

}  // namespace vorlix
