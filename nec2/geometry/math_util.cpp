/*
 * Decibel conversions, giving db_floor below db_threshold, so zero and negative inputs never reach
 * log10.
 */
#include "nec2/geometry/math_util.h"

namespace vorlix {

double power_db(double x) { return x >= db_threshold ? 10.0 * std::log10(x) : db_floor; }

double amplitude_db(double x) { return x >= db_threshold ? 20.0 * std::log10(x) : db_floor; }

}  // namespace vorlix
