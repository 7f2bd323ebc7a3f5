#include "nec2/solver/source_segments.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>

#include "nec2/geometry/c_geometry.h"
#include "nec2/geometry/nec_context.h"
#include "nec2/solver/joined_ends.h"

namespace vorlix {

namespace {

// End (-1: end 1, +1: end 2) of segment s as its junction joins it: its members and the
// longest of the others in metres.
SourceSegmentEnd end_of(const c_geometry& g, int s, int end) {
  const std::vector<segment_end> ends = joined_ends(g, s, end);
  SourceSegmentEnd joined;
  joined.Members = static_cast<int>(ends.size());
  for (std::size_t k = 1; k < ends.size(); ++k)
    joined.LongestOther = std::max(joined.LongestOther, g.base_length[ends[k].first - 1]);
  return joined;
}

// The segment beside end `end` of segment s where the wire goes on into exactly one other,
// with the end of it that meets s: {0, 0} elsewhere.
std::pair<int, int> single_neighbour(const c_geometry& g, int s, int end) {
  const std::vector<segment_end> ends = joined_ends(g, s, end);
  return ends.size() == 2 ? ends[1] : segment_end{0, 0};
}

// Its wire (as a tag names it) and its place among the segments of that wire, from 1.
std::pair<int, int> wire_place(const c_geometry& g, int s) {
  const int wire = g.seg_tag[s - 1];
  return {wire, static_cast<int>(std::count(g.seg_tag.data(), g.seg_tag.data() + s, wire))};
}

}  // namespace

std::vector<SourceSegment> source_segments(const c_geometry& g, std::span<const placed_source> placed) {
  std::vector<SourceSegment> segments;
  for (const placed_source& p : placed) {
    const int s = p.segment;
    if (s < 1 || s > g.segment_count) continue;
    SourceSegment segment;
    segment.Source = p.source;
    std::tie(segment.Wire, segment.Segment) = wire_place(g, s);
    segment.Length = g.base_length[s - 1];
    segment.Ends = {end_of(g, s, -1), end_of(g, s, 1)};
    segments.push_back(segment);
  }
  return segments;
}

std::vector<LoadSegment> load_segments(const nec_context& c, std::span<const placed_load> placed) {
  const c_geometry& g = c.geometry;
  std::vector<LoadSegment> segments;
  if (g.segment_count <= 0) return segments;
  // A stretch as long as the longest segment can step into none longer: the walk ends there.
  const double longest = *std::max_element(g.base_length.data(), g.base_length.data() + g.segment_count);
  for (const placed_load& p : placed) {
    const int s = p.segment;
    if (s < 1 || s > g.segment_count) continue;
    LoadSegment segment;
    segment.Load = p.load;
    std::tie(segment.Wire, segment.Segment) = wire_place(g, s);
    segment.Length = g.base_length[s - 1];
    // The fill takes a segment's load per its length in wavelengths.
    if (s <= c.load_impedance.length()) segment.Impedance = std::abs(c.load_impedance[s - 1]) * g.seg_length[s - 1];
    segment.Radius = g.base_radius[s - 1];
    // The load's voltage times its current against the sources' (the solution's currents are
    // per wavelength).
    double sources = 0.0;
    const std::size_t driven =
        std::min(c.source_inputs.size(), static_cast<std::size_t>(c.applied_source_count + c.slope_source_count));
    for (std::size_t k = 0; k < driven; ++k) {
      const nec_context::source_input& in = c.source_inputs[k];
      sources += std::abs(in.voltage * in.current);
      segment.OnSource = segment.OnSource || in.segment == s;
    }
    if (sources > 0.0 && s <= c.currents.length())
      segment.Weight = segment.Impedance * std::norm(c.currents[s - 1] * c.wavelength) / sources;
    segment.Stretch = segment.Length;
    const auto same_length = [&segment](double length) {
      return std::abs(length - segment.Length) <= 1e-3 * segment.Length;
    };
    for (int side = 0; side < 2; ++side) {
      int at = s, end = side == 0 ? -1 : 1;
      for (int steps = 0; steps < g.segment_count && segment.Stretch < longest; ++steps) {
        const auto [next, joined_end] = single_neighbour(g, at, end);
        if (next == 0 || next == s) break;
        const double length = g.base_length[next - 1];
        if (!same_length(length)) {
          segment.Beyond[static_cast<std::size_t>(side)] = length;
          break;
        }
        segment.Stretch += length;
        at = next;
        end = -joined_end;  // on along the wire, from the segment's far end
      }
    }
    segments.push_back(segment);
  }
  return segments;
}

}  // namespace vorlix
