/*
 * Converts doubles into clipped segment counts, measures wire records, and lays a list of piece
 * lengths end to end along one straight wire. Each piece starts where the previous one ended.
 */
#include "model/wires/wire_pieces.h"

#include <algorithm>
#include <cmath>

#include "model/records/antdef.h"

namespace vorlix {

int TruncToInt(double value) {
  if (std::isnan(value)) return 0;
  // Clipping before the cast keeps a huge or infinite value at the limit rather than overflowing
  // the conversion.
  constexpr double kLimit = kWireSegmentCapacity;
  return static_cast<int>(std::clamp(std::trunc(value), -kLimit, kLimit));
}

double CardLength(const ANTCARD& card) {
  return std::sqrt((card.F4 - card.F1) * (card.F4 - card.F1) + (card.F5 - card.F2) * (card.F5 - card.F2) +
                   (card.F6 - card.F3) * (card.F6 - card.F3));
}

void LayPiecesAlongWire(const ANTCARD& wire, std::span<const WirePiece> list, std::span<ANTCARD> pieces) {
  const double wireLength = CardLength(wire);
  double x = wire.F1, y = wire.F2, z = wire.F3;
  const std::size_t count = list.size();
  for (std::size_t k = 0; k < count; ++k) {
    ANTCARD& piece = pieces[k];
    piece.F1 = x;
    piece.F2 = y;
    piece.F3 = z;
    // The last piece takes end 2 directly, so lengths that do not sum to the wire's length still
    // leave no gap.
    if (k == count - 1) {
      x = wire.F4;
      y = wire.F5;
      z = wire.F6;
    } else {
      // Each piece advances by its fraction of the whole wire; e.g. a 2 m piece on a 10 m wire
      // moves 0.2 of the end-to-end vector.
      const double share = list[k].Length / wireLength;
      x += share * (wire.F4 - wire.F1);
      y += share * (wire.F5 - wire.F2);
      z += share * (wire.F6 - wire.F3);
    }
    piece.F4 = x;
    piece.F5 = y;
    piece.F6 = z;
    piece.F7 = list[k].Radius;
  }
}

}  // namespace vorlix
