#pragma once
// The ARRL gain scale shared by the 2-D graphs, the result picture and the 3-D pattern.
#include <cmath>

namespace vorlix {

// A gain `db` dB under the maximum (<= 0) as a fraction of the 0 dB radius.
inline double ArrlFraction(double db) { return std::pow(10.0, 0.025 * db); }

}  // namespace vorlix
