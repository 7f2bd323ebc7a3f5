#pragma once
// The input power that a run's gains are measured against, as both engines check it: a
// total that is not above 0 (a load of negative resistance that feeds power in, rounding
// on a lossless structure) or not a number gives no gain, and the run fails with the same
// line whichever engine made it.
#include <cmath>

namespace vorlix {

inline constexpr const char* kNoInputPowerText = "INPUT POWER IS ZERO OR NOT A NUMBER, NO GAIN CAN BE COMPUTED";

// W: true when gains can be computed against it.
inline bool GainsCanBeComputed(double inputPower) { return inputPower > 0.0 && std::isfinite(inputPower); }

}  // namespace vorlix
