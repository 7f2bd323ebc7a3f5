// Surface patches: single patches of four shapes and grids of patches. The cut into four
// where a wire ends at a patch centre is the connection search's (patch_links.cpp).
#include <cmath>
#include <cstdint>

#include "nec2/geometry/c_geometry.h"
#include "nec2/geometry/geometry_error.h"

namespace vorlix {

using namespace geometry_code;

namespace {

point3 minus(const point3& a, const point3& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
point3 cross(const point3& a, const point3& b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
double dot(const point3& a, const point3& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
double norm(const point3& a) { return std::sqrt(dot(a, a)); }

}  // namespace

// When nx > 0, the patch is a grid of nx × shape cells. shape then counts along s2, and every cell
// is worked out as a rectangle.
int c_geometry::add_patch(int nx, int shape, const point3& corner1, const point3& corner2, const point3& corner3,
                          const point3& corner4) {
  const int working_shape = nx > 0 ? 2 : shape;
  point3 centre{}, normal{}, t1{}, s1{}, s2{};
  double area = 0.0;
  // In shape 1, corner1 is the centre and corner2 holds the elevation, the azimuth (both in
  // radians, as passed to cos and sin) and the area.
  if (working_shape == 1) {
    centre = corner1;
    area = corner2[2];
    // A patch without area has no current density to carry (and its quarters none either).
    if (!(area > 0.0)) return geometry_fail(engine_error, card_error, patch_data, engine_error_none, -1);
    const double e = corner2[0], a = corner2[1];
    normal = {std::cos(e) * std::cos(a), std::cos(e) * std::sin(a), std::sin(e)};
    const double h = std::hypot(normal[0], normal[1]);
    // t1 is horizontal and perpendicular to the normal. A nearly vertical normal (h < 1e-6) takes
    // the x axis instead.
    t1 = h < 1e-6 ? point3{1.0, 0.0, 0.0} : point3{-normal[1] / h, normal[0] / h, 0.0};
  } else {
    s1 = minus(corner2, corner1);
    s2 = minus(corner3, corner2);
    if (nx > 0) {
      // Dividing the sides gives one cell's sides. For example, nx 4 and a side 8 long give an s1
      // of length 2.
      for (int k = 0; k < 3; ++k) s1[k] /= nx, s2[k] /= shape;
    }
    normal = cross(s1, s2);
    const double product = norm(normal), side = norm(s1);
    // Coincident or collinear corners leave no plane to take the tangents from.
    if (!(product > 0.0) || !(side > 0.0))
      return geometry_fail(engine_error, card_error, patch_data, engine_error_none, -1);
    for (int k = 0; k < 3; ++k) normal[k] /= product, t1[k] = s1[k] / side;
    if (working_shape == 2) {
      for (int k = 0; k < 3; ++k) centre[k] = corner1[k] + (s1[k] + s2[k]) / 2;
      // The centre is corner1 plus half of both sides, which is the first cell's centre when the
      // patch is a grid. The area is the parallelogram area |s1 × s2|.
      area = product;
    } else if (working_shape == 3) {
      for (int k = 0; k < 3; ++k) centre[k] = (corner1[k] + corner2[k] + corner3[k]) / 3;
      area = product / 2;
    } else {
      const point3 second = cross(minus(corner3, corner1), minus(corner4, corner1));
      const double b = norm(second);
      if (!(b > 0.0)) return geometry_fail(engine_error, card_error, patch_data, engine_error_none, -1);
      // Triangle 1-3-4 must face within a cosine of 0.9998 (about 1.15 degrees) of triangle 1-2-3.
      if (dot(normal, second) / b <= 0.9998)
        return geometry_fail(engine_error, card_error, warped_patch, engine_error_none, -1);
      // The centre is the centroids of triangles 1-3-4 and 1-2-3, weighted by their doubled areas
      // b and product.
      for (int k = 0; k < 3; ++k)
        centre[k] = ((corner1[k] + corner3[k] + corner4[k]) * b + (corner1[k] + corner2[k] + corner3[k]) * product) /
                    (3 * (product + b));
      area = (product + b) / 2;
    }
  }
  // t2 = n × t1 completes a right-handed frame in the patch plane.
  const point3 t2 = cross(normal, t1);
  const std::int64_t cells = nx > 0 ? static_cast<std::int64_t>(nx) * shape : 1;
  // The cell count is checked in 64 bits before any array grows, so a refused patch leaves the
  // structure unchanged.
  if (const int r = check_equation_limit(segment_count, patch_count + cells); r < 0) return r;
  const int k = patch_count;
  patch_count += static_cast<int>(cells);
  resize_patch_arrays(patch_count);
  // seg_tag is sized to cover both the segments and the patches.
  seg_tag.resize(segment_count + patch_count);
  auto set_patch = [&](int index, const point3& at) {
    patch_x[index] = at[0], patch_y[index] = at[1], patch_z[index] = at[2];
    patch_area[index] = area;
    patch_sign[index] = 1.0;
    patch_t1_x[index] = t1[0], patch_t1_y[index] = t1[1], patch_t1_z[index] = t1[2];
    patch_t2_x[index] = t2[0], patch_t2_y[index] = t2[1], patch_t2_z[index] = t2[2];
  };
  if (nx > 0) {
    // Cells run along s1 first, then along s2.
    point3 row_start = minus(minus(centre, s1), s2);
    int index = k;
    for (int r = 1; r <= shape; ++r) {
      for (int c = 0; c < 3; ++c) row_start[c] += s2[c];
      for (int c = 1; c <= nx; ++c)
        set_patch(index++, {row_start[0] + c * s1[0], row_start[1] + c * s1[1], row_start[2] + c * s1[2]});
    }
  } else {
    set_patch(k, centre);
  }
  reset_symmetry();
  return 0;
}

}  // namespace vorlix
