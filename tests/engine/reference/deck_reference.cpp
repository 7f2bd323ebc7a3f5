/*
 * Turns a NEC-2 deck's text into a thin-wire reference problem. ReferenceProblemOfDeck reads the
 * cards in order, gathering GW wires, GN's ground type, the EX feed, one-segment LD loads and FR's
 * frequency. It then sets the mesh's longest segment from the deck's shortest and places the feed
 * and each load at a segment centre through SegmentCentre. Any card it cannot take, or any place
 * or frequency it lacks, returns early with `ok` false and the problem only partly filled.
 */
#include "deck_reference.h"

#include <cmath>
#include <complex>
#include <limits>
#include <numbers>
#include <sstream>

namespace vorlix::test {

namespace {

// Keeps the deck's tag and segment count beside the reference wire, since SegmentCentre needs both
// to find a segment.
struct TaggedWire {
  int tag = 0;
  int segments = 0;
  ReferenceWire wire;
};

// The centre of segment `segment` (from 1) of the wire tagged `tag`.
bool SegmentCentre(const std::vector<TaggedWire>& wires, int tag, int segment, WirePlace& place) {
  // The first wire with the tag whose count holds the segment wins. For example, segment 2 of 11
  // on a 10 m wire lies 1.5 / 11 * 10 ≈ 1.36 m along it.
  for (std::size_t w = 0; w < wires.size(); ++w) {
    if (wires[w].tag != tag || segment < 1 || segment > wires[w].segments) continue;
    const Point3& a = wires[w].wire.a;
    const Point3& b = wires[w].wire.b;
    const double length =
        std::sqrt((b[0] - a[0]) * (b[0] - a[0]) + (b[1] - a[1]) * (b[1] - a[1]) + (b[2] - a[2]) * (b[2] - a[2]));
    place = {static_cast<int>(w), (segment - 0.5) / wires[w].segments * length};
    return true;
  }
  return false;
}

}  // namespace

DeckProblem ReferenceProblemOfDeck(const std::vector<std::string>& deck, double refinement) {
  DeckProblem out;
  std::vector<TaggedWire> wires;
  struct LoadCard {
    int type, tag, segment;
    double v1, v2, v3;
  };
  std::vector<LoadCard> loads;
  int feed_tag = -1;
  int feed_segment = -1;
  for (const std::string& line : deck) {
    std::istringstream in(line);
    std::string card;
    in >> card;
    if (card == "GW") {
      TaggedWire wire;
      in >> wire.tag >> wire.segments >> wire.wire.a[0] >> wire.wire.a[1] >> wire.wire.a[2] >> wire.wire.b[0] >>
          wire.wire.b[1] >> wire.wire.b[2] >> wire.wire.radius;
      if (!in) return out;
      wires.push_back(wire);
    } else if (card == "GN") {
      int type = 0;
      in >> type;
      out.problem.perfect_ground = type == 1;
    } else if (card == "EX") {
      int type = -1;
      in >> type >> feed_tag >> feed_segment;
      if (type != 0) return out;
    } else if (card == "LD") {
      LoadCard load{};
      int last = 0;
      in >> load.type >> load.tag >> load.segment >> last >> load.v1 >> load.v2 >> load.v3;
      // Only a load on a single segment is read; a range of segments ends the read.
      if (last != load.segment) return out;
      loads.push_back(load);
    } else if (card == "FR") {
      int type = 0;
      int count = 0;
      int unused = 0;
      double unused_value = 0.0;
      double megahertz = 0.0;
      in >> type >> count >> unused >> unused_value >> megahertz;
      out.problem.frequency = megahertz * 1e6;
    }
  }
  double shortest = std::numeric_limits<double>::infinity();
  for (const TaggedWire& wire : wires) {
    const Point3& a = wire.wire.a;
    const Point3& b = wire.wire.b;
    const double length =
        std::sqrt((b[0] - a[0]) * (b[0] - a[0]) + (b[1] - a[1]) * (b[1] - a[1]) + (b[2] - a[2]) * (b[2] - a[2]));
    shortest = std::min(shortest, length / wire.segments);
    out.problem.wires.push_back(wire.wire);
  }
  // With a refinement of 1, a deck whose shortest wire is 10 m in 11 segments gives a longest
  // segment of about 0.91 m.
  out.problem.longest_segment = shortest / refinement;
  // Loads need omega, so a missing or zero frequency stops the read here.
  if (!SegmentCentre(wires, feed_tag, feed_segment, out.problem.feed) || !(out.problem.frequency > 0.0)) return out;
  const double omega = 2.0 * std::numbers::pi * out.problem.frequency;
  for (const LoadCard& load : loads) {
    ReferenceLoad reference;
    if (!SegmentCentre(wires, load.tag, load.segment, reference.place)) return out;
    using Complex = std::complex<double>;
    // For example, 30 uH at 7.1 MHz gives +j1338 ohm.
    if (load.type == 0) {  // series R, L, C; a capacitance of 0 is none
      reference.impedance = Complex(load.v1, omega * load.v2);
      if (load.v3 != 0.0) reference.impedance += 1.0 / Complex(0.0, omega * load.v3);
    } else if (load.type == 1) {  // parallel R, L, C; a value of 0 is none
      // The capacitance is always added; at 0 it adds nothing.
      Complex admittance = Complex(0.0, omega * load.v3);
      if (load.v1 != 0.0) admittance += 1.0 / load.v1;
      if (load.v2 != 0.0) admittance += 1.0 / Complex(0.0, omega * load.v2);
      reference.impedance = 1.0 / admittance;
    } else if (load.type == 4) {
      // LD 4 gives R and X directly, so it needs no frequency.
      reference.impedance = Complex(load.v1, load.v2);
    } else {
      return out;
    }
    out.problem.loads.push_back(reference);
  }
  out.ok = true;
  return out;
}

}  // namespace vorlix::test
