/*
 * Splits a wire into the pieces of its taper set. LayOutPieces works out each piece's length and
 * radius from end 1: steps in order for an end-to-end set, or for a symmetric set a centre step
 * flanked by mirrored steps and two equal end pieces. SplitTaperWire copies the wire card into
 * every piece, lays the pieces along the wire, and then SetSegmentCodes derives each piece's
 * segment code from the wire's own code.
 */
#include "model/wires/taper_split.h"

#include <algorithm>
#include <cmath>

#include "model/wires/wire_pieces.h"

namespace vorlix {

namespace {

// Returned by TaperCentreLength when a step is unused, so the search for the outermost step always
// stops there.
constexpr double kNoCentreLength = 1e20;
constexpr double kDefaultFirstRadius = 0.008;  // m, an end-to-end set whose first length is unused

// An unused entry (0) or a nonsensical negative length counts as no length.
double StepLength(const TAPERSET& set, int i) { return set.Lengths[i] > 0.0 ? set.Lengths[i] : 0.0; }

// Radius of step i: its own when it has a length, else the one before it.
double StepRadius(const TAPERSET& set, int i) {
  // The symmetric layout asks for the step past the last one when every step fits inside the wire;
  // that step takes the last radius.
  if (i >= kTaperStepCount) return set.Radii[kTaperStepCount - 1];
  if (StepLength(set, i) > 0.0) return set.Radii[i];
  return i == 0 ? kDefaultFirstRadius : set.Radii[i - 1];
}

// The piece lengths and radii from end 1; none for a wire the set does not cut.
int LayOutPieces(std::array<WirePiece, kTaperSplitCapacity>& list, const TAPERSET& set, double wireLength) {
  int count = 0;
  if (wireLength <= 0.0) return 0;
  if ((set.Mode & TAPERSET::kEndToEnd) != 0) {
    double remaining = wireLength;
    for (int i = 0; i < kTaperStepCount && remaining > 0.0; ++i) {
      const double step = StepLength(set, i);
      // A step longer than what is left, or unused, takes the remainder. For example, a 5 m wire
      // with lengths 2, 2, 0 gives pieces of 2, 2 and 1 m, the last with Radii[1].
      const double length = step > 0.0 && step <= remaining ? step : remaining;
      list[count++] = {length, StepRadius(set, i)};
      remaining -= length;
    }
    return count;
  }
  // j becomes the first step whose centred length no longer fits, so steps 0..j-1 fit whole. For
  // example, lengths 2, 1, 0 on a 6 m wire give j = 2 and end pieces of (6 - 4) / 2 = 1 m: pieces
  // 1, 1, 2, 1, 1.
  int j = 0;
  while (j < kTaperStepCount && TaperCentreLength(set, j) < wireLength) ++j;
  // Either the centre step alone covers the wire or it is unused; SplitTaperWire then keeps the
  // wire whole.
  if (j == 0) return 0;
  const WirePiece rest{(wireLength - TaperCentreLength(set, j - 1)) / 2.0, StepRadius(set, j)};
  list[count++] = rest;
  for (int step = j - 1; step >= 1; --step) list[count++] = {set.Lengths[step], set.Radii[step]};
  list[count++] = {set.Lengths[0], set.Radii[0]};
  for (int step = 1; step <= j - 1; ++step) list[count++] = {set.Lengths[step], set.Radii[step]};
  list[count++] = rest;
  return count;
}

void SetSegmentCodes(TaperSplit& pieces, int count, const ANTDEF& model, const TAPERSET& set, int wireCode) {
  const bool linear = (set.Mode & TAPERSET::kLinear) != 0;
  int code = wireCode;
  // A linear set drops every special code; any other set drops only -2 and -3, which are reapplied
  // per end below.
  if (linear ? code < 0 : (code == -2 || code == -3)) code = kSegmentCodeAutomatic;
  for (int k = 0; k < count; ++k) pieces[k].I2 = code;

  const double h = model.Wavelength / model.DM2;  // one segment at the middle density
  const auto length = [&pieces](int k) { return CardLength(pieces[k]); };
  // The check uses the first piece for both ends, and the symmetric layout makes the two end
  // pieces equal.
  const bool shortFirst = length(0) < h;
  const auto end1Side = [&](int second) {
    if (count > 1 && shortFirst) {
      pieces[0].I2 = -1;
      pieces[1].I2 = second;
    } else {
      pieces[0].I2 = -2;
    }
  };
  const auto end2Side = [&](int lastButOne) {
    if (count > 1 && shortFirst) {
      pieces[count - 2].I2 = lastButOne;
      pieces[count - 1].I2 = -1;
    } else {
      pieces[count - 1].I2 = -3;
    }
  };
  if (wireCode == -3) {
    end2Side(-3);
  } else if (wireCode == -2) {
    end1Side(-2);
  } else if (wireCode < 0) {
    // A lone piece keeps the wire's code; for a set that is not linear, the other negative codes
    // stay on every piece.
    if (count == 1) {
      pieces[0].I2 = wireCode;
    } else if (linear) {
      end1Side(count > 3 ? -2 : -1);
      end2Side(count > 3 ? -3 : -1);
    }
  }

  // The middle piece (the centre step) stays automatic. For example, with h = 1 m a 2.5 m piece
  // gets 2 and then 3 segments, because 0.85 x 2.5 / 2 > 1; a 1.1 m piece stays at 1.
  if ((set.Mode & TAPERSET::kEndToEnd) == 0 && count >= 3) {
    for (int k = 0; k < count; ++k) {
      if (k == count / 2 || pieces[k].I2 != kSegmentCodeAutomatic) continue;
      const double pieceLength = length(k);
      int m = std::max(1, TruncToInt(pieceLength / h));
      if (m <= 4 && 0.85 * pieceLength / m > h) ++m;
      pieces[k].I2 = m;
    }
  }
}

}  // namespace

double TaperCentreLength(const TAPERSET& set, int n) {
  if (StepLength(set, 0) <= 0.0) return kNoCentreLength;
  double total = set.Lengths[0];
  // Steps beyond the last one are clamped, so n = kTaperStepCount sums all of them.
  for (int i = 1; i <= std::min(n, kTaperStepCount - 1); ++i) {
    if (StepLength(set, i) <= 0.0) return kNoCentreLength;
    total += 2.0 * set.Lengths[i];
  }
  return total;
}

int SplitTaperWire(TaperSplit& pieces, const ANTDEF& model, const TAPERSET& set, const ANTCARD& wire) {
  const double wireLength = CardLength(wire);
  std::array<WirePiece, kTaperSplitCapacity> list = {};
  int count = LayOutPieces(list, set, wireLength);
  if (count == 0) list[count++] = {wireLength, set.Radii[0]};

  // Each piece starts as a copy of the wire card, so its fields other than ends, radius and
  // segment code are the wire's own.
  std::fill_n(pieces.begin(), count, wire);
  LayPiecesAlongWire(wire, std::span(list).first(static_cast<std::size_t>(count)), pieces);
  SetSegmentCodes(pieces, count, model, set, wire.I2);
  return count;
}

}  // namespace vorlix
