// ANTDEF::AutoSegment and ANTDEF::SegmentTaperedWire.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "model/records/antdef.h"
#include "model/wires/segment_places.h"
#include "model/wires/segmentation.h"
#include "model/wires/wire_pieces.h"
#include "platform/core/number_text.h"

namespace vorlix {

namespace {

// Fraction of an old segment position. An old count below 1 (none, or a special segmentation
// code) gives no position; the middle of the wire is then taken.
double OldSegmentFraction(int segment, int oldCount) {
  if (oldCount < 1) return 0.5;
  return static_cast<double>(segment) / (static_cast<double>(oldCount) + 1.0);  // in double: any count fits
}

void PlaceTwoPorts(std::int32_t count, std::span<ANTCARD> records, int tag, int oldCount, int newCount) {
  const int used = std::clamp<int>(count, 0, static_cast<int>(records.size()));
  for (ANTCARD& record : records.first(used)) {
    if (record.I1 == tag && tag != 0) PlaceTwoPortEnd(record.I5, record.I2, oldCount, newCount);
    if (record.I3 == tag && tag != 0) PlaceTwoPortEnd(record.I6, record.I4, oldCount, newCount);
  }
}

// Segments of one taper piece: about DM2 per wavelength, odd, no shorter than 4 radii.
int TaperPieceSegments(double length, double radius, int dm2, double wavelength) {
  int n = TruncToInt(dm2 * length / wavelength + 0.5);
  if (n % 2 == 0) n = n > 4 ? n - 1 : n + 1;
  if (4.0 * radius > length / n) {
    n = TruncToInt(length / (4.0 * radius));
    if (n % 2 == 0) n = n > 2 ? n - 1 : n + 1;
  }
  return n;
}

}  // namespace

namespace {

// The rule's count of a plain wire from DM2 per wavelength alone: odd, at least 3.
int Dm2SegmentCount(const ANTDEF& model, double length) {
  int n = TruncToInt(model.DM2 * length / model.Wavelength);
  if (n % 2 == 0) ++n;
  if (n == 1) n = 3;
  return n;
}

// Whether DM2's segments of a plain wire are shorter than 4 radii: the radius then decides its
// count, as many segments as keep them that long.
bool RadiusBound(const ANTDEF& model, const ANTCARD& wire) {
  const double length = CardLength(wire);
  return length / Dm2SegmentCount(model, length) < 4.0 * wire.F7;
}

}  // namespace

int RuleSegmentCount(const ANTDEF& model, const ANTCARD& wire) {
  const double radius = wire.F7;
  if (radius < 0.0) {
    std::array<ANTCARD, kTaperPieceCapacity> split;
    int pieces = 0;
    return model.SplitTaperedWire(wire, split, pieces);
  }
  const double length = CardLength(wire);
  if (RadiusBound(model, wire)) return std::max(3, TruncToInt(length / (4.0 * radius)));
  return Dm2SegmentCount(model, length);
}

std::string RadiusBoundCountLine(const ANTDEF& model) {
  const ANTCARD* first = nullptr;
  int more = 0;
  for (int e = 0; e < model.UsedElementCount(); ++e) {
    const ANTCARD& wire = model.Elements[static_cast<std::size_t>(e)];
    if (wire.Kind != CardKind::GW || !(wire.F7 > 0.0) || !RadiusBound(model, wire) ||
        wire.I2 != RuleSegmentCount(model, wire))
      continue;
    if (first == nullptr)
      first = &wire;
    else
      ++more;
  }
  if (first == nullptr) return {};
  const double length = CardLength(*first);
  const int dm2 = Dm2SegmentCount(model, length);
  std::string line = FormatText(
      "Wire %d: %d segments of %.3g m, no shorter than 4 times its radius, as the rule cuts them; DM2 = %d per "
      "wavelength at %s MHz would cut %d of %.3g m.",
      first->I1, first->I2, length / first->I2, model.DM2, ShortestNumberText(model.DesignFrequency).c_str(), dm2,
      length / dm2);
  if (more > 0) line += FormatText(" %d more %s cut so too.", more, more == 1 ? "wire is" : "wires are");
  return line;
}

bool MovesWithSegmentation(const ANTCARD& record, bool isLoad) {
  if (!isLoad) return record.I1 == 0 || record.I1 == 5;
  return record.I1 < 2 || record.I1 == LoadType::ResistanceReactance;
}

void PlaceOnSegment(ANTCARD& record, int oldCount, int newCount, bool setLastSegment) {
  if (record.F7 == 0.0) {
    record.F7 = OldSegmentFraction(record.I3, oldCount);
    record.I3 = NearestSegment(record.F7, newCount);
  } else {  // a place the pages or the build wrote: the segment it lies in
    record.I3 = SegmentAt(record.F7, newCount);
  }
  if (setLastSegment) record.I4 = record.I3;
}

void PlaceTwoPortEnd(std::int32_t& word, std::int32_t& segment, int oldCount, int newCount) {
  if (word == 0) {
    const double fraction = OldSegmentFraction(segment, oldCount);
    word = TruncToInt(fraction * 10000.0);
    segment = NearestSegment(fraction, newCount);
  } else {
    segment = SegmentAt(word * 0.0001, newCount);
  }
}

int NearestSegment(double fraction, int segmentCount) {
  const int n = std::max(segmentCount, 0);
  // Clipping the first guess to 0..N gives the same answer as the final clamp below and
  // keeps the arithmetic finite for any fraction.
  double guess = std::floor(n * fraction + 0.5);
  if (std::isnan(guess)) guess = 0.0;
  int i = static_cast<int>(std::clamp(guess, 0.0, static_cast<double>(n)));
  const double slots = static_cast<double>(n) + 1.0;  // in double: any count fits
  const double d1 = static_cast<double>(i) / slots - fraction;
  const double d2 = i < n ? static_cast<double>(i + 1) / slots - fraction : 10.0;
  if (std::fabs(d1) > std::fabs(d2)) ++i;
  if (i == 0) i = 1;
  if (i > n) i = n;
  return i;
}

std::vector<std::int32_t> SegmentationOf(const ANTDEF& model) {
  std::vector<std::int32_t> segmentation;
  for (const ANTCARD& wire : std::span(model.Elements).first(model.UsedElementCount()))
    if (wire.Kind == CardKind::GW) segmentation.push_back(wire.I2);
  for (const ANTCARD& source : std::span(model.Sources).first(std::clamp(model.SourceCount, 0, kSourceCapacity)))
    segmentation.push_back(source.I3);
  for (const ANTCARD& load : std::span(model.Loads).first(std::clamp(model.LoadCount, 0, kLoadCapacity))) {
    segmentation.push_back(load.I3);
    segmentation.push_back(load.I4);
  }
  const auto two_ports = [&segmentation](std::span<const ANTCARD> records) {
    for (const ANTCARD& record : records) {
      segmentation.push_back(record.I2);
      segmentation.push_back(record.I4);
    }
  };
  two_ports(std::span(model.Lines).first(std::clamp(model.LineCount, 0, kLineCapacity)));
  two_ports(std::span(model.SecondTwoPorts).first(std::clamp(model.SecondTwoPortCount, 0, kSecondTwoPortCapacity)));
  return segmentation;
}

namespace {

// A load on a tag whose segments follow the rule of ranges through a new segmentation: several
// segments, or a load per length; a load on the whole tag keeps its numbers.
bool PlacedAsRange(const ANTCARD& load) {
  if (load.I2 == 0 || load.I1 == LoadType::ValueTable || load.I1 == LoadType::CoaxTransformer) return false;
  if (load.I3 == 0) return load.I4 > 0;
  return load.I4 > load.I3 || RangeKindOf(load) == RangeKind::Distributed;
}

// The load's range on its tag after the tag's wires were segmented again from `counted`.
void PlaceRangeOnTag(ANTCARD& load, int index, std::span<const CountedWire> counted, std::vector<RangeMove>& moves) {
  const SegmentRange before{load.I3 == 0 ? 1 : load.I3, std::max(load.I3, load.I4)};
  const SegmentRange after = RangeAfterSegmentation(RangeKindOf(load), before, counted);
  if (after == before) return;
  load.I3 = load.I3 == 0 && after.First == 1 ? 0 : static_cast<std::int32_t>(after.First);
  load.I4 = static_cast<std::int32_t>(after.Last);
  moves.push_back({index, load.I2, before.First, before.Last, after.First, after.Last});
}

}  // namespace

int ANTDEF::AutoSegment(SegmentedWires which) {
  const int elements = UsedElementCount();
  int withoutSegments = 0;
  std::vector<std::pair<std::int32_t, CountedWire>> segmented;  // each GW wire's tag and counts
  for (int e = 0; e < elements; ++e) {
    ANTCARD& wire = Elements[e];
    if (wire.Kind != CardKind::GW) continue;
    const int oldCount = wire.I2;
    if (which == SegmentedWires::Uncounted && (oldCount >= 1 || wire.F7 < 0.0)) {
      segmented.push_back({wire.I1, {oldCount, oldCount}});  // a load's range on the tag counts it as it is
      continue;
    }
    int n = 0;
    if (wire.F7 >= 0.0) {
      n = RuleSegmentCount(*this, wire);
    } else {
      int pieces = 0;
      n = SegmentTaperedWire(e, pieces);
    }
    wire.I2 = n;
    if (n <= 0) ++withoutSegments;
    segmented.push_back({wire.I1, {oldCount, n}});

    const int tag = wire.I1;
    const int sources = std::clamp<int>(SourceCount, 0, kSourceCapacity);
    for (ANTCARD& source : std::span(Sources).first(sources)) {
      if (source.I2 == tag && tag != 0 && MovesWithSegmentation(source, false))
        PlaceOnSegment(source, oldCount, n, false);
    }
    const int loads = std::clamp<int>(LoadCount, 0, kLoadCapacity);
    for (ANTCARD& load : std::span(Loads).first(loads)) {
      if (load.I2 == tag && tag != 0 && !PlacedAsRange(load) && MovesWithSegmentation(load, true))
        PlaceOnSegment(load, oldCount, n, true);
    }
    PlaceTwoPorts(LineCount, Lines, tag, oldCount, n);
    PlaceTwoPorts(SecondTwoPortCount, SecondTwoPorts, tag, oldCount, n);
  }
  const int loads = std::clamp<int>(LoadCount, 0, kLoadCapacity);
  for (int l = 0; l < loads; ++l) {
    ANTCARD& load = Loads[static_cast<std::size_t>(l)];
    if (!PlacedAsRange(load)) continue;
    std::vector<CountedWire> counted;
    for (const auto& [tag, counts] : segmented)
      if (tag == load.I2) counted.push_back(counts);
    if (!counted.empty()) PlaceRangeOnTag(load, l, counted, RangeMoves);
  }
  return withoutSegments;
}

int ANTDEF::SegmentTaperedWire(int elementIndex, int& pieces) {
  const int elements = UsedElementCount();
  if (elementIndex < 0 || elementIndex >= elements) return 0;
  return SplitTaperedWire(Elements[static_cast<std::size_t>(elementIndex)], TaperPieces, pieces);
}

int ANTDEF::SplitTaperedWire(const ANTCARD& wire, std::array<ANTCARD, kTaperPieceCapacity>& split, int& pieces) const {
  const int sets = std::clamp<int>(TaperSetCount, 0, kTaperSetCapacity);
  if (sets == 0) return 0;
  const double wireLength = CardLength(wire);
  const double radius = wire.F7;
  if (TruncToInt(-radius * 1000.0) <= 0) return 0;
  const auto setEnd = TaperSets.begin() + sets;
  const auto found =
      std::find_if(TaperSets.begin(), setEnd, [radius](const TAPERSET& set) { return set.MatchesRadius(radius); });
  if (found == setEnd) return 0;
  const TAPERSET& set = *found;
  const bool endToEnd = (set.Mode & TAPERSET::kEndToEnd) != 0;
  const double weight = endToEnd ? 1.0 : 2.0;  // symmetric steps lie on both sides of the centre

  // Steps 1 .. j-1 are in use; the list ends at the marker, at a length of 0 (an unused
  // entry) or after the tenth entry, never at whatever an unused entry still holds.
  double covered = set.Lengths[0];
  int j = 1;
  while (j < kTaperStepCount && set.Lengths[j] > 0.0 && set.Lengths[j] < kTaperEndMarker) {
    covered += weight * set.Lengths[j];
    ++j;
  }
  const auto restRadius = [&set](int step) {
    return step < kTaperStepCount && set.Lengths[step] > 0.0 ? set.Radii[step] : set.Radii[step - 1];
  };

  // Drop outer steps until the rest is not negative.
  double rest = (wireLength - covered) / weight;
  while (rest < 0.0 && j > 0) {
    --j;
    covered = j == 0 ? 0.0 : covered - weight * set.Lengths[j];
    rest = (wireLength - covered) / weight;
  }

  std::array<WirePiece, kTaperPieceCapacity> list = {};
  int count = 0;
  if (j == 0 || set.Lengths[0] <= 0.0) {
    // The wire is shorter than the first length (or the set has none): one piece of its own.
    list[count++] = {wireLength, set.Radii[0]};
  } else {
    const WirePiece restPiece{rest, restRadius(j)};
    if (!endToEnd) {
      if (rest > 0.0) list[count++] = restPiece;
      for (int step = j - 1; step >= 1; --step) list[count++] = {set.Lengths[step], set.Radii[step]};
    }
    list[count++] = {set.Lengths[0], set.Radii[0]};
    for (int step = 1; step <= j - 1; ++step) list[count++] = {set.Lengths[step], set.Radii[step]};
    if (rest > 0.0) list[count++] = restPiece;
  }

  // Each piece is clipped to a wire's capacity; so is their sum, which would otherwise
  // overflow for a density of billions per wavelength.
  std::int64_t total = 0;
  for (int k = 0; k < count; ++k) {
    ANTCARD& piece = split[static_cast<std::size_t>(k)];
    piece = ANTCARD{};
    piece.Kind = CardKind::GW;
    piece.I1 = wire.I1;
    piece.I2 = TaperPieceSegments(list[k].Length, list[k].Radius, DM2, Wavelength);
    total += piece.I2;
  }
  LayPiecesAlongWire(wire, std::span(list).first(static_cast<std::size_t>(count)), split);
  pieces = count;
  return static_cast<int>(std::min<std::int64_t>(total, kWireSegmentCapacity));
}

}  // namespace vorlix
