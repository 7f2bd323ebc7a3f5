#include "model/wires/unjoined_wires.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <tuple>
#include <utility>

#include "platform/core/number_text.h"

namespace vorlix {

namespace {

using Vector = std::array<double, 3>;

Vector Minus(const Vector& a, const Vector& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
Vector Along(const Vector& from, const Vector& u, double t) {
  return {from[0] + t * u[0], from[1] + t * u[1], from[2] + t * u[2]};
}
double Dot(const Vector& a, const Vector& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
double Distance(const Vector& a, const Vector& b) {
  const Vector d = Minus(a, b);
  return std::sqrt(Dot(d, d));
}

// A piece as the search takes it: its start, unit direction and length, the reach of its own
// radius (at least a millionth of its length), the numbers of the points its ends lie at and
// whether each is an end of its wire.
struct Piece {
  Vector Start, Direction;
  double Length = 0.0;
  double Reach = 0.0;
  std::array<int, 2> EndPoint = {0, 0};
  std::array<bool, 2> WireEnd = {true, true};
};

// The touches of two pieces that share no end.
class PairTest {
 public:
  PairTest(std::span<const JoinedPiece> given, const std::vector<Piece>& pieces, std::vector<UnjoinedTouch>& found)
      : given_(given), pieces_(pieces), found_(found) {}

  void operator()(std::size_t i, std::size_t j) const {
    const Piece& a = pieces_[i];
    const Piece& b = pieces_[j];
    // Within the thicker radius of an axis lies inside that conductor.
    const double tolerance =
        std::max({std::fabs(given_[i].Radius), std::fabs(given_[j].Radius), 1e-6 * std::max(a.Length, b.Length)});
    EndsOn(i, j, tolerance);
    EndsOn(j, i, tolerance);
    // The nearest points of the two axes, unless they run alongside one another (wires in one
    // place are refused before any note).
    const Vector w = Minus(a.Start, b.Start);
    const double c = Dot(a.Direction, b.Direction), d = Dot(a.Direction, w), e = Dot(b.Direction, w);
    const double sine2 = 1.0 - c * c;
    if (!(sine2 > 1e-12)) return;
    const double s = (c * e - d) / sine2, t = (e - c * d) / sine2;
    if (!Inside(a, s, tolerance) || !Inside(b, t, tolerance)) return;
    const Vector on_b = Along(b.Start, b.Direction, t);
    if (Distance(Along(a.Start, a.Direction, s), on_b) > tolerance) return;
    Add(i, j, on_b, true);
  }

 private:
  // Whether t along p lies away from its ends: more than three radii and a thousandth of its
  // length (where NEC-2 joins ends) from each.
  static bool Inside(const Piece& p, double t, double tolerance) {
    const double margin = std::max(3.0 * tolerance, 1e-3 * p.Length);
    return t > margin && t < p.Length - margin;
  }

  // An end of piece i on piece j away from j's ends.
  void EndsOn(std::size_t i, std::size_t j, double tolerance) const {
    const Piece& b = pieces_[j];
    for (std::size_t end = 0; end < 2; ++end) {
      const Vector p = end == 0 ? given_[i].End1 : given_[i].End2;
      const double t = Dot(Minus(p, b.Start), b.Direction);
      if (!Inside(b, t, tolerance)) continue;
      const Vector on_b = Along(b.Start, b.Direction, t);
      if (Distance(p, on_b) <= tolerance) Add(i, j, on_b, !pieces_[i].WireEnd[end]);
    }
  }

  void Add(std::size_t i, std::size_t j, const Vector& point, bool crossing) const {
    int wire = given_[i].Wire, other = given_[j].Wire;
    if (crossing && other < wire) std::swap(wire, other);
    found_.push_back({wire, other, point, crossing});
  }

  std::span<const JoinedPiece> given_;
  const std::vector<Piece>& pieces_;
  std::vector<UnjoinedTouch>& found_;
};

// The step a point's coordinates are rounded to: a billionth of its largest coordinate (at
// least of a metre), made a power of two (2 to the exponent returned) so that ends in one place,
// whose coordinates differ by their rounding only, take the same one. It follows the point's own
// size, not the structure's: beside a wire 1e20 m away the ends of a 10 m wire stay apart.
int RoundingExponent(const Vector& p) {
  int exponent = 0;
  std::frexp(1e-9 * std::max({1.0, std::fabs(p[0]), std::fabs(p[1]), std::fabs(p[2])}), &exponent);
  return exponent;
}

// Numbers the points the pieces' ends lie at, ends within a billionth of their distance from
// the origin of one another alike (an engine's ends meet exactly, or to the rounding of a
// segment's centre and half length), and marks the ends no other piece of the same wire shares.
// The numbers only spare comparisons: an end rounded apart from its fellows costs a comparison,
// not a touch.
void NumberEndPoints(std::span<const JoinedPiece> given, std::vector<Piece>& pieces,
                     const std::vector<std::size_t>& used) {
  // The point (its step, then its rounded coordinates), the wire, 2 x piece + end.
  using Key = std::tuple<int, std::int64_t, std::int64_t, std::int64_t, int, std::size_t>;
  std::vector<Key> ends;
  ends.reserve(2 * used.size());
  for (const std::size_t i : used)
    for (std::size_t end = 0; end < 2; ++end) {
      const Vector& p = end == 0 ? given[i].End1 : given[i].End2;
      const int exponent = RoundingExponent(p);
      const auto rounded = [&](double v) { return std::llround(std::ldexp(v, -exponent)); };
      ends.push_back({exponent, rounded(p[0]), rounded(p[1]), rounded(p[2]), given[i].Wire, 2 * i + end});
    }
  std::sort(ends.begin(), ends.end());
  const auto place = [](const Key& k) {
    return std::tie(std::get<0>(k), std::get<1>(k), std::get<2>(k), std::get<3>(k));
  };
  const auto wire_place = [&](const Key& k) { return std::tuple(place(k), std::get<4>(k)); };
  int number = 0;
  for (std::size_t k = 0; k < ends.size(); ++k) {
    if (k > 0 && place(ends[k]) != place(ends[k - 1])) ++number;
    const std::size_t at = std::get<5>(ends[k]);
    Piece& piece = pieces[at / 2];
    piece.EndPoint[at % 2] = number;
    piece.WireEnd[at % 2] = !(k > 0 && wire_place(ends[k]) == wire_place(ends[k - 1])) &&
                            !(k + 1 < ends.size() && wire_place(ends[k]) == wire_place(ends[k + 1]));
  }
}

struct CellEntry {
  std::array<std::int64_t, 3> Cell;
  std::size_t Piece;
  friend bool operator<(const CellEntry& a, const CellEntry& b) {
    return std::tie(a.Cell, a.Piece) < std::tie(b.Cell, b.Piece);
  }
  friend bool operator==(const CellEntry&, const CellEntry&) = default;
};

// Compares the pieces of one cell that share no end in the cell's largest group: each piece is
// grouped by the one of its two end points that more pieces of the cell share.
void CompareInCell(std::span<const CellEntry> cell, const std::vector<Piece>& pieces, const PairTest& test) {
  std::vector<int> points;
  points.reserve(2 * cell.size());
  for (const CellEntry& entry : cell)
    for (const int point : pieces[entry.Piece].EndPoint) points.push_back(point);
  std::sort(points.begin(), points.end());
  const auto count = [&](int point) {
    const auto [first, last] = std::equal_range(points.begin(), points.end(), point);
    return last - first;
  };
  std::vector<std::pair<int, std::size_t>> grouped;  // the group's end point, the piece
  grouped.reserve(cell.size());
  for (const CellEntry& entry : cell) {
    const std::array<int, 2>& ends = pieces[entry.Piece].EndPoint;
    grouped.push_back({count(ends[1]) > count(ends[0]) ? ends[1] : ends[0], entry.Piece});
  }
  std::sort(grouped.begin(), grouped.end());
  // Each piece against those of the later groups only.
  std::size_t next_group = 0;
  for (std::size_t k = 0; k < grouped.size(); ++k) {
    if (next_group <= k)
      for (next_group = k + 1; next_group < grouped.size() && grouped[next_group].first == grouped[k].first;)
        ++next_group;
    for (std::size_t l = next_group; l < grouped.size(); ++l) {
      const std::size_t i = grouped[k].second, j = grouped[l].second;
      const std::array<int, 2>& a = pieces[i].EndPoint;
      const std::array<int, 2>& b = pieces[j].EndPoint;
      if (a[0] == b[0] || a[0] == b[1] || a[1] == b[0] || a[1] == b[1]) continue;
      test(std::min(i, j), std::max(i, j));
    }
  }
}

std::string PointText(const Vector& p) {
  const double scale = std::max({1.0, std::fabs(p[0]), std::fabs(p[1]), std::fabs(p[2])});
  const auto shown = [scale](double v) { return FormatText("%.4g", std::fabs(v) < 1e-9 * scale ? 0.0 : v); };
  return "(" + shown(p[0]) + ", " + shown(p[1]) + ", " + shown(p[2]) + ") m";
}

}  // namespace

std::vector<UnjoinedTouch> UnjoinedTouches(std::span<const JoinedPiece> given) {
  std::vector<Piece> pieces(given.size());
  std::vector<std::size_t> used;  // pieces of a finite length above nothing
  double total = 0.0, widest = 0.0;
  for (std::size_t i = 0; i < given.size(); ++i) {
    const JoinedPiece& g = given[i];
    const Vector d = Minus(g.End2, g.End1);
    const double length = std::sqrt(Dot(d, d));
    if (!(length > 0.0) || !std::isfinite(length) || !std::isfinite(g.Radius) ||
        !std::all_of(g.End1.begin(), g.End1.end(), [](double v) { return std::isfinite(v); }))
      continue;
    pieces[i] = {
        g.End1, {d[0] / length, d[1] / length, d[2] / length}, length, std::max(std::fabs(g.Radius), 1e-6 * length)};
    used.push_back(i);
    total += length;
    widest = std::max(widest, pieces[i].Reach);
  }
  std::vector<UnjoinedTouch> found;
  if (used.size() < 2) return found;
  NumberEndPoints(given, pieces, used);

  // Cells about as long as the mean piece, and at least twice any piece's reach: each piece,
  // cut into parts no longer than a cell, lies in a few cells a part, and in all no more than
  // about twice as many as there are pieces.
  const double size = std::max(total / static_cast<double>(used.size()), 2.0 * widest);
  // Half a cell below the lowest corner: a flat structure (radials, a screen) lies inside one
  // layer of cells, not on the border of two.
  Vector origin = given[used.front()].End1;
  for (const std::size_t i : used)
    for (std::size_t k = 0; k < 3; ++k) origin[k] = std::min({origin[k], given[i].End1[k], given[i].End2[k]});
  for (double& v : origin) v -= size / 2.0;
  // Wires far apart against their length (1e20 m against 1 m) span more cells than an integer
  // numbers: the cells beyond the last one numbered are taken as that one. The cut keeps the
  // order of the cells, so pieces that share a cell still do, and the pieces beyond it are
  // compared pairwise. Where the lengths' sum is beyond any number, all pieces share one cell.
  constexpr double kLastCell = 1e15;  // exact in a double, far within std::int64_t
  const bool one_cell = !std::isfinite(size) || !std::isfinite(origin[0] + origin[1] + origin[2]);
  const auto cell_of = [&](double v, std::size_t k) {
    if (one_cell) return std::int64_t{0};
    return static_cast<std::int64_t>(std::clamp(std::floor((v - origin[k]) / size), -kLastCell, kLastCell));
  };
  std::vector<CellEntry> entries;
  entries.reserve(8 * used.size());
  for (const std::size_t i : used) {
    const Piece& p = pieces[i];
    const double parts = one_cell ? 1.0 : std::ceil(p.Length / size);
    for (double part = 0.0; part < parts; ++part) {
      const Vector from = Along(p.Start, p.Direction, p.Length * part / parts);
      const Vector to = Along(p.Start, p.Direction, p.Length * (part + 1.0) / parts);
      std::array<std::int64_t, 3> low, high;
      for (std::size_t k = 0; k < 3; ++k) {
        low[k] = cell_of(std::min(from[k], to[k]) - p.Reach, k);
        high[k] = cell_of(std::max(from[k], to[k]) + p.Reach, k);
      }
      for (std::int64_t x = low[0]; x <= high[0]; ++x)
        for (std::int64_t y = low[1]; y <= high[1]; ++y)
          for (std::int64_t z = low[2]; z <= high[2]; ++z) entries.push_back({{x, y, z}, i});
    }
  }
  std::sort(entries.begin(), entries.end());
  entries.erase(std::unique(entries.begin(), entries.end()), entries.end());

  const PairTest test(given, pieces, found);
  for (std::size_t k = 0; k < entries.size();) {
    std::size_t end = k + 1;
    while (end < entries.size() && entries[end].Cell == entries[k].Cell) ++end;
    if (end - k > 1) CompareInCell(std::span(entries).subspan(k, end - k), pieces, test);
    k = end;
  }
  const auto key = [](const UnjoinedTouch& t) { return std::tie(t.Wire, t.Other, t.Crossing, t.Point); };
  std::sort(found.begin(), found.end(),
            [&](const UnjoinedTouch& a, const UnjoinedTouch& b) { return key(a) < key(b); });
  found.erase(std::unique(found.begin(), found.end()), found.end());
  return found;
}

std::vector<std::string> UnjoinedTouchLines(std::span<const UnjoinedTouch> touches) {
  std::vector<std::string> lines;
  for (const UnjoinedTouch& t : touches.first(std::min(touches.size(), kShownUnjoinedTouches))) {
    if (t.Crossing)
      lines.push_back(
          FormatText("Wires %d and %d touch without a junction: they cross at %s, and the calculation "
                     "takes the two apart; to join them, cut both wires in two at that point.",
                     t.Wire, t.Other, PointText(t.Point).c_str()));
    else
      lines.push_back(
          FormatText("Wires %d and %d touch without a junction: wire %d ends at %s on wire %d away from "
                     "its ends, and the calculation takes the two apart; to join them, cut wire %d in "
                     "two at that point.",
                     t.Wire, t.Other, t.Wire, PointText(t.Point).c_str(), t.Other, t.Other));
  }
  if (touches.size() > kShownUnjoinedTouches)
    lines.push_back(
        FormatText("Wires touch without a junction at %zu more points.", touches.size() - kShownUnjoinedTouches));
  return lines;
}

}  // namespace vorlix
