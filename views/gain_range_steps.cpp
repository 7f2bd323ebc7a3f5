/*
 * Moves one end of a plot's gain range by one step and returns whether the plot needs redrawing,
 * keeping the ends ordered and in bounds. Linear ranges step by 0.1 within 0..1. dB ranges step by
 * 1 dB at spans up to about 10 dB and by 5 dB, landing on multiples of 5, above that, within ±100
 * dB.
 */
#include "views/gain_range_steps.h"

#include <algorithm>
#include <cmath>

namespace vorlix {
namespace {

constexpr double kLinearStep = 0.1;
// A hair above one step, so that a top exactly one step above the bottom counts as touching.
constexpr double kLinearMinimumSpan = 0.10001;
constexpr double kDbLimit = 100.0;

// The remainder of |v| by 5, which brings a 5 dB step back onto a multiple of 5.
double RemainderOfFive(double v) { return std::fabs(v) - 5.0 * std::floor(std::fabs(v) / 5.0); }

}  // namespace

bool StepLinearRange(GainRange& range, RangeEnd end, bool up) {
  if (end == RangeEnd::Top) {
    if (up) {
      if (range.Hi >= 1.0) {
        range.Hi = 1.0;
        return false;
      }
      range.Hi = std::min(range.Hi + kLinearStep, 1.0);
      return true;
    }
    if (range.Hi - kLinearMinimumSpan > range.Lo) {
      range.Hi -= kLinearStep;
      return true;
    }
    return false;
  }
  if (up) {
    if (range.Hi - kLinearMinimumSpan > range.Lo) {
      range.Lo += kLinearStep;
      return true;
    }
    // Lo is set to Hi - 0.1 yet false is returned, so no redraw follows.
    range.Lo = range.Hi - kLinearStep;
    return false;
  }
  if (range.Lo - kLinearStep < 0.0) return false;
  range.Lo = std::max(range.Lo - kLinearStep, 0.0);
  return true;
}

bool StepDbRange(GainRange& range, RangeEnd end, bool up) {
  const double span = range.Hi - range.Lo;
  if (end == RangeEnd::Top) {
    if (up) {
      if (span < 10.0) {
        range.Hi += 1.0;
      } else {
        // For example, Hi 3 gives 8 minus a remainder of 3, so 5; Hi -3 gives 2 minus 2, so 0.
        range.Hi = range.Hi + 5.0 - RemainderOfFive(range.Hi + 5.0);
      }
    } else {
      if (span == 1.0) return false;
      if (span > 10.0) {
        // A 5 dB step that would leave less than 10 dB stops at Lo + 10. For example, -40..-28
        // becomes -40..-30.
        range.Hi = span - 5.0 < 10.0 ? range.Lo + 10.0 : range.Hi - 5.0;
      } else {
        range.Hi -= 1.0;
      }
    }
    if (range.Lo >= range.Hi) range.Hi = range.Lo + 1.0;
    range.Hi = std::min(range.Hi, kDbLimit);
    return true;
  }
  if (up) {
    if (span == 1.0) return false;
    if (span <= 10.0) {
      range.Lo += 1.0;
    } else {
      range.Lo = span - 5.0 < 10.0 ? range.Hi - 10.0 : range.Lo + 5.0;
    }
  } else {
    if (span < 10.0) {
      range.Lo -= 1.0;
    } else {
      // For example, Lo -33 gives -38 plus 3, so -35.
      range.Lo = range.Lo - 5.0 + RemainderOfFive(range.Lo - 5.0);
    }
  }
  // The ends are always kept at least 1 dB apart.
  if (range.Hi - range.Lo < 1.0) range.Lo = range.Hi - 1.0;
  range.Lo = std::max(range.Lo, -kDbLimit);
  return true;
}

}  // namespace vorlix
