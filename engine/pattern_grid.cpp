/*
 * Sizes the points as the azimuth count times the elevation count, lets the engine's fill write
 * them, and asks for the peak gain only after the fill completes.
 */
#include "engine/pattern_grid.h"

#include <cstddef>
#include <exception>

namespace vorlix {

GridOutcome FillPatternGrid(const Pattern3DRequest& request, CallableRef<bool(std::vector<PatternPoint>&)> fill,
                            CallableRef<double()> peak_gain) {
  GridOutcome outcome;
  // A count below 1 returns Ok false with no points.
  if (request.AzimuthCount < 1 || request.ElevationCount < 1) return outcome;
  try {
    outcome.Points.assign(
        static_cast<std::size_t>(request.AzimuthCount) * static_cast<std::size_t>(request.ElevationCount),
        PatternPoint{});
    outcome.Ok = fill(outcome.Points);
  } catch (const std::exception&) {
    outcome.Ok = false;
  }
  if (!outcome.Ok) {
    // After a failed or throwing fill, peak_gain is never called.
    outcome.Points = {};
    return outcome;
  }
  outcome.PeakGain = peak_gain();
  return outcome;
}

}  // namespace vorlix
