// Adding and deleting wires, sources, loads, lines and networks, and turning grounded
// wires. Wires are referred to by tag everywhere (sources, loads, both ends of lines and
// networks, the second two-port list, the first tag of GM cards), so every operation
// that renumbers wires renumbers those references with them.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <memory>
#include <span>
#include <unordered_set>
#include <vector>

#include "model/records/antdef.h"
#include "model/wires/real_wires.h"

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

// The tags an insertion or deletion renumbers: every tag from `from` on moves by `delta`, on
// every wire-like element, wherever it stands, so wires that share a tag keep sharing it.
// Tag 0 marks an untagged wire and is never renumbered.
class Retagging {
 public:
  Retagging() = default;
  Retagging(std::int32_t from, int delta) : from_(from), delta_(delta) {}
  bool Moves(std::int32_t tag) const { return delta_ != 0 && tag != 0 && tag >= from_; }
  std::int32_t Apply(std::int32_t tag) const { return Moves(tag) ? ShiftedTag(tag, delta_) : tag; }
  void Retag(ANTDEF& model) const {
    for (int e = 0; e < model.UsedElementCount(); ++e) {
      ANTCARD& card = model.Elements[static_cast<std::size_t>(e)];
      if (IsWireLikeKind(card.Kind)) {
        card.I1 = Apply(card.I1);
        model.ElementTags[static_cast<std::size_t>(e)] = card.I1;
      } else if (card.Kind == CardKind::GM && std::fabs(card.F7) <= 1e9) {
        // The whole part of F7 of a GM card names the first tag it moves (0: all).
        const auto tag = static_cast<std::int32_t>(std::trunc(card.F7));
        if (Moves(tag)) card.F7 = Apply(tag);
      }
    }
  }

 private:
  std::int32_t from_ = 0;
  int delta_ = 0;
};

bool HoldsTag(const ANTDEF& model, std::int32_t tag, int except) {
  for (int e = 0; e < model.UsedElementCount(); ++e) {
    const ANTCARD& card = model.Elements[static_cast<std::size_t>(e)];
    if (e != except && IsWireLikeKind(card.Kind) && card.I1 == tag) return true;
  }
  return false;
}

// A tag for the wire at `index` such that neither it nor a copy a later card makes of it holds
// a tag another real wire holds: `wanted` when that is so, else one above every other tag.
std::int32_t FreeWireTag(ANTDEF& model, int index, std::int32_t wanted) {
  auto wires = std::make_unique<CRealWires>();
  std::int32_t tag = wanted;
  // A copy's tag lies above its wire's, so a tag above every other leaves its copies free too;
  // a second try covers copies that still meet another's.
  for (int attempt = 0; attempt < 3; ++attempt) {
    model.Elements[static_cast<std::size_t>(index)].I1 = tag;
    ExpandElements(*wires, model);
    std::unordered_set<std::int32_t> own;
    std::unordered_set<std::int32_t> others;
    std::int32_t highest = 0;
    for (int r = 0; r < wires->UsedWireCount(); ++r) {
      const REALWIRE& wire = wires->Wires[static_cast<std::size_t>(r)];
      (wire.Element == index ? own : others).insert(wire.Tag);
      highest = std::max(highest, wire.Tag);
    }
    if (std::none_of(own.begin(), own.end(), [&others](std::int32_t t) { return others.contains(t); })) return tag;
    if (highest == std::numeric_limits<std::int32_t>::max()) break;
    tag = highest + 1;
  }
  return tag;
}

int MiddleSegmentRoundedDown(std::int32_t segments) { return segments >= 1 ? (segments - 1) / 2 + 1 : 1; }
int MiddleSegmentRoundedUp(std::int32_t segments) { return segments >= 1 ? segments / 2 + 1 : 1; }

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

