#pragma once
// Segment positions of the model's wires and the end marker of taper sets.
//
// Positions along a wire are fractions of its length, read through segment_places.h. Only the
// nearest-segment rule below derives a position from an old segment number by its slot: segment
// i (1-based) of a wire with N segments at i / (N + 1), a place within that segment.
#include <cstdint>
#include <string>
#include <vector>

#include "model/records/antcard.h"

namespace vorlix {

struct ANTDEF;

// The marker that ends the step list of a taper set (a length of 0 ends it as well).
inline constexpr double kTaperEndMarker = 99999.9;

// The segment (1..N) nearest to a position fraction; 0 only when N is 0.
int NearestSegment(double fraction, int segmentCount);

// The segment count ANTDEF::AutoSegment gives a GW wire of the model: about DM2 per wavelength,
// odd, at least 3, no segment shorter than 4 radii; a tapered wire the sum of its pieces' (0
// without a usable taper set).
int RuleSegmentCount(const ANTDEF& model, const ANTCARD& wire);

// Where the rule's count of a wire comes from, when not from DM2: the line naming the first
// plain wire holding the rule's count whose radius decided it (DM2 per wavelength would cut its
// segments shorter than 4 radii, so the rule cuts as many as keep them that long), and how many
// more such wires there are; empty when there is none.
std::string RadiusBoundCountLine(const ANTDEF& model);

// A new segmentation moves a voltage source and a load of the kinds placed on one segment (RLC
// series or parallel, R + jX) to the segment nearest its position; other loads keep their
// segment numbers.
bool MovesWithSegmentation(const ANTCARD& record, bool isLoad);

// A source or load on a wire segmented again from oldCount to newCount: to the segment its
// place F7 lies in; without one (F7 0), to the segment nearest the slot of its old segment,
// which is then kept in F7. setLastSegment makes a load's range that one segment.
void PlaceOnSegment(ANTCARD& record, int oldCount, int newCount, bool setLastSegment);

// The same for an end of a line or network, whose position `word` is in 1/10000 of the wire.
void PlaceTwoPortEnd(std::int32_t& word, std::int32_t& segment, int oldCount, int newCount);

// What ANTDEF::AutoSegment decides: the segment count of every GW wire and the segment every
// source, load and two-port end lies on. The real wires carry it (their segments and marks):
// a change that leaves it equal leaves them as they were.
std::vector<std::int32_t> SegmentationOf(const ANTDEF& model);

}  // namespace vorlix
