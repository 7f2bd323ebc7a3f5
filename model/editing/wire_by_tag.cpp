/*
 * Converts between a straight wire's position and its tag key, both in the element list and in the
 * real-wire list. A key is a tag plus the number of earlier straight wires with the same tag.
 * Every function counts in the same way: over GW elements in the element list, and over real wires
 * that are GW and not copies in the real-wire list. A key taken from one list therefore finds the
 * matching wire in the other, provided both lists keep the straight wires of a tag in the same
 * order.
 */
#include "model/editing/wire_by_tag.h"

#include <algorithm>

namespace vorlix {
namespace {

bool OwnStraightWire(const REALWIRE& wire) { return wire.Kind == CardKind::GW && wire.IsCopy == 0; }

}  // namespace

std::optional<WireByTag> TagOfElement(const ANTDEF& model, int e) {
  if (e < 0 || e >= model.UsedElementCount()) return std::nullopt;
  const ANTCARD& card = model.Elements[static_cast<std::size_t>(e)];
  if (card.Kind != CardKind::GW) return std::nullopt;
  WireByTag key{card.I1, 0};
  for (int i = 0; i < e; ++i) {
    const ANTCARD& before = model.Elements[static_cast<std::size_t>(i)];
    if (before.Kind == CardKind::GW && before.I1 == card.I1) ++key.Occurrence;
  }
  return key;
}

int ElementOfTag(const ANTDEF& model, WireByTag key) {
  int seen = 0;
  for (int i = 0; i < model.UsedElementCount(); ++i) {
    const ANTCARD& card = model.Elements[static_cast<std::size_t>(i)];
    // seen advances only on GW cards of the searched tag, so Occurrence 1 for tag 3 skips the
    // first GW of tag 3 and returns the second.
    if (card.Kind == CardKind::GW && card.I1 == key.Tag && seen++ == key.Occurrence) return i;
  }
  return -1;
}

int RealWireOfTag(const CRealWires& wires, WireByTag key) {
  int seen = 0;
  for (int r = 0; r < wires.UsedWireCount(); ++r) {
    const REALWIRE& wire = wires.Wires[static_cast<std::size_t>(r)];
    // Arc or helix pieces and copies are skipped before counting, so the count matches the one
    // ElementOfTag makes over GW cards.
    if (OwnStraightWire(wire) && wire.OriginTag == key.Tag && seen++ == key.Occurrence) return r;
  }
  return -1;
}

std::optional<WireByTag> TagOfRealWire(const CRealWires& wires, int r) {
  if (r < 0 || r >= wires.UsedWireCount()) return std::nullopt;
  const REALWIRE& wire = wires.Wires[static_cast<std::size_t>(r)];
  if (!OwnStraightWire(wire)) return std::nullopt;
  WireByTag key{wire.OriginTag, 0};
  for (int i = 0; i < r; ++i) {
    const REALWIRE& before = wires.Wires[static_cast<std::size_t>(i)];
    if (OwnStraightWire(before) && before.OriginTag == wire.OriginTag) ++key.Occurrence;
  }
  return key;
}

}  // namespace vorlix
