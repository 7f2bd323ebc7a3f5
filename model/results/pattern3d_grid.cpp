/*
 * Sizes and lays out the 3-D far-field grid. MakePattern3DShape turns two steps, each checked by
 * ValidPattern3DStep, into counts of cuts and rings. The engine fills RawPoints for that shape.
 * BuildPatternGrid then copies every raw cut point into rings of constant elevation in GridPoints,
 * converting the angles, and afterwards rewrites the raw angles as elevations.
 */
#include "model/results/pattern3d_grid.h"

#include <cmath>
#include <cstddef>

namespace vorlix {

int ValidPattern3DStep(int step) {
  for (int valid : kPattern3DSteps)
    if (step == valid) return step;
  return kDefaultPattern3DStep;
}

Pattern3DShape MakePattern3DShape(int evStep, int azStep, bool freeSpace) {
  Pattern3DShape shape;
  shape.EvStep = ValidPattern3DStep(evStep);
  shape.AzStep = ValidPattern3DStep(azStep);
  shape.FreeSpace = freeSpace;
  // Example: steps of 2 over ground give 91 cuts of 91 points and 46 rings of 181 points; free
  // space gives 181 points per cut and 92 rings. A ring takes every cut, and every cut but the
  // first again at azimuth + 180, so 2 x 91 - 1 = 181 = RingPointCount.
  shape.CutCount = 180 / shape.AzStep + 1;
  shape.CutPointCount = (freeSpace ? 360 : 180) / shape.EvStep + 1;
  shape.RingPointCount = 360 / shape.AzStep + 1;
  shape.RingCount = freeSpace ? 2 * (90 / shape.EvStep) + 2 : 90 / shape.EvStep + 1;
  return shape;
}

void FreePattern3DArrays(Pattern3DViewData& data) {
  data.RawPoints = {};
  data.GridPoints = {};
  data.GridReady = false;
}

bool BuildPatternGrid(Pattern3DViewData& data) {
  const Pattern3DShape& shape = data.Shape;
  // The size test keeps every raw(cut, j) read inside RawPoints.
  if (shape.CutCount < 1 || data.RawPoints.size() < static_cast<std::size_t>(shape.RawSize())) return false;
  const int cuts = shape.CutCount;
  const int per_cut = shape.CutPointCount;
  data.GridPoints.assign(static_cast<std::size_t>(shape.GridSize()), PatternPoint{});
  auto raw = [&](int cut, int j) { return data.RawPoints[static_cast<std::size_t>(cut * per_cut + j)]; };
  int ring = 0;
  // One ring: cuts near points (azimuth 0 .. 180) then cuts - 1 far points (azimuth + 180).
  auto add_ring = [&](auto near_index, auto near_angle, auto far_index, auto far_angle) {
    PatternPoint* out = &data.GridPoints[static_cast<std::size_t>(ring * shape.RingPointCount)];
    for (int k = 0; k < cuts; ++k) {
      PatternPoint point = raw(k, near_index);
      point.FirstAngle = near_angle(point.FirstAngle);
      *out++ = point;
    }
    // Starts at 1 because cut 0 turned by 180 lands on azimuth 180, which is already the last near
    // point.
    for (int k = 1; k < cuts; ++k) {
      PatternPoint point = raw(k, far_index);
      point.Azimuth += 180.0;
      point.FirstAngle = far_angle(point.FirstAngle);
      *out++ = point;
    }
    ++ring;
  };
  auto upper_near = [](double zenith) { return std::fabs(zenith - 90.0); };
  auto upper_far = [](double zenith) { return zenith + 90.0; };
  if (!shape.FreeSpace) {
    for (int r = 0; r <= per_cut / 2; ++r) add_ring(r, upper_near, per_cut - 1 - r, upper_far);
  } else {
    const int quarter = per_cut / 4;
    // With 181 points per cut, quarter is 45. The 46 upper rings pair raw indexes 0..45 with
    // 90..45, and the 46 lower rings pair 90..135 with 180..135, 92 rings in all.
    for (int r = 0; r <= quarter; ++r) add_ring(r, upper_near, per_cut / 2 - r, upper_far);
    for (int q = 0; q <= quarter; ++q)
      add_ring(
          q + 2 * quarter, [](double zenith) { return -(zenith + 270.0); }, per_cut - 1 - q,
          [](double zenith) { return -std::fabs(zenith + 90.0); });
  }
  // Runs after the rings are built, because the angle lambdas read zenith angles. A refused shape
  // returns earlier and leaves the raw angles as they were.
  for (PatternPoint& point : data.RawPoints) point.FirstAngle = 90.0 - point.FirstAngle;
  data.GridReady = true;
  return true;
}

}  // namespace vorlix
