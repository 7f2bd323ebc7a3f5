#include "nec2/geometry/c_geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "model/records/antdef.h"
#include "model/wires/real_wires.h"
#include "model/wires/record_place.h"
#include "model/wires/segment_places.h"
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

// The record walk of one build: the element records in order, each taking the real wires
// it made into the structure as it goes, so that the symmetry records and the size checks
// of the copy cards see the segments the cards before them made.
class structure_walk {
 public:
  structure_walk(c_geometry& g, const ANTDEF& model, const CRealWires& wires)
      : g_(g), model_(model), wires_(wires), count_(model.UsedElementCount()) {}

  int run() {
    for (element_ = 0; element_ < count_; ++element_) {
      if (const int r = record(c_geometry::read_model_card(model_, element_)); r < 0) return r;
      // A copy card that left no symmetry leaves none for its copies either.
      if (g_.symmetry == 0) reset();
    }
    // Wires after the last record's (stack copies the model's counts ask for) are copies.
    const int before = g_.segment_count;
    if (const int r = take(wires_.Count); r < 0) return r;
    if (g_.segment_count != before) reset();
    // Named by the store that ran out: the parameter is its capacity.
    if (wires_.Overflow == WireStore::CopyGroups)
      return geometry_fail(g_.engine_error, card_error, too_many_copy_cards, kCopyGroupCapacity, -1);
    if (wires_.Overflowed())
      return geometry_fail(g_.engine_error, card_error, too_many_wires, CapacityOf(wires_.Overflow), -1);
    return 0;
  }

 private:
  int fail(int code) const { return geometry_fail(g_.engine_error, card_error, code, element_, -1); }
  void reset() {
    g_.sym_segment_count = g_.segment_count;
    g_.sym_patch_count = g_.patch_count;
    g_.symmetry = 0;
  }
  const ANTCARD* continuation(std::int32_t kind) {
    if (element_ + 1 >= count_ || c_geometry::read_model_card(model_, element_ + 1).Kind != kind) return nullptr;
    return &c_geometry::read_model_card(model_, ++element_);
  }
  // The real wires record element_ made, up to the end it left.
  int take_own() {
    return take(std::clamp(wires_.ElementWireEnd[static_cast<std::size_t>(element_)], taken_, wires_.Count));
  }
  int take(int end) {
    for (; taken_ < end; ++taken_) {
      if (wires_.Wires[static_cast<std::size_t>(taken_)].Enabled != 1) continue;
      wire_first_segment_.resize(static_cast<std::size_t>(taken_) + 1, -1);
      wire_first_segment_[static_cast<std::size_t>(taken_)] = g_.segment_count;
      const int first = g_.segment_count;
      if (const int r = g_.add_real_wire(model_, wires_, taken_); r < 0) return r;
      g_.real_wire_segments[static_cast<std::size_t>(taken_)] = {
          first, g_.segment_count, SegmentsOfRealWire(wires_.Wires[static_cast<std::size_t>(taken_)])};
    }
    return 0;
  }
  int record(const ANTCARD& card);
  int wire_record(const ANTCARD& card);
  int patch_record(const ANTCARD& card);
  int mirror_record(const ANTCARD& card);

  c_geometry& g_;
  const ANTDEF& model_;
  const CRealWires& wires_;
  const int count_;
  int element_ = 0;
  int taken_ = 0;                        // real wires taken
  std::vector<int> wire_first_segment_;  // per real wire taken: its first segment (0-based), -1 when disabled
};

int structure_walk::record(const ANTCARD& card) {
  switch (card.Kind) {
    case CardKind::GW:
    case CardKind::GA:
    case CardKind::GH:
      return wire_record(card);
    case CardKind::GM: {
      const double first_tag = std::trunc(card.F7);  // as the real wires take it
      // No copy count below 0, and a first tag an integer can hold.
      if (card.I2 < 0 || !(std::fabs(first_tag) < 2147483647.0)) return fail(bad_record);
      const int r = g_.move_copy(to_radians(card.F1), to_radians(card.F2), to_radians(card.F3), card.F4, card.F5,
                                 card.F6, static_cast<int>(first_tag), card.I2);
      return r < 0 ? r : take_own();
    }
    case CardKind::GR:
    case CardKind::GX:
      return mirror_record(card);
    case CardKind::SP:
    case CardKind::SM:
      return patch_record(card);
    case CardKind::GE:
    case CardKind::GS:
      return 0;  // a deck's end of the geometry and its scale, which the import has carried out
    default:     // also a GC or SC record on its own
      return fail(bad_record);
  }
}

