#include "nec2/geometry/c_geometry.h"

#include <algorithm>
#include <cmath>

#include "model/records/antdef.h"
#include "nec2/geometry/geometry_error.h"
#include "nec2/geometry/math_util.h"
#include "nec2/geometry/nec_context.h"

namespace vorlix {

using namespace geometry_code;

const ANTCARD& c_geometry::read_model_card(const ANTDEF& model, int index) { return model.Elements[index]; }

namespace {

point3 first_corner(const ANTCARD& card) { return {card.F1, card.F2, card.F3}; }
point3 second_corner(const ANTCARD& card) { return {card.F4, card.F5, card.F6}; }

// corner 1 + corner 3 - corner 2: the fourth corner of a parallelogram.
point3 parallelogram_corner(const point3& c1, const point3& c2, const point3& c3) {
  return {c1[0] + c3[0] - c2[0], c1[1] + c3[1] - c2[1], c1[2] + c3[2] - c2[2]};
}

}  // namespace

int c_geometry::build_from_model(nec_context& context, const ANTDEF& model) {
  segment_count = sym_segment_count = patch_count = sym_patch_count = symmetry = 0;
  basis_count = 0;
  const int count = std::clamp(model.ElementCount, 0, static_cast<int>(model.Elements.size()));
  int p = 0;  // card position
  for (int i = 0; i < count; ++i) {
    const ANTCARD& card = read_model_card(model, i);
    if (!card.Flag) continue;
    // A continuation record (GC, SC) directly after the record at i, taking a position.
    auto continuation = [&](std::int32_t kind) -> const ANTCARD* {
      if (i + 1 >= count || read_model_card(model, i + 1).Kind != kind) return nullptr;
      return &read_model_card(model, ++i);
    };
    int result = 0;
    switch (card.Kind) {
      case CardKind::GW: {
        double radius = card.F7, length_ratio = 1.0, radius_ratio = 1.0;
        // A taper-set wire takes its segment counts from its set, not from I2.
        if (radius >= 0.0 && card.I2 < 1) return geometry_fail(engine_error, card_error, segment_count_zero, p, -1);
        if (radius == 0.0) {
          const int wire_position = p++;
          const ANTCARD* taper = continuation(CardKind::GC);
          if (!taper) return geometry_fail(engine_error, card_error, no_taper_record, wire_position, -1);
          // The radius ratio is a root of a positive ratio; a negative radius would name a
          // taper set, and the wire would be lost.
          if (!(taper->F2 > 0.0) || !(taper->F3 > 0.0) || !(taper->F1 > 0.0))
            return geometry_fail(engine_error, card_error, taper_undefined, wire_position, -1);
          radius = taper->F2;
          // One segment has no step to spread the ratio over: it takes the first radius.
          if (card.I2 > 1) radius_ratio = std::pow(taper->F3 / taper->F2, 1.0 / (card.I2 - 1));
          length_ratio = taper->F1;
        }
        if (radius < 0.0)
          result = add_taper_wire(model, i);
        else
          result = add_wire(card.I1, card.I2, card.F1, card.F2, card.F3, card.F4, card.F5, card.F6, radius,
                            length_ratio, radius_ratio);
        break;
      }
      case CardKind::GA:
        result = add_arc(card.I1, card.I2, card.F1, card.F2, card.F3, card.F4);
        break;
      case CardKind::GH:
        result = add_helix(card.F1, card.F2, card.F3, card.F4, card.F5, card.F6, card.F7, card.I2, card.I1);
        break;
      case CardKind::GE: {
        const int r = complete(context, card.I1, card.I2);
        return r < 0 ? r : p;
      }
      case CardKind::GM: {
        const double first_tag = card.F7 + 0.5;  // truncated toward zero below
        // No copy count below 0, and a first tag an integer can hold.
        if (card.I2 < 0 || !(std::fabs(first_tag) < 2147483647.0))
          return geometry_fail(engine_error, card_error, bad_record, p, -1);
        result = move_copy(to_radians(card.F1), to_radians(card.F2), to_radians(card.F3), card.F4, card.F5, card.F6,
                           static_cast<int>(first_tag), card.I2, card.I1);
        break;
      }
      case CardKind::GR:
        if (card.I2 < 1) return geometry_fail(engine_error, card_error, bad_record, p, -1);
        result = mirror_rotate(-1, 0, 0, card.I1, card.I2);
        break;
      case CardKind::GX:
        result = mirror_rotate(card.I2 / 100 != 0, (card.I2 / 10) % 10 != 0, card.I2 % 10 != 0, card.I1, card.I2);
        break;
      case CardKind::GS:
        scale(card.F1);
        break;
      case CardKind::SP: {
        // The field is checked before anything is added to it: it may hold any integer.
        if (card.I1 != 0 || card.I2 < 0 || card.I2 > 3)
          return geometry_fail(engine_error, card_error, patch_data, p, -1);
        const int shape = card.I2 + 1;
        if (shape == 1) {
          result = add_patch(0, 1, first_corner(card), {to_radians(card.F4), to_radians(card.F5), card.F6}, {}, {});
          break;
        }
        const int patch_position = p++;
        const ANTCARD* corners = continuation(CardKind::SC);
        if (!corners) return geometry_fail(engine_error, card_error, patch_data, patch_position, -1);
        const point3 c1 = first_corner(card), c2 = second_corner(card), c3 = first_corner(*corners);
        const point3 c4 = shape == 2 ? parallelogram_corner(c1, c2, c3) : second_corner(*corners);
        result = add_patch(0, shape, c1, c2, c3, c4);
        break;
      }
      case CardKind::SM: {
        if (card.I1 < 1 || card.I2 < 1) return geometry_fail(engine_error, card_error, patch_data, p, -1);
        const int patch_position = p++;
        const ANTCARD* corners = continuation(CardKind::SC);
        if (!corners) return geometry_fail(engine_error, card_error, patch_data, patch_position, -1);
        const point3 c1 = first_corner(card), c2 = second_corner(card), c3 = first_corner(*corners);
        result = add_patch(card.I1, card.I2, c1, c2, c3, parallelogram_corner(c1, c2, c3));
        break;
      }
      default:  // also a GC or SC record on its own
        return geometry_fail(engine_error, card_error, bad_record, p, -1);
    }
    if (result < 0) return result;
    ++p;
  }
  if (model.Env.AntHeight != 0.0) move_copy(0, 0, 0, 0, 0, model.Env.AntHeight, 0, 0, 0);
  const int ground_flag = (model.LowestZ == 0.0 && model.Env.GroundType != 0) ? 1 : 0;
  const int r = complete(context, ground_flag, 1);
  return r < 0 ? r : p;
}

int c_geometry::check_segment_data() const {
  for (int i = 0; i < segment_count; ++i) {
    const double dx = seg_x2[i] - seg_x[i], dy = seg_y2[i] - seg_y[i], dz = seg_z2[i] - seg_z[i];
    const double length = std::sqrt(dx * dx + dy * dy + dz * dz);
    // Written to be true for NaN as well; an infinite segment would join every end.
    if (!(length > 1e-20) || !std::isfinite(length) || !(seg_radius[i] > 0.0) || !std::isfinite(seg_radius[i]))
      return geometry_fail(engine_error, card_error, segment_data, i, -(i + 1));
  }
  return 0;
}

int c_geometry::complete(nec_context& context, int ground_flag, int plot_flag) {
  coincident_wires.reset();
  if (plot_flag != 0) context.plot_card.reset_mode();
  // Degenerate segments are refused before the connection search, whose tolerances
  // are a fraction of the segment length and would make no sense for them.
  if (const int bad = check_segment_data(); bad < 0) return bad;
  const int r = connect_segments(ground_flag);
  if (r < 0) return r;
  coincident_wires = find_coincident_wires();
  const int n = segment_count, m = patch_count;
  if (n > 0) {
    seg_length.resize(n);
    seg_dir_x.resize(n);
    seg_dir_y.resize(n);
    seg_dir_z.resize(n);
    for (int i = 0; i < n; ++i) {
      const double dx = seg_x2[i] - seg_x[i], dy = seg_y2[i] - seg_y[i], dz = seg_z2[i] - seg_z[i];
      seg_x[i] = (seg_x[i] + seg_x2[i]) / 2;
      seg_y[i] = (seg_y[i] + seg_y2[i]) / 2;
      seg_z[i] = (seg_z[i] + seg_z2[i]) / 2;
      const double square = dx * dx + dy * dy + dz * dz;
      const double first = std::sqrt(square);
      const double length = first > 0.0 ? (first + square / first) / 2 : 0.0;  // one refining step
      seg_length[i] = length;
      seg_dir_x[i] = dx / length;
      seg_dir_y[i] = dy / length;
      seg_dir_z[i] = std::clamp(dz / length, -1.0, 1.0);
      context.plot_card.write_geometry_line(
          i + 1, seg_x[i], seg_y[i], seg_z[i], length, to_degrees(std::asin(seg_dir_z[i])),
          to_degrees(std::atan2(seg_dir_y[i], seg_dir_x[i])), seg_radius[i], end1_link[i], end2_link[i]);
      if (!(length > 1e-20) || !(seg_radius[i] > 0.0))
        return geometry_fail(engine_error, card_error, segment_data, i, -(i + 1));
    }
  }
  n_plus_m = n + m;
  n_plus_2m = n + 2 * m;
  n_plus_3m = n + 3 * m;
  base_x.copy_from(seg_x);
  base_y.copy_from(seg_y);
  base_z.copy_from(seg_z);
  base_length.copy_from(seg_length);
  base_radius.copy_from(seg_radius);
  base_patch_x.copy_from(patch_x);
  base_patch_y.copy_from(patch_y);
  base_patch_z.copy_from(patch_z);
  base_patch_area.copy_from(patch_area);
  return r;
}

void c_geometry::scale_to_frequency(double frequency_mhz) {
  const double s = frequency_mhz / 299.8;
  for (int i = 0; i < segment_count; ++i) {
    seg_x[i] = s * base_x[i];
    seg_y[i] = s * base_y[i];
    seg_z[i] = s * base_z[i];
    seg_length[i] = s * base_length[i];
    seg_radius[i] = s * base_radius[i];
  }
  for (int i = 0; i < patch_count; ++i) {
    patch_x[i] = s * base_patch_x[i];
    patch_y[i] = s * base_patch_y[i];
    patch_z[i] = s * base_patch_z[i];
    patch_area[i] = s * s * base_patch_area[i];
  }
}

}  // namespace vorlix
