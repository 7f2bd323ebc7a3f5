/*
 * Lists the segment ends that a completed NEC-2 structure joins at one end of a segment, and words
 * the refusal note for ends that would join one beside the next. joined_ends reads the structure's
 * junction list, where each member is a signed segment number, and rotates the list so that the
 * asked-for end comes first. end_chain_text takes the chain's two segments, which count from 1, to
 * their wire tags and fills the chain's measures into the message.
 */
#include "nec2/solver/joined_ends.h"

#include <algorithm>
#include <cstdlib>

#include "nec2/geometry/c_geometry.h"
#include "platform/core/number_text.h"

namespace vorlix {

std::vector<segment_end> joined_ends(const c_geometry& g, int s, int end) {
  const int id = g.junction_at(s, end);
  if (id < 0) return {{s, end}};  // free, on the ground, at a patch
  // The junction's chain of links from s's own end on.
  const std::vector<int>& members = g.junctions[static_cast<std::size_t>(id)];
  // Members are stored as end times segment number, so end 1 of segment 5 is -5 and end 2 is +5.
  const auto own = std::find(members.begin(), members.end(), end * s);
  std::vector<segment_end> ends;
  ends.reserve(members.size());
  // The sign gives the end back: negative means end 1 (-1) and positive means end 2 (+1).
  for (auto it = own; it != members.end(); ++it) ends.emplace_back(std::abs(*it), *it < 0 ? -1 : 1);
  for (auto it = members.begin(); it != own; ++it) ends.emplace_back(std::abs(*it), *it < 0 ? -1 : 1);
  return ends;
}

std::string end_chain_text(const c_geometry& g, const c_geometry::end_chain& chain) {
  // seg_tag counts from 0 and chain segments count from 1, hence the - 1.
  const int first = g.seg_tag[chain.first - 1], second = g.seg_tag[chain.second - 1];
  const std::string wires = first == second ? FormatText("Two segments of wire %d end", first)
                                            : FormatText("Wires %d and %d end", first, second);
  return FormatText(
      "%s %.3g m apart, within the %.3g m (a thousandth of a segment's length) at which NEC-2 joins segment ends: so "
      "joined one beside the next, %d ends up to %.3g m apart would make one junction. Move the ends apart, or give "
      "the wires more segments (shorter segments join only closer ends).",
      wires.c_str(), chain.gap, chain.reach, chain.ends, chain.spread);
}

}  // namespace vorlix
