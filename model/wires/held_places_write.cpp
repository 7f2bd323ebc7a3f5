// HeldPlaces::WriteBack: every record written again from its place, in the form it was given.
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <tuple>

#include "model/wires/held_places.h"
#include "model/wires/record_place.h"
#include "model/wires/segment_places.h"
#include "platform/core/number_text.h"

namespace vorlix {

namespace {

// Where a held wire went.
struct Found {
  enum class State { Gone, Lost, Uncounted, Counted };
  State state = State::Lost;
  int real_wire = -1;
  int segments = 0;    // in the counting
  double place = 0.5;  // the held place on that wire: mirrored on a turned wire; a curve's along the curve
};

Found Follow(const HeldWire& held, double place, const CRealWires& wires, const ChangeLog& log) {
  const ChangeLog::Fate fate = log.FateOf(held.key.element);
  if (fate.element < 0) return {Found::State::Gone};
  const ElementWires made = WiresOfElement(wires, fate.element);
  Found found;
  found.place = place;
  if (held.piece_of_curve) {
    // A curve's segments are its pieces: the piece its place lies in.
    const int pieces = made.end - made.first;
    if (pieces <= 0) return found;
    found.real_wire = made.first + SegmentAt(place, pieces) - 1;
  } else {
    if (held.key.piece >= made.end - made.first) return found;
    found.real_wire = made.first + held.key.piece;
    if (log.FateOf(held.origin).turned) found.place = 1.0 - place;
  }
  found.segments = SegmentsOfRealWire(wires.Wires[static_cast<std::size_t>(found.real_wire)]);
  found.state = found.segments > 0 ? Found::State::Counted : Found::State::Uncounted;
  return found;
}

// The segment of its real wire a found place lies in; a wire not calculated by its own count.
int SegmentOf(const Found& found, const CRealWires& wires) {
  const REALWIRE& wire = wires.Wires[static_cast<std::size_t>(found.real_wire)];
  if (wire.Kind == CardKind::GA || wire.Kind == CardKind::GH) return 1;
  return SegmentAt(found.place, found.segments > 0 ? found.segments : std::max<std::int32_t>(wire.Segments, 1));
}

// A held wire as it is after the change (a parked record is held on again from there), its
// places still counted as held; one that went stays as it was. True when it was turned.
bool Rekey(HeldWire& wire, const CRealWires& wires, const ChangeLog& log) {
  const Found found = Follow(wire, 0.5, wires, log);
  if (found.real_wire < 0) return false;
  const bool turned = !wire.piece_of_curve && log.FateOf(wire.origin).turned;
  const HeldWire now = HeldWireAt(wires, found.real_wire);
  wire.key = now.key;
  wire.origin = now.origin;
  wire.tag = now.tag;
  return turned;
}

HeldRecord Rekeyed(HeldRecord held, const CRealWires& wires, const ChangeLog& log) {
  for (HeldEnd& end : held.ends) {
    for (HeldPoint& point : end.points)
      if (Rekey(point.wire, wires, log)) point.place = 1.0 - point.place;
    for (HeldSpan& span : end.spans)
      if (Rekey(span.wire, wires, log))
        span = {span.wire, span.wire.segments - span.last + 1, span.wire.segments - span.first + 1, span.place};
    for (HeldExtent& extent : end.extents)
      if (Rekey(extent.wire, wires, log)) extent = {extent.wire, 1.0 - extent.to, 1.0 - extent.from};
    for (HeldWire& wire : end.tag_wires) (void)Rekey(wire, wires, log);
  }
  return held;
}

// Segments first..last of a real wire with `in_series` loads on each.
struct Run {
  int real_wire = 0;
  int first = 0;
  int last = 0;
  int in_series = 1;
};

// A lumped range over more segments of a wire than this is followed segment by segment only
// where its wire keeps its count.
constexpr std::int64_t kMostSegmentsFollowed = 1 << 20;

// A segment of the antenna after the change, numbered in a record's form.
struct Placed {
  std::int32_t tag = 0;  // the form's tag: 0 on tag 0, else the wire's
  std::int64_t number = 0;
};

bool Fits(std::int64_t number) { return number >= 0 && number <= std::numeric_limits<std::int32_t>::max(); }

// A lumped load that holds the loads of `n` segments in series: each impedance n times.
void InSeries(ANTCARD& load, int n) {
  if (n <= 1) return;
  switch (load.I1) {
    case LoadType::RlcSeries:
    case LoadType::RlcParallel:
      load.F1 *= n;
      load.F2 *= n;
      if (load.F3 != 0.0) load.F3 /= n;  // no capacitor stays none
      break;
    case LoadType::ResistanceReactance:
      load.F1 *= n;
      load.F2 *= n;
      break;
    default:
      break;
  }
}

std::string Numbers(const SegmentRange& range) {
  if (range.First == range.Last) return FormatText("segment %lld", static_cast<long long>(range.First));
  return FormatText("segments %lld to %lld", static_cast<long long>(range.First), static_cast<long long>(range.Last));
}

// "Load 1, given on segment 17 of the model," as a reason begins.
std::string Given(const HeldEnd& end, const std::string& name) {
  if (end.absolute) return FormatText("%s, given on %s of the model,", name.c_str(), Numbers(end.given).c_str());
  return FormatText("%s, given on %s of wire %d,", name.c_str(), Numbers(end.given).c_str(), end.tag);
}

std::string UncalculatedText(const HeldEnd& end, const std::string& name, std::int32_t tag) {
  return FormatText(
      "%s lies on wire %d, which is not calculated (its \"Conductor\" box is unticked): no segment number of %s "
      "names it; tick the box again, or give it on another wire",
      Given(end, name).c_str(), tag, end.absolute ? "the model" : "its tag");
}

std::string LostText(const HeldEnd& end, const std::string& name, std::int32_t tag) {
  return FormatText(
      "%s lay on wire %d, which the change took out of the model's wires: it cannot be placed; give it "
      "again on a wire of the model",
      Given(end, name).c_str(), tag);
}

std::string GoneText(const HeldEnd& end, const std::string& name, std::int32_t tag) {
  return FormatText("%s lay on wire %d: it went with the wire deleted, as a record given by the wire's tag does.",
                    Given(end, name).c_str(), tag);
}

std::string BeyondText(const HeldEnd& end, const std::string& name) {
  return FormatText("%s would lie beyond the segment numbers the model holds: give it again", Given(end, name).c_str());
}

// What one held record became.
struct Written {
  enum class State { Written, Gone, Parked };
  State state = State::Written;
  std::vector<ANTCARD> records;
  std::vector<LoadValueTable> tables;
  std::string text;                 // why it went (a record on tag 0) or is parked
  std::optional<MovedRange> moved;  // its index is set when the lists are put together
  HeldRecord held;                  // parked: held on the wires as they now are
};

class Writer {
 public:
  Writer(const CRealWires& wires, const ChangeLog& log) : wires_(wires), log_(log), numbering_(wires) {}