bool ANTDEF::AddWire(int index, ChangeLog& log) {
  const int count = Used(ElementCount, kElementCapacity);
  if (count >= kModelWireCapacity || index < 0 || index > count) return false;
  if (!(DesignFrequency > 0.0) || !std::isfinite(DesignFrequency)) return false;
  const double d = kSpeedOfLight * 0.975 / DesignFrequency;
  if (!std::isfinite(d)) return false;

  // The new wire takes tag index + 1; the wires that hold it and those above make room.
  const auto wanted = static_cast<std::int32_t>(index + 1);
  const Retagging retag = HoldsTag(*this, wanted, -1) ? Retagging(wanted, +1) : Retagging();
  retag.Retag(*this);
  for (int e = count; e > index; --e) {
    Elements[static_cast<std::size_t>(e)] = Elements[static_cast<std::size_t>(e - 1)];
    ElementTags[static_cast<std::size_t>(e)] = ElementTags[static_cast<std::size_t>(e - 1)];
  }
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
  wire.I1 = wanted;
  wire.I2 = segments;
  wire.F2 = -d / 4.0;
  wire.F5 = d / 4.0;
  // Over a ground the first wire hangs half a wavelength up: lying in the ground plane it
  // could not be calculated.
  if (count == 0 && Env.GroundType != GroundType::FreeSpace) wire.F3 = wire.F6 = kSpeedOfLight / DesignFrequency / 2.0;
  wire.F7 = radius;
  wire.Flag = 1;
  Elements[static_cast<std::size_t>(index)] = wire;
  ElementCount = count + 1;
  Elements[static_cast<std::size_t>(index)].I1 = FreeWireTag(*this, index, wanted);
  ElementTags[static_cast<std::size_t>(index)] = Elements[static_cast<std::size_t>(index)].I1;
  log.Inserted(index);

  // Each step clears one of the other wires, so at most that many steps are needed.
  for (int step = 0; step < count && FindCoincidentWire(index) >= 0; ++step) {
    Elements[static_cast<std::size_t>(index)].F1 += 0.125 * d;
    Elements[static_cast<std::size_t>(index)].F4 += 0.125 * d;
  }
  return true;
}

void ANTDEF::DeleteWire(int index, ChangeLog& log) {
  const int count = Used(ElementCount, kElementCapacity);
  if (index < 0 || index >= count) return;

  // The tags above the one the removed wire leaves free move down to it; a card that is no
  // wire, or a wire whose tag another wire keeps, frees none.
  const ANTCARD removed = Elements[static_cast<std::size_t>(index)];
  const bool freesTag = IsWireLikeKind(removed.Kind) && removed.I1 != 0 && !HoldsTag(*this, removed.I1, index);
  for (int e = index; e < count - 1; ++e) {
    Elements[static_cast<std::size_t>(e)] = Elements[static_cast<std::size_t>(e + 1)];
    ElementTags[static_cast<std::size_t>(e)] = ElementTags[static_cast<std::size_t>(e + 1)];
  }
  Elements[static_cast<std::size_t>(count - 1)] = ANTCARD{};
  ElementTags[static_cast<std::size_t>(count - 1)] = 0;
  ElementCount = count - 1;
  if (freesTag) Retagging(ShiftedTag(removed.I1, +1), -1).Retag(*this);
  log.Removed(index);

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

bool ANTDEF::ReverseWires(ChangeLog& log) {
  const int count = Used(ElementCount, kElementCapacity);
  bool turned = false;
  for (int e = 0; e < count; ++e) {
    if (!WireToTurn(e)) continue;
    ReverseWire(e, log);
    turned = true;
  }
  return turned;
}

void ANTDEF::ReverseWire(int e, ChangeLog& log) {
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
  log.Turned(e);
  for (WireConnection& connection : std::span(Connections.data(), Used(ConnectionCount, kConnectionCapacity))) {
    if (std::abs(connection.Wire) - 1 == e && (connection.End == 1 || connection.End == 2)) {
      connection.End = 3 - connection.End;
    }
  }
}

}  // namespace vorlix
