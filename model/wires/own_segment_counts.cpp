/*
 * Tracks GW wires whose segment counts differ from what the segmentation rule gives, so the memo
 * can name those a new segmentation replaced. OwnSegmentCounts takes a snapshot before the change.
 * AddReplacedCounts merges each snapshot's changed wires into a running list that keeps the first
 * count recorded. ReplacedCountsLine compares that list with the model as it now stands. CountNow
 * ties the three together by finding each wire by element index and checking that it is still a GW
 * card with the same tag.
 */
#include "model/wires/own_segment_counts.h"

#include <algorithm>
#include <optional>

#include "model/records/antdef.h"
#include "model/wires/segmentation.h"
#include "platform/core/number_text.h"

namespace vorlix {

namespace {

// The count the model now holds for the wire, while it is still the same GW wire.
std::optional<int> CountNow(const ANTDEF& model, const OwnSegmentCount& wire) {
  // An element index beyond those now in use means the wire is gone.
  if (wire.element < 0 || wire.element >= model.UsedElementCount()) return std::nullopt;
  const ANTCARD& card = model.Elements[static_cast<std::size_t>(wire.element)];
  // Another card kind or tag at that index is taken as a different wire, not as a changed count.
  if (card.Kind != CardKind::GW || card.I1 != wire.tag) return std::nullopt;
  return card.I2;
}

}  // namespace

std::vector<OwnSegmentCount> OwnSegmentCounts(const ANTDEF& model) {
  std::vector<OwnSegmentCount> own;
  for (int e = 0; e < model.UsedElementCount(); ++e) {
    const ANTCARD& wire = model.Elements[static_cast<std::size_t>(e)];
    // A count below 1 is no count of the model's own: none a run can take, the rule's takes its place.
    if (wire.Kind == CardKind::GW && wire.I2 >= 1 && wire.I2 != RuleSegmentCount(model, wire))
      own.push_back({e, wire.I1, wire.I2});
  }
  return own;
}

void AddReplacedCounts(std::vector<OwnSegmentCount>& replaced, std::span<const OwnSegmentCount> own,
                       const ANTDEF& model) {
  for (const OwnSegmentCount& wire : own) {
    const std::optional<int> now = CountNow(model, wire);
    // A wire that is gone, or whose count is unchanged, was not replaced.
    if (!now || *now == wire.count) continue;
    // Only the first entry for each element is kept, so after two replacements the count before
    // the first one stays the "before".
    if (std::none_of(replaced.begin(), replaced.end(),
                     [&wire](const OwnSegmentCount& named) { return named.element == wire.element; }))
      replaced.push_back(wire);
  }
}

std::string ReplacedCountsLine(std::span<const OwnSegmentCount> replaced, const ANTDEF& model) {
  std::string wires;
  int named = 0;
  for (const OwnSegmentCount& wire : replaced) {
    const std::optional<int> now = CountNow(model, wire);
    // A count that was replaced and later set back to its old value drops out of the line.
    if (!now || *now == wire.count) continue;
    // named counts the wires written, both for the commas and for the choice of "count" or
    // "counts".
    if (named++ > 0) wires += ", ";
    wires += FormatText("wire %d from %d to %d", wire.tag, wire.count, *now);
  }
  if (named == 0) return {};
  return FormatText(
      "The wires were segmented again by DM2 = %d per wavelength at %g MHz, replacing the model's own segment "
      "%s: %s.",
      model.DM2, model.DesignFrequency, named == 1 ? "count" : "counts", wires.c_str());
}

}  // namespace vorlix