  Written Write(RecordList list, const std::string& name, const HeldRecord& held) const;

 private:
  Placed Place(bool absolute, int realWire, int segment) const {
    if (absolute) return {0, numbering_.Absolute(realWire, segment)};
    return {wires_.Wires[static_cast<std::size_t>(realWire)].Tag, numbering_.OnTag(realWire, segment)};
  }
  std::int32_t TagOf(const Found& found) const { return wires_.Wires[static_cast<std::size_t>(found.real_wire)].Tag; }
  // Why no number of the end's form names the place found, or empty when one does.
  std::string Unnamed(const HeldEnd& end, const std::string& name, const Found& found, std::int32_t heldTag) const;
  // One end written into `record`; the reason when it cannot be (state Gone, or a park).
  std::string WriteEnd(const HeldEnd& end, RecordList list, int endIndex, const std::string& name, ANTCARD& record,
                       Written::State& state) const;
  void WriteLumped(const HeldEnd& end, const std::string& name, const HeldRecord& held, Written& written) const;
  void WriteDistributed(const HeldEnd& end, const std::string& name, const HeldRecord& held, Written& written) const;
  void Park(Written& written, std::string text, const HeldRecord& held) const {
    written.state = Written::State::Parked;
    written.text = std::move(text);
    written.records = {held.record};
    written.tables = {held.table};
    written.held = Rekeyed(held, wires_, log_);
  }
  // The record of a range: `first` to `last` on one form, `n` loads in series on each segment.
  void AddRange(const HeldEnd& end, const HeldRecord& held, const Placed& first, const Placed& last, int n,
                Written& written, MovedRange& moved) const;

