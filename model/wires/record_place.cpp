/*
 * Turns the tag and segment numbers of a source, load or two-port end into the real wires and
 * segments they cover on one stack copy, and back into the words of the pages. A reference built
 * by SourceReference, LoadReference or TwoPortEndReference goes to PlaceOf. PlaceOf takes the
 * copy's slice of the real wires from ScopeOf, counts the segments the tag (or the whole copy, for
 * tag 0) holds, checks the asked range against that count and lets SpansOf cut the range into
 * per-wire spans. PlaceText reads a place back, faults included, and SpansOnUncalculatedTag
 * repeats the counting through wires that are not calculated.
 */
#include "model/wires/record_place.h"

#include <algorithm>

#include "model/wires/segment_places.h"
#include "platform/core/number_text.h"

namespace vorlix {

namespace {

// GA and GH wires are the pieces of an arc or helix, each one segment in the counting.
bool IsPiece(const REALWIRE& wire) { return wire.Kind == CardKind::GA || wire.Kind == CardKind::GH; }

// A wire a tag can name: a straight wire with segments, or a piece of an arc or helix.
bool NamesSegments(const REALWIRE& wire) { return IsPiece(wire) || (wire.Kind == CardKind::GW && wire.Segments > 0); }

// The real wires of copy `copy`: the plan makes each copy of the antenna's real wires, in the
// plan's order, after the antenna's.
struct Scope {
  int Begin = 0;
  int End = 0;
};
// A copy out of range gets an empty scope at the end of the list. With copies, each copy holds
// AntennaCount wires in turn, clipped to the wire count: 12 used wires, AntennaCount 4 and 3
// copies give copy 1 wires 4..8 and copy 2 wires 8..12.
Scope ScopeOf(const CRealWires& realWires, int copy) {
  const int count = realWires.UsedWireCount();
  if (copy < 0 || copy >= realWires.StackCopies()) return {count, count};
  // The clamp and the 64-bit product keep k * antenna from going negative or overflowing before it
  // is clipped to count.
  const std::int64_t antenna = std::clamp<int>(realWires.AntennaCount, 0, count);
  const auto at = [&](std::int64_t k) { return static_cast<int>(std::min<std::int64_t>(k * antenna, count)); };
  // Without copies the antenna is every real wire.
  if (realWires.StackCopies() == 1) return {0, count};
  return {at(copy), at(copy + 1)};
}

// The range First..Last a reference asks of `counted` segments.
struct Range {
  std::int64_t First = 0;
  std::int64_t Last = 0;
};
// A load from segment 0 on a tag takes all counted segments; on tag 0 it takes 1..5 with Last 5,
// and all with Last 0. Every other reference is taken as written, even out of range; PlaceOf and
// SpansOnUncalculatedTag check the result against the count.
Range RangeOf(const SegmentReference& reference, std::int64_t counted) {
  if (reference.ZeroMeansAll && reference.First == 0) {
    if (reference.Tag != 0 || reference.Last <= 0) return {1, counted};
    return {1, reference.Last};
  }
  return {reference.First, reference.Last};
}

// The spans of segments range.First..range.Last counted through the wires that `counts`, each
// holding `segmentsOf` segments.
template <typename Counts>
std::vector<SegmentSpan> SpansOf(const CRealWires& realWires, const Scope& scope, const Range& range, Counts counts,
                                 int (*segmentsOf)(const REALWIRE&) = SegmentsOfRealWire) {
  std::vector<SegmentSpan> spans;
  std::int64_t before = 0;
  // before counts the segments of counted wires already passed, and the loop stops once it reaches
  // range.Last. Range 5..9 over wires of 4 and 6 segments: the first gives from 5, to 4 and no
  // span; the second gives its segments 1..5.
  for (int r = scope.Begin; r < scope.End && before < range.Last; ++r) {
    const REALWIRE& wire = realWires.Wires[static_cast<std::size_t>(r)];
    if (!counts(wire)) continue;
    const int held = segmentsOf(wire);
    // Wires holding no segments, such as uncalculated ones under SegmentsOfRealWire, are skipped
    // without advancing the count.
    if (held <= 0) continue;
    const std::int64_t from = std::max<std::int64_t>(range.First - before, 1);
    const std::int64_t to = std::min<std::int64_t>(range.Last - before, held);
    if (from <= to) spans.push_back({r, static_cast<int>(from), static_cast<int>(to)});
    before += held;
  }
  return spans;
}

// The tag a wire shows and the segment of it a span starts at: an arc's or helix's piece is
// its segment -Segments (its first piece holds the count and is segment 1).
SegmentOnWire WireSegmentOf(const CRealWires& realWires, int realWire, int segment) {
  const REALWIRE& wire = realWires.Wires[static_cast<std::size_t>(realWire)];
  if (!IsPiece(wire)) return {wire.Tag, segment};
  return {wire.Tag, wire.Segments < 0 ? -wire.Segments : 1};
}

std::string NumberText(std::int64_t value) { return FormatText("%lld", static_cast<long long>(value)); }

}  // namespace

// A source names one segment, tag I2 and segment I3; its segment 0 stays a plain 0, not the whole
// tag.
SegmentReference SourceReference(const ANTCARD& source) { return {source.I2, source.I3, source.I3, false}; }

SegmentReference LoadReference(const ANTCARD& load) {
  // A value table's I4 counts its rows; a last segment below the first loads the first alone.
  const std::int32_t last = load.I1 == LoadType::ValueTable ? load.I3 : std::max(load.I3, load.I4);
  // Only loads let a first segment of 0 stand for the whole tag.
  return {load.I2, load.I3, last, true};
}

// Any end other than 0 reads I3 and I4.
SegmentReference TwoPortEndReference(const ANTCARD& twoPort, int end) {
  return end == 0 ? SegmentReference{twoPort.I1, twoPort.I2, twoPort.I2, false}
                  : SegmentReference{twoPort.I3, twoPort.I4, twoPort.I4, false};
}

int SegmentsNamedByRealWire(const REALWIRE& wire) {
  if (IsPiece(wire)) return 1;
  // Other wire kinds, and a straight wire with a negative count, name no segments.
  return wire.Kind == CardKind::GW ? std::max<std::int32_t>(wire.Segments, 0) : 0;
}

// Only Enabled == 1 counts as calculated; the tag-0 count and PlaceOf's tag counts rest on this.
int SegmentsOfRealWire(const REALWIRE& wire) { return wire.Enabled == 1 ? SegmentsNamedByRealWire(wire) : 0; }

std::int64_t OffendingSegment(const RecordPlace& place) {
  const Range range = RangeOf(place.Reference, place.SegmentsCounted);
  return range.First < 1 ? range.First : range.Last;
}

// Sums over the copy's scope; an unknown copy's scope is empty, giving 0.
std::int64_t CalculatedSegments(const CRealWires& realWires, int copy) {
  const Scope scope = ScopeOf(realWires, copy);
  std::int64_t total = 0;
  for (int r = scope.Begin; r < scope.End; ++r)
    total += SegmentsOfRealWire(realWires.Wires[static_cast<std::size_t>(r)]);
  return total;
}

RecordPlace PlaceOf(const CRealWires& realWires, const SegmentReference& reference, int copy) {
  RecordPlace place;
  place.Reference = reference;
  place.Copy = copy;
  const Scope scope = ScopeOf(realWires, copy);
  // Tag 0 counts absolute segments over all the copy's wires; uncalculated wires hold 0 and so
  // SpansOf passes over them.
  if (reference.Tag == 0) {
    place.SegmentsCounted = CalculatedSegments(realWires, copy);
    place.EveryWire = reference.ZeroMeansAll && reference.First == 0 && reference.Last == 0;
    const Range range = RangeOf(reference, place.SegmentsCounted);
    // An empty count fails here too: a load on every wire of a model with no calculated wire gets
    // range 1..0, which PlaceText words as all wires of which none is calculated.
    if (range.First < 1 || range.Last < range.First || range.Last > place.SegmentsCounted) {
      place.Fault = PlaceFault::SegmentOffModel;
      return place;
    }
    place.Spans = SpansOf(realWires, scope, range, [](const REALWIRE&) { return true; });
    return place;
  }
  const std::optional<StackPlan>& plan = realWires.Stack;
  // On a copy the tag is raised as the stack plan raises it, so each copy's record lands on that
  // copy's own wires.
  const std::int32_t tag = plan ? plan->CopyTag(reference.Tag, copy) : reference.Tag;
  const auto onTag = [tag](const REALWIRE& wire) { return wire.Tag == tag; };
  bool named = false;
  for (int r = scope.Begin; r < scope.End; ++r) {
    const REALWIRE& wire = realWires.Wires[static_cast<std::size_t>(r)];
    if (!onTag(wire)) continue;
    // Faults are ranked: a tag whose wires name no segments (a straight wire of 0 segments, or
    // another kind) is NoWire even when wires carry it; named but none calculated is
    // NotCalculated; only then is the range checked.
    named = named || NamesSegments(wire);
    place.SegmentsCounted += SegmentsOfRealWire(wire);
  }
  if (!named) {
    place.Fault = PlaceFault::NoWire;
  } else if (place.SegmentsCounted == 0) {
    place.Fault = PlaceFault::NotCalculated;
  } else {
    const Range range = RangeOf(reference, place.SegmentsCounted);
    if (range.First < 1 || range.Last < range.First || range.Last > place.SegmentsCounted)
      place.Fault = PlaceFault::SegmentOffTag;
    else
      place.Spans = SpansOf(realWires, scope, range, onTag);
  }
  return place;
}

std::vector<SegmentSpan> SpansOnUncalculatedTag(const CRealWires& realWires, const SegmentReference& reference) {
  // Tag 0 has no uncalculated reading; the scope is copy 0 and the tag is taken unraised.
  if (reference.Tag == 0) return {};
  const Scope scope = ScopeOf(realWires, 0);
  const auto onTag = [&reference](const REALWIRE& wire) { return wire.Tag == reference.Tag; };
  std::int64_t counted = 0;
  for (int r = scope.Begin; r < scope.End; ++r) {
    const REALWIRE& wire = realWires.Wires[static_cast<std::size_t>(r)];
    if (!onTag(wire)) continue;
    if (SegmentsOfRealWire(wire) > 0) return {};  // the tag is calculated: it counts its calculated wires
    counted += SegmentsNamedByRealWire(wire);
  }
  const Range range = RangeOf(reference, counted);
  if (range.First < 1 || range.Last < range.First || range.Last > counted) return {};
  // Counts with SegmentsNamedByRealWire, so uncalculated wires hold their segments here.
  return SpansOf(realWires, scope, range, onTag, SegmentsNamedByRealWire);
}

SegmentOnWire FirstSegmentOnWire(const CRealWires& realWires, const RecordPlace& place) {
  // A place with a fault or without spans gives a zero tag and segment.
  if (!place.Found()) return {};
  return WireSegmentOf(realWires, place.First().RealWire, place.First().First);
}

WirePoint SegmentCentre(const CRealWires& realWires, int realWire, int segment) {
  const REALWIRE& wire = realWires.Wires[static_cast<std::size_t>(realWire)];
  // An arc or helix piece, or a straight wire without segments, has its middle as its centre;
  // otherwise the centre lies at the fraction SegmentPlace gives along the line from end 1 to end
  // 2.
  if (IsPiece(wire) || wire.Segments <= 0) return wire.Middle();
  const double t = SegmentPlace(segment, wire.Segments);
  return {wire.X1 + t * (wire.X2 - wire.X1), wire.Y1 + t * (wire.Y2 - wire.Y1), wire.Z1 + t * (wire.Z2 - wire.Z1)};
}

std::string PlaceText(const CRealWires& realWires, const RecordPlace& place) {
  const SegmentReference& ref = place.Reference;
  const std::optional<StackPlan>& plan = realWires.Stack;
  // The text shows the tag the copy's wires carry, not the record's own, except for tag 0.
  const std::int32_t tag = ref.Tag == 0 || !plan ? ref.Tag : plan->CopyTag(ref.Tag, place.Copy);
  // Only the fault texts use asked: for a tag of 10 segments, a range 0..3 gives 0 and a range
  // 12..14 gives 14.
  const std::int64_t asked = OffendingSegment(place);
  switch (place.Fault) {
    case PlaceFault::NoWire:
      return FormatText("wire %d, which the model does not have", tag);
    case PlaceFault::NotCalculated:
      return FormatText("wire %d, whose \"Conductor\" box is unticked", tag);
    case PlaceFault::SegmentOffTag:
      return FormatText("segment %s of wire %d, which has %s segments", NumberText(asked).c_str(), tag,
                        NumberText(place.SegmentsCounted).c_str());
    case PlaceFault::SegmentOffModel:
      if (place.EveryWire) return "all wires, of which none is calculated";
      return FormatText("segment %s of the model, which has %s segments", NumberText(asked).c_str(),
                        NumberText(place.SegmentsCounted).c_str());
    case PlaceFault::None:
      break;
  }
  // A place without a fault and without spans gives an empty text.
  if (place.Spans.empty()) return {};
  if (place.EveryWire) return "all wires";
  const SegmentSpan first = place.Spans.front();
  const SegmentOnWire at = WireSegmentOf(realWires, first.RealWire, first.First);
  // A single absolute segment also names its wire and its segment there, taken from the first
  // span.
  if (ref.Tag == 0) {
    const Range range = RangeOf(ref, place.SegmentsCounted);
    if (range.First == range.Last)
      return FormatText("segment %s of the model (wire %d, segment %d)", NumberText(range.First).c_str(), at.Tag,
                        at.Segment);
    return FormatText("segments %s to %s of the model", NumberText(range.First).c_str(),
                      NumberText(range.Last).c_str());
  }
  // The segment comes from at, so an arc or helix piece shows its piece number.
  if (place.OneSegment()) return FormatText("wire %d, segment %d", tag, at.Segment);
  const Range range = RangeOf(ref, place.SegmentsCounted);
  // A range covering every segment of the tag reads as the whole wire.
  if (range.First == 1 && range.Last == place.SegmentsCounted) return FormatText("all of wire %d", tag);
  return FormatText("wire %d, segments %s to %s", tag, NumberText(range.First).c_str(), NumberText(range.Last).c_str());
}

}  // namespace vorlix
