// Adding and deleting wires, sources, loads, lines and networks, and turning grounded
// wires. Wires are referred to by tag everywhere (sources, loads, both ends of lines and
// networks, the second two-port list, the first tag of GM cards), so every operation
// that renumbers wires renumbers those references with them.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <span>
#include <vector>

#include "model/records/antdef.h"
#include "model/wires/record_mirror.h"

namespace vorlix {

namespace {

bool IsWireLikeKind(std::int32_t kind) { return kind == CardKind::GA || kind == CardKind::GH || kind == CardKind::GW; }

int Used(std::int32_t count, int capacity) { return std::clamp<int>(count, 0, capacity); }

// A tag moved by one place; tag 0 (untagged) and tags at the integer limits stay.
std::int32_t ShiftedTag(std::int32_t tag, int delta) {
  const long long shifted = static_cast<long long>(tag) + delta;
  if (tag == 0 || shifted < std::numeric_limits<std::int32_t>::min() ||
      shifted > std::numeric_limits<std::int32_t>::max()) {
    return tag;
  }
  return static_cast<std::int32_t>(shifted);
}

// The tags of wire-like elements that an insertion or deletion renumbers by delta.
// Tag 0 marks an untagged wire and is never renumbered.
class Retagging {
 public:
  Retagging(const ANTDEF& model, int first, int last, int delta) : delta_(delta) {
    for (int e = first; e < last; ++e) {
      const ANTCARD& card = model.Elements[static_cast<std::size_t>(e)];
      if (IsWireLikeKind(card.Kind) && card.I1 != 0) moved_.push_back(card.I1);
    }
    std::sort(moved_.begin(), moved_.end());
  }
  bool Moves(std::int32_t tag) const { return std::binary_search(moved_.begin(), moved_.end(), tag); }
  std::int32_t Apply(std::int32_t tag) const { return Moves(tag) ? ShiftedTag(tag, delta_) : tag; }