  const CRealWires& wires_;
  const ChangeLog& log_;
  SegmentNumbering numbering_;
};

std::string Writer::Unnamed(const HeldEnd& end, const std::string& name, const Found& found,
                            std::int32_t heldTag) const {
  if (found.state == Found::State::Lost) return LostText(end, name, heldTag);
  if (found.state == Found::State::Uncounted && (end.absolute || numbering_.TagShared(found.real_wire)))
    return UncalculatedText(end, name, TagOf(found));
  return {};
}

std::string Writer::WriteEnd(const HeldEnd& end, RecordList list, int endIndex, const std::string& name,
                             ANTCARD& record, Written::State& state) const {
  const bool twoPort = list == RecordList::Line || list == RecordList::SecondTwoPort;
  std::int32_t& tagWord = twoPort ? (endIndex == 0 ? record.I1 : record.I3) : record.I2;
  if (end.shape == HeldEnd::Shape::AsIs) return {};
  if (end.shape == HeldEnd::Shape::Tag) {
    for (const HeldWire& held : end.tag_wires) {
      const Found found = Follow(held, 0.5, wires_, log_);
      if (found.real_wire < 0) continue;
      tagWord = TagOf(found);
      return {};
    }
    state = Written::State::Gone;
    return {};
  }
  const HeldPoint& point = end.points.front();
  const Found found = Follow(point.wire, point.place, wires_, log_);
  if (found.state == Found::State::Gone) {
    state = Written::State::Gone;
    return GoneText(end, name, point.wire.tag);
  }
  if (std::string why = Unnamed(end, name, found, point.wire.tag); !why.empty()) return why;
  // A wire not calculated, named by a tag of its own, keeps its segment: Start names the wire.
  const int segment = SegmentOf(found, wires_);
  const Placed placed = Place(end.absolute, found.real_wire, segment);
  if (!Fits(placed.number)) return BeyondText(end, name);
  const auto number = static_cast<std::int32_t>(placed.number);
  // A record whose numbers stay is left as it is, position words and all.
  if (tagWord == placed.tag && (twoPort ? (endIndex == 0 ? record.I2 : record.I4) : record.I3) == number) return {};
  const double fraction = SegmentPlace(
      segment, std::max<std::int32_t>(wires_.Wires[static_cast<std::size_t>(found.real_wire)].Segments, 1));
  tagWord = placed.tag;
  if (twoPort) {
    (endIndex == 0 ? record.I2 : record.I4) = number;
    (endIndex == 0 ? record.I5 : record.I6) = static_cast<std::int32_t>(std::lround(fraction * 10000.0));
    return {};
  }
  if (list == RecordList::Load && record.I1 != LoadType::ValueTable && record.I1 != LoadType::CoaxTransformer) {
    // One segment stays one: as a range of one, or with its last segment left below the first.
    if (record.I4 == record.I3)
      record.I4 = number;
    else if (record.I4 > number)
      record.I4 = 0;
  }
  record.I3 = number;
  record.F7 = fraction;
  return {};
}

void Writer::AddRange(const HeldEnd& end, const HeldRecord& held, const Placed& first, const Placed& last, int n,
                      Written& written, MovedRange& moved) const {
  ANTCARD load = held.record;
  const bool same = n == 1 && load.I2 == first.tag &&
                    SegmentRange{load.I3 == 0 ? 1 : load.I3, load.I4} == SegmentRange{first.number, last.number};
  moved.after.push_back({{first.number, last.number}, n});
  written.tables.push_back(held.table);
  if (same) {  // left as it is
    written.records.push_back(load);
    return;
  }
  load.I2 = first.tag;
  // Segments 1 to N of the model given from segment 0 keep that form.
  load.I3 = end.absolute && held.record.I3 == 0 && first.number == 1 ? 0 : static_cast<std::int32_t>(first.number);
  load.I4 = static_cast<std::int32_t>(last.number);
  InSeries(load, n);
  written.records.push_back(load);
}

void Writer::WriteLumped(const HeldEnd& end, const std::string& name, const HeldRecord& held, Written& written) const {
  // Each loaded segment's load goes on the new segment its centre lies in; several on one add
  // up. A wire counted as before keeps its segments (turned, in the other order).
  std::vector<Run> runs;
  std::int32_t goneTag = -1;
  for (const HeldSpan& span : end.spans) {
    const Found found = Follow(span.wire, span.place, wires_, log_);
    if (found.state == Found::State::Gone) {
      goneTag = span.wire.tag;
      continue;
    }
    if (found.state != Found::State::Counted) {
      std::string why = Unnamed(end, name, found, span.wire.tag);
      if (why.empty()) why = UncalculatedText(end, name, TagOf(found));  // a range spans calculated wires only
      return Park(written, std::move(why), held);
    }
    if (span.wire.piece_of_curve) {
      runs.push_back({found.real_wire, 1, 1, 1});
      continue;
    }
    const int n = span.wire.segments;
    const int m = found.segments;
    const bool turned = log_.FateOf(span.wire.origin).turned;
    if (n == m) {
      runs.push_back(turned ? Run{found.real_wire, m - span.last + 1, m - span.first + 1, 1}
                            : Run{found.real_wire, span.first, span.last, 1});
      continue;
    }
    if (static_cast<std::int64_t>(span.last) - span.first >= kMostSegmentsFollowed)
      return Park(written,
                  FormatText("%s loads more segments of wire %d than a new segmentation follows one by one: give the "
                             "range again on the wire as it is now",
                             Given(end, name).c_str(), span.wire.tag),
                  held);
    for (int k = span.first; k <= span.last; ++k) {
      const double place = SegmentPlace(k, n);
      const int segment = SegmentAt(turned ? 1.0 - place : place, m);
      runs.push_back({found.real_wire, segment, segment, 1});
    }
  }
  if (runs.empty()) {
    written.state = Written::State::Gone;
    if (goneTag >= 0) written.text = GoneText(end, name, goneTag);
    return;
  }
  // In the order counted; loads on one segment add up, and runs that follow one another in the
  // record's counting with as many loads on each segment make one record.
  std::sort(runs.begin(), runs.end(),
            [](const Run& a, const Run& b) { return std::tie(a.real_wire, a.first) < std::tie(b.real_wire, b.first); });
  std::vector<Run> single;
  for (const Run& run : runs) {
    if (!single.empty() && single.back().real_wire == run.real_wire && single.back().first == single.back().last &&
        run.first == run.last && single.back().first == run.first)
      single.back().in_series += run.in_series;
    else
      single.push_back(run);
  }
  std::vector<std::tuple<Placed, Placed, int>> records;
  for (const Run& run : single) {
    const Placed first = Place(end.absolute, run.real_wire, run.first);
    const Placed last = Place(end.absolute, run.real_wire, run.last);
    if (!Fits(last.number)) return Park(written, BeyondText(end, name), held);
    if (!records.empty()) {
      auto& [was_first, was_last, in_series] = records.back();
      if (was_last.tag == first.tag && was_last.number + 1 == first.number && in_series == run.in_series) {
        was_last = last;
        continue;
      }
    }
    records.emplace_back(first, last, run.in_series);
  }
  MovedRange moved{0, std::get<0>(records.front()).tag, end.tag, end.given, {}};
  for (const auto& [first, last, in_series] : records) AddRange(end, held, first, last, in_series, written, moved);
  if (moved.after.size() != 1 || moved.after.front().in_series != 1 || moved.after.front().segments != end.given ||
      moved.tag != moved.tag_before)
    written.moved = moved;
}

void Writer::WriteDistributed(const HeldEnd& end, const std::string& name, const HeldRecord& held,
                              Written& written) const {
  // Each wire's part keeps its extent: the new segments whose centres it covers.
  std::vector<std::pair<Placed, Placed>> runs;
  std::int32_t goneTag = -1;
  for (const HeldExtent& extent : end.extents) {
    const Found found = Follow(extent.wire, 0.5, wires_, log_);
    if (found.state == Found::State::Gone) {
      goneTag = extent.wire.tag;
      continue;
    }
    if (found.state != Found::State::Counted) {
      std::string why = Unnamed(end, name, found, extent.wire.tag);
      if (why.empty()) why = UncalculatedText(end, name, TagOf(found));
      return Park(written, std::move(why), held);
    }
    const bool turned = !extent.wire.piece_of_curve && log_.FateOf(extent.wire.origin).turned;
    const double from = turned ? 1.0 - extent.to : extent.from;
    const double to = turned ? 1.0 - extent.from : extent.to;
    if (extent.wire.piece_of_curve) {
      // The pieces of the curve whose middles the extent covers.
      const ElementWires made = WiresOfElement(wires_, log_.FateOf(extent.wire.key.element).element);
      const int pieces = made.end - made.first;
      const int a = std::clamp(static_cast<int>(std::llround(from * pieces)), 0, pieces - 1);
      const int b = std::clamp(static_cast<int>(std::llround(to * pieces)), a + 1, pieces);
      runs.emplace_back(Place(end.absolute, made.first + a, 1), Place(end.absolute, made.first + b - 1, 1));
      continue;
    }
    const int n = found.segments;
    int first = static_cast<int>(std::clamp<long long>(std::llround(from * n) + 1, 1, n));
    int last = static_cast<int>(std::clamp<long long>(std::llround(to * n), 1, n));
    if (last < first) first = last = SegmentAt((from + to) / 2.0, n);  // now shorter than a segment
    runs.emplace_back(Place(end.absolute, found.real_wire, first), Place(end.absolute, found.real_wire, last));
  }
  if (runs.empty()) {
    written.state = Written::State::Gone;
    if (goneTag >= 0) written.text = GoneText(end, name, goneTag);
    return;
  }
  // Runs that follow one another in the record's counting make one record.
  std::vector<std::pair<Placed, Placed>> merged;
  for (const auto& [first, last] : runs) {
    if (!Fits(last.number)) return Park(written, BeyondText(end, name), held);
    if (!merged.empty() && merged.back().second.tag == first.tag && merged.back().second.number + 1 == first.number)
      merged.back().second = last;
    else
      merged.emplace_back(first, last);
  }
  MovedRange moved{0, merged.front().first.tag, end.tag, end.given, {}};
  for (const auto& [first, last] : merged) AddRange(end, held, first, last, 1, written, moved);
  if (moved.after.size() != 1 || moved.after.front().segments != end.given || moved.tag != moved.tag_before)
    written.moved = moved;
}

Written Writer::Write(RecordList list, const std::string& name, const HeldRecord& held) const {
  Written written;
  if (list == RecordList::Load) {
    if (held.ends[0].shape == HeldEnd::Shape::Lumped) {
      WriteLumped(held.ends[0], name, held, written);
      return written;
    }
    if (held.ends[0].shape == HeldEnd::Shape::Distributed) {
      WriteDistributed(held.ends[0], name, held, written);
      return written;
    }
  }
  ANTCARD record = held.record;
  std::string why;
  for (int e = 0; e < held.end_count; ++e) {
    std::string reason = WriteEnd(held.ends[static_cast<std::size_t>(e)], list, e, name, record, written.state);
    if (written.state == Written::State::Gone) {
      written.text = std::move(reason);
      return written;
    }
    if (why.empty()) why = std::move(reason);
  }
  if (!why.empty()) {
    Park(written, std::move(why), held);
    return written;
  }
  written.records = {record};
  written.tables = {held.table};
  return written;
}

int Capacity(RecordList list) {
  switch (list) {
    case RecordList::Source:
      return kSourceCapacity;
    case RecordList::Load:
      return kLoadCapacity;
    case RecordList::Line:
      return kLineCapacity;
    case RecordList::SecondTwoPort:
      break;
  }
  return kSecondTwoPortCapacity;
}

}  // namespace

HeldPlaces::Outcome HeldPlaces::WriteBack(ANTDEF& model, const CRealWires& wires, const ChangeLog& log) const {
  Outcome outcome;
  const Writer writer(wires, log);
  RecordLists lists;
  for (const RecordList list : kRecordLists) {
    const std::vector<HeldRecord>& held = held_[static_cast<std::size_t>(list)];
    std::vector<Written> written;
    written.reserve(held.size());
    std::size_t total = 0;
    for (std::size_t i = 0; i < held.size(); ++i) {
      written.push_back(writer.Write(list, RecordName(list, held[i].record, static_cast<int>(i)), held[i]));
      total += written.back().records.size();
    }
    // Ranges split into more records than the list holds stay as they were, the last first.
    for (std::size_t i = written.size(); i-- > 0 && total > static_cast<std::size_t>(Capacity(list));) {
      if (written[i].records.size() <= 1) continue;
      total -= written[i].records.size() - 1;
      Written kept;
      kept.state = Written::State::Parked;
      kept.records = {held[i].record};
      kept.tables = {held[i].table};
      kept.text = FormatText(
          "Load %zu, given on segments %d to %d, would become %zu loads of one segment each, more than the model "
          "holds: it keeps its numbers; give the range again on fewer segments",
          i + 1, held[i].record.I3, held[i].record.I4, written[i].records.size());
      kept.held = {held[i].record, held[i].table, {}, 1};
      written[i] = std::move(kept);
    }
    std::vector<ANTCARD>& out = lists.List(list);
    for (std::size_t i = 0; i < written.size(); ++i) {
      Written& w = written[i];
      const int index = static_cast<int>(out.size());
      if (w.state == Written::State::Gone) {
        // A record given by its wire's tag was asked for before its wire was deleted.
        if (!w.text.empty() && held[i].ends[0].absolute) outcome.notes.push_back(w.text);
        continue;
      }
      if (w.state == Written::State::Parked) {
        w.held.record = held[i].record;
        outcome.parked.push_back({list, index, held[i].record, w.text, w.held});
      }
      if (w.moved) {
        w.moved->index = index;
        outcome.moved.Add(*w.moved);
      }
      out.insert(out.end(), w.records.begin(), w.records.end());
      if (list == RecordList::Load) lists.tables.insert(lists.tables.end(), w.tables.begin(), w.tables.end());
    }
  }
  lists.WriteInto(model);
  return outcome;
}

}  // namespace vorlix
