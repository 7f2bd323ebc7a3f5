#include "model/wires/open_end_sources.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "model/wires/record_place.h"
#include "platform/core/number_text.h"

namespace vorlix {

namespace {

// Both engines join ends that meet within a small part of a segment (NEC-2 a thousandth of
// it, MININEC exactly); a point that close to another wire touches it.
constexpr double kTouchShare = 1e-3;

struct Segment {
  WirePoint Start, End;
  int Number = 0;        // from 1 along its real wire
  bool AtStart = false;  // its start is an end of the wire
  bool AtEnd = false;    // its end is an end of the wire
};

double Distance(const WirePoint& a, const WirePoint& b) { return std::hypot(a.X - b.X, a.Y - b.Y, a.Z - b.Z); }

WirePoint Along(const REALWIRE& w, double t) {
  return {w.X1 + t * (w.X2 - w.X1), w.Y1 + t * (w.Y2 - w.Y1), w.Z1 + t * (w.Z2 - w.Z1)};
}

// The distance of p from the straight wire w, ends included.
double DistanceFromWire(const WirePoint& p, const REALWIRE& w) {
  const double dx = w.X2 - w.X1, dy = w.Y2 - w.Y1, dz = w.Z2 - w.Z1;
  const double length2 = dx * dx + dy * dy + dz * dz;
  double t = 0.0;
  if (length2 > 0.0) t = std::clamp(((p.X - w.X1) * dx + (p.Y - w.Y1) * dy + (p.Z - w.Z1) * dz) / length2, 0.0, 1.0);
  return Distance(p, Along(w, t));
}

// The segment of real wire r whose centre is `centre`: a straight wire cut into its segments,
// or an arc's or helix's piece, which is one segment. A piece's ends count as wire ends: the
// pieces next to it touch them.
std::optional<Segment> SegmentAt(const CRealWires& realWires, int r, const WirePoint& centre) {
  const REALWIRE& w = realWires.Wires[static_cast<std::size_t>(r)];
  if (w.Kind != CardKind::GW) return Segment{w.End1(), w.End2(), 1, true, true};
  const int count = w.Segments;
  if (count < 1) return std::nullopt;
  // Along the unit direction, so that no square of a long wire overflows; a wire whose length
  // is no number has no segment to find.
  const double dx = w.X2 - w.X1, dy = w.Y2 - w.Y1, dz = w.Z2 - w.Z1;
  const double length = std::hypot(dx, dy, dz);
  if (!(length > 0.0) || !std::isfinite(length)) return std::nullopt;
  const double t =
      ((centre.X - w.X1) * (dx / length) + (centre.Y - w.Y1) * (dy / length) + (centre.Z - w.Z1) * (dz / length)) /
      length;
  if (!std::isfinite(t)) return std::nullopt;
  const int k = static_cast<int>(std::clamp(std::floor(t * count), 0.0, count - 1.0));
  return Segment{Along(w, static_cast<double>(k) / count), Along(w, static_cast<double>(k + 1) / count), k + 1, k == 0,
                 k == count - 1};
}

// Whether the wire end p of real wire r is open: no other calculated wire within reach of
// it, not on the ground and not one of the ends the engine joins otherwise.
bool OpenEnd(const ANTDEF& model, const CRealWires& realWires, int r, const WirePoint& p, double reach,
             std::span<const WirePoint> joinedEnds) {
  if (model.Env.GroundType != GroundType::FreeSpace && std::fabs(p.Z + model.Env.AntHeight) <= reach) return false;
  if (std::any_of(joinedEnds.begin(), joinedEnds.end(), [&](const WirePoint& q) { return Distance(p, q) <= reach; }))
    return false;
  const int count = realWires.UsedWireCount();
  for (int i = 0; i < count; ++i) {
    const REALWIRE& other = realWires.Wires[static_cast<std::size_t>(i)];
    if (i != r && other.Enabled == 1 && DistanceFromWire(p, other) <= reach) return false;
  }
  return true;
}

}  // namespace

bool SourceAtOpenEnd(const ANTDEF& model, const CRealWires& realWires, int source,
                     std::span<const WirePoint> joinedEnds) {
  if (source < 0 || source >= std::clamp(model.SourceCount, 0, kSourceCapacity)) return false;
  const ANTCARD& card = model.Sources[static_cast<std::size_t>(source)];
  const RecordPlace place = PlaceOf(realWires, SourceReference(card));
  if (!place.Found()) return false;
  const int r = place.First().RealWire;
  const WirePoint centre = SegmentCentre(realWires, r, place.First().First);
  const std::optional<Segment> segment = SegmentAt(realWires, r, centre);
  if (!segment) return false;
  const double reach = kTouchShare * Distance(segment->Start, segment->End);
  return (segment->AtStart && OpenEnd(model, realWires, r, segment->Start, reach, joinedEnds)) ||
         (segment->AtEnd && OpenEnd(model, realWires, r, segment->End, reach, joinedEnds));
}

std::vector<std::string> OpenEndSourceLines(const ANTDEF& model, const CRealWires& realWires,
                                            std::span<const WirePoint> joinedEnds) {
  std::vector<std::string> lines;
  for (int s = 0; s < std::clamp(model.SourceCount, 0, kSourceCapacity); ++s) {
    const ANTCARD& card = model.Sources[static_cast<std::size_t>(s)];
    if (card.Flag == 0 || !SourceAtOpenEnd(model, realWires, s, joinedEnds)) continue;
    const SegmentOnWire at = FirstSegmentOnWire(realWires, PlaceOf(realWires, SourceReference(card)));
    lines.push_back(FormatText(
        "Source %d's impedance is unreliable: it is on segment %d of wire %d, at an end that touches no other wire "
        "nor the ground, where MININEC and NEC-2 model a source differently; feed the wire at least one segment in "
        "from its end.",
        s + 1, at.Segment, at.Tag));
  }
  return lines;
}

}  // namespace vorlix
