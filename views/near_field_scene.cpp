#include "views/near_field_scene.h"

#include <algorithm>
#include <cmath>

namespace vorlix {
namespace {

// A grid from 0 reaches to its stop; one that starts below 0 spans its length.
double SideSpan(double start, double stop) { return start < 0.0 ? stop - start : stop; }

bool PositiveNumber(double value) { return value > 0.0 && std::isfinite(value); }

}  // namespace

NearFieldScene::NearFieldScene(const NearFieldRequest& grid, double maximum, double minimum, double scale_max,
                               int view_mode)
    : minimum_(std::isfinite(minimum) ? minimum : 0.0), scale_max_(scale_max), view_mode_(view_mode) {
  const double span =
      std::max(std::abs(SideSpan(grid.XStart, grid.XStop)), std::abs(SideSpan(grid.YStart, grid.YStop)));
  // A grid of one point at (or, starting below 0, beside) the origin spans nothing: it is
  // then placed at unit scale rather than divided by 0.
  span_ = PositiveNumber(span) ? span : 1.0;
  centre_x_ = grid.XStart + (grid.XStop - grid.XStart) / 2.0;
  centre_y_ = grid.YStart + (grid.YStop - grid.YStart) / 2.0;
  value_ = maximum != 0.0 && PositiveNumber(scale_max) ? scale_max : 1.0;
  if (!std::isfinite(scale_max_)) scale_max_ = value_;
  offset_ = view_mode == kNearFieldFlatMap ? 0.0 : (value_ - minimum_) / 2.0;
}

double NearFieldScene::Height(double magnitude) const {
  return view_mode_ == kNearFieldFlatMap ? -1.0 : ValueHeight(magnitude);
}

}  // namespace vorlix
