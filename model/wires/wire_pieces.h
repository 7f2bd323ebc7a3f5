#pragma once
// Cutting one straight wire into consecutive pieces, as the taper wire sets do.
#include <span>

#include "model/records/antcard.h"

namespace vorlix {

struct WirePiece {
  double Length = 0.0;  // m, along the wire
  double Radius = 0.0;  // m
};

// trunc() into an int; values beyond any segment count (kWireSegmentCapacity) are clipped
// and NaN gives 0, so a degenerate wavelength or radius cannot make the conversion undefined.
int TruncToInt(double value);

// Distance between end 1 (F1..F3) and end 2 (F4..F6) of a wire record.
double CardLength(const ANTCARD& card);

// Writes the ends (F1..F6) and radius (F7) of pieces[k] for each list[k], laid one after the
// other from end 1 of the wire; the last piece ends exactly at end 2, whatever rounding left.
// The other fields of the pieces are the caller's. pieces must hold list.size() records.
void LayPiecesAlongWire(const ANTCARD& wire, std::span<const WirePiece> list, std::span<ANTCARD> pieces);

}  // namespace vorlix
