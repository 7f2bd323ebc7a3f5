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
  bool turned = false;
};

Found Follow(const HeldWire& held, double place, const CRealWires& wires, const ChangeLog& log) {
  const ChangeLog::Fate fate = log.FateOf(held.key.element);
  if (fate.element < 0) return {Found::State::Gone};
  const ChangeLog::Fate origin = log.FateOf(held.origin);
  if (held.origin >= 0 && origin.element < 0) return {Found::State::Gone};  // the copy went with its wire
  Found found;
  found.place = place;
  if (held.piece_of_curve) {
    // A curve's segments are its pieces: the piece its place lies in.
    const ElementWires made = WiresOfElement(wires, fate.element);
    const int pieces = made.end - made.first;
    if (pieces <= 0) return found;
    found.real_wire = made.first + SegmentAt(place, pieces) - 1;
  } else {
    found.real_wire = RealWireOf(wires, fate.element, origin.element, held.key.piece);
    if (found.real_wire < 0) return found;
    found.turned = origin.turned;
    if (found.turned) found.place = 1.0 - place;
  }
  found.segments = SegmentsOfRealWire(wires.Wires[static_cast<std::size_t>(found.real_wire)]);
  found.state = found.segments > 0 ? Found::State::Counted : Found::State::Uncounted;
  return found;
}

// The segments a found wire holds: in the counting, or its own count when it is not counted.
int OwnSegments(const Found& found, const CRealWires& wires) {
  const REALWIRE& wire = wires.Wires[static_cast<std::size_t>(found.real_wire)];
  if (wire.Kind == CardKind::GA || wire.Kind == CardKind::GH) return 1;
  return found.segments > 0 ? found.segments : std::max<std::int32_t>(wire.Segments, 1);
}

// A held wire as it is after the change (a parked record is held on again from there), its
// places still counted as held; one that went stays as it was. True when it was turned.
bool Rekey(HeldWire& wire, const CRealWires& wires, const ChangeLog& log) {
  const Found found = Follow(wire, 0.5, wires, log);
  if (found.real_wire < 0) return false;
  const HeldWire now = HeldWireAt(wires, found.real_wire);
  wire.key = now.key;
  wire.origin = now.origin;
  wire.tag = now.tag;
  return found.turned;
}

