#include "nec2/solver/prepare_refusal.h"

#include <algorithm>

#include "nec2/geometry/c_geometry.h"
#include "nec2/geometry/geometry_error.h"

namespace vorlix {
namespace {

using namespace geometry_code;

// The element whose wire, arc or helix carries the tag.
int element_of_tag(const ANTDEF& model, int tag) {
  for (int i = 0; i < model.UsedElementCount(); ++i) {
    const ANTCARD& card = model.Elements[static_cast<std::size_t>(i)];
    const bool wire = card.Kind == CardKind::GW || card.Kind == CardKind::GA || card.Kind == CardKind::GH;
    if (wire && card.I1 == tag) return i;
  }
  return -1;
}

// The 0-based segment a record names, -1 when it names none: the writers count some from
// 0 and some from 1.
int segment_of_record(const EngineErrorRecord& r) {
  if (r.parameter == engine_error_none) return -1;
  if (r.group == card_error && r.code == segment_data) return r.parameter;
  if (r.group == card_error && r.code == connection) return r.parameter - 1;
  if (r.group == segment_group && (r.code == below_ground || r.code == in_ground_plane)) return r.parameter - 1;
  if (r.group == segment_group && r.code == in_symmetry_plane) return r.parameter;
  return -1;
}

}  // namespace

int element_of_geometry_failure(const ANTDEF& model, const c_geometry& geometry, const EngineErrorRecord& record) {
  if (const int segment = segment_of_record(record); segment >= 0) {
    if (segment >= geometry.segment_count) return -1;
    return element_of_tag(model, geometry.seg_tag[segment]);
  }
  if (record.group != card_error || record.parameter == engine_error_none) return -1;
  switch (record.code) {
    case no_tagged_segment:
      return element_of_tag(model, record.parameter);
    case bad_record:  // a record's failure names its element
    case no_taper_record:
    case taper_undefined:
    case segment_count_zero:
    case arc_angle:
    case patch_data:
      return record.parameter >= 0 && record.parameter < model.UsedElementCount() ? record.parameter : -1;
    default:
      return -1;
  }
}

}  // namespace vorlix