int structure_walk::wire_record(const ANTCARD& card) {
  const bool taper_follows = card.Kind == CardKind::GW && card.F7 == 0.0;
  switch (card.Kind) {
    case CardKind::GW:
      // A taper-set wire takes its segment counts from its set, not from I2; a wire whose
      // "Conductor" box is unticked adds nothing.
      if (card.Flag && card.F7 >= 0.0 && card.I2 < 1) return fail(segment_count_zero);
      break;
    case CardKind::GA:
      if (card.I2 < 1) return fail(segment_count_zero);
      if (std::fabs(card.F3 - card.F2) > 360.0) return fail(arc_angle);
      break;
    default:  // GH: the winding angle divides by the spacing and the taper by the length
      if (card.I2 < 1) return fail(segment_count_zero);
      if (card.F1 == 0.0 || card.F2 == 0.0)
        return geometry_fail(g_.engine_error, card_error, segment_data, g_.segment_count, -(g_.segment_count + 1));
      break;
  }
  if (card.Kind != CardKind::GW &&
      g_.check_equation_limit(static_cast<std::int64_t>(g_.segment_count) + card.I2, g_.patch_count) < 0)
    return -1;
  const int wire_element = element_;
  if (taper_follows) continuation(CardKind::GC);  // read with its wire's segments
  const int end = wires_.ElementWireEnd[static_cast<std::size_t>(wire_element)];
  const int before = g_.segment_count;
  const int r = take(std::clamp(end, taken_, wires_.Count));
  if (g_.segment_count != before) reset();  // new structure: no copy of an earlier cell
  return r;
}

int structure_walk::patch_record(const ANTCARD& card) {
  const point3 c1 = first_corner(card), c2 = second_corner(card);
  int r = 0;
  if (card.Kind == CardKind::SP) {
    // The field is checked before anything is added to it: it may hold any integer.
    if (card.I1 != 0 || card.I2 < 0 || card.I2 > 3) return fail(patch_data);
    const int shape = card.I2 + 1;
    if (shape == 1) {
      r = g_.add_patch(0, 1, c1, {to_radians(card.F4), to_radians(card.F5), card.F6}, {}, {});
    } else {
      const int patch_element = element_;
      const ANTCARD* corners = continuation(CardKind::SC);
      if (!corners) return geometry_fail(g_.engine_error, card_error, patch_data, patch_element, -1);
      const point3 c3 = first_corner(*corners);
      const point3 c4 = shape == 2 ? parallelogram_corner(c1, c2, c3) : second_corner(*corners);
      r = g_.add_patch(0, shape, c1, c2, c3, c4);
    }
  } else {
    if (card.I1 < 1 || card.I2 < 1) return fail(patch_data);
    const int patch_element = element_;
    const ANTCARD* corners = continuation(CardKind::SC);
    if (!corners) return geometry_fail(g_.engine_error, card_error, patch_data, patch_element, -1);
    const point3 c3 = first_corner(*corners);
    r = g_.add_patch(card.I1, card.I2, c1, c2, c3, parallelogram_corner(c1, c2, c3));
  }
  reset();
  return r;
}

int structure_walk::mirror_record(const ANTCARD& card) {
  if (card.Kind == CardKind::GR) {
    if (card.I2 < 1) return fail(bad_record);
    if (const int r = g_.mirror_rotate(-1, 0, 0, card.I2); r < 0) return r;
    return take_own();
  }
  // A segment the mirror plane holds or cuts, as the real wires found it before any later
  // card moved them.
  if (const MirrorPlaneFault& fault = wires_.MirrorFault; fault.Element == element_ && fault.Wire < taken_) {
    const int first = wire_first_segment_[static_cast<std::size_t>(fault.Wire)];
    const int segment = std::min(first + fault.Segment - 1, g_.segment_count - 1);  // a tapered wire's differ
    return geometry_fail(g_.engine_error, segment_group, in_symmetry_plane, segment, -(segment + 1));
  }
  if (const int r = g_.mirror_rotate(card.I2 / 100 != 0, (card.I2 / 10) % 10 != 0, card.I2 % 10 != 0, card.I2); r < 0)
    return r;
  return take_own();
}

}  // namespace

