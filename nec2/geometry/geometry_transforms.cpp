// Transforms of what the structure build has made so far: moves and copies, rotation
// and mirror copies (which record the structure's symmetry), and scaling. They work
// on the segment ends in metres, before completion.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <utility>

#include "nec2/geometry/c_geometry.h"
#include "nec2/geometry/geometry_error.h"
#include "nec2/geometry/math_util.h"

namespace vorlix {

using namespace geometry_code;

namespace {

// A copy keeps tag 0 (no tag) and adds the increment to every other tag, staying within
// the int range as the model's real wires do.
int copied_tag(int tag, std::int64_t increment) {
  if (tag == 0) return 0;
  return static_cast<int>(std::clamp<std::int64_t>(tag + increment, INT_MIN, INT_MAX));
}

}  // namespace

void c_geometry::resize_patch_arrays(int m) {
  for (auto* array : {&patch_t1_x, &patch_t1_y, &patch_t1_z, &patch_t2_x, &patch_t2_y, &patch_t2_z, &patch_x, &patch_y,
                      &patch_z, &patch_area, &patch_sign})
    array->resize(m);
}

void c_geometry::copy_segment(int from, int to, std::int64_t tag_increment) {
  seg_x[to] = seg_x[from], seg_y[to] = seg_y[from], seg_z[to] = seg_z[from];
  seg_x2[to] = seg_x2[from], seg_y2[to] = seg_y2[from], seg_z2[to] = seg_z2[from];
  seg_radius[to] = seg_radius[from];
  seg_tag[to] = copied_tag(seg_tag[from], tag_increment);
}

void c_geometry::copy_patch(int from, int to) {
  for (auto* array : {&patch_t1_x, &patch_t1_y, &patch_t1_z, &patch_t2_x, &patch_t2_y, &patch_t2_z, &patch_x, &patch_y,
                      &patch_z, &patch_area, &patch_sign})
    (*array)[to] = (*array)[from];
}

int c_geometry::move_copy(double rot_x, double rot_y, double rot_z, double dx, double dy, double dz, int first_tag,
                          int copies, int tag_increment) {
  if (std::fabs(rot_x) + std::fabs(rot_y) > 1e-10) symmetry *= 3;
  const double sx = std::sin(rot_x), cx = std::cos(rot_x), sy = std::sin(rot_y), cy = std::cos(rot_y);
  const double sz = std::sin(rot_z), cz = std::cos(rot_z);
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
    start = segment_number(first_tag, 1);
    if (start < 0) return start;
    if (start < 1) start = 1;
    const int n = segment_count;
    const int per = n - start + 1;
    if (copies > 0) {
      const std::int64_t total = n + static_cast<std::int64_t>(per) * copies;
      const std::int64_t patches = static_cast<std::int64_t>(patch_count) * (static_cast<std::int64_t>(copies) + 1);
      if (const int r = check_equation_limit(total, patches); r < 0) return r;
      resize_segment_arrays(static_cast<int>(total));
    }
    int source = start - 1;
    int destination = copies > 0 ? n : source;
    for (int rep = 0; rep < repetitions; ++rep) {
      for (int k = 0; k < per; ++k) {
        const int to = destination + k;
        copy_segment(source + k, to, tag_increment);
        rotate(seg_x[to], seg_y[to], seg_z[to]);
        rotate(seg_x2[to], seg_y2[to], seg_z2[to]);
        seg_x[to] += dx, seg_y[to] += dy, seg_z[to] += dz;
        seg_x2[to] += dx, seg_y2[to] += dy, seg_z2[to] += dz;
      }
      source = destination;
      destination += per;
      segment_count = std::max(segment_count, source + per);
    }
  }
  if (patch_count > 0) {
    const int m = patch_count;
    if (copies > 0) {
      const std::int64_t total = static_cast<std::int64_t>(m) * (static_cast<std::int64_t>(copies) + 1);
      if (const int r = check_equation_limit(segment_count, total); r < 0) return r;
      resize_patch_arrays(static_cast<int>(total));
      seg_tag.resize(segment_count + static_cast<int>(total));
    }
    int source = 0;
    int destination = copies > 0 ? m : 0;
    for (int rep = 0; rep < repetitions; ++rep) {
      for (int k = 0; k < m; ++k) {
        const int to = destination + k;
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
  if (copies > 0 || start != 1) reset_symmetry();
  return 0;
}

int c_geometry::mirror_rotate(int mirror_x, int mirror_y, int mirror_z, int tag_increment, int count) {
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
    const double angle = two_pi / count;
    const double c = std::cos(angle), s = std::sin(angle);
    if (n >= 1) {
      const int total = n * count;
      resize_segment_arrays(total);
      seg_tag.resize(total + m);
      for (int i = n; i < total; ++i) {
        copy_segment(i - n, i, tag_increment);
        const double x1 = seg_x[i], y1 = seg_y[i], x2 = seg_x2[i], y2 = seg_y2[i];
        seg_x[i] = c * x1 - s * y1, seg_y[i] = s * x1 + c * y1;
        seg_x2[i] = c * x2 - s * y2, seg_y2[i] = s * x2 + c * y2;
      }
      segment_count = total;
    }
    if (m >= 1) {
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
  if (count == 0) return 0;
  symmetry = 1;
  // Planes z = 0, y = 0, x = 0 in turn, each copying everything made so far with twice
  // the increment of the plane before.
  std::int64_t plane_increment = tag_increment;
  struct plane {
    int flag;
    safe_array<double>*end1, *end2, *centre, *t1, *t2;
  };
  const plane planes[] = {{mirror_z, &seg_z, &seg_z2, &patch_z, &patch_t1_z, &patch_t2_z},
                          {mirror_y, &seg_y, &seg_y2, &patch_y, &patch_t1_y, &patch_t2_y},
                          {mirror_x, &seg_x, &seg_x2, &patch_x, &patch_t1_x, &patch_t2_x}};
  for (const plane& mirror : planes) {
    if (mirror.flag == 0) continue;
    if (mirror.end1 == &seg_z) symmetry = 2;
    const int ns = segment_count, ms = patch_count;
    if (const int r = check_equation_limit(2 * static_cast<std::int64_t>(ns), 2 * static_cast<std::int64_t>(ms)); r < 0)
      return r;
    if (ns > 0) {
      for (int i = 0; i < ns; ++i) {
        const double c1 = (*mirror.end1)[i], c2 = (*mirror.end2)[i];
        if (std::fabs(c1) + std::fabs(c2) <= 1e-5 || c1 * c2 < -1e-6)
          return geometry_fail(engine_error, segment_group, in_symmetry_plane, i, -(i + 1));
      }
      resize_segment_arrays(2 * ns);
      for (int i = 0; i < ns; ++i) {
        copy_segment(i, ns + i, plane_increment);
        (*mirror.end1)[ns + i] = -(*mirror.end1)[i];
        (*mirror.end2)[ns + i] = -(*mirror.end2)[i];
      }
      segment_count = 2 * ns;
      plane_increment *= 2;
    }
    if (ms > 0) {
      for (int i = 0; i < ms; ++i)
        if (std::fabs((*mirror.centre)[i]) <= 1e-10)
          return geometry_fail(engine_error, patch_group, in_symmetry_plane, i, -(i + 1));
      resize_patch_arrays(2 * ms);
      for (int i = 0; i < ms; ++i) {
        copy_patch(i, ms + i);
        for (auto* array : {mirror.centre, mirror.t1, mirror.t2}) (*array)[ms + i] = -(*array)[i];
        patch_sign[ms + i] = -patch_sign[i];
      }
      patch_count = 2 * ms;
    }
    seg_tag.resize(segment_count + patch_count);
  }
  return 0;
}

void c_geometry::scale(double factor) {
  for (int i = 0; i < segment_count; ++i) {
    for (auto* array : {&seg_x, &seg_y, &seg_z, &seg_x2, &seg_y2, &seg_z2, &seg_radius}) (*array)[i] *= factor;
  }
  for (int i = 0; i < patch_count; ++i) {
    patch_x[i] *= factor, patch_y[i] *= factor, patch_z[i] *= factor;
    patch_area[i] *= factor * factor;
  }
}

}  // namespace vorlix
