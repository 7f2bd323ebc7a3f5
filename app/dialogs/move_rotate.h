#pragma once
// Moving and turning the straight wires of a model: three rotations about the coordinate
// axes through the origin (X, then Y, then Z), then a shift. The values are totals
// relative to the wires as they were when the move began, so every change starts again
// from that saved copy and nothing drifts by repeated rounding.
#include <span>

#include "model/records/antcard.h"

namespace vorlix {

struct MoveRotateValues {
  double dx = 0.0, dy = 0.0, dz = 0.0;  // shifts in metres
  double ax = 0.0, ay = 0.0, az = 0.0;  // rotations in degrees
};

// The value rounded to 5 decimals, halves away from zero, so that +x and -x round alike.
double RoundToFiveDecimals(double value);

// Turns the pair (u, v) by `degrees` from u toward v; both results rounded to 5 decimals.
void RotatePair(double& u, double& v, double degrees);

// Whether a straight wire of `elements` carries its wire-list check mark.
bool AnyWireMarked(std::span<const ANTCARD> elements);

// Writes into `elements` the straight wires of `saved` turned and shifted by `values`;
// with `only_marked`, only those whose wire-list check mark is set, or, when no straight
// wire's is, the element `chosen` (an index; -1 none) when it is a straight wire: the one
// the user chose on the wire list. Other kinds are left alone. Only the first
// min(saved, elements) records are read or written.
void MoveAndRotateWires(std::span<const ANTCARD> saved, std::span<ANTCARD> elements, const MoveRotateValues& values,
                        bool only_marked, int chosen = -1);

}  // namespace vorlix