int c_geometry::add_real_wire(const ANTDEF& model, const CRealWires& wires, int index) {
  const REALWIRE& wire = wires.Wires[static_cast<std::size_t>(index)];
  // An arc or helix piece is one segment; a straight wire is cut as its record says.
  if (wire.Kind != CardKind::GW)
    return add_wire(wire.Tag, 1, wire.X1, wire.Y1, wire.Z1, wire.X2, wire.Y2, wire.Z2, wire.Radius, 1.0, 1.0);
  const auto fail = [&](int code) { return geometry_fail(engine_error, card_error, code, wire.Element, -1); };
  if (wire.Radius < 0.0) {
    ANTCARD card;
    card.Kind = CardKind::GW;
    card.I1 = wire.Tag;
    card.I2 = wire.Segments;
    card.F1 = wire.X1, card.F2 = wire.Y1, card.F3 = wire.Z1;
    card.F4 = wire.X2, card.F5 = wire.Y2, card.F6 = wire.Z2;
    card.F7 = wire.Radius;
    return add_taper_wire(model, card) < 0 ? fail(no_taper_record) : 0;
  }
  if (wire.Segments < 1) return fail(segment_count_zero);
  double radius = wire.Radius, length_ratio = 1.0, radius_ratio = 1.0;
  if (radius == 0.0) {
    // The radius taper of the record right after the wire's own.
    const int next = wire.Element + 1;
    if (wire.Element < 0 || next >= model.UsedElementCount() || read_model_card(model, next).Kind != CardKind::GC)
      return fail(no_taper_record);
    const ANTCARD& taper = read_model_card(model, next);
    // The radius ratio is a root of a positive ratio; a negative radius would name a
    // taper set, and the wire would be lost.
    if (!(taper.F2 > 0.0) || !(taper.F3 > 0.0) || !(taper.F1 > 0.0)) return fail(taper_undefined);
    radius = taper.F2;
    // One segment has no step to spread the ratio over: it takes the first radius.
    if (wire.Segments > 1) radius_ratio = std::pow(taper.F3 / taper.F2, 1.0 / (wire.Segments - 1));
    length_ratio = taper.F1;
  }
  return add_wire(wire.Tag, wire.Segments, wire.X1, wire.Y1, wire.Z1, wire.X2, wire.Y2, wire.Z2, radius, length_ratio,
                  radius_ratio);
}

int c_geometry::build_from_model(nec_context& context, const ANTDEF& model, const CRealWires& wires) {
  segment_count = sym_segment_count = patch_count = sym_patch_count = symmetry = 0;
  basis_count = 0;
  real_wire_segments.assign(static_cast<std::size_t>(std::clamp<int>(wires.Count, 0, kRealWireCapacity)), {});
  if (const int r = structure_walk(*this, model, wires).run(); r < 0) return r;
  if (model.Env.AntHeight != 0.0) raise(model.Env.AntHeight);
  const int ground_flag = (model.LowestZ == 0.0 && model.Env.GroundType != 0) ? 1 : 0;
  const int r = complete(context, ground_flag, 1);
  return r < 0 ? r : 0;
}

int c_geometry::structure_segment(int real_wire, int segment) const {
  if (real_wire < 0 || real_wire >= static_cast<int>(real_wire_segments.size())) return 0;
  const real_wire_span& span = real_wire_segments[static_cast<std::size_t>(real_wire)];
  const int made = span.end - span.first;
  if (made <= 0 || segment < 1 || segment > span.counted) return 0;
  if (span.counted == made) return span.first + segment;
  // A taper set cuts the wire into segments of its own: the one at the model segment's centre.
  const double centre = SegmentPlace(segment, span.counted);
  return span.first + std::clamp(static_cast<int>(centre * made), 0, made - 1) + 1;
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
