#pragma once
// Finding a straight wire again by its tag. The position of a wire among the elements and
// among the real wires differs as soon as arcs, helices or copies come before it, and it
// shifts when wires are added or removed; its tag, with its place among the straight wires
// of the same tag (tags need not be unique in a card deck), names it in both lists.
#include <optional>

#include "model/records/antdef.h"
#include "model/wires/real_wires.h"

namespace vorlix {

struct WireByTag {
  int Tag = 0;
  int Occurrence = 0;  // 0 for the first straight wire of the tag, 1 for the second ...
};

// The key of straight-wire element e; nothing for another kind or a bad index.
std::optional<WireByTag> TagOfElement(const ANTDEF& model, int e);
// The straight-wire element of the key, -1 when none.
int ElementOfTag(const ANTDEF& model, WireByTag key);
// The real wire a straight-wire element became (not a copy), -1 when none.
int RealWireOfTag(const CRealWires& wires, WireByTag key);
// The key of real wire r when it is a straight-wire element's own real wire (not a piece
// of an arc or helix, not a copy); nothing otherwise.
std::optional<WireByTag> TagOfRealWire(const CRealWires& wires, int r);

}  // namespace vorlix