 private:
  std::vector<std::int32_t> moved_;
  int delta_;
};

// The whole part of F7 of a GM card names the first tag it moves (0: all).
void RetagGmFirstTag(ANTCARD& card, const Retagging& retag) {
  if (card.Kind != CardKind::GM || !(std::fabs(card.F7) <= 1e9)) return;
  const auto tag = static_cast<std::int32_t>(std::trunc(card.F7));
  if (retag.Moves(tag)) card.F7 = retag.Apply(tag);
}

void RetagTwoPorts(std::span<ANTCARD> records, const Retagging& retag) {
  for (ANTCARD& record : records) {
    record.I1 = retag.Apply(record.I1);
    record.I3 = retag.Apply(record.I3);
  }
}

// Removes the records of list[0..count) that match, keeping the order; the freed
// records at the end are cleared.
template <std::size_t N, typename Predicate>
void RemoveRecordsIf(std::array<ANTCARD, N>& list, std::int32_t& count, Predicate matches) {
  const int used = Used(count, static_cast<int>(N));
  const auto end = std::remove_if(list.begin(), list.begin() + used, matches);
  std::fill(end, list.begin() + used, ANTCARD{});
  count = static_cast<std::int32_t>(end - list.begin());
}

int MiddleSegmentRoundedDown(std::int32_t segments) { return segments >= 1 ? (segments - 1) / 2 + 1 : 1; }
int MiddleSegmentRoundedUp(std::int32_t segments) { return segments >= 1 ? segments / 2 + 1 : 1; }

void MirrorTwoPortEnds(std::span<ANTCARD> records, std::int32_t tag, std::int32_t segments) {
  for (ANTCARD& record : records) {
    if (record.I1 == tag) {
      record.I2 = MirroredSegment(record.I2, segments);
      record.I5 = MirroredPosition(record.I5);
    }
    if (record.I3 == tag) {
      record.I4 = MirroredSegment(record.I4, segments);
      record.I6 = MirroredPosition(record.I6);
    }
  }
}

}  // namespace

std::int32_t PositionKindOf(const ANTCARD& sourceOrLoad) {
  const double fraction = sourceOrLoad.F7;
  if (fraction > 0.0) {
    if (fraction <= 0.25) return PositionKind::Begin;
    if (fraction >= 0.75) return PositionKind::End;
    return PositionKind::Centre;
  }
  const std::int32_t kind = sourceOrLoad.I6;
  return (kind >= PositionKind::Centre && kind <= PositionKind::End) ? kind : PositionKind::Centre;
}

bool ANTDEF::AddWire(int index) {
  const int count = Used(ElementCount, kElementCapacity);
  if (count >= kModelWireCapacity || index < 0 || index > count) return false;
  if (!(DesignFrequency > 0.0) || !std::isfinite(DesignFrequency)) return false;
  const double d = kSpeedOfLight * 0.975 / DesignFrequency;
  if (!std::isfinite(d)) return false;

  const Retagging retag(*this, index, count, +1);
  for (int e = count; e > index; --e) {
    ANTCARD& moved = Elements[static_cast<std::size_t>(e)];
    moved = Elements[static_cast<std::size_t>(e - 1)];
    if (IsWireLikeKind(moved.Kind)) moved.I1 = ShiftedTag(moved.I1, +1);
    ElementTags[static_cast<std::size_t>(e)] = IsWireLikeKind(moved.Kind) ? moved.I1 : -1;
  }
  for (int e = 0; e <= count; ++e) {
    if (e != index) RetagGmFirstTag(Elements[static_cast<std::size_t>(e)], retag);
  }
  for (ANTCARD& source : std::span(Sources.data(), Used(SourceCount, kSourceCapacity)))
    source.I2 = retag.Apply(source.I2);
  for (ANTCARD& load : std::span(Loads.data(), Used(LoadCount, kLoadCapacity))) load.I2 = retag.Apply(load.I2);
  RetagTwoPorts(std::span(Lines.data(), Used(LineCount, kLineCapacity)), retag);
  RetagTwoPorts(std::span(SecondTwoPorts.data(), Used(SecondTwoPortCount, kSecondTwoPortCapacity)), retag);
  for (WireConnection& connection : std::span(Connections.data(), Used(ConnectionCount, kConnectionCapacity))) {
    if (std::abs(connection.Wire) - 1 >= index) connection.Wire += connection.Wire > 0 ? 1 : -1;
  }

  // Radius and segments of a wire-like neighbour; defaults when there is none.
  double radius = 0.0008;
  const double defaultSegments = std::trunc(d) * DM2 / (600.0 / DesignFrequency);
  std::int32_t segments = static_cast<std::int32_t>(std::clamp(std::trunc(defaultSegments), 1.0, 1e9));
  const int neighbour = index > 0 ? index - 1 : 1;
  if (count > 0 && neighbour <= count) {
    const ANTCARD& near = Elements[static_cast<std::size_t>(neighbour)];
    if (IsWireLikeKind(near.Kind)) {
      radius = near.Kind == CardKind::GA ? near.F4 : near.F7;
      segments = near.I2;
    }
  }
  ANTCARD wire;
  wire.Kind = CardKind::GW;
  wire.I1 = index + 1;
  wire.I2 = segments;
  wire.F2 = -d / 4.0;
  wire.F5 = d / 4.0;
  // Over a ground the first wire hangs half a wavelength up: lying in the ground plane it
  // could not be calculated.
  if (count == 0 && Env.GroundType != GroundType::FreeSpace) wire.F3 = wire.F6 = kSpeedOfLight / DesignFrequency / 2.0;
  wire.F7 = radius;
  wire.Flag = 1;
  Elements[static_cast<std::size_t>(index)] = wire;
  ElementTags[static_cast<std::size_t>(index)] = wire.I1;
  ElementCount = count + 1;
  ElementMoves.push_back({index, +1});

  // Each step clears one of the other wires, so at most that many steps are needed.
  for (int step = 0; step < count && FindCoincidentWire(index) >= 0; ++step) {
    Elements[static_cast<std::size_t>(index)].F1 += 0.125 * d;
    Elements[static_cast<std::size_t>(index)].F4 += 0.125 * d;
  }
  return true;
}

namespace {

// The tag whose records go when element index is deleted; 0 when none go (no
// wire, an untagged one, or a tag that a later wire still carries keeps its references).
std::int32_t TagDeletedWithWire(const ANTDEF& model, int index, const Retagging& retag) {
  const ANTCARD& removed = model.Elements[static_cast<std::size_t>(index)];
  const bool dropsTag = IsWireLikeKind(removed.Kind) && removed.I1 != 0 && !retag.Moves(removed.I1);
  return dropsTag ? removed.I1 : 0;
}

}  // namespace

ANTDEF::RecordsOfWire ANTDEF::RecordsDeletedWithWire(int index) const {
  RecordsOfWire records;
  const int count = Used(ElementCount, kElementCapacity);
  if (index < 0 || index >= count) return records;
  const std::int32_t tag = TagDeletedWithWire(*this, index, Retagging(*this, index + 1, count, -1));
  // The last element takes every source and load with it.
  const auto goes = [&](std::int32_t on) { return count == 1 || (tag != 0 && on == tag); };
  for (int i = 0; i < Used(SourceCount, kSourceCapacity); ++i)
    if (goes(Sources[static_cast<std::size_t>(i)].I2)) records.Sources.push_back(i);
  for (int i = 0; i < Used(LoadCount, kLoadCapacity); ++i)
    if (goes(Loads[static_cast<std::size_t>(i)].I2)) records.Loads.push_back(i);
  for (int i = 0; i < Used(LineCount, kLineCapacity); ++i) {
    const ANTCARD& line = Lines[static_cast<std::size_t>(i)];
    if (tag != 0 && (line.I1 == tag || line.I3 == tag)) records.Lines.push_back(i);
  }
  return records;
}

void ANTDEF::DeleteWire(int index) {
  const int count = Used(ElementCount, kElementCapacity);
  if (index < 0 || index >= count) return;

  const Retagging retag(*this, index + 1, count, -1);
  const std::int32_t removedTag = TagDeletedWithWire(*this, index, retag);
  const auto onRemoved = [&](std::int32_t tag) { return removedTag != 0 && tag == removedTag; };

  for (int i = Used(SourceCount, kSourceCapacity) - 1; i >= 0; --i) {
    if (onRemoved(Sources[static_cast<std::size_t>(i)].I2)) DeleteSource(i);
  }
  for (int i = Used(LoadCount, kLoadCapacity) - 1; i >= 0; --i) {
    if (onRemoved(Loads[static_cast<std::size_t>(i)].I2)) DeleteLoad(i);
  }
  const auto twoPortOnRemoved = [&](const ANTCARD& record) { return onRemoved(record.I1) || onRemoved(record.I3); };
  RemoveRecordsIf(Lines, LineCount, twoPortOnRemoved);
  RemoveRecordsIf(SecondTwoPorts, SecondTwoPortCount, twoPortOnRemoved);

  for (ANTCARD& source : std::span(Sources.data(), Used(SourceCount, kSourceCapacity)))
    source.I2 = retag.Apply(source.I2);
  for (ANTCARD& load : std::span(Loads.data(), Used(LoadCount, kLoadCapacity))) load.I2 = retag.Apply(load.I2);
  RetagTwoPorts(std::span(Lines.data(), Used(LineCount, kLineCapacity)), retag);
  RetagTwoPorts(std::span(SecondTwoPorts.data(), Used(SecondTwoPortCount, kSecondTwoPortCapacity)), retag);

  for (int e = index; e < count - 1; ++e) {
    ANTCARD& moved = Elements[static_cast<std::size_t>(e)];
    moved = Elements[static_cast<std::size_t>(e + 1)];
    if (IsWireLikeKind(moved.Kind)) moved.I1 = ShiftedTag(moved.I1, -1);
    ElementTags[static_cast<std::size_t>(e)] = IsWireLikeKind(moved.Kind) ? moved.I1 : -1;
  }
  Elements[static_cast<std::size_t>(count - 1)] = ANTCARD{};
  ElementTags[static_cast<std::size_t>(count - 1)] = 0;
  ElementCount = count - 1;
  ElementMoves.push_back({index, -1});
  // A GM card that started at the removed wire now starts at the wire that took its tag.
  for (int e = 0; e < ElementCount; ++e) RetagGmFirstTag(Elements[static_cast<std::size_t>(e)], retag);

  // Connection entries name elements by index.
  int kept = 0;
  for (int c = 0; c < Used(ConnectionCount, kConnectionCapacity); ++c) {
    WireConnection connection = Connections[static_cast<std::size_t>(c)];
    const int wire = std::abs(connection.Wire) - 1;
    if (wire == index) continue;
    if (wire > index) connection.Wire += connection.Wire > 0 ? -1 : 1;
    Connections[static_cast<std::size_t>(kept++)] = connection;
  }
  std::fill(Connections.begin() + kept, Connections.end(), WireConnection{});
  ConnectionCount = kept;

  if (ElementCount == 0) {
    SourceCount = 0;
    LoadCount = 0;
  }
}

int ANTDEF::DeleteSource(int i) {
  const int count = Used(SourceCount, kSourceCapacity);
  if (i < 0 || i >= count) return 0;
  std::copy(Sources.begin() + i + 1, Sources.begin() + count, Sources.begin() + i);
  Sources[static_cast<std::size_t>(count - 1)] = ANTCARD{};
  SourceCount = count - 1;
  return 1;
}

bool ANTDEF::AddSource(int tag, int wireNumber) {
  const int count = Used(SourceCount, kSourceCapacity);
  if (count >= kSourceCapacity || wireNumber < 1 || wireNumber > Used(ElementCount, kElementCapacity)) return false;
  if (FindSourceOnWire(tag) >= 0) return false;
  ANTCARD source;
  source.Kind = CardKind::EX;
  source.I2 = tag;
  source.I3 = MiddleSegmentRoundedDown(Elements[static_cast<std::size_t>(wireNumber - 1)].I2);
  source.I6 = PositionKind::Centre;
  source.F1 = 1.0;
  source.F7 = 0.5;
  Sources[static_cast<std::size_t>(count)] = source;
  SourceCount = count + 1;
  return true;
}

int ANTDEF::FindSourceOnWire(int tag) const {
  // Every source has a position kind (PositionKindOf), so the first on the tag is the one.
  const int count = Used(SourceCount, kSourceCapacity);
  for (int i = 0; i < count; ++i) {
    if (Sources[static_cast<std::size_t>(i)].I2 == tag) return i;
  }
  return -1;
}

bool ANTDEF::AddLoad(int wireNumber) {
  const int count = Used(LoadCount, kLoadCapacity);
  if (count >= kLoadCapacity || wireNumber < 1 || wireNumber > Used(ElementCount, kElementCapacity)) return false;
  const ANTCARD& wire = Elements[static_cast<std::size_t>(wireNumber - 1)];
  ANTCARD load;
  load.Kind = CardKind::LD;
  load.I1 = LoadType::RlcSeries;
  load.I2 = wire.I1;
  load.I3 = MiddleSegmentRoundedUp(wire.I2);
  load.I6 = PositionKind::Centre;
  load.F7 = 0.5;
  Loads[static_cast<std::size_t>(count)] = load;
  LoadTables[static_cast<std::size_t>(count)].FirstColumn.fill(0.0);
  LoadTables[static_cast<std::size_t>(count)].SecondColumn.fill(0.0);
  LoadCount = count + 1;
  return true;
}

void ANTDEF::DeleteLoad(int i) {
  const int count = Used(LoadCount, kLoadCapacity);
  if (i < 0 || i >= count) return;
  std::copy(Loads.begin() + i + 1, Loads.begin() + count, Loads.begin() + i);
  std::copy(LoadTables.begin() + i + 1, LoadTables.begin() + count, LoadTables.begin() + i);
  Loads[static_cast<std::size_t>(count - 1)] = ANTCARD{};
  LoadTables[static_cast<std::size_t>(count - 1)].FirstColumn.fill(0.0);
  LoadTables[static_cast<std::size_t>(count - 1)].SecondColumn.fill(0.0);
  LoadCount = count - 1;
}

int ANTDEF::AddTwoPort(bool network) {
  const int count = Used(LineCount, kLineCapacity);
  if (count >= kLineCapacity) return 0;
  ANTCARD record;
  record.Kind = network ? CardKind::NT : CardKind::TL;
  record.I2 = 1;
  record.I4 = 1;
  record.I5 = 5000;
  record.I6 = 5000;
  record.F1 = 50.0;
  record.F7 = 0.5;
  Lines[static_cast<std::size_t>(count)] = record;
  LineCount = count + 1;
  return 1;
}

void ANTDEF::DeleteTwoPort(int i) {
  const int count = Used(LineCount, kLineCapacity);
  if (i < 0 || i >= count) return;
  std::copy(Lines.begin() + i + 1, Lines.begin() + count, Lines.begin() + i);
  Lines[static_cast<std::size_t>(count - 1)] = ANTCARD{};
  LineCount = count - 1;
}

bool ANTDEF::WireToTurn(int e) const {
  if (e < 0 || e >= Used(ElementCount, kElementCapacity)) return false;
  const ANTCARD& wire = Elements[static_cast<std::size_t>(e)];
  return wire.Kind == CardKind::GW && wire.F6 + Env.AntHeight == 0.0 && wire.F3 + Env.AntHeight != 0.0;
}

bool ANTDEF::HasWireToTurn() const {
  for (int e = 0; e < Used(ElementCount, kElementCapacity); ++e)
    if (WireToTurn(e)) return true;
  return false;
}

bool ANTDEF::ReverseWires() {
  const int count = Used(ElementCount, kElementCapacity);
  bool turned = false;
  for (int e = 0; e < count; ++e) {
    if (!WireToTurn(e)) continue;
    ReverseWire(e);
    turned = true;
  }
  return turned;
}

void ANTDEF::ReverseWire(int e) {
  if (e < 0 || e >= Used(ElementCount, kElementCapacity)) return;
  ANTCARD& wire = Elements[static_cast<std::size_t>(e)];
  if (wire.Kind != CardKind::GW) return;
  std::swap(wire.F1, wire.F4);
  std::swap(wire.F2, wire.F5);
  std::swap(wire.F3, wire.F6);
  if (wire.I2 == -2) {
    wire.I2 = -3;
  } else if (wire.I2 == -3) {
    wire.I2 = -2;
  }
  const std::int32_t tag = wire.I1;
  for (ANTCARD& source : std::span(Sources.data(), Used(SourceCount, kSourceCapacity))) {
    if (source.I2 == tag) MirrorOnWire(source, wire.I2, false);
  }
  for (ANTCARD& load : std::span(Loads.data(), Used(LoadCount, kLoadCapacity))) {
    if (load.I2 == tag) MirrorOnWire(load, wire.I2, true);
  }
  MirrorTwoPortEnds(std::span(Lines.data(), Used(LineCount, kLineCapacity)), tag, wire.I2);
  MirrorTwoPortEnds(std::span(SecondTwoPorts.data(), Used(SecondTwoPortCount, kSecondTwoPortCapacity)), tag, wire.I2);
  for (WireConnection& connection : std::span(Connections.data(), Used(ConnectionCount, kConnectionCapacity))) {
    if (std::abs(connection.Wire) - 1 == e && (connection.End == 1 || connection.End == 2)) {
      connection.End = 3 - connection.End;
    }
  }
}

}  // namespace vorlix
