#pragma once
// The counting of the model's segments: the antenna's real wires in order, as records number
// their segments through them (tag 0 through every calculated wire, a tag through its own).
// Each wire is known by the element whose carrying out made it and its place among that
// element's wires, so a wire is found again after elements were inserted or removed before it
// (ChangeLog). Two equal countings give every record the same wire and segment.
#include <cstdint>
#include <vector>

#include "model/wires/real_wires.h"

namespace vorlix {

// A real wire of the antenna by the element that made it (a GW card its one wire, an arc or a
// helix one per segment, a GM, GR or GX card its copies) and its place among the wires that
// element made of the same origin (CountedWire::origin): a copy is known by the wire it copies
// and its pass, whatever other wires the card copies.
struct WireKey {
  int element = -1;
  int piece = 0;

  bool operator==(const WireKey&) const = default;
};

struct CountedWire {
  WireKey key;
  int origin = -1;  // the element of the wire it is a copy of (its own element when no copy)
  std::int32_t tag = 0;
  int segments = 0;      // the segments it holds in the counting: none when it is not calculated
  int own_segments = 0;  // those it holds calculated or not, which a record kept on it counts

  bool operator==(const CountedWire&) const = default;
};
using WireCounting = std::vector<CountedWire>;

// The counting of the antenna's real wires of `wires` (ExpandElements or a whole build).
WireCounting CountingOf(const CRealWires& wires);

WireKey KeyOf(const CRealWires& wires, int realWire);
// The real wire `piece` of the wires element `element` made of origin `origin`; -1 when there
// are fewer.
int RealWireOf(const CRealWires& wires, int element, int origin, int piece);
// The real wires element `element` made: [first, end).
struct ElementWires {
  int first = 0;
  int end = 0;
};
ElementWires WiresOfElement(const CRealWires& wires, int element);

// The numbers of the segments of the antenna's real wires of `wires`: counted through all of
// them (tag 0) or through the wires of their own tag (the calculated ones; every one where the
// tag has none calculated).
class SegmentNumbering {
 public:
  explicit SegmentNumbering(const CRealWires& wires);
  // The number of segment `segment` (from 1) of real wire `realWire`.
  std::int64_t Absolute(int realWire, int segment) const;
  std::int64_t OnTag(int realWire, int segment) const;
  // Whether other calculated wires share the tag of real wire `realWire`.
  bool TagShared(int realWire) const;

 private:
  std::vector<std::int64_t> before_all_;
  std::vector<std::int64_t> before_on_tag_;
  std::vector<bool> shared_;
};

}  // namespace vorlix
