#include "model/wires/held_places.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <span>
#include <utility>

#include "model/wires/record_mirror.h"
#include "model/wires/segment_places.h"
#include "model/wires/segmentation.h"
#include "platform/core/number_text.h"

namespace vorlix {

namespace {

bool HoldsSegments(const SegmentReference& reference) {
  return reference.Tag == 0 && !(reference.ZeroMeansAll && reference.First == 0 && reference.Last == 0);
}

bool Turned(const WirePoint& end1, const WirePoint& end2, const REALWIRE& after) {
  return end1 != end2 && after.End1() == end2 && after.End2() == end1;
}

// A segment of a wire turned and segmented again from oldCount to newCount, for a range's
// first or last end: the wire's ends stay its ends (a one-segment wire is covered whole), a
// segment between goes to the one nearest its position.
int PlacedRangeEnd(int segment, int oldCount, int newCount, bool lastEnd) {
  if (oldCount <= 1) return lastEnd ? newCount : 1;
  if (segment <= 1) return 1;
  if (segment >= oldCount) return newCount;
  return NearestSegment(static_cast<double>(segment) / (static_cast<double>(oldCount) + 1.0), newCount);
}

template <typename Wire>
std::string WireNames(const std::vector<Wire>& wires) {
  std::string names;
  for (std::size_t s = 0; s < wires.size(); ++s) {
    if (s > 0) names += s + 1 == wires.size() ? " and " : ", ";
    names += FormatText("%d", wires[s].tag);
  }
  return names;
}

// The element whose carrying out made real wire `realWire`, and the wire's place among the
// element's.
struct WireKey {
  int element = -1;
  int piece = 0;
};
WireKey KeyOf(const CRealWires& wires, int elementCount, int realWire) {
  const auto ends = wires.ElementWireEnd.begin();
  const int elements = std::min<int>(static_cast<int>(wires.ElementWireEnd.size()), elementCount);
  // ElementWireEnd rises: the first element whose end lies beyond the wire made it.
  const auto made = std::upper_bound(ends, ends + elements, realWire);
  const int element = static_cast<int>(made - ends);
  return {element, realWire - (element == 0 ? 0 : ends[element - 1])};
}

}  // namespace

HeldAbsolutePlaces::HeldAbsolutePlaces(const ANTDEF& model, const CRealWires& wires) {
  struct Found {
    List list;
    int index;
    int end;
    SegmentReference reference;
  };
  std::vector<Found> found;
  for (int s = 0; s < std::clamp(model.SourceCount, 0, kSourceCapacity); ++s)
    found.push_back({List::Source, s, 0, SourceReference(model.Sources[static_cast<std::size_t>(s)])});
  for (int l = 0; l < std::clamp(model.LoadCount, 0, kLoadCapacity); ++l)
    found.push_back({List::Load, l, 0, LoadReference(model.Loads[static_cast<std::size_t>(l)])});
  for (int t = 0; t < std::clamp(model.LineCount, 0, kLineCapacity); ++t)
    for (int end = 0; end < 2; ++end)
      found.push_back({List::Line, t, end, TwoPortEndReference(model.Lines[static_cast<std::size_t>(t)], end)});
  for (int t = 0; t < std::clamp(model.SecondTwoPortCount, 0, kSecondTwoPortCapacity); ++t)
    for (int end = 0; end < 2; ++end)
      found.push_back(
          {List::SecondTwoPort, t, end, TwoPortEndReference(model.SecondTwoPorts[static_cast<std::size_t>(t)], end)});
  std::erase_if(found, [](const Found& f) { return !HoldsSegments(f.reference); });
  if (found.empty()) return;
  const int antenna = std::clamp<int>(wires.AntennaCount, 0, wires.UsedWireCount());
  for (int r = 0; r < antenna; ++r)
    before_counts_.push_back(SegmentsOfRealWire(wires.Wires[static_cast<std::size_t>(r)]));

  for (const Found& f : found) {
    const RecordPlace place = PlaceOf(wires, f.reference);
    if (!place.Found()) continue;
    const ANTCARD& record = f.list == List::Source ? model.Sources[static_cast<std::size_t>(f.index)]
                            : f.list == List::Load ? model.Loads[static_cast<std::size_t>(f.index)]
                            : f.list == List::Line ? model.Lines[static_cast<std::size_t>(f.index)]
                                                   : model.SecondTwoPorts[static_cast<std::size_t>(f.index)];
    Held held{f.list, f.index, f.end, record, place.Spans, {}};
    for (const SegmentSpan& span : place.Spans) {
      const REALWIRE& wire = wires.Wires[static_cast<std::size_t>(span.RealWire)];
      const WireKey key = KeyOf(wires, model.UsedElementCount(), span.RealWire);
      held.wires.push_back({key.element, key.piece, wire.Tag, wire.End1(), wire.End2(), SegmentsOfRealWire(wire)});
    }
    held_.push_back(std::move(held));
  }
}

namespace {

std::string RecordName(const ANTCARD& record, bool twoPort, bool load, int index) {
  if (!twoPort) return FormatText("%s %d", load ? "Load" : "Source", index + 1);
  return FormatText("%s %d", record.Kind == CardKind::NT ? "Network" : "Line", index + 1);
}

// The record a change left of one it found: at its index or, after records before it were
// deleted, earlier; the same kind, values and place it had (the build sets its position words
// apart). None when the change edited or deleted it.
int FoundAgain(std::span<const ANTCARD> list, int index, const ANTCARD& record, bool twoPort, int end,
               const std::vector<bool>& taken) {
  const auto takenAt = [&](int i) { return taken[static_cast<std::size_t>(twoPort ? 2 * i + end : i)]; };
  const auto same = [&](const ANTCARD& now) {
    const bool place = !twoPort
                           ? now.I1 == record.I1 && now.I2 == record.I2 && now.I3 == record.I3 && now.I4 == record.I4
                       : end == 0 ? now.I1 == record.I1 && now.I2 == record.I2
                                  : now.I3 == record.I3 && now.I4 == record.I4;
    return place && now.Kind == record.Kind && now.F1 == record.F1 && now.F2 == record.F2 && now.F3 == record.F3 &&
           now.F4 == record.F4 && now.F5 == record.F5 && now.F6 == record.F6;
  };
  for (int i = std::min(index, static_cast<int>(list.size()) - 1); i >= 0; --i)
    if (!takenAt(i) && same(list[static_cast<std::size_t>(i)])) return i;
  return -1;
}

}  // namespace

int MovedElement(int element, std::span<const ElementMove> moves) {
  for (const ElementMove& move : moves) {
    if (element < 0) return -1;
    if (move.Delta < 0 && element == move.Index) return -1;
    if (element >= move.Index + (move.Delta < 0 ? 1 : 0)) element += move.Delta;
  }
  return element;
}

HeldAbsolutePlaces::Outcome HeldAbsolutePlaces::WriteBack(ANTDEF& model, const CRealWires& wires,
                                                          MovedRanges* moved) const {
  Outcome outcome;
  if (held_.empty()) return outcome;
  const int antenna = std::clamp<int>(wires.AntennaCount, 0, wires.UsedWireCount());
  const int elements = model.UsedElementCount();
  // The model's segments before each real wire: tag 0 counts them.
  std::vector<std::int64_t> offset(static_cast<std::size_t>(antenna) + 1, 0);
  for (std::size_t r = 0; r < static_cast<std::size_t>(antenna); ++r)
    offset[r + 1] = offset[r] + SegmentsOfRealWire(wires.Wires[r]);
  // The same wires segmented again (none moved, added or deleted): a load's range follows the
  // rule of its kind, counted through the wires as they were and are.
  const bool sameWires = model.ElementMoves.empty() && before_counts_.size() == static_cast<std::size_t>(antenna);
  std::vector<CountedWire> counted;
  std::vector<std::int64_t> offsetBefore(1, 0);
  if (sameWires) {
    for (std::size_t r = 0; r < before_counts_.size(); ++r) {
      counted.push_back({before_counts_[r], SegmentsOfRealWire(wires.Wires[r])});
      offsetBefore.push_back(offsetBefore.back() + before_counts_[r]);
    }
  }

  const auto listOf = [&model](List list) -> std::span<ANTCARD> {
    switch (list) {
      case List::Source:
        return std::span(model.Sources)
            .first(static_cast<std::size_t>(std::clamp(model.SourceCount, 0, kSourceCapacity)));
      case List::Load:
        return std::span(model.Loads).first(static_cast<std::size_t>(std::clamp(model.LoadCount, 0, kLoadCapacity)));
      case List::Line:
        return std::span(model.Lines).first(static_cast<std::size_t>(std::clamp(model.LineCount, 0, kLineCapacity)));
      case List::SecondTwoPort:
        break;
    }
    return std::span(model.SecondTwoPorts)
        .first(static_cast<std::size_t>(std::clamp(model.SecondTwoPortCount, 0, kSecondTwoPortCapacity)));
  };
  // The records written, each end of a line or network apart.
  std::vector<bool> taken[4];
  for (const List list : {List::Source, List::Load, List::Line, List::SecondTwoPort})
    taken[static_cast<int>(list)].assign(2 * listOf(list).size(), false);
  // The records that went with their wires, by list; deleted once every record is written.
  std::vector<int> gone[4];

  for (const Held& held : held_) {
    const bool isLoad = held.list == List::Load;
    const bool isTwoPort = held.list == List::Line || held.list == List::SecondTwoPort;
    std::vector<bool>& takenOfList = taken[static_cast<int>(held.list)];
    const int at = FoundAgain(listOf(held.list), held.index, held.record, isTwoPort, held.end, takenOfList);
    if (at < 0) continue;  // the change edited or deleted it
    ANTCARD& record = listOf(held.list)[static_cast<std::size_t>(at)];
    const bool table = isLoad && held.record.I1 == LoadType::ValueTable;
    const bool fromZero = isLoad && !table && held.record.I3 == 0;  // segments 1..I4
    const bool range = isLoad && !table && (fromZero || held.record.I4 >= held.record.I3);

    // A range of segments segmented again (no wire turned) follows the rule of its kind.
    // (a wire between its spans counts: one without segments may have got some)
    const bool lumpedSingle = held.spans.size() == 1 && held.spans.front().First == held.spans.front().Last &&
                              RangeKindOf(held.record) == RangeKind::Lumped;
    const bool ruled = isLoad && !table && held.record.I1 != LoadType::CoaxTransformer && !lumpedSingle;
    if (ruled && sameWires) {
      const auto spanned = std::span(counted).subspan(
          static_cast<std::size_t>(held.spans.front().RealWire),
          static_cast<std::size_t>(held.spans.back().RealWire - held.spans.front().RealWire + 1));
      const bool segmentedAgain =
          std::ranges::any_of(spanned, [](const CountedWire& wire) { return wire.Before != wire.After; });
      bool turnedAny = false;
      for (std::size_t w = 0; w < held.spans.size(); ++w)
        turnedAny = turnedAny || Turned(held.wires[w].end1, held.wires[w].end2,
                                        wires.Wires[static_cast<std::size_t>(held.spans[w].RealWire)]);
      if (segmentedAgain && !turnedAny) {
        const SegmentRange was{
            offsetBefore[static_cast<std::size_t>(held.spans.front().RealWire)] + held.spans.front().First,
            offsetBefore[static_cast<std::size_t>(held.spans.back().RealWire)] + held.spans.back().Last};
        const SegmentRange now = RangeAfterSegmentation(RangeKindOf(held.record), was, counted);
        if (now.Last > std::numeric_limits<std::int32_t>::max()) continue;  // the model's limit refuses it
        takenOfList[static_cast<std::size_t>(at)] = true;
        record.I3 = fromZero && now.First == 1 ? 0 : static_cast<std::int32_t>(now.First);
        record.I4 = static_cast<std::int32_t>(now.Last);
        if (moved != nullptr) moved->Add(held.index, 0, was, now);
        continue;
      }
    }

    // The new segments of each span, in the order they are counted.
    struct NewSpan {
      int wire;
      int first;
      int last;
    };
    std::vector<NewSpan> spans;
    ANTCARD local = held.record;  // one wire: the record as its wire's tag would give it
    bool lost = false;
    int deleted = 0;
    for (std::size_t s = 0; s < held.spans.size() && !lost; ++s) {
      const SegmentSpan& span = held.spans[s];
      const HeldWire& was = held.wires[s];
      const int element = MovedElement(was.element, model.ElementMoves);
      if (element < 0 || element >= elements) {
        ++deleted;
        continue;
      }
      const int begin = element == 0 ? 0 : wires.ElementWireEnd[static_cast<std::size_t>(element) - 1];
      const int realWire = begin + was.piece;
      if (realWire >= std::min(antenna, wires.ElementWireEnd[static_cast<std::size_t>(element)])) {
        lost = true;
        break;
      }
      const REALWIRE& now = wires.Wires[static_cast<std::size_t>(realWire)];
      const int oldCount = was.segments;
      const int newCount = SegmentsOfRealWire(now);
      if (newCount <= 0) {
        lost = true;
        break;
      }
      const bool turned = Turned(was.end1, was.end2, now);
      if (held.spans.size() > 1) {
        int first = span.First;
        int last = span.Last;
        if (turned) {
          first = MirroredSegment(span.Last, oldCount);
          last = MirroredSegment(span.First, oldCount);
        }
        if (oldCount != newCount) {  // turned and segmented again: from the turned place
          first = PlacedRangeEnd(first, oldCount, newCount, false);
          last = PlacedRangeEnd(last, oldCount, newCount, true);
        }
        spans.push_back({realWire, first, last});
        continue;
      }
      std::int32_t& word = held.end == 0 ? local.I5 : local.I6;
      std::int32_t& segment = !isTwoPort ? local.I3 : held.end == 0 ? local.I2 : local.I4;
      segment = span.First;
      if (isLoad && !table) local.I4 = range ? span.Last : 0;
      if (turned) {
        if (isTwoPort) {
          segment = MirroredSegment(segment, oldCount);
          word = MirroredPosition(word);
        } else {
          MirrorOnWire(local, oldCount, isLoad);
        }
      }
      if (oldCount != newCount) {  // turned and segmented again: from the turned place
        if (isTwoPort) {
          PlaceTwoPortEnd(word, segment, oldCount, newCount);
        } else if (MovesWithSegmentation(local, isLoad)) {
          PlaceOnSegment(local, oldCount, newCount, isLoad);
        } else {  // kept numbers, within the wire
          local.I3 = std::min(local.I3, newCount);
          if (isLoad && !table) local.I4 = std::min(local.I4, newCount);
        }
      }
      const int last = isLoad && !table && local.I4 >= local.I3 ? local.I4 : segment;
      spans.push_back({realWire, segment, last});
    }
    const std::string name = RecordName(held.record, isTwoPort, isLoad, held.index);
    const std::int64_t heldFirst = !isTwoPort      ? (held.record.I3 == 0 ? 1 : held.record.I3)
                                   : held.end == 0 ? held.record.I2
                                                   : held.record.I4;
    if (lost) {
      outcome.notes.push_back(FormatText(
          "%s, given on segment %lld of the model, could not follow its wire %s: it keeps its segment numbers.",
          name.c_str(), static_cast<long long>(heldFirst), WireNames(held.wires).c_str()));
      continue;
    }
    takenOfList[static_cast<std::size_t>(isTwoPort ? 2 * at + held.end : at)] = true;
    if (spans.empty()) {
      if (deleted > 0) {
        gone[static_cast<int>(held.list)].push_back(at);
        outcome.notes.push_back(
            FormatText("%s, given on segment %lld of the model, lay on wire %s: it went with the "
                       "wire deleted, as a record given by the wire's tag does.",
                       name.c_str(), static_cast<long long>(heldFirst), WireNames(held.wires).c_str()));
      }
      continue;
    }

    // One range of the model's segments, or none.
    bool oneRange = true;
    for (std::size_t s = 1; s < spans.size(); ++s)
      oneRange = oneRange && offset[static_cast<std::size_t>(spans[s].wire)] + spans[s].first ==
                                 offset[static_cast<std::size_t>(spans[s - 1].wire)] + spans[s - 1].last + 1;
    const std::int64_t first = offset[static_cast<std::size_t>(spans.front().wire)] + spans.front().first;
    const std::int64_t last = offset[static_cast<std::size_t>(spans.back().wire)] + spans.back().last;
    if (!oneRange) {
      if (outcome.refusal.empty())
        outcome.refusal = FormatText(
            "Load %d on segments %d to %d of the model lies on wires %s, and a wire turned to start at the ground "
            "counts its segments from the other end, so the load would no longer be one range of segments: give "
            "it as one load on each wire, by the wire's tag",
            held.index + 1, held.record.I3 == 0 ? 1 : held.record.I3, held.record.I4, WireNames(held.wires).c_str());
      continue;
    }
    if (last > std::numeric_limits<std::int32_t>::max()) continue;  // the model's limit refuses it
    const auto firstNumber = static_cast<std::int32_t>(first);
    const auto lastNumber = static_cast<std::int32_t>(last);
    if (isTwoPort) {
      (held.end == 0 ? record.I2 : record.I4) = firstNumber;
      (held.end == 0 ? record.I5 : record.I6) = held.end == 0 ? local.I5 : local.I6;
      continue;
    }
    record.F7 = local.F7;
    if (!isLoad || table) {
      record.I3 = firstNumber;
    } else if (range) {
      record.I3 = fromZero && firstNumber == 1 ? 0 : firstNumber;
      record.I4 = lastNumber;
    } else {
      record.I3 = firstNumber;
      record.I4 = held.record.I4 < firstNumber ? held.record.I4 : 0;
    }
  }
  // Deleted from the last: the earlier indexes stay.
  for (std::vector<int>& indexes : gone) {  // both ends of a line may go
    std::sort(indexes.begin(), indexes.end(), std::greater<>());
    indexes.erase(std::unique(indexes.begin(), indexes.end()), indexes.end());
  }
  for (const int i : gone[static_cast<int>(List::Source)]) model.DeleteSource(i);
  for (const int i : gone[static_cast<int>(List::Load)]) model.DeleteLoad(i);
  for (const int i : gone[static_cast<int>(List::Line)]) model.DeleteTwoPort(i);
  for (const int i : gone[static_cast<int>(List::SecondTwoPort)]) {
    const int count = std::clamp(model.SecondTwoPortCount, 0, kSecondTwoPortCapacity);
    std::copy(model.SecondTwoPorts.begin() + i + 1, model.SecondTwoPorts.begin() + count,
              model.SecondTwoPorts.begin() + i);
    model.SecondTwoPorts[static_cast<std::size_t>(count - 1)] = ANTCARD{};
    model.SecondTwoPortCount = count - 1;
  }
  return outcome;
}

int AutoSegmentHoldingPlaces(ANTDEF& model, SegmentedWires which) {
  auto wires = std::make_unique<CRealWires>();
  ExpandElements(*wires, model);
  const HeldAbsolutePlaces held(model, *wires);
  const int withoutSegments = model.AutoSegment(which);
  if (held.Empty()) return withoutSegments;
  ExpandElements(*wires, model);
  const std::vector<ElementMove> moves = std::exchange(model.ElementMoves, {});
  (void)held.WriteBack(model, *wires);
  model.ElementMoves = moves;
  return withoutSegments;
}

std::string TurnGroundedWires(ANTDEF& model) {
  if (!model.HasWireToTurn()) return {};
  auto wires = std::make_unique<CRealWires>();
  ExpandElements(*wires, model);
  const HeldAbsolutePlaces held(model, *wires);
  if (held.Empty()) {
    model.ReverseWires();
    return {};
  }
  auto turned = std::make_unique<ANTDEF>(model);
  turned->ReverseWires();
  ExpandElements(*wires, *turned);
  // The turn moves no element: the moves of a change under way are not this step's.
  const std::vector<ElementMove> moves = std::exchange(turned->ElementMoves, {});
  const HeldAbsolutePlaces::Outcome outcome = held.WriteBack(*turned, *wires);
  turned->ElementMoves = moves;
  if (outcome.refusal.empty()) model = *turned;
  return outcome.refusal;
}

}  // namespace vorlix