HeldRecord Rekeyed(HeldRecord held, const CRealWires& wires, const ChangeLog& log) {
  for (HeldEnd& end : held.ends) {
    for (HeldPoint& point : end.points)
      if (Rekey(point.wire, wires, log)) point.place = 1.0 - point.place;
    for (HeldSpan& span : end.spans)
      if (Rekey(span.wire, wires, log))
        span = {span.wire, span.wire.segments - span.last + 1, span.wire.segments - span.first + 1, span.place,
                span.given};
    for (HeldExtent& extent : end.extents)
      if (Rekey(extent.wire, wires, log)) extent = {extent.wire, 1.0 - extent.to, 1.0 - extent.from, extent.given};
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
std::string Given(const HeldEnd& end, const std::string& name, const SegmentRange& numbers) {
  if (end.absolute) return FormatText("%s, given on %s of the model,", name.c_str(), Numbers(numbers).c_str());
  return FormatText("%s, given on %s of wire %d,", name.c_str(), Numbers(numbers).c_str(), end.tag);
}
std::string Given(const HeldEnd& end, const std::string& name) { return Given(end, name, end.given); }

std::string UncalculatedText(const std::string& given, bool absolute, std::int32_t tag) {
  return FormatText(
      "%s lies on wire %d, which is not calculated (its \"Conductor\" box is unticked): no segment number of %s "
      "names it; tick the box again, or give it on another wire",
      given.c_str(), tag, absolute ? "the model" : "its tag");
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

// A record, or a part of one, that keeps its numbers until its wire can be numbered, or one
// numbered on a wire not calculated (no text): held on the wires as they now are.
struct ParkedPart {
  int offset = 0;  // among the records the held record became
  std::string text;
  HeldRecord held;
};

// One span or extent of a range held alone.
HeldEnd PartOf(const HeldEnd& end, const HeldSpan& span) {
  HeldEnd part = end;
  part.given = span.given;
  part.spans = {span};
  return part;
}
HeldEnd PartOf(const HeldEnd& end, const HeldExtent& extent) {
  HeldEnd part = end;
  part.given = extent.given;
  part.extents = {extent};
  return part;
}

// What one held record became.
struct Written {
  bool gone = false;
  std::vector<ANTCARD> records;
  std::vector<LoadValueTable> tables;
  std::string text;                 // why it went, for a record on tag 0
  std::optional<MovedRange> moved;  // its index is set when the lists are put together
  std::vector<ParkedPart> parked;
};

class Writer {
 public:
  Writer(const CRealWires& wires, const ChangeLog& log) : wires_(wires), log_(log), numbering_(wires) {}

  Written Write(RecordList list, const std::string& name, const HeldRecord& held) const;
  // The record as it was, parked whole.
  Written Parked(std::string text, const HeldRecord& held) const {
    Written written;
    written.records = {held.record};
    written.tables = {held.table};
    written.parked.push_back({0, std::move(text), Rekeyed(held, wires_, log_)});
    return written;
  }

 private:
  Placed Place(bool absolute, int realWire, int segment) const {
    if (absolute) return {0, numbering_.Absolute(realWire, segment)};
    return {wires_.Wires[static_cast<std::size_t>(realWire)].Tag, numbering_.OnTag(realWire, segment)};
  }
  std::int32_t TagOf(const Found& found) const { return wires_.Wires[static_cast<std::size_t>(found.real_wire)].Tag; }
  // Whether a wire not calculated is named by its tag alone: a record given on that tag keeps
  // its segment there, and the run names the wire.
  bool NamedAlone(const HeldEnd& end, const Found& found) const {
    return !end.absolute && !numbering_.TagShared(found.real_wire);
  }
  // One end written into `record`; the reason when it cannot be (`gone`, or a park).
  // `kept`: it lies on a wire not calculated that its tag names alone, numbered there.
  std::string WriteEnd(const HeldEnd& end, RecordList list, int endIndex, const std::string& name, ANTCARD& record,
                       bool& gone, bool& kept) const;
  // A range: the runs on calculated wires and the parts on wires not calculated.
  struct Part {
    Found found;
    int first = 0;  // its segments on the wire by the wire's own count
    int last = 0;
    SegmentRange given;
    HeldEnd held;  // the part alone, as held
  };
  // `segmentedAgain`: a wire of the range has another segment count than it had.
  void WriteRange(const HeldEnd& end, const std::string& name, const HeldRecord& held, std::vector<Run> runs,
                  const std::vector<Part>& uncounted, std::int32_t goneTag, bool segmentedAgain,
                  Written& written) const;
  void WriteLumped(const HeldEnd& end, const std::string& name, const HeldRecord& held, Written& written) const;
  void WriteDistributed(const HeldEnd& end, const std::string& name, const HeldRecord& held, Written& written) const;
  // The record of a range: `first` to `last` on one form, `n` loads in series on each segment.
  void AddRange(const HeldEnd& end, const HeldRecord& held, const Placed& first, const Placed& last, int n,
                Written& written, MovedRange& moved) const;

  const CRealWires& wires_;
  const ChangeLog& log_;
  SegmentNumbering numbering_;
};

std::string Writer::WriteEnd(const HeldEnd& end, RecordList list, int endIndex, const std::string& name,
                             ANTCARD& record, bool& gone, bool& kept) const {
  const bool twoPort = list == RecordList::Line || list == RecordList::SecondTwoPort;
  std::int32_t& tagWord = twoPort ? (endIndex == 0 ? record.I1 : record.I3) : record.I2;
  if (end.shape == HeldEnd::Shape::AsIs) return {};
  if (end.shape == HeldEnd::Shape::Tag) {
    // It goes when its wires went; a wire the change left without a place keeps it as it is.
    bool lost = false;
    for (const HeldWire& held : end.tag_wires) {
      const Found found = Follow(held, 0.5, wires_, log_);
      lost = lost || found.state == Found::State::Lost;
      if (found.real_wire < 0) continue;
      tagWord = TagOf(found);
      return {};
    }
    gone = !lost;
    return {};
  }
  const HeldPoint& point = end.points.front();
  const Found found = Follow(point.wire, point.place, wires_, log_);
  if (found.state == Found::State::Gone) {
    gone = true;
    return GoneText(end, name, point.wire.tag);
  }
  if (found.state == Found::State::Lost) return LostText(end, name, point.wire.tag);
  if (found.state == Found::State::Uncounted && !NamedAlone(end, found))
    return UncalculatedText(Given(end, name), end.absolute, TagOf(found));
  // A wire not calculated, named by a tag of its own, keeps its segment: Start names the wire.
  kept = kept || found.state == Found::State::Uncounted;
  const int segment = SegmentAt(found.place, OwnSegments(found, wires_));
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
  moved.after.push_back({{first.number, last.number}, n});
  written.tables.push_back(held.table);
  const bool same = n == 1 && load.I2 == first.tag &&
                    SegmentRange{load.I3 == 0 ? 1 : load.I3, load.I4} == SegmentRange{first.number, last.number};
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

void Writer::WriteRange(const HeldEnd& end, const std::string& name, const HeldRecord& held, std::vector<Run> runs,
                        const std::vector<Part>& uncounted, std::int32_t goneTag, bool segmentedAgain,
                        Written& written) const {
  MovedRange moved{0, end.absolute ? 0 : end.tag, end.tag, end.given, {}, segmentedAgain};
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
    if (!Fits(last.number)) {
      written = Parked(BeyondText(end, name), held);
      return;
    }
    if (!records.empty()) {
      auto& [was_first, was_last, in_series] = records.back();
      if (was_last.tag == first.tag && was_last.number + 1 == first.number && in_series == run.in_series) {
        was_last = last;
        continue;
      }
    }
    records.emplace_back(first, last, run.in_series);
  }
  if (!records.empty()) moved.tag = std::get<0>(records.front()).tag;
  for (const auto& [first, last, in_series] : records) AddRange(end, held, first, last, in_series, written, moved);
  // A part on a wire not calculated keeps its segments on that wire where its tag names the
  // wire alone (Start names the wire), else its numbers, parked until the wire is calculated.
  for (const Part& part : uncounted) {
    ANTCARD load = held.record;
    HeldRecord alone{load, held.table, {part.held}, 1};
    if (NamedAlone(end, part.found)) {
      const Placed first = Place(false, part.found.real_wire, part.first);
      const Placed last = Place(false, part.found.real_wire, part.last);
      if (!Fits(last.number)) {
        written = Parked(BeyondText(end, name), held);
        return;
      }
      load.I2 = first.tag;
      load.I3 = static_cast<std::int32_t>(first.number);
      load.I4 = static_cast<std::int32_t>(last.number);
      written.parked.push_back({static_cast<int>(written.records.size()), {}, Rekeyed(alone, wires_, log_)});
      written.records.push_back(load);
      written.tables.push_back(held.table);
      continue;
    }
    load.I3 =
        static_cast<std::int32_t>(std::min<std::int64_t>(part.given.First, std::numeric_limits<std::int32_t>::max()));
    load.I4 =
        static_cast<std::int32_t>(std::min<std::int64_t>(part.given.Last, std::numeric_limits<std::int32_t>::max()));
    alone.record = load;
    written.parked.push_back({static_cast<int>(written.records.size()),
                              UncalculatedText(Given(end, name, part.given), end.absolute, TagOf(part.found)),
                              Rekeyed(alone, wires_, log_)});
    written.records.push_back(load);
    written.tables.push_back(held.table);
  }
  if (written.records.empty()) {
    written.gone = true;
    if (goneTag >= 0) written.text = GoneText(end, name, goneTag);
    return;
  }
  if (!uncounted.empty() || moved.after.size() != 1 || moved.after.front().in_series != 1 ||
      moved.after.front().segments != end.given || moved.tag != moved.tag_before)
    if (!moved.after.empty()) written.moved = moved;
}

void Writer::WriteLumped(const HeldEnd& end, const std::string& name, const HeldRecord& held, Written& written) const {
  // Each loaded segment's load goes on the new segment its centre lies in. A wire counted as
  // before keeps its segments (turned, in the other order).
  std::vector<Run> runs;
  std::vector<Part> uncounted;
  std::int32_t goneTag = -1;
  bool segmentedAgain = false;
  for (const HeldSpan& span : end.spans) {
    const Found found = Follow(span.wire, span.place, wires_, log_);
    if (found.state == Found::State::Gone) {
      goneTag = span.wire.tag;
      continue;
    }
    if (found.state == Found::State::Lost) {
      written = Parked(LostText(end, name, span.wire.tag), held);
      return;
    }
    if (span.wire.piece_of_curve) {
      if (found.state == Found::State::Counted)
        runs.push_back({found.real_wire, 1, 1, 1});
      else
        uncounted.push_back({found, 1, 1, span.given, PartOf(end, span)});
      continue;
    }
    const int n = span.wire.segments;
    const int m = OwnSegments(found, wires_);
    segmentedAgain = segmentedAgain || n != m;
    if (n != m && static_cast<std::int64_t>(span.last) - span.first >= kMostSegmentsFollowed) {
      written = Parked(FormatText("%s loads more segments of wire %d than a new segmentation follows one by one: give "
                                  "the range again on the wire as it is now",
                                  Given(end, name).c_str(), span.wire.tag),
                       held);
      return;
    }
    // Each old segment's new one, in the order counted.
    std::vector<Run> mapped;
    if (n == m) {
      mapped.push_back(found.turned ? Run{found.real_wire, m - span.last + 1, m - span.first + 1, 1}
                                    : Run{found.real_wire, span.first, span.last, 1});
    } else {
      for (int k = span.first; k <= span.last; ++k) {
        const double place = SegmentPlace(k, n);
        const int segment = SegmentAt(found.turned ? 1.0 - place : place, m);
        mapped.push_back({found.real_wire, segment, segment, 1});
      }
    }
    if (found.state == Found::State::Counted) {
      runs.insert(runs.end(), mapped.begin(), mapped.end());
      continue;
    }
    int first = m;
    int last = 1;
    for (const Run& run : mapped) {
      first = std::min(first, run.first);
      last = std::max(last, run.last);
    }
    uncounted.push_back({found, first, last, span.given, PartOf(end, span)});
  }
  WriteRange(end, name, held, std::move(runs), uncounted, goneTag, segmentedAgain, written);
}

void Writer::WriteDistributed(const HeldEnd& end, const std::string& name, const HeldRecord& held,
                              Written& written) const {
  // Each wire's part keeps its extent: the new segments whose centres it covers.
  std::vector<Run> runs;
  std::vector<Part> uncounted;
  std::int32_t goneTag = -1;
  bool segmentedAgain = false;
  for (const HeldExtent& extent : end.extents) {
    const Found found = Follow(extent.wire, 0.5, wires_, log_);
    if (found.state == Found::State::Gone) {
      goneTag = extent.wire.tag;
      continue;
    }
    if (found.state == Found::State::Lost) {
      written = Parked(LostText(end, name, extent.wire.tag), held);
      return;
    }
    const double from = found.turned ? 1.0 - extent.to : extent.from;
    const double to = found.turned ? 1.0 - extent.from : extent.to;
    Run run{found.real_wire, 1, 1, 1};
    if (extent.wire.piece_of_curve) {
      // The piece of the curve whose middle the extent covers.
      run.real_wire = Follow(extent.wire, (from + to) / 2.0, wires_, log_).real_wire;
    } else {
      const int n = OwnSegments(found, wires_);
      segmentedAgain = segmentedAgain || n != extent.wire.segments;
      run.first = static_cast<int>(std::clamp<long long>(std::llround(from * n) + 1, 1, n));
      run.last = static_cast<int>(std::clamp<long long>(std::llround(to * n), 1, n));
      if (run.last < run.first) run.first = run.last = SegmentAt((from + to) / 2.0, n);  // now shorter than a segment
    }
    if (found.state == Found::State::Counted) {
      runs.push_back(run);
      continue;
    }
    uncounted.push_back({found, run.first, run.last, extent.given, PartOf(end, extent)});
  }
  WriteRange(end, name, held, std::move(runs), uncounted, goneTag, segmentedAgain, written);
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
  bool kept = false;
  for (int e = 0; e < held.end_count; ++e) {
    std::string reason = WriteEnd(held.ends[static_cast<std::size_t>(e)], list, e, name, record, written.gone, kept);
    if (written.gone) {
      written.text = std::move(reason);
      return written;
    }
    if (why.empty()) why = std::move(reason);
  }
  if (!why.empty()) return Parked(std::move(why), held);
  written.records = {record};
  written.tables = {held.table};
  if (kept) written.parked.push_back({0, {}, Rekeyed(held, wires_, log_)});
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
      written[i] = writer.Parked(
          FormatText("Load %zu, given on segments %d to %d, would become %zu loads each where it sat, more than the "
                     "model holds: it keeps its numbers; give the range again on fewer segments",
                     i + 1, held[i].record.I3, held[i].record.I4, written[i].records.size()),
          held[i]);
    }
    std::vector<ANTCARD>& out = lists.List(list);
    for (std::size_t i = 0; i < written.size(); ++i) {
      Written& w = written[i];
      const int index = static_cast<int>(out.size());
      if (w.gone) {
        // A record given by its wire's tag was asked for before its wire was deleted.
        if (!w.text.empty() && held[i].ends[0].absolute) outcome.notes.push_back(w.text);
        continue;
      }
      for (ParkedPart& part : w.parked) {
        const ANTCARD& stays = w.records[static_cast<std::size_t>(part.offset)];
        part.held.record = stays;
        (part.text.empty() ? outcome.kept : outcome.parked)
            .push_back({list, index + part.offset, stays, std::move(part.text), std::move(part.held)});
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
