#pragma once
// The split of a tapered wire into the pieces of its taper wire set, as the calculation-
// wire builder, the taper-table dialog and the 2-D view use it. (The NEC-2 structure
// takes its pieces from ANTDEF::SegmentTaperedWire, which fits the set differently.)
#include <array>

#include "model/records/antcard.h"
#include "model/records/antdef.h"

namespace vorlix {

// A symmetric set gives at most 2 * 10 + 1 pieces, an end-to-end set at most 10.
inline constexpr int kTaperSplitCapacity = 22;
using TaperSplit = std::array<ANTCARD, kTaperSplitCapacity>;

// Segment codes of a split piece (I2): 0 automatic, positive a fixed count, or one of the
// special codes a wire's segment field may hold.
inline constexpr int kSegmentCodeAutomatic = 0;

// lengths[0] + 2 * (lengths[1] + ... + lengths[n]); 1e20 when one of them is not positive
// (an unused entry), so that no step behind it is ever taken.
double TaperCentreLength(const TAPERSET& set, int n);

// Writes the pieces of wire (a GW card; ends F1..F6, segment field I2) into pieces, laid
// from end 1 to end 2, each a copy of the card with its own ends (F1..F6), radius (F7)
// and segment code (I2). The last piece ends exactly at the wire's end 2. Returns the
// number of pieces (at least 1).
int SplitTaperWire(TaperSplit& pieces, const ANTDEF& model, const TAPERSET& set, const ANTCARD& wire);

}  // namespace vorlix
