#pragma once
// The segmentation values a model keeps: the ranges its files read back (a value outside
// them is replaced when the model is opened again), so the Calc page takes exactly these.
#include "model/records/calc_wire.h"

namespace vorlix {

inline constexpr int kMinDM1 = 100;  // segments per wavelength at the wire ends
inline constexpr int kMinDM2 = 40;   // segments per wavelength in the middle
inline constexpr int kMinEC = 2;     // end segments
inline constexpr int kMaxEC = kCalcSegmentCapacity;
inline constexpr double kMaxSC = 3.0;  // growth factor, above 1

constexpr bool DM1Allowed(double value) { return value >= kMinDM1 && value < 1e9; }
constexpr bool DM2Allowed(double value) { return value >= kMinDM2 && value < 1e9; }
constexpr bool ECAllowed(double value) { return value >= kMinEC && value < kMaxEC + 1; }
constexpr bool SCAllowed(double value) { return value > 1.0 && value <= kMaxSC; }

}  // namespace vorlix
