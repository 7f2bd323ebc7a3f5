// Transforms of the structure's patches: moves and copies, rotation and mirror copies, and
// the symmetry records of the copy cards. The wires' moves and copies come with the real
// wires (the one expansion of the structure cards); these work on the patch data in
// metres, before completion, and check what the copies would make of the size limit.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "nec2/geometry/c_geometry.h"
#include "nec2/geometry/geometry_error.h"
#include "nec2/geometry/math_util.h"

namespace vorlix {

using namespace geometry_code;

// Sets all eleven per-patch arrays to m entries. Every patch transform resizes through here, so
// the arrays keep one length.
void c_geometry::resize_patch_arrays(int m) {
  for (auto* array : {&patch_t1_x, &patch_t1_y, &patch_t1_z, &patch_t2_x, &patch_t2_y, &patch_t2_z, &patch_x, &patch_y,
                      &patch_z, &patch_area, &patch_sign})
    array->resize(m);
}

void c_geometry::copy_patch(int from, int to) {
  for (auto* array : {&patch_t1_x, &patch_t1_y, &patch_t1_z, &patch_t2_x, &patch_t2_y, &patch_t2_z, &patch_x, &patch_y,
                      &patch_z, &patch_area, &patch_sign})
    (*array)[to] = (*array)[from];
}

// Turns the patches by a rotation and then shifts them by a translation. With copies 0 this
// happens in place; otherwise it makes copies new sets after the originals. Segments are only
// counted here, against the equation limit.
int c_geometry::move_copy(double rot_x, double rot_y, double rot_z, double dx, double dy, double dz, int first_tag,
                          int copies) {
  if (std::fabs(rot_x) + std::fabs(rot_y) > 1e-10) symmetry *= 3;
  const double sx = std::sin(rot_x), cx = std::cos(rot_x), sy = std::sin(rot_y), cy = std::cos(rot_y);
  const double sz = std::sin(rot_z), cz = std::cos(rot_z);
  // These are the rows of Rz·Ry·Rx: a point is turned about x first, then about y, then about z.
  const double xx = cy * cz, xy = sx * sy * cz - cx * sz, xz = cx * sy * cz + sx * sz;
  const double yx = cy * sz, yy = sx * sy * sz + cx * cz, yz = cx * sy * sz - sx * cz;
  const double zx = -sy, zy = cy * sx, zz = cy * cx;
  auto rotate = [&](double& x, double& y, double& z) {
    const double rx = xx * x + xy * y + xz * z, ry = yx * x + yy * y + yz * z, rz = zx * x + zy * y + zz * z;
    x = rx, y = ry, z = rz;
  };
  const int repetitions = copies > 0 ? copies : 1;
  int start = 1;
  if (segment_count >= 1) {
    // segment_number gives the index of the first tag's first segment, or a negative failure that
    // is returned unchanged.
    start = segment_number(first_tag, 1);
    if (start < 0) return start;
    if (start < 1) start = 1;
    // The copies' segments are those from the first tag on, once per copy.
    const std::int64_t per = segment_count - start + 1;
    if (copies > 0) {
      const std::int64_t patches = static_cast<std::int64_t>(patch_count) * (static_cast<std::int64_t>(copies) + 1);
      // With copies, the segments grow by per for each copy and the patches by m. For example, 10
      // segments, start 4 and 2 copies give 10 + 7·2 = 24 segments.
      if (const int r = check_equation_limit(segment_count + per * copies, patches); r < 0) return r;
    }
  }
  if (patch_count > 0) {
    const int m = patch_count;
    if (copies > 0) {
      const std::int64_t total = static_cast<std::int64_t>(m) * (static_cast<std::int64_t>(copies) + 1);
      if (const int r = check_equation_limit(segment_count, total); r < 0) return r;
      resize_patch_arrays(static_cast<int>(total));
      // seg_tag holds one entry per segment and then one per patch.
      seg_tag.resize(segment_count + static_cast<int>(total));
    }
    int source = 0;
    // Without copies, source and destination are both 0, so the patches are turned and shifted in
    // place.
    int destination = copies > 0 ? m : 0;
    for (int rep = 0; rep < repetitions; ++rep) {
      for (int k = 0; k < m; ++k) {
        const int to = destination + k;
        // Each set is made from the one before, so copy r carries the transform r times. With m =
        // 2 and 3 copies, patches 0–1 give 2–3, these give 4–5, and those give 6–7.
        copy_patch(source + k, to);
        rotate(patch_x[to], patch_y[to], patch_z[to]);
        patch_x[to] += dx, patch_y[to] += dy, patch_z[to] += dz;
        rotate(patch_t1_x[to], patch_t1_y[to], patch_t1_z[to]);
        rotate(patch_t2_x[to], patch_t2_y[to], patch_t2_z[to]);
      }
      source = destination;
      destination += m;
      patch_count = std::max(patch_count, source + m);
    }
  }
  // Copies, or a start after the first segment, undo any symmetry recorded so far, including the
  // tripling above.
  if (copies > 0 || start != 1) reset_symmetry();
  return 0;
}

// Shifts every segment end and patch centre up by dz; the tangents are left as they are.
void c_geometry::raise(double dz) {
  for (int i = 0; i < segment_count; ++i) seg_z[i] += dz, seg_z2[i] += dz;
  for (int i = 0; i < patch_count; ++i) patch_z[i] += dz;
}

// mirror_x < 0 asks for count sectors rotated about z; otherwise each non-zero flag mirrors in its
// plane. The counts before copying are kept as the symmetric cell.
int c_geometry::mirror_rotate(int mirror_x, int mirror_y, int mirror_z, int count) {
  const int n = segment_count, m = patch_count;
  sym_segment_count = n;
  sym_patch_count = m;
  if (mirror_x < 0) {
    // The angle divides by the count, and the count multiplies the structure.
    if (count < 1) return geometry_fail(engine_error, card_error, bad_record, engine_error_none, -1);
    if (const int r = check_equation_limit(static_cast<std::int64_t>(n) * count, static_cast<std::int64_t>(m) * count);
        r < 0)
      return r;
    symmetry = -1;
    if (m >= 1) {
      // Each sector is copied from the one before and turned by 2π/count about z. For example,
      // count 4 turns sector k by k·90°.
      const double angle = two_pi / count;
      const double c = std::cos(angle), s = std::sin(angle);
      const int total = m * count;
      resize_patch_arrays(total);
      seg_tag.resize(segment_count + total);
      for (int i = m; i < total; ++i) {
        copy_patch(i - m, i);
        for (auto [x, y] : {std::pair{&patch_x, &patch_y}, {&patch_t1_x, &patch_t1_y}, {&patch_t2_x, &patch_t2_y}}) {
          const double px = (*x)[i], py = (*y)[i];
          (*x)[i] = c * px - s * py;
          (*y)[i] = s * px + c * py;
        }
      }
      patch_count = total;
    }
    return 0;
  }
  symmetry = 0;
  // A count of 0 without rotation leaves the structure with no symmetry.
  if (count == 0) return 0;
  symmetry = 1;
  // Planes z = 0, y = 0, x = 0 in turn, each copying everything made so far.
  struct plane {
    int flag;
    safe_array<double>*centre, *t1, *t2;
  };
  const plane planes[] = {{mirror_z, &patch_z, &patch_t1_z, &patch_t2_z},
                          {mirror_y, &patch_y, &patch_t1_y, &patch_t2_y},
                          {mirror_x, &patch_x, &patch_t1_x, &patch_t2_x}};
  std::int64_t segments = n;  // the wires' copies of the planes before
  for (const plane& mirror : planes) {
    if (mirror.flag == 0) continue;
    // symmetry is 2 when the z = 0 plane is among the mirrors, else 1.
    if (mirror.centre == &patch_z) symmetry = 2;
    const int ms = patch_count;
    // Only the count of the wires' images is kept here, for the limit check.
    segments *= 2;
    if (const int r = check_equation_limit(segments, 2 * static_cast<std::int64_t>(ms)); r < 0) return r;
    if (ms > 0) {
      // A patch centred on the mirror plane would coincide with its own image. The failure records
      // index i and returns -(i+1).
      for (int i = 0; i < ms; ++i)
        if (std::fabs((*mirror.centre)[i]) <= 1e-10)
          return geometry_fail(engine_error, patch_group, in_symmetry_plane, i, -(i + 1));
      resize_patch_arrays(2 * ms);
      for (int i = 0; i < ms; ++i) {
        copy_patch(i, ms + i);
        // The image negates the coordinate normal to the plane in the centre and in both tangents,
        // and flips patch_sign.
        for (auto* array : {mirror.centre, mirror.t1, mirror.t2}) (*array)[ms + i] = -(*array)[i];
        patch_sign[ms + i] = -patch_sign[i];
      }
      patch_count = 2 * ms;
    }
    // This runs even without patches, so the patch entries stay after the segments in seg_tag.
    seg_tag.resize(segment_count + patch_count);
  }
  return 0;
}

}  // namespace vorlix
