/*
 * Expands the model's geometry cards into the store of real wires used by runs and the view, and
 * places sources, loads and two-ports on those wires. ExpandElements resets the store and walks
 * the element cards in order. GW adds one wire, GA and GH add one straight piece per segment, GM
 * moves or copies the wires from a given tag on, GR copies them around Z and GX mirrors them, each
 * step updating the wire and segment totals the cards ask for. CompleteRealWires then appends the
 * stack's copies, numbers the wires that have segments, writes each record's carrying wire and
 * position fraction back into the model and fills the summary lines. Each store has a fixed
 * capacity: the first one to fill is recorded in Overflow, and appends it refuses are dropped.
 */
#include "model/wires/real_wires.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <numbers>
#include <optional>
#include <span>

#include "model/records/run_frequency.h"
#include "model/text/number_format.h"
#include "model/wires/record_place.h"
#include "model/wires/segment_places.h"
#include "model/wires/segmentation.h"
#include "platform/core/number_text.h"

namespace vorlix {

// Sizes the stores to their capacities at construction, so later code indexes them up to the
// capacity constants without growing them. It also copies the first kCopiedLabelCount label texts
// of the program's table into Labels.
CRealWires::CRealWires()
    : Wires(kRealWireCapacity), NumberedWires(kNumberedWireCapacity), ElementWireEnd(kElementCapacity) {
  const TextTable& texts = ProgramTextTable();
  for (int i = 0; i < kCopiedLabelCount; ++i)
    CopyTextToBuffer(Labels[static_cast<std::size_t>(i)], texts.Text(TextGroup::Labels, i));
}

namespace {

constexpr double kDegree = std::numbers::pi / 180.0;

// Negative counts become 0 and counts above the capacity become the capacity, so loops over a
// record list stay inside it.
int CheckedCount(std::int32_t count, int capacity) { return std::clamp<int>(count, 0, capacity); }

// Totals are what the cards ask for; a huge copy count must not overflow them.
std::int32_t SaturatedTotal(std::int64_t value) {
  // Sums and products are formed in 64 bits and then clamped. Example: a total of 2,000,000,000
  // doubled stays at 2,147,483,647 instead of wrapping.
  constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
  constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(std::clamp(value, kMin, kMax));
}

void AddToTotals(CRealWires& realWires, std::int64_t wires, std::int64_t segments) {
  realWires.WireTotal = SaturatedTotal(static_cast<std::int64_t>(realWires.WireTotal) + wires);
  realWires.SegmentTotal = SaturatedTotal(static_cast<std::int64_t>(realWires.SegmentTotal) + segments);
}

void MultiplyTotals(CRealWires& realWires, std::int64_t factor) {
  realWires.WireTotal = SaturatedTotal(static_cast<std::int64_t>(realWires.WireTotal) * factor);
  realWires.SegmentTotal = SaturatedTotal(static_cast<std::int64_t>(realWires.SegmentTotal) * factor);
}

// The first store that ran out is the cause; the others may follow from its cut.
void MarkOverflow(CRealWires& realWires, WireStore store) {
  if (realWires.Overflow == WireStore::None) realWires.Overflow = store;
}

// Appends one real wire; false (and Overflow) when the store is full.
bool Append(CRealWires& realWires, const REALWIRE& wire) {
  // Count never exceeds kRealWireCapacity. Callers stop copying on false, so a full store ends the
  // pass.
  if (realWires.Count >= kRealWireCapacity) {
    MarkOverflow(realWires, WireStore::RealWires);
    return false;
  }
  realWires.Wires[static_cast<std::size_t>(realWires.Count)] = wire;
  ++realWires.Count;
  return true;
}

void PushCopyGroup(CRealWires& realWires, int first) {
  if (realWires.CopyGroupCount >= kCopyGroupCapacity) {
    MarkOverflow(realWires, WireStore::CopyGroups);
    return;
  }
  // A group runs from the first wire of the card to the current end of the store, so it must be
  // pushed after the card's wires are appended.
  realWires.CopyGroups[static_cast<std::size_t>(realWires.CopyGroupCount)] = {first, realWires.Count};
  ++realWires.CopyGroupCount;
}

// Tag increments never give a tag to an untagged wire.
std::int32_t IncrementedTag(std::int32_t tag, std::int64_t increment) {
  if (tag == 0) return 0;
  // The new tag saturates like the totals, so a large increment cannot wrap into a negative tag.
  return SaturatedTotal(static_cast<std::int64_t>(tag) + increment);
}

REALWIRE PieceOf(const ANTCARD& card, int piece, int pieces, double radius) {
  REALWIRE wire;
  wire.Kind = card.Kind;
  wire.Tag = card.I1;
  // The first piece carries the card's whole count and later pieces hold -2, -3, ..., a count of 0
  // or less. CompleteRealWires numbers only wires with a positive count, so it numbers only the
  // first piece.
  wire.Segments = piece == 0 ? pieces : -(piece + 1);
  wire.OriginTag = card.I1;
  wire.SegmentSetting = 0;
  wire.Radius = radius;
  wire.Enabled = 1;
  wire.CheckMark = 0;
  wire.IsCopy = 0;
  return wire;
}

// NEC-2's test of a segment against a mirror plane, by the coordinates of its ends across
// the plane (metres): one the plane holds or cuts would meet its image.
bool MeetsMirrorPlane(double a, double b) { return std::fabs(a) + std::fabs(b) <= 1e-5 || a * b < -1e-6; }

// The first segment (from 1) of a wire from c1 to c2 across the plane, cut into n equal
// segments, that meets the plane; 0 when none does. The coordinate runs linearly along the
// wire, so only the end segments and those around the crossing can meet it: a wire of a
// billion segments costs five tests.
std::int64_t SegmentMeetingMirrorPlane(double c1, double c2, std::int64_t n) {
  // at(k) is the coordinate at the start of segment k (from 0), and at(k + 1) the coordinate at
  // its end.
  const auto at = [&](std::int64_t k) { return c1 + (c2 - c1) * (static_cast<double>(k) / static_cast<double>(n)); };
  // With no sign change along the wire, only the end segments can come within the tolerance of the
  // plane; the repeated n - 1 entries are filled in by the crossing when there is one.
  std::int64_t candidates[] = {0, n - 1, n - 1, n - 1, n - 1};
  if (c1 * c2 < 0.0) {
    // Example: c1 = -1, c2 = 3, n = 8 puts the crossing at a quarter of the wire, floor(0.25 x 8)
    // = 2, so segments 1, 2 and 3 (from 0) are tested.
    const auto crossing = static_cast<std::int64_t>(std::floor(c1 / (c1 - c2) * static_cast<double>(n)));
    candidates[2] = crossing - 1;
    candidates[3] = crossing;
    candidates[4] = crossing + 1;
  }
  // Sorting makes the lowest segment that meets the plane the one reported.
  std::sort(std::begin(candidates), std::end(candidates));
  for (const std::int64_t k : candidates)
    if (k >= 0 && k < n && MeetsMirrorPlane(at(k), at(k + 1))) return k + 1;
  return 0;
}

// Records the first enabled wire present whose segments meet a plane the GX card mirrors in
// (the copies of one plane's pass lie as their originals across the others).
void FindMirrorPlaneFault(CRealWires& realWires, const ANTCARD& gx, int element) {
  // Only the first fault found over all GX cards is kept.
  if (realWires.MirrorFault.Element >= 0) return;
  // The I2 digits name the planes: hundreds X, tens Y, units Z. ApplyGxCard reads the same digits
  // in the order Z, Y, X.
  const bool planes[3] = {gx.I2 / 100 != 0, (gx.I2 / 10) % 10 != 0, gx.I2 % 10 != 0};  // X, Y, Z
  for (int i = 0; i < realWires.Count; ++i) {
    const REALWIRE& wire = realWires.Wires[static_cast<std::size_t>(i)];
    if (wire.Enabled != 1) continue;
    // An arc or helix piece is one segment, and a GW count below 1 is tested as one segment.
    const std::int64_t n = wire.Kind == CardKind::GW ? std::max<std::int32_t>(wire.Segments, 1) : 1;
    const double ends[3][2] = {{wire.X1, wire.X2}, {wire.Y1, wire.Y2}, {wire.Z1, wire.Z2}};
    for (int axis = 0; axis < 3; ++axis) {
      if (!planes[axis]) continue;
      if (const std::int64_t segment = SegmentMeetingMirrorPlane(ends[axis][0], ends[axis][1], n); segment > 0) {
        realWires.MirrorFault = {element, i, static_cast<std::int32_t>(segment)};
        return;
      }
    }
  }
}

// Mirrors only the wires present when the pass starts, so each pass doubles the list, and it stops
// at the first append the store refuses.
void MirrorPass(CRealWires& realWires, std::int64_t increment, int axis) {
  const int present = realWires.Count;
  for (int i = 0; i < present; ++i) {
    REALWIRE copy = realWires.Wires[static_cast<std::size_t>(i)];
    copy.Tag = IncrementedTag(copy.Tag, increment);
    copy.IsCopy = 1;
    // Axis 0 negates Z, axis 1 Y and any other X, which is the digit order ApplyGxCard passes.
    switch (axis) {
      case 0:
        copy.Z1 = -copy.Z1;
        copy.Z2 = -copy.Z2;
        break;
      case 1:
        copy.Y1 = -copy.Y1;
        copy.Y2 = -copy.Y2;
        break;
      default:
        copy.X1 = -copy.X1;
        copy.X2 = -copy.X2;
        break;
    }
    if (!Append(realWires, copy)) return;
  }
}

// The copies of the model's stack, made by the GM cards of its plan as the run's copy of the
// model makes them.
void AppendStackWires(CRealWires& realWires, const StackPlan& plan) {
  // Each stack card's added wires and segments go into the totals, as for a GM card in the element
  // list.
  for (const ANTCARD& card : plan.Cards()) {
    const AddedTotals added = ApplyGmCard(realWires, card);
    AddToTotals(realWires, added.Wires, added.Segments);
  }
}

// Loads that the view marks on their segment (the others act on a whole wire, or on none).
bool IsPlacedLoad(const ANTCARD& load) {
  return load.I1 == LoadType::RlcSeries || load.I1 == LoadType::RlcParallel || load.I1 == LoadType::ResistanceReactance;
}

// The centre of the first segment a place covers, and its real wire; -1 when it covers none.
int FirstCentre(const CRealWires& realWires, const RecordPlace& place, WirePoint& point) {
  if (!place.Found()) return -1;
  point = SegmentCentre(realWires, place.First().RealWire, place.First().First);
  return place.First().RealWire;
}

// The fraction of its real wire at the centre of the first segment a place covers (a piece of
// an arc or helix is one segment).
std::optional<double> CentreFraction(const CRealWires& realWires, const RecordPlace& place) {
  if (!place.Found()) return std::nullopt;
  const REALWIRE& wire = realWires.Wires[static_cast<std::size_t>(place.First().RealWire)];
  // An arc or helix piece is one segment, so its centre is always halfway along it.
  if (wire.Kind != CardKind::GW) return 0.5;
  if (wire.Segments < 1) return std::nullopt;
  return SegmentPlace(place.First().First, wire.Segments);
}

// The position fraction a source or load holds: the centre of the first segment its place
// covers, whatever wrote it before (a file, an older model).
void PlaceFraction(const CRealWires& realWires, const RecordPlace& place, double& fraction) {
  // The fraction keeps its old value when the place covers no segment.
  if (const std::optional<double> centre = CentreFraction(realWires, place)) fraction = *centre;
}

// Record i of the antenna and its repeats on the stack's copies: record copy x perCopy + i
// gets the centre of the first segment its place covers (a slot of a record without a place
// stays as it was). Returns the antenna's own place.
template <std::size_t N, typename Reference>
RecordPlace MapRecord(const CRealWires& realWires, int i, int perCopy, Reference reference,
                      std::array<WirePoint, N>& points) {
  // Copy 0 is the antenna itself; its place is looked up once and also returned.
  const RecordPlace own = PlaceOf(realWires, reference, 0);
  // Only the antenna's own records, the first perCopy, repeat on the copies. Example: perCopy 3,
  // record 1 and 4 copies fill slots 1, 4, 7 and 10.
  const int copies = i >= 0 && i < perCopy ? realWires.StackCopies() : 1;
  for (int copy = 0; copy < copies; ++copy) {
    const std::int64_t at = static_cast<std::int64_t>(copy) * perCopy + i;
    // Later copies only go higher, so the first slot past the array ends the loop.
    if (at < 0 || at >= static_cast<std::int64_t>(N)) break;
    WirePoint point;
    if (FirstCentre(realWires, copy == 0 ? own : PlaceOf(realWires, reference, copy), point) >= 0)
      points[static_cast<std::size_t>(at)] = point;
  }
  return own;
}

int PerCopy(const CRealWires& realWires, std::int32_t StackPlan::*count) {
  // Without a stack plan the per-copy count is 0, so MapRecord and MapLineEnds map each record
  // only once.
  return realWires.Stack ? (*realWires.Stack).*count : 0;
}

void PlaceTwoPorts(CRealWires& realWires, std::span<ANTCARD> records) {
  for (std::size_t i = 0; i < records.size(); ++i) {
    ANTCARD& line = records[i];
    std::int32_t* positions[] = {&line.I5, &line.I6};
    for (int end = 0; end < 2; ++end) {
      const std::optional<double> fraction =
          CentreFraction(realWires, PlaceOf(realWires, TwoPortEndReference(line, end)));
      // The end's fraction is stored in ten-thousandths, e.g. 0.375 becomes 3750. An end on no
      // segment keeps its old value.
      if (fraction) *positions[end] = static_cast<std::int32_t>(std::lround(*fraction * 10000.0));
    }
    MapLineEnds(realWires, static_cast<int>(i), line);
  }
}

}  // namespace

int CapacityOf(WireStore store) {
  switch (store) {
    case WireStore::RealWires:
      return kRealWireCapacity;
    case WireStore::NumberedWires:
      return kNumberedWireCapacity;
    case WireStore::CopyGroups:
      return kCopyGroupCapacity;
    case WireStore::None:
      break;
  }
  // None has no capacity.
  return 0;
}

std::string StoreLimitLine(const CRealWires& realWires) {
  // Only the first store that overflowed is reported, since MarkOverflow keeps the first; an empty
  // string means nothing was cut.
  switch (realWires.Overflow) {
    case WireStore::RealWires:
      return FormatText("Too many wires: only the first %d real wires are kept", realWires.Count);
    case WireStore::NumberedWires:
      return FormatText("Too many wires: the program numbers at most %d wires", kNumberedWireCapacity);
    case WireStore::CopyGroups:
      return FormatText("Too many GM cards: the program holds at most %d", kCopyGroupCapacity);
    case WireStore::None:
      break;
  }
  return {};
}

void RotateTranslatePair(const ANTCARD& card, REALWIRE& wire) {
  // F1, F2 and F3 are turns in degrees about X, Y and Z, applied in that order, and F4 to F6 are
  // then added as a shift.
  const double sa = std::sin(card.F1 * kDegree), ca = std::cos(card.F1 * kDegree);
  const double sb = std::sin(card.F2 * kDegree), cb = std::cos(card.F2 * kDegree);
  const double sg = std::sin(card.F3 * kDegree), cg = std::cos(card.F3 * kDegree);
  const auto transform = [&](double& x, double& y, double& z) {
    const double nx = cb * cg * x + (sa * sb * cg - ca * sg) * y + (ca * sb * cg + sa * sg) * z + card.F4;
    const double ny = cb * sg * x + (sa * sb * sg + ca * cg) * y + (ca * sb * sg - sa * cg) * z + card.F5;
    const double nz = -sb * x + sa * cb * y + ca * cb * z + card.F6;
    x = nx;
    y = ny;
    z = nz;
  };
  // Both ends get the same transform, so the wire keeps its length.
  transform(wire.X1, wire.Y1, wire.Z1);
  transform(wire.X2, wire.Y2, wire.Z2);
}

int FirstWireOfTag(const CRealWires& realWires, double tagField) {
  // The tag comes from a floating-point field: 3.9 looks for tag 3, and a value of 0 or less, or
  // NaN, starts at wire 0.
  const double wanted = std::trunc(tagField);
  if (!(wanted > 0.0)) return 0;
  for (int i = 0; i < realWires.Count; ++i)
    if (realWires.Wires[static_cast<std::size_t>(i)].Tag == wanted) return i;
  // A tag that is not found also starts at wire 0, so the card then acts on every wire present.
  return 0;
}

AddedTotals ApplyGmCard(CRealWires& realWires, const ANTCARD& card) {
  // I2 is the copy count. Above 0 the wires are copied; otherwise they are moved in place and the
  // totals do not change.
  if (card.I2 > 0) return ApplyGmCopies(realWires, card);
  ApplyGmMove(realWires, card);
  return {};
}

void ApplyGmMove(CRealWires& realWires, const ANTCARD& card) {
  const int first = FirstWireOfTag(realWires, card.F7);
  // Every wire from the tag's first wire to the end of the store is moved, wires of later tags
  // included.
  for (int i = first; i < realWires.Count; ++i) RotateTranslatePair(card, realWires.Wires[static_cast<std::size_t>(i)]);
  PushCopyGroup(realWires, first);
}

AddedTotals ApplyGmCopies(CRealWires& realWires, const ANTCARD& card) {
  AddedTotals added;
  const int first = FirstWireOfTag(realWires, card.F7);
  int passStart = first;
  bool havePrevious = false;
  std::int32_t previousTag = 0;
  // Each pass copies the previous pass's copies, so pass n holds the originals transformed n
  // times, with tags raised by I1 once per pass.
  for (std::int32_t pass = 0; pass < card.I2 && !realWires.Overflowed(); ++pass) {
    const int passEnd = realWires.Count;
    const int firstCopy = realWires.Count;
    if (passStart >= passEnd) break;  // nothing to copy: further passes would add nothing
    for (int i = passStart; i < passEnd; ++i) {
      REALWIRE copy = realWires.Wires[static_cast<std::size_t>(i)];
      copy.Tag = IncrementedTag(copy.Tag, card.I1);
      copy.IsCopy = 1;
      RotateTranslatePair(card, copy);
      if (!Append(realWires, copy)) break;
      // Consecutive copies with the same tag count as one wire, and only the first adds its
      // segments. The pieces of a copied arc share a tag, and the first piece carries the card's
      // count, so the arc adds one wire and its segments once.
      if (!havePrevious || copy.Tag != previousTag) {
        ++added.Wires;
        added.Segments += copy.Segments;
      }
      havePrevious = true;
      previousTag = copy.Tag;
    }
    passStart = firstCopy;
  }
  // One group is pushed for the whole card, covering the originals and all copies.
  PushCopyGroup(realWires, first);
  return added;
}

void ApplyGrCard(CRealWires& realWires, const ANTCARD& card) {
  const std::int32_t positions = card.I2;
  if (positions < 1) return;  // no turn to divide
  if (positions > 1) {
    // A turn about Z of every wire present; the card's other fields are not part of it.
    ANTCARD asCopies;
    asCopies.Kind = CardKind::GM;
    asCopies.I1 = card.I1;
    // Example: I2 = 4 gives three copies, each turned 90 degrees further about Z, with the
    // original making the fourth position.
    asCopies.F3 = 360.0 / positions;
    asCopies.I2 = positions - 1;
    const int groupsBefore = realWires.CopyGroupCount;
    ApplyGmCopies(realWires, asCopies);
    realWires.CopyGroupCount = groupsBefore;  // a rotation is not a GM group of the view
  }
  // ApplyGmCopies' own totals are discarded; the totals are multiplied by the full count of
  // positions, even where the store refused some copies.
  MultiplyTotals(realWires, positions);
}

void ApplyGxCard(CRealWires& realWires, const ANTCARD& card) {
  // The increment doubles after each plane. Example: I1 = 100 mirrored in Z and then Y raises the
  // Z copies by 100 and the Y pass by 200.
  std::int64_t increment = card.I1;
  const bool planes[3] = {card.I2 % 10 != 0, (card.I2 / 10) % 10 != 0, card.I2 / 100 != 0};  // Z, Y, X
  for (int axis = 0; axis < 3; ++axis) {
    if (!planes[axis]) continue;
    MirrorPass(realWires, increment, axis);
    increment *= 2;
    // Each plane doubles the totals whether or not the store took every copy.
    MultiplyTotals(realWires, 2);
  }
}

int ApplyGaCard(CRealWires& realWires, const ANTCARD& card) {
  const int pieces = card.I2;
  if (pieces < 1) return 0;
  const double start = card.F2 * kDegree;
  // The arc lies in the XZ plane around the origin, with radius F1, from angle F2 to angle F3 in
  // equal steps; F4 is the wire's radius. Example: 0 to 90 degrees in 3 pieces gives 30-degree
  // steps.
  const double step = (card.F3 - card.F2) * kDegree / pieces;
  int appended = 0;
  for (int k = 0; k < pieces; ++k) {
    REALWIRE wire = PieceOf(card, k, pieces, card.F4);
    const double a1 = start + k * step, a2 = start + (k + 1) * step;
    wire.X1 = card.F1 * std::cos(a1);
    wire.Z1 = card.F1 * std::sin(a1);
    wire.X2 = card.F1 * std::cos(a2);
    wire.Z2 = card.F1 * std::sin(a2);
    if (!Append(realWires, wire)) break;
    ++appended;
  }
  // The caller counts the card only when at least one piece went into the store.
  return appended;
}

int ApplyGhCard(CRealWires& realWires, const ANTCARD& card) {
  const int pieces = card.I2;
  const double spacing = card.F1;
  // The sign of F2 sets the hand: zero or negative swaps x and y for a left-handed helix. Its
  // magnitude is the length along Z.
  const double length = std::fabs(card.F2);
  if (pieces < 1 || spacing == 0.0 || length == 0.0) return 0;  // no helix to follow
  const double a1 = card.F3, a2 = card.F5;
  // A zero second radius makes that axis follow the first, so the turn is circular.
  const double b1 = card.F4 == 0.0 ? a1 : card.F4;
  const double b2 = card.F6 == 0.0 ? a2 : card.F6;
  const bool leftHanded = card.F2 <= 0.0;
  const double dz = length / pieces;
  const auto pointAt = [&](double z) {
    // The helix makes one turn per spacing along Z, and its radii vary linearly from F3/F4 at z =
    // 0 to F5/F6 at the full length.
    const double angle = 2.0 * std::numbers::pi * z / spacing;
    double x = (a1 + (a2 - a1) * z / length) * std::cos(angle);
    double y = (b1 + (b2 - b1) * z / length) * std::sin(angle);
    if (leftHanded) std::swap(x, y);
    return WirePoint{x, y, z};
  };
  int appended = 0;
  for (int k = 0; k < pieces; ++k) {
    REALWIRE wire = PieceOf(card, k, pieces, card.F7);
    const WirePoint p1 = pointAt(k * dz), p2 = pointAt((k + 1) * dz);
    wire.X1 = p1.X;
    wire.Y1 = p1.Y;
    wire.Z1 = p1.Z;
    wire.X2 = p2.X;
    wire.Y2 = p2.Y;
    wire.Z2 = p2.Z;
    if (!Append(realWires, wire)) break;
    ++appended;
  }
  return appended;
}

// Returns the real wire of the first segment the antenna's own source covers, as PlaceOf reports
// it; the stack copies only fill SourcePoints.
int MapSourcePoint(CRealWires& realWires, int i, const ANTCARD& source) {
  return MapRecord(realWires, i, PerCopy(realWires, &StackPlan::SourcesPerCopy), SourceReference(source),
                   realWires.SourcePoints)
      .First()
      .RealWire;
}

int MapLoadPoint(CRealWires& realWires, int i, const ANTCARD& load) {
  return MapRecord(realWires, i, PerCopy(realWires, &StackPlan::LoadsPerCopy), LoadReference(load),
                   realWires.LoadPoints)
      .First()
      .RealWire;
}

std::pair<int, int> MapLineEnds(CRealWires& realWires, int i, const ANTCARD& line) {
  const int perCopy = PerCopy(realWires, &StackPlan::LinesPerCopy);
  // For an index outside the line store nothing is written, and both ends report -1.
  const bool slot = i >= 0 && i < kLineCapacity;
  const int copies = i >= 0 && i < perCopy ? realWires.StackCopies() : 1;
  int found[2] = {-1, -1};
  for (int copy = 0; copy < copies; ++copy) {
    const std::int64_t at = static_cast<std::int64_t>(copy) * perCopy + i;
    if (!slot || at >= kLineCapacity) break;
    LineEndPoints& ends = realWires.LineEnds[static_cast<std::size_t>(at)];
    WirePoint* points[] = {&ends.End1, &ends.End2};
    for (int end = 0; end < 2; ++end) {
      WirePoint point;
      const int r = FirstCentre(realWires, PlaceOf(realWires, TwoPortEndReference(line, end), copy), point);
      if (r >= 0) *points[end] = point;
      // Only the antenna's copy decides the returned wires; the other copies just fill their
      // slots.
      if (copy == 0) found[end] = r;
    }
  }
  return {found[0], found[1]};
}

WireExtent ExtentOf(const CRealWires& realWires) {
  // The box grows from WireExtent's starting values over both ends of every wire in the store,
  // disabled wires and copies included.
  WireExtent e;
  for (int i = 0; i < realWires.Count; ++i) {
    const REALWIRE& w = realWires.Wires[static_cast<std::size_t>(i)];
    e.Low = {std::min({e.Low.X, w.X1, w.X2}), std::min({e.Low.Y, w.Y1, w.Y2}), std::min({e.Low.Z, w.Z1, w.Z2})};
    e.High = {std::max({e.High.X, w.X1, w.X2}), std::max({e.High.Y, w.Y1, w.Y2}), std::max({e.High.Z, w.Z1, w.Z2})};
  }
  return e;
}

// Called after the stack is appended, so LowestZ includes the copies.
void ComputeExtent(CRealWires& realWires) { realWires.LowestZ = ExtentOf(realWires).Low.Z; }

WirePoint ExtentCentre(const CRealWires& realWires) {
  const WireExtent e = ExtentOf(realWires);
  return {(e.High.X + e.Low.X) / 2.0, (e.High.Y + e.Low.Y) / 2.0, (e.High.Z - e.Low.Z) / 2.0};
}

std::int32_t StackTagStep(const ANTDEF& model, const CRealWires& realWires) {
  // The step is at least the element count and at least the highest tag among the antenna's own
  // wires. Example: 5 elements with tags up to 12 give a step of 12.
  std::int32_t step = std::max(model.ElementCount, 0);
  const int antenna = std::clamp<int>(realWires.AntennaCount, 0, static_cast<int>(realWires.Wires.size()));
  for (int i = 0; i < antenna; ++i) step = std::max(step, realWires.Wires[static_cast<std::size_t>(i)].Tag);
  return step;
}

std::int32_t StackTagStep(const ANTDEF& model) {
  auto copy = std::make_unique<ANTDEF>(model);  // the build places the records on the wires
  auto realWires = std::make_unique<CRealWires>();
  TextLines summary;
  BuildRealWires(*realWires, *copy, summary);
  return StackTagStep(*copy, *realWires);
}

StackContents StackContentsOf(const ANTDEF& model, const CRealWires& realWires) {
  StackContents contents = ContentsOf(model, StackTagStep(model, realWires));
  // Counted over copy 0, so this is the segment count of the antenna alone.
  const std::int64_t perCopy = CalculatedSegments(realWires, 0);
  const auto ask = [&](const SegmentReference& reference, const char* record, int number) {
    if (reference.Tag != 0) return;
    const std::int64_t named = std::max(reference.First, reference.Last);
    // A tag-0 reference within the antenna needs one copy's segments; one beyond it needs its
    // number plus one copy more. Example: perCopy 40 and segment 50 ask for 90.
    const std::int64_t asked = named <= perCopy ? perCopy : named + perCopy;
    contents.AbsoluteSegments = std::max(contents.AbsoluteSegments, asked);
    contents.AbsoluteRecords += FormatText("%s%s %d", contents.AbsoluteRecords.empty() ? "" : ", ", record, number);
  };
  for (int s = 0; s < CheckedCount(model.SourceCount, kSourceCapacity); ++s)
    ask(SourceReference(model.Sources[static_cast<std::size_t>(s)]), "source", s + 1);
  for (int l = 0; l < CheckedCount(model.LoadCount, kLoadCapacity); ++l) {
    const ANTCARD& load = model.Loads[static_cast<std::size_t>(l)];
    ask(LoadReference(load), "load", l + 1);
    // A value table on tag 0 and segment 0 acts on every wire; only the first such load is noted.
    if (load.I1 == LoadType::ValueTable && load.I2 == 0 && load.I3 == 0 && contents.EveryWireTable.empty())
      contents.EveryWireTable = FormatText("load %d", l + 1);
  }
  for (int t = 0; t < CheckedCount(model.LineCount, kLineCapacity); ++t) {
    const ANTCARD& line = model.Lines[static_cast<std::size_t>(t)];
    // Lines whose two ends both name a tag use no model-wide segment numbers and are skipped.
    if (line.I1 != 0 && line.I3 != 0) continue;
    // The end on tag 0 that counts further.
    const int end = line.I1 == 0 && (line.I3 != 0 || line.I2 >= line.I4) ? 0 : 1;
    ask(TwoPortEndReference(line, end), line.Kind == CardKind::NT ? "network" : "line", t + 1);
  }
  return contents;
}

StackContents StackContentsOf(const ANTDEF& model) {
  auto copy = std::make_unique<ANTDEF>(model);  // the build places the records on the wires
  auto realWires = std::make_unique<CRealWires>();
  TextLines summary;
  BuildRealWires(*realWires, *copy, summary);
  return StackContentsOf(*copy, *realWires);
}

std::optional<StackPlan> PlanModelStack(const ANTDEF& model, const CRealWires& realWires) {
  std::optional<StackPlan> plan = PlanStack(model, StackTagStep(model, realWires));
  // A stack the limit refuses is dropped as a whole, not partly built.
  if (plan && plan->Copies > 1 &&
      StackLimitExceeded(model.HorizontalStackCount, model.VerticalStackCount, StackContentsOf(model, realWires)))
    return std::nullopt;
  // Measured before AppendStackWires adds the copies, so it is one copy's segments.
  if (plan) plan->SegmentsPerCopy = CalculatedSegments(realWires, 0);
  return plan;
}

void ExpandElements(CRealWires& realWires, const ANTDEF& model) {
  // Every count and the overflow and fault markers are reset, so the same store can be rebuilt in
  // place.
  realWires.Count = 0;
  realWires.NumberedWireCount = 0;
  realWires.CopyGroupCount = 0;
  realWires.WireTotal = 0;
  realWires.SegmentTotal = 0;
  realWires.Overflow = WireStore::None;
  realWires.MirrorFault = {};
  realWires.Stack.reset();

  // The element count is limited by both the capacity and the vector's size.
  const int elements =
      std::min<int>(CheckedCount(model.ElementCount, kElementCapacity), static_cast<int>(model.Elements.size()));
  for (int e = 0; e < elements; ++e) {
    const ANTCARD& card = model.Elements[static_cast<std::size_t>(e)];
    const int before = realWires.Count;
    switch (card.Kind) {
      case CardKind::GW: {
        REALWIRE wire;
        wire.Kind = card.Kind;
        wire.Tag = card.I1;
        wire.Segments = card.I2;
        wire.OriginTag = card.I1;
        wire.SegmentSetting = card.I2;
        wire.X1 = card.F1;
        wire.Y1 = card.F2;
        wire.Z1 = card.F3;
        wire.X2 = card.F4;
        wire.Y2 = card.F5;
        wire.Z2 = card.F6;
        wire.Radius = card.F7;
        wire.Enabled = card.Flag;
        wire.CheckMark = card.I4;
        wire.Element = e;
        // The totals grow only when the store took the wire.
        if (Append(realWires, wire)) AddToTotals(realWires, 1, std::max(card.I2, 0));  // a count below 0 is none
        break;
      }
      case CardKind::GA:
        // An arc or helix counts as one wire of I2 segments, however many pieces the store took.
        if (ApplyGaCard(realWires, card) > 0) AddToTotals(realWires, 1, card.I2);
        break;
      case CardKind::GH:
        if (ApplyGhCard(realWires, card) > 0) AddToTotals(realWires, 1, card.I2);
        break;
      case CardKind::GM: {
        const AddedTotals added = ApplyGmCard(realWires, card);
        AddToTotals(realWires, added.Wires, added.Segments);
        break;
      }
      case CardKind::GR:
        ApplyGrCard(realWires, card);
        break;
      case CardKind::GX:
        // The fault is looked for before mirroring, among the wires this card is about to mirror.
        FindMirrorPlaneFault(realWires, card, e);
        ApplyGxCard(realWires, card);
        break;
      default:
        break;
    }
    if (card.Kind == CardKind::GA || card.Kind == CardKind::GH) {
      // Arc and helix pieces take their card's index here; GW wires set theirs above, and copies
      // keep the index of the wire they were copied from.
      for (int i = before; i < realWires.Count; ++i) realWires.Wires[static_cast<std::size_t>(i)].Element = e;
    }
    // ElementWireEnd[e] is the store's count after element e, so that element's wires, and any
    // copies its card made, end there.
    realWires.ElementWireEnd[static_cast<std::size_t>(e)] = realWires.Count;
  }
  realWires.ElementCount = elements;
  // AntennaCount marks the end of the antenna's own wires, before CompleteRealWires appends the
  // stack copies.
  realWires.AntennaCount = realWires.Count;
}

void BuildRealWires(CRealWires& realWires, ANTDEF& model, TextLines& summary) {
  ExpandElements(realWires, model);
  CompleteRealWires(realWires, model, summary);
}

void CompleteRealWires(CRealWires& realWires, ANTDEF& model, TextLines& summary) {
  // The plan reads AntennaCount and the expanded wires, so ExpandElements must run first.
  realWires.Stack = PlanModelStack(model, realWires);
  if (realWires.Stack) AppendStackWires(realWires, *realWires.Stack);

  for (int i = 0; i < realWires.Count; ++i) {
    const REALWIRE& wire = realWires.Wires[static_cast<std::size_t>(i)];
    // Only wires with a positive count get a number, so the later pieces of arcs and helices, and
    // wires with no segments, are skipped.
    if (wire.Segments <= 0) continue;
    if (realWires.NumberedWireCount >= kNumberedWireCapacity) {
      MarkOverflow(realWires, WireStore::NumberedWires);
      break;
    }
    // Each entry pairs the wire's store index, counted from 1, with its tag.
    realWires.NumberedWires[static_cast<std::size_t>(realWires.NumberedWireCount++)] = {i + 1, wire.Tag};
  }

  // Placing overwrites I6 with the carrying real wire + 1 (see antdef.h) and gives each source
  // and load its position fraction (PlaceFraction).
  const int sources = CheckedCount(model.SourceCount, kSourceCapacity);
  for (int i = 0; i < sources; ++i) {
    ANTCARD& source = model.Sources[static_cast<std::size_t>(i)];
    const RecordPlace place = MapRecord(realWires, i, PerCopy(realWires, &StackPlan::SourcesPerCopy),
                                        SourceReference(source), realWires.SourcePoints);
    source.I6 = place.First().RealWire + 1;
    PlaceFraction(realWires, place, source.F7);
  }
  const int loads = CheckedCount(model.LoadCount, kLoadCapacity);
  for (int i = 0; i < loads; ++i) {
    ANTCARD& load = model.Loads[static_cast<std::size_t>(i)];
    // Other load types are not placed, so their I6 and F7 keep what they held.
    if (!IsPlacedLoad(load)) continue;
    const RecordPlace place = MapRecord(realWires, i, PerCopy(realWires, &StackPlan::LoadsPerCopy), LoadReference(load),
                                        realWires.LoadPoints);
    load.I6 = place.First().RealWire + 1;
    PlaceFraction(realWires, place, load.F7);
  }
  PlaceTwoPorts(realWires, std::span<ANTCARD>(model.Lines.data(), CheckedCount(model.LineCount, kLineCapacity)));
  PlaceTwoPorts(realWires, std::span<ANTCARD>(model.SecondTwoPorts.data(),
                                              CheckedCount(model.SecondTwoPortCount, kSecondTwoPortCapacity)));

  // Computed after the stack copies are appended, so the lowest point includes them.
  ComputeExtent(realWires);
  realWires.DrawCount = realWires.Count;

  summary.Clear();
  const std::string_view name = model.NameText();
  // An empty model name is shown as "Noname".
  summary.Add(name.empty() ? std::string("Noname") : std::string(name));
  // A frequency no run takes is shown as given (three decimals would show 1e-300 as 0), and
  // the wavelength only of a frequency a run takes: beyond them it runs to hundreds of digits.
  const double frequency = RunFrequency(model);
  const bool runnable = RunFrequencyFault(frequency).empty();
  summary.Add(FormatText(runnable ? "F = %.3f MHz" : "F = %g MHz", frequency));
  if (runnable && RunFrequencyFault(model.DesignFrequency).empty()) {
    summary.Add(LineKeepingDigits("LW = %.3f m", model.Wavelength));
  }
  summary.Add(FormatText("Wires = %d", realWires.WireTotal));
  summary.Add(FormatText("Segments = %d", realWires.SegmentTotal));
  // Each of these two lines is added only when it has something to report.
  if (const std::string line = RadiusBoundCountLine(model); !line.empty()) summary.Add(line);
  if (const std::string line = StoreLimitLine(realWires); !line.empty()) summary.Add(line);
}

}  // namespace vorlix
