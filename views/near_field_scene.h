#pragma once
// Where the near-field 3-D view puts things: the grid is centred and divided by its span, so
// the larger of its two sides is about one unit, and a magnitude becomes a height on the
// value scale. No OpenGL here, so the placement can be checked without a context.
#include "model/results/result_records.h"

namespace vorlix {

// The view modes of the near-field 3-D view.
enum NearFieldViewMode : int {
  kNearFieldSurface = 0,   // "3D pattern": a filled surface
  kNearFieldFlatMap = 1,   // "2D pattern": the surface flattened and seen from above
  kNearFieldWireGrid = 2,  // "Grid": the surface as lines
};

struct SceneVertex {
  double X = 0, Y = 0, Z = 0;
};

class NearFieldScene {
 public:
  // grid: the starts, stops and counts of the shown points (or of the window when none are
  // shown); maximum, minimum: their extremes (0, 0 without points); scale_max: the value
  // scale's top.
  NearFieldScene(const NearFieldRequest& grid, double maximum, double minimum, double scale_max, int view_mode);

  double Span() const { return span_; }         // L
  double ValueScale() const { return value_; }  // V
  double X(double x) const { return (x - centre_x_) / span_; }
  double Y(double y) const { return (y - centre_y_) / span_; }
  // The height of a magnitude; every point lies at -1 on the flat map.
  double Height(double magnitude) const;
  // The height of a magnitude even on the flat map (the profiles on the walls).
  double ValueHeight(double magnitude) const { return (magnitude - minimum_ - offset_) / value_; }
  SceneVertex Place(const NearFieldPoint& point) const { return {X(point.X), Y(point.Y), Height(point.Magnitude)}; }
  double Floor() const { return ValueHeight(0.0); }       // z0, the height of a zero field
  double Top() const { return ValueHeight(scale_max_); }  // z1, the height of the scale's top
  // The world origin on the floor, where the axes start.
  SceneVertex Origin() const { return {X(0.0), Y(0.0), Floor()}; }

 private:
  double span_ = 1, centre_x_ = 0, centre_y_ = 0;
  double value_ = 1, offset_ = 0, minimum_ = 0, scale_max_ = 1;
  int view_mode_ = kNearFieldSurface;
};

}  // namespace vorlix
