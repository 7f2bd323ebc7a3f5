/*
 * Finds pairs of different wires whose pieces pass closer than kCloseSegmentShare of the longer
 * piece's length, and words a note for each pair. CloseSegmentPairs sweeps the pieces along the
 * structure's widest axis. Pieces whose ends meet are joined into shared nodes in EndNodes; the
 * other close pairs are kept as candidates. Only after the sweep has made every join are the
 * candidates judged: wires that share a node, or are linked through a short run of pieces, are
 * dropped. The closest remaining candidate of each wire pair is kept. CloseSegmentLines turns the
 * result into text.
 */
#include "model/wires/close_segments.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <numeric>
#include <set>
#include <utility>

#include "platform/core/number_text.h"

namespace vorlix {

namespace {

using Vec = std::array<double, 3>;

Vec Minus(const Vec& a, const Vec& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
double Dot(const Vec& a, const Vec& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

struct Closest {
  double distance = 0.0;
  Vec middle{};  // halfway between the closest points
};

// The closest distance of the segments p1-q1 and p2-q2.
Closest SegmentDistance(const Vec& p1, const Vec& q1, const Vec& p2, const Vec& q2) {
  // s and t are the fractions along p1-q1 and p2-q2 of the closest points. A segment of no length
  // keeps its fraction at 0. Example: p1=(0,0,0), q1=(1,0,0), p2=(0.5,1,-1), q2=(0.5,1,1) give
  // a=1, e=4, b=0, c=-0.5, f=2, so s=0.5 and t=0.5, and the distance is 1.
  const Vec d1 = Minus(q1, p1);
  const Vec d2 = Minus(q2, p2);
  const Vec r = Minus(p1, p2);
  const double a = Dot(d1, d1);
  const double e = Dot(d2, d2);
  const double f = Dot(d2, r);
  double s = 0.0;
  double t = 0.0;
  if (a <= 0.0 && e <= 0.0) {
    // Both points.
  } else if (a <= 0.0) {
    t = std::clamp(f / e, 0.0, 1.0);
  } else {
    const double c = Dot(d1, r);
    if (e <= 0.0) {
      s = std::clamp(-c / a, 0.0, 1.0);
    } else {
      const double b = Dot(d1, d2);
      const double denominator = a * e - b * b;
      // Nearly parallel segments, where the squared sine of their angle is under 1e-12, leave the
      // denominator as rounding noise, so s starts at 0 and t is found from it.
      s = denominator > 1e-12 * a * e ? std::clamp((b * f - c * e) / denominator, 0.0, 1.0) : 0.0;
      t = (b * s + f) / e;
      // When t falls outside the segment, it is clamped and s is recomputed as the closest
      // fraction to that clamped end.
      if (t < 0.0) {
        t = 0.0;
        s = std::clamp(-c / a, 0.0, 1.0);
      } else if (t > 1.0) {
        t = 1.0;
        s = std::clamp((b - c) / a, 0.0, 1.0);
      }
    }
  }
  const Vec on1 = {p1[0] + d1[0] * s, p1[1] + d1[1] * s, p1[2] + d1[2] * s};
  const Vec on2 = {p2[0] + d2[0] * t, p2[1] + d2[1] * t, p2[2] + d2[2] * t};
  const Vec between = Minus(on1, on2);
  return {std::sqrt(Dot(between, between)),
          {(on1[0] + on2[0]) / 2.0, (on1[1] + on2[1]) / 2.0, (on1[2] + on2[2]) / 2.0}};
}

double PieceLength(const JoinedPiece& piece) {
  const Vec d = Minus(piece.End2, piece.End1);
  return std::sqrt(Dot(d, d));
}

// The ends (0: End1, 1: End2) by which two pieces meet, within a millionth of the shorter
// piece: the junction tolerance is far wider than that and far narrower than any note's
// distance. {-1, -1} where they do not.
std::pair<int, int> MeetingEnds(const JoinedPiece& a, const JoinedPiece& b) {
  // Two pieces of no length give a tolerance of 0, so their ends meet only if they are exactly
  // equal.
  const double near = 1e-6 * std::min(PieceLength(a), PieceLength(b));
  for (int x = 0; x < 2; ++x)
    for (int y = 0; y < 2; ++y) {
      const Vec d = Minus(x == 0 ? a.End1 : a.End2, y == 0 ? b.End1 : b.End2);
      if (Dot(d, d) <= near * near) return {x, y};
    }
  return {-1, -1};
}

// The junctions of the pieces' ends: each end's node, ends that meet sharing one.
class EndNodes {
 public:
  // Union-find over piece ends: end 2*i is piece i's End1 and 2*i+1 its End2. Each end starts as
  // its own node.
  explicit EndNodes(std::size_t pieces) : parent_(2 * pieces) { std::iota(parent_.begin(), parent_.end(), 0); }
  void Join(std::size_t a, std::size_t b) { parent_[Find(a)] = Find(b); }
  std::size_t Find(std::size_t end) {
    while (parent_[end] != end) end = parent_[end] = parent_[parent_[end]];
    return end;
  }

 private:
  std::vector<std::size_t> parent_;
};

// Whether piece b is joined to piece a through the structure by pieces no longer than
// `within` in all: the two then pass close where the structure joins them (a junction's
// wires at a small angle, a short wire between two), which other notes judge.
bool JoinedWithin(std::span<const JoinedPiece> pieces, EndNodes& nodes,
                  const std::map<std::size_t, std::vector<std::size_t>>& members, std::size_t a, std::size_t b,
                  double within) {
  // Dijkstra over nodes, with a min-heap built from std::greater. The cost is the summed length of
  // the pieces crossed. It starts at both of a's nodes with cost 0, and reaching any end of b
  // succeeds before b's own length is added.
  std::map<std::size_t, double> cost;
  std::vector<std::pair<double, std::size_t>> open;
  for (const std::size_t end : {2 * a, 2 * a + 1}) {
    cost[nodes.Find(end)] = 0.0;
    open.emplace_back(0.0, nodes.Find(end));
  }
  while (!open.empty()) {
    std::pop_heap(open.begin(), open.end(), std::greater<>());
    const auto [so_far, node] = open.back();
    open.pop_back();
    // Skips a heap entry that a cheaper route to the same node has since replaced.
    if (so_far > cost[node]) continue;
    const auto found = members.find(node);
    if (found == members.end()) continue;
    for (const std::size_t end : found->second) {
      const std::size_t piece = end / 2;
      if (piece == b) return true;
      if (piece == a) continue;
      const double next = so_far + PieceLength(pieces[piece]);
      // end ^ 1 is the other end of the same piece, so crossing the piece leads to that end's
      // node.
      const std::size_t other = nodes.Find(end ^ 1);
      if (next > within) continue;
      const auto known = cost.find(other);
      if (known != cost.end() && known->second <= next) continue;
      cost[other] = next;
      open.emplace_back(next, other);
      std::push_heap(open.begin(), open.end(), std::greater<>());
    }
  }
  return false;
}

}  // namespace

std::vector<CloseSegments> CloseSegmentPairs(std::span<const JoinedPiece> pieces) {
  // Sweep along the axis of the widest extent: each piece against those whose extent along
  // it, widened by the reach of the longest piece, overlaps its own.
  double longest = 0.0;
  // low and high start at zero but are overwritten by the first piece (i == 0), so the origin
  // never widens the box.
  Vec low = {0.0, 0.0, 0.0};
  Vec high = {0.0, 0.0, 0.0};
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    longest = std::max(longest, PieceLength(pieces[i]));
    for (int k = 0; k < 3; ++k) {
      const double lo = std::min(pieces[i].End1[k], pieces[i].End2[k]);
      const double hi = std::max(pieces[i].End1[k], pieces[i].End2[k]);
      low[k] = i == 0 ? lo : std::min(low[k], lo);
      high[k] = i == 0 ? hi : std::max(high[k], hi);
    }
  }
  int axis = 0;
  for (int k = 1; k < 3; ++k)
    if (high[k] - low[k] > high[axis] - low[axis]) axis = k;
  // Any pair's threshold is kCloseSegmentShare times a length of at most longest. Pieces whose
  // spans on the axis are farther apart than reach can therefore never be close.
  const double reach = kCloseSegmentShare * longest;
  std::vector<std::size_t> order(pieces.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  const auto start = [&](std::size_t i) { return std::min(pieces[i].End1[axis], pieces[i].End2[axis]); };
  const auto end = [&](std::size_t i) { return std::max(pieces[i].End1[axis], pieces[i].End2[axis]); };
  // Sorted by span start, so the inner loop can stop at the first piece starting beyond a's end
  // plus reach; all later pieces start even later.
  std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return start(a) < start(b); });
  EndNodes nodes(pieces.size());
  struct Candidate {
    std::size_t a;
    std::size_t b;
    double distance;
    double length;
    Vec middle;
  };
  std::vector<Candidate> candidates;
  for (std::size_t n = 0; n < order.size(); ++n) {
    const std::size_t a = order[n];
    const double a_length = PieceLength(pieces[a]);
    for (std::size_t m = n + 1; m < order.size() && start(order[m]) <= end(a) + reach; ++m) {
      const std::size_t b = order[m];
      // Pieces whose ends meet overlap on the axis, so the sweep visits every such pair. They are
      // only joined, never noted.
      if (const auto [x, y] = MeetingEnds(pieces[a], pieces[b]); x >= 0) {
        nodes.Join(2 * a + static_cast<std::size_t>(x), 2 * b + static_cast<std::size_t>(y));
        continue;
      }
      if (pieces[a].Wire == pieces[b].Wire) continue;
      const double length = std::max(a_length, PieceLength(pieces[b]));
      // Skips pairs where both pieces have no length (or the length is not a number).
      if (!(length > 0.0)) continue;
      const Closest near = SegmentDistance(pieces[a].End1, pieces[a].End2, pieces[b].End1, pieces[b].End2);
      // Example: a longer piece of 0.5 m gives a threshold of 0.175 m, so pieces 0.05 m apart are
      // a candidate.
      if (near.distance < kCloseSegmentShare * length) candidates.push_back({a, b, near.distance, length, near.middle});
    }
  }
  std::map<std::size_t, std::vector<std::size_t>> members;  // the ends at each node
  std::map<int, std::set<std::size_t>> wire_nodes;          // the nodes of each wire's ends
  // The node maps are built only when there is something to judge, and only after every join is
  // done.
  if (!candidates.empty())
    for (std::size_t e = 0; e < 2 * pieces.size(); ++e) {
      members[nodes.Find(e)].push_back(e);
      wire_nodes[pieces[e / 2].Wire].insert(nodes.Find(e));
    }
  // Two wires meet when any node of one wire's ends is also a node of the other's.
  const auto meet = [&wire_nodes](int wire, int other) {
    const std::set<std::size_t>& mine = wire_nodes[wire];
    const std::set<std::size_t>& theirs = wire_nodes[other];
    return std::any_of(mine.begin(), mine.end(), [&theirs](std::size_t node) { return theirs.contains(node); });
  };
  std::map<std::pair<int, int>, CloseSegments> closest;
  for (const Candidate& c : candidates) {
    const JoinedPiece& a = pieces[c.a];
    const JoinedPiece& b = pieces[c.b];
    const std::pair<int, int> key = std::minmax(a.Wire, b.Wire);
    const auto found = closest.find(key);
    // Only a candidate closer than the pair's current best is judged. A candidate dropped by the
    // junction checks below does not block a farther one of the same wires.
    if (found != closest.end() && found->second.Distance <= c.distance) continue;
    if (meet(a.Wire, b.Wire) ||
        JoinedWithin(pieces, nodes, members, c.a, c.b, std::max(4.0 * c.length, 20.0 * c.distance)))
      continue;
    // key.first is the lower wire number, so Wire is always below Other.
    closest[key] = {key.first, key.second, c.distance, c.length, std::max(a.Radius, b.Radius), c.middle};
  }
  // A wire passing the joint of two others is one place: the pair named first stands for it.
  std::vector<CloseSegments> pairs;
  // The map is ordered by wire numbers, so the earlier pair by number is the one kept.
  for (const auto& [key, pair] : closest) {
    const bool same_place = std::any_of(pairs.begin(), pairs.end(), [&pair](const CloseSegments& named) {
      const bool shared =
          named.Wire == pair.Wire || named.Wire == pair.Other || named.Other == pair.Wire || named.Other == pair.Other;
      const Vec d = Minus(named.Point, pair.Point);
      // Same place: the two pairs share a wire and their midpoints lie within the longer of their
      // segment lengths.
      return shared && std::sqrt(Dot(d, d)) <= std::max(named.Length, pair.Length);
    });
    if (!same_place) pairs.push_back(pair);
  }
  return pairs;
}

// Detailed lines for the first kShownUnjoinedTouches pairs; then a single line counts the pairs
// left over.
std::vector<std::string> CloseSegmentLines(std::span<const CloseSegments> pairs) {
  std::vector<std::string> lines;
  for (const CloseSegments& pair : pairs) {
    if (lines.size() == kShownUnjoinedTouches) {
      lines.push_back(
          FormatText("NEC-2 results are unreliable for %zu more pairs of wires whose segments pass as "
                     "close.",
                     pairs.size() - kShownUnjoinedTouches));
      break;
    }
    // The MININEC suggestion is added only when the axes are at least kMininecHoldsRadii radii of
    // the thicker wire apart.
    const bool mininec_holds = pair.Distance >= kMininecHoldsRadii * pair.Radius;
    lines.push_back(FormatText(
        "NEC-2 results are unreliable: segments of wires %d and %d pass %.3g m apart, closer than %g times their "
        "length of %.3g m, which NEC-2 does not resolve; cut both wires into segments shorter than %.2g m%s.",
        pair.Wire, pair.Other, pair.Distance, kCloseSegmentShare, pair.Length, pair.Distance / kCloseSegmentShare,
        mininec_holds ? ", or calculate with MININEC, which holds there" : ""));
  }
  return lines;
}

}  // namespace vorlix
