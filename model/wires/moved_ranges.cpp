/*
 * Writes the memo's account of moved load ranges. Small helpers render a range's segment numbers,
 * the wire it is counted on and its numbers before the change. Described builds one range's
 * phrase, either one record or a split into several. MovedRanges::Line gathers the phrases into at
 * most two paragraphs: first the ranges on wires segmented again, then those only turned or
 * renumbered.
 */
#include "model/wires/moved_ranges.h"

#include "platform/core/number_text.h"

namespace vorlix {

namespace {

// Tag 0 stands for the model's own running segment numbering rather than for a wire.
std::string CountedOn(std::int32_t tag) { return tag == 0 ? std::string("the model") : FormatText("wire %d", tag); }

std::string Numbers(const SegmentRange& range) {
  // A single segment prints as one number, e.g. "12"; a range prints as "12 to 15".
  if (range.First == range.Last) return FormatText("%lld", static_cast<long long>(range.First));
  return FormatText("%lld to %lld", static_cast<long long>(range.First), static_cast<long long>(range.Last));
}

std::string Segments(const SegmentRange& range) {
  return (range.First == range.Last ? "segment " : "segments ") + Numbers(range);
}

std::string Before(const MovedRange& moved) {
  // The old tag is named only when it differs from the tag the range is counted on now.
  if (moved.tag_before == moved.tag) return "(before " + Numbers(moved.before) + ")";
  return "(before " + Numbers(moved.before) + " of " + CountedOn(moved.tag_before) + ")";
}

std::string Described(const MovedRange& moved) {
  const std::string on = CountedOn(moved.tag);
  // A range that stays one record keeps its load number; otherwise it became records index, index
  // + 1, ..., shown from 1.
  if (moved.after.size() == 1) {
    const MovedRange::Piece& piece = moved.after.front();
    std::string text = FormatText("load %d on %s of %s", moved.index + 1, Segments(piece.segments).c_str(), on.c_str());
    if (piece.in_series > 1)
      text +=
          FormatText(piece.segments.First == piece.segments.Last ? ", holding the loads of %d segments in series"
                                                                 : ", each holding the loads of %d segments in series",
                     piece.in_series);
    return text + " " + Before(moved);
  }
  std::string pieces;
  for (std::size_t p = 0; p < moved.after.size(); ++p) {
    const MovedRange::Piece& piece = moved.after[p];
    // Pieces are joined as "a, b and c": the last one gets "and", the others get commas.
    if (p > 0) pieces += p + 1 == moved.after.size() ? " and " : ", ";
    pieces += Numbers(piece.segments);
    if (piece.in_series > 1) pieces += FormatText(" (%d in series)", piece.in_series);
  }
  // Example: index 2 split into three pieces reads "load 3 (before ...) is now loads 3 to 5, on
  // segments ...".
  return FormatText("load %d %s is now loads %d to %d, on segments %s of %s", moved.index + 1, Before(moved).c_str(),
                    moved.index + 1, moved.index + static_cast<int>(moved.after.size()), pieces.c_str(), on.c_str());
}

}  // namespace

std::string MovedRanges::Line() const {
  std::string line;
  // Two passes over the same list put all segmented-again ranges first while keeping each group's
  // ranges in their order of adding.
  for (const bool segmentedAgain : {true, false}) {
    std::string described;
    for (const MovedRange& moved : moved_)
      if (moved.segmented_again == segmentedAgain) described += (described.empty() ? "" : "; ") + Described(moved);
    if (described.empty()) continue;
    // A newline separates the two paragraphs only when both have ranges.
    if (!line.empty()) line += '\n';
    line += segmentedAgain ? "Segmented again, each segment of a lumped load range keeps its load where it sat (loads "
                             "that meet on one segment add in series) and a load per metre keeps its length along the "
                             "wire: "
                           : "Wires turned or renumbered, each load of a range stays where it sat: ";
    line += described;
  }
  return line;
}

}  // namespace vorlix
