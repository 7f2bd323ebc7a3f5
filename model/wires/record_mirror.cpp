// Records on a wire turned end for end.
#include "model/wires/record_mirror.h"

#include "model/records/antcard.h"

namespace vorlix {

// Mirrors segment s of a wire of n segments; unknown counts and segments stay.
// n - s comes first: n + 1 would overflow for the largest count.
std::int32_t MirroredSegment(std::int32_t s, std::int32_t n) { return (n >= 1 && s >= 1 && s <= n) ? n - s + 1 : s; }

// Mirrors a position along the wire in 1/10000; 0 (not placed) stays.
std::int32_t MirroredPosition(std::int32_t position) {
  return (position > 0 && position < 10000) ? 10000 - position : position;
}

// A source or load on a wire whose ends were exchanged keeps its physical place.
void MirrorOnWire(ANTCARD& record, std::int32_t segments, bool isLoad) {
  if (record.F7 > 0.0 && record.F7 < 1.0) {
    record.F7 = 1.0 - record.F7;
  } else if (record.F7 <= 0.0 && (record.I6 == PositionKind::Begin || record.I6 == PositionKind::End)) {
    // No fraction yet: I6 still holds the position kind.
    record.I6 = record.I6 == PositionKind::Begin ? PositionKind::End : PositionKind::Begin;
  }
  if (!isLoad || record.I1 == LoadType::ValueTable) {  // I4 of a value-table load counts rows
    record.I3 = MirroredSegment(record.I3, segments);
    return;
  }
  if (record.I4 >= record.I3) {  // a segment range
    const std::int32_t first = MirroredSegment(record.I4, segments);
    record.I4 = MirroredSegment(record.I3, segments);
    record.I3 = first;
  } else {  // a single segment (I4 below I3 counts as I3)
    record.I3 = MirroredSegment(record.I3, segments);
    if (record.I4 != 0 && record.I4 >= record.I3) record.I4 = record.I3;
  }
}

}  // namespace vorlix
