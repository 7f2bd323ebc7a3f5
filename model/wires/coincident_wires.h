#pragma once
// Two wires in one place: the same two ends, or one lying along a part of the other, to
// within the radius of the thicker one. The
// method gives the segments they share the same equations, so it cannot share the current
// out between them: the solution is rounding noise, or, where a feed gap lies on one of
// them, the other wire shorts it. A preparation refuses such a model, and the editor keeps
// a wire it makes or moves off the others. Wires that only meet at an end, cross, or run
// beside one another farther apart than a radius are ordinary structures.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "model/wires/box_tree.h"

namespace vorlix {

// A straight wire as the search below takes it: its two ends, its radius (m) and the
// number that names it (a smaller one: an earlier wire). Point is an array of coordinates.
template <typename Point>
struct WireEnds {
  Point Low;
  Point High;
  int Id = 0;
  double Radius = 0.0;
};

// A pair the search found: Wire the later one. SameEnds: both ends alike (within the
// tolerance), else Wire lies along a part of Other or Other along a part of Wire.
struct CoincidentPair {
  int Wire = 0;
  int Other = 0;
  bool SameEnds = true;
  friend bool operator==(const CoincidentPair&, const CoincidentPair&) = default;
};

// The reason naming both wires as the wire list numbers them; wire is the later one.
std::string CoincidentWiresText(int wire, int otherWire, bool sameEnds = true);

namespace coincident_detail {

using Vector = std::array<double, 3>;

template <typename Point>
Vector Difference(const Point& a, const Point& b) {
  return {static_cast<double>(a[0]) - static_cast<double>(b[0]), static_cast<double>(a[1]) - static_cast<double>(b[1]),
          static_cast<double>(a[2]) - static_cast<double>(b[2])};
}
inline double Dot(const Vector& a, const Vector& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

// The distance of the point offset d from a line's start to the line of unit direction u.
inline double OffLine(const Vector& d, const Vector& u) {
  const double along = Dot(d, u);
  return std::sqrt(std::max(0.0, Dot(d, d) - along * along));
}

// An axis within the thicker wire's radius of the other lies inside that conductor;
// rounding of the ends (single precision in MININEC) is far below that for wires of any
// thickness, and a millionth of the length covers wires of no radius.
template <typename Point>
double Tolerance(const WireEnds<Point>& a, const WireEnds<Point>& b, double la, double lb) {
  return std::max({std::fabs(a.Radius), std::fabs(b.Radius), 1e-6 * std::max(la, lb)});
}

}  // namespace coincident_detail

// Whether the two wires are in one place: each end of either within the tolerance of the
// other's axis, and a stretch longer than the tolerance common to both. (Collinear wires
// that go on from one another share a point only; crossing wires leave the axis.) A wire
// of no length is in no place.
template <typename Point>
std::optional<bool> WiresInOnePlace(const WireEnds<Point>& a, const WireEnds<Point>& b) {
  using namespace coincident_detail;
  const Vector da = Difference(a.High, a.Low), db = Difference(b.High, b.Low);
  const double la = std::sqrt(Dot(da, da)), lb = std::sqrt(Dot(db, db));
  if (!(la > 0.0) || !(lb > 0.0) || !std::isfinite(la) || !std::isfinite(lb)) return std::nullopt;
  const double tolerance = Tolerance(a, b, la, lb);
  const Vector ua = {da[0] / la, da[1] / la, da[2] / la}, ub = {db[0] / lb, db[1] / lb, db[2] / lb};
  const Vector b_low = Difference(b.Low, a.Low), b_high = Difference(b.High, a.Low);
  const Vector a_low = Difference(a.Low, b.Low), a_high = Difference(a.High, b.Low);
  if (OffLine(b_low, ua) > tolerance || OffLine(b_high, ua) > tolerance || OffLine(a_low, ub) > tolerance ||
      OffLine(a_high, ub) > tolerance)
    return std::nullopt;
  const double s_low = Dot(b_low, ua), s_high = Dot(b_high, ua);
  const double shared = std::min(la, std::max(s_low, s_high)) - std::max(0.0, std::min(s_low, s_high));
  if (!(shared > tolerance)) return std::nullopt;
  const auto near = [&](const Vector& d) { return std::sqrt(Dot(d, d)) <= tolerance; };
  const bool same =
      (near(b_low) && near(Difference(b.High, a.High))) || (near(b_high) && near(Difference(b.Low, a.High)));
  return same;
}

namespace coincident_detail {

// Pairs a wire that the sweep compares as they come; with more, the search by direction
// costs less.
inline constexpr std::size_t kSweptPairsPerWire = 8;

// The box a wire takes in the search: its direction, widened by what a wire in one place
// with it may turn from it, and its span on the sweep axis.
using SearchBox = AxisBox<4>;

// Two wires in one place lie each within the tolerance T of the other's axis over a stretch
// longer than T, so the sine of the angle between their lines is at most 2 T over the longer
// length; T is at most the sum of the radii and a millionth of that length. The sine is thus
// at most the sum of each wire's 2 |radius| / length + 1e-6; the rest of 1e-5 covers the
// rounding of the distances from an axis (a few 1e-8 of the lengths, from the cancellation
// in OffLine), the last term the rounding of coordinates far from the origin. The chord
// between the unit directions (one of them turned, for a wire given the other way round) is
// at most the square root of 2 times that sine; 1.5 covers it on every axis.
template <typename Point>
double DirectionSlack(const WireEnds<Point>& w, double length) {
  double farthest = 0.0;
  for (std::size_t k = 0; k < 3; ++k)
    farthest =
        std::max({farthest, std::fabs(static_cast<double>(w.Low[k])), std::fabs(static_cast<double>(w.High[k]))});
  const double sine = 2.0 * std::fabs(w.Radius) / length + 1e-5 + 1e-13 * farthest / length;
  return std::min(1.5 * sine, 4.0);  // a unit direction lies within 4 of any other
}

// Calls compare(i, j) for the pairs i < j of places in the sweep whose spans overlap and whose
// wires' directions are near enough for the two to be in one place (and maybe for a few
// more); spans[i] is the span at place i, wire_at(i) its wire. The wires are taken in the
// order `later` gives their places (each pair's later wire after its earlier one), each
// against those taken before it in a tree of their search boxes, at a cost near log N a wire
// plus what the tree gives; settled(n) after the first n wires ends the search once no later
// wire can give a pair that counts. So a hub of thick wires (whose directions' slack lets every
// one near every other) stops at the first wire found in one place with an earlier one.
template <typename Point, typename Span, typename WireAt, typename Compare, typename Settled>
void CompareNearDirections(const std::vector<Span>& spans, WireAt wire_at, const std::vector<std::size_t>& later,
                           Compare&& compare, Settled&& settled) {
  struct Searched {
    std::size_t Place;
    Vector Direction;
    double Slack;
  };
  std::vector<Searched> searched;  // the wires that may be in one place with another
  std::vector<SearchBox> boxes;    // theirs
  std::vector<std::size_t> rank(spans.size());
  for (std::size_t r = 0; r < later.size(); ++r) rank[later[r]] = r;
  std::vector<std::size_t> search_index(spans.size(), spans.size());
  for (std::size_t i = 0; i < spans.size(); ++i) {
    const WireEnds<Point>& w = wire_at(i);
    const Vector d = Difference(w.High, w.Low);
    const double length = std::sqrt(Dot(d, d));
    // A wire of no length is in no place; nor is one no longer than its radius: the stretch
    // two wires share is no longer than either, and must be longer than both radii.
    if (!(length > 0.0) || !std::isfinite(length) || !(length > std::fabs(static_cast<double>(w.Radius)))) continue;
    const Searched wire{i, {d[0] / length, d[1] / length, d[2] / length}, DirectionSlack(w, length)};
    SearchBox box;
    for (std::size_t k = 0; k < 3; ++k)
      box.Low[k] = wire.Direction[k] - wire.Slack, box.High[k] = wire.Direction[k] + wire.Slack;
    box.Low[3] = spans[i].From, box.High[3] = spans[i].To;
    search_index[i] = searched.size();
    searched.push_back(wire);
    boxes.push_back(box);
  }
  const BoxTree<4> tree(boxes);
  for (std::size_t taken = 0; taken < later.size();) {
    const std::size_t place = later[taken++];
    if (search_index[place] < searched.size()) {
      const Searched& wire = searched[search_index[place]];
      for (const double sign : {1.0, -1.0}) {  // a wire in one place may run either way
        SearchBox query = boxes[search_index[place]];
        for (std::size_t k = 0; k < 3; ++k) {
          query.Low[k] = sign * wire.Direction[k] - wire.Slack;
          query.High[k] = sign * wire.Direction[k] + wire.Slack;
        }
        tree.ForEachOverlap(query, [&](std::size_t found) {
          // Each pair is its later wire's to find; both turns of a stubby wire may find it.
          const std::size_t other = searched[found].Place;
          if (rank[other] < rank[place]) compare(std::min(place, other), std::max(place, other));
        });
      }
    }
    if (settled(taken)) return;
  }
}

}  // namespace coincident_detail

// The two wires in one place whose later wire comes first, with the earliest wire it lies
// on; nullopt when there are none. The wires are swept along the axis of the structure's
// largest extent: only wires whose spans on it overlap are compared, each pair once, and of
// pairs alike in their two names the first in the sweep's order counts. Where the spans of
// many overlap (the wires of a hub all span its centre), only wires whose directions are
// near enough for the two to be in one place are compared, which finds the same pair.
template <typename Point>
std::optional<CoincidentPair> FirstCoincidentWires(std::vector<WireEnds<Point>> wires) {
  using namespace coincident_detail;
  if (wires.size() < 2) return std::nullopt;
  std::array<double, 3> low, high;
  for (std::size_t k = 0; k < 3; ++k) {
    low[k] = high[k] = static_cast<double>(wires[0].Low[k]);
    for (const WireEnds<Point>& w : wires) {
      low[k] = std::min({low[k], static_cast<double>(w.Low[k]), static_cast<double>(w.High[k])});
      high[k] = std::max({high[k], static_cast<double>(w.Low[k]), static_cast<double>(w.High[k])});
    }
  }
  std::size_t axis = 0;
  for (std::size_t k = 1; k < 3; ++k)
    if (high[k] - low[k] > high[axis] - low[axis]) axis = k;
  struct Span {
    double From, To;
    std::size_t Wire;
  };
  std::vector<Span> spans;
  spans.reserve(wires.size());
  for (std::size_t i = 0; i < wires.size(); ++i) {
    // Widened by the most the tolerance of a pair with this wire reaches off its axis.
    const auto a = static_cast<double>(wires[i].Low[axis]), b = static_cast<double>(wires[i].High[axis]);
    const Vector d = Difference(wires[i].High, wires[i].Low);
    const double margin = 2.0 * std::fabs(wires[i].Radius) + 2e-6 * std::sqrt(Dot(d, d));
    // A wire whose ends are no numbers is in no place (and would break the sort's order).
    if (std::isfinite(a) && std::isfinite(b) && std::isfinite(margin))
      spans.push_back({std::min(a, b) - margin, std::max(a, b) + margin, i});
  }
  std::sort(spans.begin(), spans.end(),
            [](const Span& a, const Span& b) { return std::tie(a.From, a.Wire) < std::tie(b.From, b.Wire); });
  // The pair and its places in the sweep, which compares the earlier with the later.
  using Found = std::tuple<CoincidentPair, std::size_t, std::size_t>;
  const auto order = [](const Found& c) {
    return std::tuple(std::get<0>(c).Wire, std::get<0>(c).Other, std::get<1>(c), std::get<2>(c));
  };
  std::optional<Found> found;
  auto compare = [&](std::size_t i, std::size_t j) {
    const WireEnds<Point>& a = wires[spans[i].Wire];
    const WireEnds<Point>& b = wires[spans[j].Wire];
    const std::optional<bool> same = WiresInOnePlace(a, b);
    if (!same) return;
    const WireEnds<Point>& later = std::tie(a.Id, spans[i].Wire) < std::tie(b.Id, spans[j].Wire) ? b : a;
    const WireEnds<Point>& earlier = &later == &a ? b : a;
    const Found pair{{later.Id, earlier.Id, *same}, i, j};
    if (!found || order(pair) < order(*found)) found = pair;
  };
  // A wire's overlapping spans follow it in the sweep up to the first that starts beyond its
  // end. A few pairs a wire are compared as they come; more, by their directions.
  const std::size_t budget = kSweptPairsPerWire * spans.size();
  std::size_t pairs = 0;
  for (std::size_t i = 0; i < spans.size() && pairs <= budget; ++i)
    for (std::size_t j = i + 1; j < spans.size() && spans[j].From <= spans[i].To && pairs <= budget; ++j) ++pairs;
  if (pairs <= budget) {
    for (std::size_t i = 0; i < spans.size(); ++i)
      for (std::size_t j = i + 1; j < spans.size() && spans[j].From <= spans[i].To; ++j) compare(i, j);
  } else {
    const auto wire_at = [&](std::size_t i) -> const WireEnds<Point>& { return wires[spans[i].Wire]; };
    // The later wire of a pair is the one of the greater name, then of the later place in the
    // list; the pair that counts has the least later name, so once a pair is found, the wires
    // of the same name still to come end the search.
    std::vector<std::size_t> later(spans.size());
    for (std::size_t i = 0; i < later.size(); ++i) later[i] = i;
    const auto key = [&](std::size_t place) { return std::tie(wire_at(place).Id, spans[place].Wire); };
    std::sort(later.begin(), later.end(), [&](std::size_t a, std::size_t b) { return key(a) < key(b); });
    const auto settled = [&](std::size_t taken) {
      return found && (taken == later.size() || wire_at(later[taken]).Id != std::get<0>(*found).Wire);
    };
    CompareNearDirections<Point>(spans, wire_at, later, compare, settled);
  }
  if (!found) return std::nullopt;
  return std::get<0>(*found);
}

}  // namespace vorlix
