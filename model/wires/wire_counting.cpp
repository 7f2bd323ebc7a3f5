/*
 * Maps real wires to stable keys and numbers their segments. ElementWireEnd groups consecutive
 * real wires by the element that made them. KeyOf names a wire by its element and its place among
 * that element's wires with the same Element value, and RealWireOf finds the wire again from such
 * a key. CountingOf lists every antenna wire's key, tag and segment counts in one pass.
 * SegmentNumbering precomputes the segments before each antenna wire, over the whole structure and
 * on its own tag.
 */
#include "model/wires/wire_counting.h"

#include <algorithm>
#include <unordered_map>

#include "model/wires/record_place.h"

namespace vorlix {

namespace {

// Only the first AntennaCount real wires are counted and numbered, never more than the wires in
// use.
int AntennaWires(const CRealWires& wires) { return std::clamp<int>(wires.AntennaCount, 0, wires.UsedWireCount()); }

}  // namespace

namespace {

// The element that made real wire `realWire`, and the first real wire it made.
ElementWires MadeBy(const CRealWires& wires, int realWire, int& element) {
  const auto ends = wires.ElementWireEnd.begin();
  const int elements = std::clamp<int>(wires.ElementCount, 0, static_cast<int>(wires.ElementWireEnd.size()));
  // ElementWireEnd rises: the first element whose end lies beyond the wire made it.
  const auto made = std::upper_bound(ends, ends + elements, realWire);
  element = static_cast<int>(made - ends);
  // With ends 3, 5, 9, wire 4 gives element 1 and the range 3..5; wire 9 lies past every element
  // and gives element 3 with the range 9..10.
  return {element == 0 ? 0 : ends[element - 1], element < elements ? ends[element] : realWire + 1};
}

}  // namespace

WireKey KeyOf(const CRealWires& wires, int realWire) {
  int element = -1;
  const int first = MadeBy(wires, realWire, element).first;
  const std::int32_t origin = wires.Wires[static_cast<std::size_t>(realWire)].Element;
  int piece = 0;
  // The piece is how many wires of the same Element value come before this one within its element,
  // starting from 0.
  for (int r = first; r < realWire; ++r) piece += wires.Wires[static_cast<std::size_t>(r)].Element == origin ? 1 : 0;
  return {element, piece};
}

int RealWireOf(const CRealWires& wires, int element, int origin, int piece) {
  const ElementWires made = WiresOfElement(wires, element);
  for (int r = made.first; r < made.end; ++r) {
    if (wires.Wires[static_cast<std::size_t>(r)].Element != origin) continue;
    // Returns the piece-th match, counting from 0, and -1 when the element holds fewer wires of
    // that origin.
    if (piece-- == 0) return r;
  }
  return -1;
}

ElementWires WiresOfElement(const CRealWires& wires, int element) {
  const int elements = std::clamp<int>(wires.ElementCount, 0, static_cast<int>(wires.ElementWireEnd.size()));
  if (element < 0 || element >= elements) return {};
  // The range is capped at the antenna's wires and never runs backwards; an element out of range
  // gives an empty range.
  const int end = std::min(wires.ElementWireEnd[static_cast<std::size_t>(element)], AntennaWires(wires));
  const int first = element == 0 ? 0 : wires.ElementWireEnd[static_cast<std::size_t>(element) - 1];
  return {std::min(first, end), end};
}

WireCounting CountingOf(const CRealWires& wires) {
  WireCounting counting;
  const int antenna = AntennaWires(wires);
  counting.reserve(static_cast<std::size_t>(antenna));
  // Each element's wires, counted by their origin as KeyOf counts them, in one pass.
  std::unordered_map<std::int32_t, int> pieces;
  int element = -1;
  for (int r = 0; r < antenna; ++r) {
    const REALWIRE& wire = wires.Wires[static_cast<std::size_t>(r)];
    int made = -1;
    (void)MadeBy(wires, r, made);
    // An element's wires are consecutive, so resetting the counts on each new element gives the
    // same pieces KeyOf would, without rescanning.
    if (made != element) {
      element = made;
      pieces.clear();
    }
    counting.push_back({{element, pieces[wire.Element]++},
                        wire.Element,
                        wire.Tag,
                        SegmentsOfRealWire(wire),
                        SegmentsNamedByRealWire(wire)});
  }
  return counting;
}

// The vectors are sized to the antenna's wires, so Absolute, OnTag and TagShared need realWire
// below that count.
SegmentNumbering::SegmentNumbering(const CRealWires& wires) {
  const int antenna = AntennaWires(wires);
  before_all_.assign(static_cast<std::size_t>(antenna), 0);
  before_on_tag_.assign(static_cast<std::size_t>(antenna), 0);
  shared_.assign(static_cast<std::size_t>(antenna), false);
  std::unordered_map<std::int32_t, int> counted_wires;
  for (int r = 0; r < antenna; ++r)
    if (SegmentsOfRealWire(wires.Wires[static_cast<std::size_t>(r)]) > 0)
      ++counted_wires[wires.Wires[static_cast<std::size_t>(r)].Tag];
  // A tag with a calculated wire counts its calculated wires; one without counts every wire,
  // as the deck does, for the records it keeps until they are calculated again.
  std::unordered_map<std::int32_t, std::int64_t> on_tag;
  std::int64_t all = 0;
  for (int r = 0; r < antenna; ++r) {
    const REALWIRE& wire = wires.Wires[static_cast<std::size_t>(r)];
    const int segments = SegmentsOfRealWire(wire);
    const int calculated = counted_wires[wire.Tag];
    // These are prefix sums: each wire stores the segments before it, then adds its own.
    before_all_[static_cast<std::size_t>(r)] = all;
    std::int64_t& tag = on_tag[wire.Tag];
    before_on_tag_[static_cast<std::size_t>(r)] = tag;
    all += segments;
    // For example, a tag with calculated wires of 10 and 8 segments numbers the second wire's
    // segments on the tag from 10 + its segment.
    tag += calculated > 0 ? segments : SegmentsNamedByRealWire(wire);
    // The wire's tag holds a calculated wire other than this one; a tag's single calculated wire
    // is never shared, while an uncalculated wire beside one is.
    shared_[static_cast<std::size_t>(r)] = calculated - (segments > 0 ? 1 : 0) > 0;
  }
}

std::int64_t SegmentNumbering::Absolute(int realWire, int segment) const {
  return before_all_[static_cast<std::size_t>(realWire)] + segment;
}

std::int64_t SegmentNumbering::OnTag(int realWire, int segment) const {
  return before_on_tag_[static_cast<std::size_t>(realWire)] + segment;
}

bool SegmentNumbering::TagShared(int realWire) const { return shared_[static_cast<std::size_t>(realWire)]; }

}  // namespace vorlix
