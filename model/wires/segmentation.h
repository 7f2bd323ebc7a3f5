#pragma once
// Segment counts of the model's straight wires and the pieces of tapered wires.
//
// Positions along a wire are fractions of its length; segment i (1-based) of a wire
// with N segments stands at i / (N + 1).
#include <array>

#include "model/records/antcard.h"
#include "model/records/antdef.h"

namespace vorlix {

// The marker that ends the step list of a taper set (a length of 0 ends it as well).
inline constexpr double kTaperEndMarker = 99999.9;

// The pieces of the tapered wire last split by ANTDEF::SegmentTaperedWire, from the
// wire's end 1 to its end 2: I1 tag, I2 segment count, F1..F6 ends, F7 radius. Only the
// first "pieces" records (the count the call reported) belong to that wire.
extern std::array<ANTCARD, kTaperPieceCapacity> TaperPieces;

// The segment (1..N) nearest to a position fraction; 0 only when N is 0.
int NearestSegment(double fraction, int segmentCount);

}  // namespace vorlix
