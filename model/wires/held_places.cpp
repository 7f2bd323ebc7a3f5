// The hold of the records' places, and the steps outside the document that renumber a model's
// segments through it.
#include "model/wires/held_places.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "model/wires/record_place.h"
#include "model/wires/segment_places.h"

namespace vorlix {

namespace {

// Only wires of kind GA or GH count as curve pieces; HeldWireAt narrows this further to pieces the
// element itself made.
bool IsCurvePiece(const REALWIRE& wire) { return wire.Kind == CardKind::GA || wire.Kind == CardKind::GH; }

}  // namespace

// Gathers what a hold needs to find the wire again after a change: its key, the element in its
// Element field (kept as origin), its tag, and the count its held numbers refer to.
HeldWire HeldWireAt(const CRealWires& wires, int realWire) {
  const REALWIRE& wire = wires.Wires[static_cast<std::size_t>(realWire)];
  const WireKey key = KeyOf(wires, realWire);
  HeldWire held{key, wire.Element, wire.Tag, 0, false};
  // A GA or GH wire whose Element differs from its key's element (a copy) is held like a straight
  // wire, by its own segment count.
  held.piece_of_curve = IsCurvePiece(wire) && wire.Element == key.element;
  // A negative segment count is held as 0. A curve piece starts at 1 and is then given its curve's
  // piece count, e.g. 8 for an element that made 8 real wires.
  held.segments = held.piece_of_curve ? 1 : std::max<std::int32_t>(wire.Segments, 0);
  if (held.piece_of_curve) {
    const ElementWires curve = WiresOfElement(wires, key.element);
    held.segments = std::max(curve.end - curve.first, 1);  // a curve counts its pieces
  }
  return held;
}

namespace {

// The place of segment `segment` of real wire `realWire`: along the whole curve for a piece of
// an arc or helix.
HeldPoint PointOf(const CRealWires& wires, int realWire, int segment) {
  // A curve piece's place is its piece's place along the whole curve. The key counts pieces from 0
  // and SegmentPlace counts from 1, hence the +1. Otherwise it is the segment's place on its own
  // wire.
  HeldPoint point{HeldWireAt(wires, realWire), 0.5};
  point.place = point.wire.piece_of_curve ? SegmentPlace(point.wire.key.piece + 1, point.wire.segments)
                                          : SegmentPlace(segment, point.wire.segments);
  return point;
}

// Sources whose I1 is neither 0 nor 5 get no held place: HoldSource leaves their end AsIs, so
// WriteBack leaves them unchanged.
bool IsVoltageSource(const ANTCARD& source) { return source.I1 == 0 || source.I1 == 5; }

HeldEnd HoldEnd(const CRealWires& wires, const SegmentReference& reference, HeldEnd::Shape shape) {
  HeldEnd end;
  end.absolute = reference.Tag == 0;
  end.tag = reference.Tag;
  // A range starting at 0 that means "all" is counted from 1. For example, First 0 and Last 12 are
  // held as 1 to 12.
  end.given = {reference.First == 0 && reference.ZeroMeansAll ? 1 : reference.First, reference.Last};
  RecordPlace place = PlaceOf(wires, reference);
  // On a tag none of whose wires is calculated the record keeps its place there all the same.
  if (place.Fault == PlaceFault::NotCalculated && shape != HeldEnd::Shape::Tag) {
    // Only a Tag-shaped end skips this, since it follows the tag's wires whatever their segments
    // are.
    place.Spans = SpansOnUncalculatedTag(wires, reference);
    if (!place.Spans.empty()) place.Fault = PlaceFault::None;
  }
  if (!place.Found() || shape == HeldEnd::Shape::Tag) {
    // A tag that names wires keeps following them; numbers on tag 0 that name no segment stay.
    if (end.absolute) return end;
    // Only the first AntennaCount real wires are searched, never more than are in use.
    const int antenna = std::clamp<int>(wires.AntennaCount, 0, wires.UsedWireCount());
    int only = -1;
    for (int r = 0; r < antenna; ++r) {
      if (wires.Wires[static_cast<std::size_t>(r)].Tag != reference.Tag) continue;
      end.tag_wires.push_back(HeldWireAt(wires, r));
      // After the loop, `only` holds the wire's index only when exactly one wire has the tag. A
      // second match resets it to -1 for good.
      only = end.tag_wires.size() == 1 ? r : -1;
    }
    // No wire has the tag, so the end stays AsIs.
    if (end.tag_wires.empty()) return end;
    // A point on the one straight wire of its tag, which holds no segments (a count below 1),
    // names no segment: it is held at the wire's middle, where it goes once the wire has some.
    const bool noSegments = only >= 0 && wires.Wires[static_cast<std::size_t>(only)].Kind == CardKind::GW &&
                            wires.Wires[static_cast<std::size_t>(only)].Segments < 1;
    if (shape == HeldEnd::Shape::Point && noSegments) {
      end.shape = HeldEnd::Shape::Point;
      end.points.push_back({end.tag_wires.front(), 0.5});
      end.tag_wires.clear();
      return end;
    }
    end.shape = HeldEnd::Shape::Tag;
    return end;
  }
  end.shape = shape;
  // Spans are renumbered one after another in the record's own counting. For example, with First
  // 5, a span 3..6 gets 5..8 and the next span 1..2 gets 9..10.
  std::int64_t counted = end.given.First;  // the numbers of the spans in the record's counting
  for (const SegmentSpan& span : place.Spans) {
    const SegmentRange given{counted, counted + span.Last - span.First};
    counted = given.Last + 1;
    switch (shape) {
      case HeldEnd::Shape::Point:
        end.points.push_back(PointOf(wires, span.RealWire, span.First));
        // A point holds just its first span.
        return end;
      case HeldEnd::Shape::Lumped: {
        const HeldPoint point = PointOf(wires, span.RealWire, span.First);
        // Each span is held with the place of its first segment. WriteLumped follows the wire
        // using this place.
        end.spans.push_back({point.wire, span.First, span.Last, point.place, given});
        break;
      }
      case HeldEnd::Shape::Distributed: {
        const HeldWire wire = HeldWireAt(wires, span.RealWire);
        if (wire.piece_of_curve) {
          const double n = wire.segments;
          // A curve piece covers its share of the curve. Piece 2 of 8 covers 0.25 to 0.375.
          end.extents.push_back({wire, wire.key.piece / n, (wire.key.piece + 1) / n, given});
        } else {
          const double n = std::max(wire.segments, 1);
          // A straight span covers from the start of its first segment to the end of its last.
          // Segments 3..6 of 10 cover 0.2 to 0.6. The max keeps n at least 1.
          end.extents.push_back({wire, (span.First - 1) / n, span.Last / n, given});
        }
        break;
      }
      case HeldEnd::Shape::AsIs:
      case HeldEnd::Shape::Tag:
        break;
    }
  }
  return end;
}

HeldRecord HoldSource(const CRealWires& wires, const ANTCARD& source) {
  HeldRecord held{source, {}, {}, 1};
  if (IsVoltageSource(source)) held.ends[0] = HoldEnd(wires, SourceReference(source), HeldEnd::Shape::Point);
  return held;
}

HeldRecord HoldLoad(const CRealWires& wires, const ANTCARD& load, const LoadValueTable& table) {
  HeldRecord held{load, table, {}, 1};
  const SegmentReference reference = LoadReference(load);
  // Tag 0 with I3 and I4 both 0 loads every wire, so the end stays AsIs.
  if (reference.Tag == 0 && load.I3 == 0 && load.I4 == 0) return held;  // every wire
  HeldEnd::Shape shape = HeldEnd::Shape::Point;
  // For example, I3 4 with I4 4 stays Point, I3 4 with I4 7 is Lumped, and I3 0 on a non-zero tag
  // is Tag.
  if (reference.Tag != 0 && load.I3 == 0) {
    shape = HeldEnd::Shape::Tag;  // the whole tag
  } else if (RangeKindOf(load) == RangeKind::Distributed) {
    shape = HeldEnd::Shape::Distributed;
  } else if (load.I1 != LoadType::ValueTable && load.I1 != LoadType::CoaxTransformer &&
             (load.I3 == 0 || load.I4 > load.I3)) {
    shape = HeldEnd::Shape::Lumped;
  }
  held.ends[0] = HoldEnd(wires, reference, shape);
  return held;
}

HeldRecord HoldTwoPort(const CRealWires& wires, const ANTCARD& twoPort) {
  HeldRecord held{twoPort, {}, {}, 2};
  // A line or network holds two ends, each as a single point.
  for (int end = 0; end < 2; ++end)
    held.ends[static_cast<std::size_t>(end)] = HoldEnd(wires, TwoPortEndReference(twoPort, end), HeldEnd::Shape::Point);
  return held;
}

}  // namespace

// The slots of held_ are filled in order: sources, loads, lines, then second two-ports. A load
// with no matching table gets an empty LoadValueTable.
HeldPlaces::HeldPlaces(const RecordLists& records, const CRealWires& wires) {
  for (const ANTCARD& source : records.sources) held_[0].push_back(HoldSource(wires, source));
  for (std::size_t l = 0; l < records.loads.size(); ++l)
    held_[1].push_back(
        HoldLoad(wires, records.loads[l], l < records.tables.size() ? records.tables[l] : LoadValueTable{}));
  for (const ANTCARD& line : records.lines) held_[2].push_back(HoldTwoPort(wires, line));
  for (const ANTCARD& twoPort : records.second_two_ports) held_[3].push_back(HoldTwoPort(wires, twoPort));
}

void HeldPlaces::TakeEdited(const RecordLists& edited) {
  TakeOwn(edited, [&](RecordList list, int i) {
    return !SamePlaceWords(held_[static_cast<std::size_t>(list)][static_cast<std::size_t>(i)].record,
                           edited.List(list)[static_cast<std::size_t>(i)]);
  });
}

// When a list's length changed, every record in it gets AsIs ends, so WriteBack writes them
// exactly as `lists` gives them.
void HeldPlaces::TakeOwn(const RecordLists& lists, const std::function<bool(RecordList, int)>& own) {
  for (const RecordList list : kRecordLists) {
    std::vector<HeldRecord>& held = held_[static_cast<std::size_t>(list)];
    const std::vector<ANTCARD>& now = lists.List(list);
    const auto tableOf = [&](std::size_t i) {
      return list == RecordList::Load && i < lists.tables.size() ? lists.tables[i] : LoadValueTable{};
    };
    if (now.size() != held.size()) {
      held.clear();
      for (std::size_t i = 0; i < now.size(); ++i) held.push_back({now[i], tableOf(i), {}, 1});
      continue;
    }
    for (std::size_t i = 0; i < now.size(); ++i) {
      // An owned record loses its held ends. The other records keep their ends but take the new
      // words and table.
      if (own(list, static_cast<int>(i))) held[i] = {now[i], tableOf(i), {}, 1};
      held[i].record = now[i];
      held[i].table = tableOf(i);
      // Written in the form the record now has: the tag it is given on (the model text names
      // a record on tag 0 by its wire).
      for (int e = 0; e < held[i].end_count; ++e) {
        const SegmentReference reference = list == RecordList::Source ? SourceReference(now[i])
                                           : list == RecordList::Load ? LoadReference(now[i])
                                                                      : TwoPortEndReference(now[i], e);
        // The form written back follows this: Place numbers on tag 0 when `absolute` is set, and
        // on the wire's tag otherwise.
        held[i].ends[static_cast<std::size_t>(e)].absolute = reference.Tag == 0;
        held[i].ends[static_cast<std::size_t>(e)].tag = reference.Tag;
      }
    }
  }
}

void HeldPlaces::TakeParked(const std::vector<ParkedRecord>& parked) {
  for (const ParkedRecord& p : parked) {
    std::vector<HeldRecord>& held = held_[static_cast<std::size_t>(p.list)];
    // A parked index that no longer exists in the list is ignored.
    if (p.index < 0 || p.index >= static_cast<int>(held.size())) continue;
    HeldRecord& now = held[static_cast<std::size_t>(p.index)];
    if (!SamePlaceWords(now.record, p.record)) continue;  // its place edited since: the edit's
    const ANTCARD record = now.record;
    // The parked ends are restored, but the record keeps its current words, so a change to its
    // values alone still holds.
    now = p.held;
    now.record = record;
  }
}

RecordsOnElement RecordsOnlyOn(const ANTDEF& model, const CRealWires& wires, int element) {
  RecordsOnElement records;
  const ElementWires made = WiresOfElement(wires, element);
  // Its own wires, and the copies later cards make of them, which go with it.
  const auto goes = [&](int r) {
    const REALWIRE& wire = wires.Wires[static_cast<std::size_t>(r)];
    // Besides the wires the element made, any copy whose Element is this element goes with it.
    return (r >= made.first && r < made.end) || (wire.IsCopy != 0 && wire.Element == element);
  };
  const auto onlyThere = [&](const SegmentReference& reference) {
    const RecordPlace place = PlaceOf(wires, reference);
    if (!place.Found()) {
      // A tag whose segments name nothing goes with the wires it names.
      if (reference.Tag == 0) return false;
      bool named = false;
      for (int r = 0; r < std::clamp<int>(wires.AntennaCount, 0, wires.UsedWireCount()); ++r) {
        if (wires.Wires[static_cast<std::size_t>(r)].Tag != reference.Tag) continue;
        if (!goes(r)) return false;
        named = true;
      }
      // Every wire with the tag must go, and at least one must exist.
      return named;
    }
    // A record on every wire lies on the other elements too.
    if (place.EveryWire) return false;
    return std::all_of(place.Spans.begin(), place.Spans.end(),
                       [&](const SegmentSpan& span) { return goes(span.RealWire); });
  };
  // An element that made no wires has no records of its own.
  if (made.first == made.end) return records;
  for (int s = 0; s < std::clamp(model.SourceCount, 0, kSourceCapacity); ++s) {
    const ANTCARD& source = model.Sources[static_cast<std::size_t>(s)];
    if (IsVoltageSource(source) && onlyThere(SourceReference(source))) records.sources.push_back(s);
  }
  for (int l = 0; l < std::clamp(model.LoadCount, 0, kLoadCapacity); ++l)
    if (onlyThere(LoadReference(model.Loads[static_cast<std::size_t>(l)]))) records.loads.push_back(l);
  for (int t = 0; t < std::clamp(model.LineCount, 0, kLineCapacity); ++t) {
    const ANTCARD& line = model.Lines[static_cast<std::size_t>(t)];
    // One end lying only on the element is enough for a line to go with it.
    if (onlyThere(TwoPortEndReference(line, 0)) || onlyThere(TwoPortEndReference(line, 1))) records.lines.push_back(t);
  }
  return records;
}

HeldPlaces::Outcome TurnGroundedWires(ANTDEF& model, CRealWires& wires) {
  if (!model.HasWireToTurn()) return {};
  // The hold reads the real wires as they were before the turn.
  ExpandElements(wires, model);
  const HeldPlaces held(RecordLists::Of(model), wires);
  ChangeLog log;
  model.ReverseWires(log);
  // After the turn, the wires are expanded again so WriteBack finds each element's new wires, and
  // the log tells it which ones were turned.
  ExpandElements(wires, model);
  return held.WriteBack(model, wires, log);
}

HeldPlaces::Outcome AutoSegmentHoldingPlaces(ANTDEF& model, SegmentedWires which) {
  auto wires = std::make_unique<CRealWires>();
  ExpandElements(*wires, model);
  const HeldPlaces held(RecordLists::Of(model), *wires);
  (void)model.AutoSegment(which);
  ExpandElements(*wires, model);
  return held.WriteBack(model, *wires, ChangeLog{});
}

}  // namespace vorlix
