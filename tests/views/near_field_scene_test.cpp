// Where the near-field 3-D view places the grid and the magnitudes.
#include "views/near_field_scene.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vorlix::test {
namespace {

NearFieldRequest Grid(double x_start, double x_stop, double y_start, double y_stop) {
  NearFieldRequest grid;
  grid.XStart = x_start, grid.XStop = x_stop, grid.YStart = y_start, grid.YStop = y_stop;
  grid.XCount = grid.YCount = grid.ZCount = 1;
  return grid;
}

TEST(NearFieldScene, SpanAndCentreOfTheGrid) {
  const struct {
    const char* what;
    NearFieldRequest grid;
    double span, x_start, x_stop;  // L and where the grid's X ends land
  } cases[] = {
      {"around the origin", Grid(-5, 5, -5, 5), 10, -0.5, 0.5},
      {"from 0: the stop", Grid(0, 4, 0, 2), 4, -0.5, 0.5},
      {"beside the origin: the stop, not the length", Grid(2, 4, 0, 1), 4, -0.25, 0.25},
      {"the longer side", Grid(-1, 1, -3, 5), 8, -0.125, 0.125},
      {"one row: Y adds nothing", Grid(-2, 2, 1, 1), 4, -0.5, 0.5},
      // One point: a span of 0 would put every vertex at infinity (NaN at the point itself).
      {"one point at the origin", Grid(0, 0, 0, 0), 1, 0, 0},
      {"one point below 0", Grid(-3, -3, -2, -2), 1, 0, 0},
  };
  for (const auto& c : cases) {
    const NearFieldScene scene(c.grid, 1.0, 0.0, 1.0, kNearFieldSurface);
    EXPECT_DOUBLE_EQ(scene.Span(), c.span) << c.what;
    EXPECT_DOUBLE_EQ(scene.X(c.grid.XStart), c.x_start) << c.what;
    EXPECT_DOUBLE_EQ(scene.X(c.grid.XStop), c.x_stop) << c.what;
    EXPECT_TRUE(std::isfinite(scene.Origin().X) && std::isfinite(scene.Origin().Y)) << c.what;
  }
}

TEST(NearFieldScene, HeightsOnTheValueScale) {
  const NearFieldRequest grid = Grid(-1, 1, -1, 1);
  // Magnitudes 2 ... 8 on a scale of 10: the surface is centred on its half height.
  const NearFieldScene surface(grid, 8.0, 2.0, 10.0, kNearFieldSurface);
  EXPECT_DOUBLE_EQ(surface.ValueScale(), 10.0);
  EXPECT_DOUBLE_EQ(surface.Height(2.0), -0.4);  // (2 - 2 - 4) / 10
  EXPECT_DOUBLE_EQ(surface.Height(10.0), 0.4);
  EXPECT_DOUBLE_EQ(surface.Floor(), -0.6);
  EXPECT_DOUBLE_EQ(surface.Top(), 0.4);
  // The flat map puts every point at -1, the floor stays where a zero field is.
  const NearFieldScene flat(grid, 8.0, 2.0, 10.0, kNearFieldFlatMap);
  EXPECT_DOUBLE_EQ(flat.Height(8.0), -1.0);
  EXPECT_DOUBLE_EQ(flat.ValueHeight(8.0), 0.6);
  EXPECT_DOUBLE_EQ(flat.Floor(), -0.2);
  // No field (nothing shown, or all zero): the scale is 1, whatever its top says.
  for (const double scale_max : {0.0, 5.0, std::nan("")}) {
    const NearFieldScene empty(grid, 0.0, 0.0, scale_max, kNearFieldSurface);
    EXPECT_DOUBLE_EQ(empty.ValueScale(), 1.0) << scale_max;
    EXPECT_TRUE(std::isfinite(empty.Top()) && std::isfinite(empty.Floor())) << scale_max;
  }
}

}  // namespace
}  // namespace vorlix::test
