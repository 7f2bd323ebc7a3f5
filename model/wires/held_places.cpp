#include "model/wires/held_places.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <span>

#include "model/wires/record_mirror.h"
#include "model/wires/segment_places.h"
#include "model/wires/segmentation.h"
#include "platform/core/number_text.h"
#include "platform/core/text_lines.h"

namespace vorlix {

namespace {

bool HoldsSegments(const SegmentReference& reference) {
  return reference.Tag == 0 && !(reference.ZeroMeansAll && reference.First == 0 && reference.Last == 0);
}

// The antenna's real wires (a stack's copies count their own segments apart).
std::vector<REALWIRE> AntennaWires(const ANTDEF& model) {
  auto built = std::make_unique<ANTDEF>(model);  // the build places records: the model stays as it is
  auto wires = std::make_unique<CRealWires>();
  TextLines summary;
  BuildRealWires(*wires, *built, summary);
  const int count = std::clamp<int>(wires->AntennaCount, 0, wires->Count);
  return {wires->Wires.begin(), wires->Wires.begin() + count};
}

bool Turned(const REALWIRE& before, const REALWIRE& after) {
  return before.End1() != before.End2() && after.End1() == before.End2() && after.End2() == before.End1();
}

std::string WireNames(const std::vector<REALWIRE>& wires, const std::vector<SegmentSpan>& spans) {
  std::string names;
  for (std::size_t s = 0; s < spans.size(); ++s) {
    if (s > 0) names += s + 1 == spans.size() ? " and " : ", ";
    names += FormatText("%d", wires[static_cast<std::size_t>(spans[s].RealWire)].Tag);
  }
  return names;
}

}  // namespace

HeldAbsolutePlaces::HeldAbsolutePlaces(const ANTDEF& model) {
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

  auto copy = std::make_unique<ANTDEF>(model);
  auto wires = std::make_unique<CRealWires>();
  TextLines summary;
  BuildRealWires(*wires, *copy, summary);
  before_.assign(wires->Wires.begin(), wires->Wires.begin() + std::clamp<int>(wires->AntennaCount, 0, wires->Count));
  for (const Found& f : found) {
    const RecordPlace place = PlaceOf(*wires, f.reference);
    if (!place.Found()) continue;
    const ANTCARD& record = f.list == List::Source ? model.Sources[static_cast<std::size_t>(f.index)]
                            : f.list == List::Load ? model.Loads[static_cast<std::size_t>(f.index)]
                            : f.list == List::Line ? model.Lines[static_cast<std::size_t>(f.index)]
                                                   : model.SecondTwoPorts[static_cast<std::size_t>(f.index)];
    held_.push_back({f.list, f.index, f.end, record, place.Spans});
  }
}

std::string HeldAbsolutePlaces::WriteBack(ANTDEF& model, MovedRanges* moved) const {
  if (held_.empty()) return {};
  const std::vector<REALWIRE> after = AntennaWires(model);
  if (after.size() != before_.size()) return {};  // another structure: no place to carry
  // The model's segments before each real wire: tag 0 counts them.
  std::vector<std::int64_t> offset(after.size() + 1, 0);
  std::vector<std::int64_t> offsetBefore(after.size() + 1, 0);
  std::vector<CountedWire> counted(after.size());
  for (std::size_t r = 0; r < after.size(); ++r) {
    counted[r] = {SegmentsOfRealWire(before_[r]), SegmentsOfRealWire(after[r])};
    offset[r + 1] = offset[r] + counted[r].After;
    offsetBefore[r + 1] = offsetBefore[r] + counted[r].Before;
  }

  std::string refusal;
  for (const Held& held : held_) {
    ANTCARD& record = held.list == List::Source ? model.Sources[static_cast<std::size_t>(held.index)]
                      : held.list == List::Load ? model.Loads[static_cast<std::size_t>(held.index)]
                      : held.list == List::Line ? model.Lines[static_cast<std::size_t>(held.index)]
                                                : model.SecondTwoPorts[static_cast<std::size_t>(held.index)];
    const bool isLoad = held.list == List::Load;
    const bool isTwoPort = held.list == List::Line || held.list == List::SecondTwoPort;
    const bool table = isLoad && held.record.I1 == LoadType::ValueTable;
    const bool fromZero = isLoad && !table && held.record.I3 == 0;  // segments 1..I4
    const bool range = isLoad && !table && (fromZero || held.record.I4 >= held.record.I3);

    // A range of segments segmented again (no wire turned) follows the rule of its kind.
    // (a wire between its spans counts: one without segments may have got some)
    const auto spanned = std::span(counted).subspan(
        static_cast<std::size_t>(held.spans.front().RealWire),
        static_cast<std::size_t>(held.spans.back().RealWire - held.spans.front().RealWire + 1));
    const bool segmentedAgain =
        std::ranges::any_of(spanned, [](const CountedWire& wire) { return wire.Before != wire.After; });
    const bool turnedAny = std::ranges::any_of(held.spans, [&](const SegmentSpan& span) {
      return Turned(before_[static_cast<std::size_t>(span.RealWire)], after[static_cast<std::size_t>(span.RealWire)]);
    });
    const bool lumpedSingle = held.spans.size() == 1 && held.spans.front().First == held.spans.front().Last &&
                              RangeKindOf(held.record) == RangeKind::Lumped;
    const bool ruled = isLoad && !table && held.record.I1 != LoadType::CoaxTransformer;
    if (ruled && segmentedAgain && !turnedAny && !lumpedSingle) {
      const SegmentRange was{
          offsetBefore[static_cast<std::size_t>(held.spans.front().RealWire)] + held.spans.front().First,
          offsetBefore[static_cast<std::size_t>(held.spans.back().RealWire)] + held.spans.back().Last};
      const SegmentRange now = RangeAfterSegmentation(RangeKindOf(held.record), was, counted);
      if (now.Last > std::numeric_limits<std::int32_t>::max()) continue;  // the model's limit refuses it
      record.I3 = fromZero && now.First == 1 ? 0 : static_cast<std::int32_t>(now.First);
      record.I4 = static_cast<std::int32_t>(now.Last);
      if (moved != nullptr) moved->Add(held.index, 0, was, now);
      continue;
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
    for (const SegmentSpan& span : held.spans) {
      const REALWIRE& was = before_[static_cast<std::size_t>(span.RealWire)];
      const REALWIRE& now = after[static_cast<std::size_t>(span.RealWire)];
      const int oldCount = SegmentsOfRealWire(was);
      const int newCount = SegmentsOfRealWire(now);
      if (newCount <= 0) {
        lost = true;
        break;
      }
      const bool turned = Turned(was, now);
      if (held.spans.size() > 1) {
        int first = span.First;
        int last = span.Last;
        if (turned) {
          first = MirroredSegment(span.Last, oldCount);
          last = MirroredSegment(span.First, oldCount);
        }
        spans.push_back({span.RealWire, first, last});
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
      } else if (oldCount != newCount) {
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
      spans.push_back({span.RealWire, segment, last});
    }
    if (lost || spans.empty()) continue;

    // One range of the model's segments, or none.
    bool oneRange = true;
    for (std::size_t s = 1; s < spans.size(); ++s)
      oneRange = oneRange && offset[static_cast<std::size_t>(spans[s].wire)] + spans[s].first ==
                                 offset[static_cast<std::size_t>(spans[s - 1].wire)] + spans[s - 1].last + 1;
    const std::int64_t first = offset[static_cast<std::size_t>(spans.front().wire)] + spans.front().first;
    const std::int64_t last = offset[static_cast<std::size_t>(spans.back().wire)] + spans.back().last;
    if (!oneRange) {
      if (refusal.empty())
        refusal = FormatText(
            "Load %d on segments %d to %d of the model lies on wires %s, and a wire turned to start at the ground "
            "counts its segments from the other end, so the load would no longer be one range of segments: give "
            "it as one load on each wire, by the wire's tag",
            held.index + 1, held.record.I3 == 0 ? 1 : held.record.I3, held.record.I4,
            WireNames(before_, held.spans).c_str());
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
  return refusal;
}

std::string TurnGroundedWires(ANTDEF& model) {
  const HeldAbsolutePlaces held(model);
  if (held.Empty()) {
    model.ReverseWires();
    return {};
  }
  auto turned = std::make_unique<ANTDEF>(model);
  if (!turned->ReverseWires()) return {};
  std::string refusal = held.WriteBack(*turned);
  if (refusal.empty()) model = *turned;
  return refusal;
}

}  // namespace vorlix
