/*
 * Computes a feed impedance from a thin-wire model by Galerkin's method, apart from both engines.
 * ReferenceImpedance collects the feed, the load places and the gap edges, and BuildMesh cuts the
 * wires at those places into segments. It then gives each node, junction or grounded end a
 * triangle basis, stored as halves on the segments it covers. Three threads fill their own copies
 * of the matrix from Integrate, which grades the outer pieces and calls InnerIntegrals for every
 * segment pair. The copies are summed, the loads are added, and Solve with one volt on the feed
 * basis yields the current. Both Gauss rules are function-local statics that all threads share.
 */
#include "thin_wire_reference.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <thread>
#include <utility>

namespace vorlix::test {

namespace {

using Complex = std::complex<double>;

// kEpsilon0 is derived from kMu0 and kLight, so that 1 / (kMu0 * kEpsilon0) equals kLight squared
// exactly as the code builds it.
constexpr double kLight = 299792458.0;                        // m/s
constexpr double kMu0 = 4e-7 * std::numbers::pi;              // H/m
constexpr double kEpsilon0 = 1.0 / (kMu0 * kLight * kLight);  // F/m
// The thread count is fixed and does not depend on the processor count; observation segment m is
// handled by thread m % 3.
constexpr int kThreads = 3;

Point3 Add(const Point3& p, const Point3& q) { return {p[0] + q[0], p[1] + q[1], p[2] + q[2]}; }
Point3 Sub(const Point3& p, const Point3& q) { return {p[0] - q[0], p[1] - q[1], p[2] - q[2]}; }
Point3 Scale(const Point3& p, double s) { return {p[0] * s, p[1] * s, p[2] * s}; }
double Dot(const Point3& p, const Point3& q) { return p[0] * q[0] + p[1] * q[1] + p[2] * q[2]; }
double Norm(const Point3& p) { return std::sqrt(Dot(p, p)); }

struct Segment {
  Point3 p0;
  Point3 p1;
  double radius = 0.0;
  double Length() const { return Norm(Sub(p1, p0)); }
  // This needs a segment of nonzero length, because it divides by Length().
  Point3 Direction() const { return Scale(Sub(p1, p0), 1.0 / Length()); }
  Point3 At(double t) const { return Add(p0, Scale(Sub(p1, p0), t)); }
  // The image is mirrored in z = 0 with the same radius and the same end order, so its z-component
  // of direction changes sign while x and y are kept.
  Segment Image() const { return {{p0[0], p0[1], -p0[2]}, {p1[0], p1[1], -p1[2]}, radius}; }
};

// Gauss-Legendre nodes and weights on [0, 1].
struct Rule {
  std::vector<double> x;
  std::vector<double> w;
};

// Newton's method finds each root z of P_n, starting from the usual cosine estimate. The
// recurrence leaves p0 = P_n(z) and p1 = P_(n-1)(z), and P_n' = n (z P_n - P_(n-1)) / (z^2 - 1).
// The roots are mapped from [-1, 1] onto [0, 1] by x = (1 - z) / 2, and the weight 2 / ((1 - z^2)
// P'^2) is halved there, so the weights sum to 1.
Rule GaussLegendre(int n) {
  Rule rule;
  for (int i = 0; i < n; ++i) {
    double z = std::cos(std::numbers::pi * (i + 0.75) / (n + 0.5));
    double derivative = 0.0;
    for (int iteration = 0; iteration < 100; ++iteration) {
      double p0 = 1.0;
      double p1 = 0.0;
      for (int j = 0; j < n; ++j) {
        const double p2 = p1;
        p1 = p0;
        p0 = ((2.0 * j + 1.0) * z * p1 - j * p2) / (j + 1.0);
      }
      derivative = n * (z * p0 - p1) / (z * z - 1.0);
      const double step = p0 / derivative;
      z -= step;
      // The loop stops once the Newton step falls below 1e-15, or after 100 iterations.
      if (std::fabs(step) < 1e-15) break;
    }
    rule.x.push_back(0.5 * (1.0 - z));
    rule.w.push_back(1.0 / ((1.0 - z * z) * derivative * derivative));
  }
  return rule;
}

// A function-local static is built once, and C++ makes that first build safe against the
// concurrent first calls from the worker threads. The outer rule has 6 points and the inner rule
// 8.
const Rule& Outer() {
  static const Rule rule = GaussLegendre(6);
  return rule;
}
const Rule& Inner() {
  static const Rule rule = GaussLegendre(8);
  return rule;
}

// Closest parameters (t on m, u on n, both in [0, 1]) and distance of two segments, by
// alternating projections started from the ends (enough for a grading point).
double ClosestOnFirst(const Segment& m, const Segment& n, double* distance) {
  // This returns the parameter of p's foot on s, clamped to [0, 1].
  const auto project = [](const Segment& s, const Point3& p) {
    const Point3 d = Sub(s.p1, s.p0);
    return std::clamp(Dot(Sub(p, s.p0), d) / Dot(d, d), 0.0, 1.0);
  };
  double best_t = 0.0;
  double best = std::numeric_limits<double>::infinity();
  // Three starting points guard against alternation settling at another corner; the start with the
  // smallest end distance wins, and only its t is returned.
  for (const double start : {0.0, 0.5, 1.0}) {
    double u = start;
    double t = project(m, n.At(u));
    for (int k = 0; k < 60; ++k) {
      u = project(n, m.At(t));
      t = project(m, n.At(u));
    }
    const double d = Norm(Sub(m.At(t), n.At(u)));
    if (d < best) {
      best = d;
      best_t = t;
    }
  }
  *distance = best;
  return best_t;
}

// The integrals of one pair of segments: a[p][q] of phi_p(t) phi_q(t') G and s of G over
// both, phi_0 = 1 - t and phi_1 = t, G = exp(-jkR) / (4 pi R).
struct PairIntegrals {
  Complex a[2][2] = {};
  Complex s = 0.0;
};

// Inner integrals over n at the point r: of G and of t' G.
std::pair<Complex, Complex> InnerIntegrals(const Point3& r, const Segment& n, double k) {
  // This works in coordinates along n: s0 is r's position along the axis from p0, and rho2 is the
  // squared perpendicular distance plus a^2, which is the reduced kernel's R at s' = s0.
  const double length = n.Length();
  const Point3 u = n.Direction();
  const double a2 = n.radius * n.radius;
  const Point3 offset = Sub(r, n.p0);
  const double s0 = Dot(offset, u);
  const Point3 perpendicular = Sub(offset, Scale(u, s0));
  const double rho2 = Dot(perpendicular, perpendicular) + a2;
  const double rho = std::sqrt(rho2);
  // This is the distance from r to the nearest point of n, using the radius in place of zero
  // thickness. For example, with length 1, s0 = -2 and a small rho, the result is about 2, so the
  // closed-form path is taken; with s0 = -4 it is about 4, which is more than 3, so plain Gauss is
  // enough.
  const double near_distance = std::sqrt(rho2 + std::pow(std::max({0.0, -s0, s0 - length}), 2));
  const Rule& rule = Inner();
  Complex g0 = 0.0;
  Complex g1 = 0.0;
  if (near_distance > 3.0 * length) {
    for (std::size_t i = 0; i < rule.x.size(); ++i) {
      const double sp = rule.x[i] * length;
      const double big_r = std::sqrt((sp - s0) * (sp - s0) + rho2);
      // Each term carries the Jacobian length times the weight; g1 is multiplied by t' = x, which
      // gives the integral of t' G.
      const Complex g = std::exp(Complex(0.0, -k * big_r)) / (4.0 * std::numbers::pi * big_r) * (rule.w[i] * length);
      g0 += g;
      g1 += g * rule.x[i];
    }
    return {g0, g1};
  }
  // 1/R in closed form; (exp(-jkR) - 1) / R, smooth, by Gauss on either side of s0.
  const double f0 = std::asinh((length - s0) / rho) + std::asinh(s0 / rho);
  const double f1 = std::sqrt((length - s0) * (length - s0) + rho2) - std::sqrt(s0 * s0 + rho2);
  g0 = f0 / (4.0 * std::numbers::pi);
  g1 = (f1 + s0 * f0) / (4.0 * std::numbers::pi * length);
  std::vector<std::pair<double, double>> pieces;
  // The remainder still varies sharply near s' = s0 when rho is small, so when s0 falls inside the
  // segment the Gauss pieces end there.
  if (s0 > 0.0 && s0 < length)
    pieces = {{0.0, s0}, {s0, length}};
  else
    pieces = {{0.0, length}};
  for (const auto& [from, to] : pieces) {
    for (std::size_t i = 0; i < rule.x.size(); ++i) {
      const double sp = from + rule.x[i] * (to - from);
      const double big_r = std::sqrt((sp - s0) * (sp - s0) + rho2);
      const Complex g =
          (std::exp(Complex(0.0, -k * big_r)) - 1.0) / (4.0 * std::numbers::pi * big_r) * (rule.w[i] * (to - from));
      g0 += g;
      g1 += g * (sp / length);
    }
  }
  return {g0, g1};
}

// The outer subintervals on m: graded geometrically toward m's ends, its point nearest n and
// the feet of n's ends, from a width near the distance (or n's radius) up.
std::vector<std::pair<double, double>> OuterPieces(const Segment& m, const Segment& n) {
  double distance = 0.0;
  // Only the parameter on m is used here, together with the distance between the two segments.
  const double nearest = ClosestOnFirst(m, n, &distance);
  const double length = m.Length();
  // When the pair is far apart, relative to the longer of the two segments, one piece covering all
  // of m is enough.
  if (distance > 3.0 * std::max(length, n.Length())) return {{0.0, 1.0}};
  const auto foot = [&](const Point3& p) {
    const Point3 d = Sub(m.p1, m.p0);
    return std::clamp(Dot(Sub(p, m.p0), d) / Dot(d, d), 0.0, 1.0);
  };
  std::vector<double> marks = {0.0, 1.0, nearest, foot(n.p0), foot(n.p1)};
  std::sort(marks.begin(), marks.end());
  // The narrowest piece, as a fraction of m, is the largest of the distance, n's radius and 1e-6
  // of m's length.
  const double smallest = std::max({distance, n.radius, 1e-6 * length}) / length;
  std::vector<std::pair<double, double>> pieces;
  for (std::size_t i = 0; i + 1 < marks.size(); ++i) {
    const double from = marks[i];
    const double to = marks[i + 1];
    // This skips marks that coincide, such as a foot that falls on an end of m.
    if (to - from < 1e-12) continue;
    const double middle = 0.5 * (from + to);
    std::vector<double> cuts = {from};
    // Widths double from each mark toward the middle. For example, from 0 to 1 with smallest 0.01,
    // the cuts are 0, .01, .02, .04, .08, .16, .32, .5, .68, .84, .92, .96, .98, .99 and 1, which
    // makes 14 pieces.
    for (double h = smallest; from + h < middle; h *= 2.0) cuts.push_back(from + h);
    std::vector<double> upper;
    for (double h = smallest; to - h > middle; h *= 2.0) upper.push_back(to - h);
    cuts.push_back(middle);
    cuts.insert(cuts.end(), upper.rbegin(), upper.rend());
    cuts.push_back(to);
    for (std::size_t c = 0; c + 1 < cuts.size(); ++c) pieces.emplace_back(cuts[c], cuts[c + 1]);
  }
  return pieces;
}

PairIntegrals Integrate(const Segment& m, const Segment& n, double k) {
  PairIntegrals out;
  const double length = m.Length();
  const Rule& rule = Outer();
  for (const auto& [from, to] : OuterPieces(m, n)) {
    for (std::size_t i = 0; i < rule.x.size(); ++i) {
      const double t = from + rule.x[i] * (to - from);
      // The weight includes m's length, so the integrals are taken over arc length and not over t.
      const double weight = rule.w[i] * (to - from) * length;
      const auto [g0, g1] = InnerIntegrals(m.At(t), n, k);
      // inner[0] is the integral of (1 - t') G, and inner[1] the integral of t' G; with outer[p]
      // these fill a[p][q], and s integrates G alone.
      const Complex inner[2] = {g0 - g1, g1};
      const double outer[2] = {1.0 - t, t};
      for (int p = 0; p < 2; ++p)
        for (int q = 0; q < 2; ++q) out.a[p][q] += weight * outer[p] * inner[q];
      out.s += weight * g0;
    }
  }
  return out;
}

// One side of a triangle: its shape on a segment (0 at p0, 1 at p1) and the sign of its
// current along the segment's direction.
struct Half {
  // basis is the index of the triangle. shape 1 is the half rising to 1 at p1, and shape 0 the
  // half rising to 1 at p0.
  int basis = 0;
  int shape = 0;
  double sign = 1.0;
};

// Where a segment lies: its wire and its ends' distances from the wire's end a.
struct Stretch {
  int wire = 0;
  double from = 0.0;
  double to = 0.0;
};

struct Mesh {
  std::vector<Segment> segments;
  std::vector<Stretch> stretches;         // per segment
  std::vector<std::vector<Half>> halves;  // per segment
  int bases = 0;
  // This gives every listed half the next basis index and files it under its segment, so a basis
  // may have halves on one segment or on two. halves must already hold an entry for each segment
  // named.
  void AddBasis(std::initializer_list<std::pair<int, Half>> sides) {
    for (auto [segment, half] : sides) {
      half.basis = bases;
      halves[static_cast<std::size_t>(segment)].push_back(half);
    }
    ++bases;
  }
};

// The mesh, and the basis at each place asked for (-1 where none lies there).
Mesh BuildMesh(const ReferenceProblem& problem, const std::vector<WirePlace>& places, std::vector<int>& at_place) {
  Mesh mesh;
  at_place.assign(places.size(), -1);
  struct End {
    Point3 p;
    int segment;
    int shape;
  };
  std::vector<End> ends;
  for (std::size_t w = 0; w < problem.wires.size(); ++w) {
    const ReferenceWire& wire = problem.wires[w];
    const double length = Norm(Sub(wire.b, wire.a));
    // The marks are the wire's ends plus the places strictly inside it, sorted, with any two
    // closer than 1e-9 of the wire merged.
    std::vector<double> marks = {0.0, length};
    for (const WirePlace& place : places)
      if (place.wire == static_cast<int>(w) && place.along > 0.0 && place.along < length) marks.push_back(place.along);
    std::sort(marks.begin(), marks.end());
    marks.erase(std::unique(marks.begin(), marks.end(),
                            [length](double x, double y) { return std::fabs(x - y) < 1e-9 * length; }),
                marks.end());
    const Segment whole{wire.a, wire.b, wire.radius};
    int previous = -1;
    for (std::size_t i = 0; i + 1 < marks.size(); ++i) {
      const double span = marks[i + 1] - marks[i];
      // This uses at least one segment per span; the -1e-9 keeps an exact multiple from gaining a
      // segment. For example, a span of 1 with longest 0.25 gets 4 segments even if the quotient
      // rounds to 4.0000000001.
      const int count = std::max(1, static_cast<int>(std::ceil(span / problem.longest_segment - 1e-9)));
      for (int c = 0; c < count; ++c) {
        // from and to are fractions of the whole wire, and they go to whole.At.
        const double from = (marks[i] + span * c / count) / length;
        const double to = (marks[i] + span * (c + 1) / count) / length;
        const int index = static_cast<int>(mesh.segments.size());
        mesh.segments.push_back({whole.At(from), whole.At(to), wire.radius});
        mesh.stretches.push_back({static_cast<int>(w), from * length, to * length});
        mesh.halves.emplace_back();
        // Each node between consecutive segments of a wire gets a triangle: the rising half on the
        // previous segment and the falling half on the new one, both with sign +1.
        if (previous >= 0) {
          // c == 0 means the node lies on a mark, so any place at that mark on this wire is mapped
          // to the new basis.
          if (c == 0)
            for (std::size_t p = 0; p < places.size(); ++p)
              if (places[p].wire == static_cast<int>(w) && std::fabs(places[p].along - marks[i]) < 1e-9 * length)
                at_place[p] = mesh.bases;
          mesh.AddBasis({{previous, {0, 1, 1.0}}, {index, {0, 0, 1.0}}});
        } else {
          // The wire's end a is the first segment's p0, which has shape 0. End b, added after the
          // loop, is the last segment's p1, which has shape 1.
          ends.push_back({wire.a, index, 0});
        }
        previous = index;
      }
    }
    ends.push_back({wire.b, previous, 1});
  }
  // Ends within a small distance of each other are one junction; an end on perfect ground
  // joins its image.
  double size = 1.0;
  // The tolerance for joining ends scales with the largest distance of any end from the origin,
  // and that size is at least 1.
  for (const End& end : ends) size = std::max(size, Norm(end.p));
  const double near = 1e-7 * size;
  std::vector<bool> taken(ends.size(), false);
  // Each group gathers the untaken ends within near of its first end; membership is checked
  // against that first end only.
  for (std::size_t e = 0; e < ends.size(); ++e) {
    if (taken[e]) continue;
    std::vector<std::size_t> group = {e};
    for (std::size_t f = e + 1; f < ends.size(); ++f)
      if (!taken[f] && Norm(Sub(ends[e].p, ends[f].p)) < near) group.push_back(f);
    for (const std::size_t g : group) taken[g] = true;
    // into is +1 for an end b and -1 for an end a, because current flowing along the segment's
    // direction enters the end at b.
    const auto into = [&](const End& end) { return end.shape == 1 ? 1.0 : -1.0; };
    // Each grounded end gets its own basis with one half, signed so that its current leaves the
    // wire toward the ground and its image.
    if (problem.perfect_ground && std::fabs(ends[e].p[2]) < near) {
      for (const std::size_t g : group) {
        // A place at a wire's end on the ground is the base of that wire.
        const Stretch& stretch = mesh.stretches[static_cast<std::size_t>(ends[g].segment)];
        const double along = ends[g].shape == 0 ? stretch.from : stretch.to;
        for (std::size_t p = 0; p < places.size(); ++p)
          if (places[p].wire == stretch.wire && std::fabs(places[p].along - along) <= 1e-9 * (1.0 + along))
            at_place[p] = mesh.bases;
        mesh.AddBasis({{ends[g].segment, {0, ends[g].shape, -into(ends[g])}}});
      }
      continue;
    }
    // A group of k ends gets k - 1 triangles, each running from the first end into another; a lone
    // free end gets none, so its current is zero.
    for (std::size_t g = 1; g < group.size(); ++g)
      mesh.AddBasis({{ends[e].segment, {0, ends[e].shape, into(ends[e])}},
                     {ends[group[g]].segment, {0, ends[group[g]].shape, -into(ends[group[g]])}}});
  }
  return mesh;
}

// Solves a x = b by Gaussian elimination with partial pivoting; a is row-major n x n.
std::vector<Complex> Solve(std::vector<Complex> a, std::vector<Complex> b, int n) {
  // For each column, the row with the largest magnitude is swapped up before eliminating below it.
  for (int c = 0; c < n; ++c) {
    int pivot = c;
    for (int r = c + 1; r < n; ++r)
      if (std::abs(a[static_cast<std::size_t>(r) * n + c]) > std::abs(a[static_cast<std::size_t>(pivot) * n + c]))
        pivot = r;
    if (pivot != c) {
      std::swap_ranges(a.begin() + static_cast<std::ptrdiff_t>(c) * n,
                       a.begin() + static_cast<std::ptrdiff_t>(c + 1) * n,
                       a.begin() + static_cast<std::ptrdiff_t>(pivot) * n);
      std::swap(b[c], b[pivot]);
    }
    const Complex* row = &a[static_cast<std::size_t>(c) * n];
    for (int r = c + 1; r < n; ++r) {
      Complex* target = &a[static_cast<std::size_t>(r) * n];
      const Complex factor = target[c] / row[c];
      // Rows that already have a zero in this column are left unchanged.
      if (factor == 0.0) continue;
      for (int j = c; j < n; ++j) target[j] -= factor * row[j];
      b[r] -= factor * b[c];
    }
  }
  // Back substitution overwrites b in place, so b returns holding x.
  for (int r = n - 1; r >= 0; --r) {
    Complex sum = b[r];
    for (int j = r + 1; j < n; ++j) sum -= a[static_cast<std::size_t>(r) * n + j] * b[j];
    b[r] = sum / a[static_cast<std::size_t>(r) * n + r];
  }
  return b;
}

}  // namespace

std::complex<double> ReferenceImpedance(const ReferenceProblem& problem) {
  const Complex nan(std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::quiet_NaN());
  // The order fixes the indices: places[0] is the feed, places[1..L] are the loads in order, and
  // after them come the two edges of each gap; the load lookup below relies on at_place[l + 1].
  std::vector<WirePlace> places = {problem.feed};
  for (const ReferenceLoad& load : problem.loads) places.push_back(load.place);
  for (const ReferenceLoad& load : problem.loads)
    if (load.gap > 0.0)
      for (const double side : {-0.5, 0.5}) places.push_back({load.place.wire, load.place.along + side * load.gap});
  std::vector<int> at_place;
  const Mesh mesh = BuildMesh(problem, places, at_place);
  // The result is NaN unless the feed lies on a node with a basis.
  if (at_place[0] < 0 || problem.longest_segment <= 0.0) return nan;
  const double omega = 2.0 * std::numbers::pi * problem.frequency;
  const double k = omega / kLight;
  // The vector-potential term is j omega mu0, and the scalar-potential term is 1 / (j omega
  // epsilon0).
  const Complex vector_factor(0.0, omega * kMu0);
  const Complex scalar_factor = 1.0 / Complex(0.0, omega * kEpsilon0);
  const int n = mesh.bases;
  const int segments = static_cast<int>(mesh.segments.size());
  std::vector<Complex> z(static_cast<std::size_t>(n) * n, 0.0);
  // Each thread adds the pairs of its own observation segments into a matrix of its own.
  std::vector<std::vector<Complex>> parts(kThreads, std::vector<Complex>(z.size(), 0.0));
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      std::vector<Complex>& part = parts[static_cast<std::size_t>(t)];
      for (int m = t; m < segments; m += kThreads) {
        const Segment& sm = mesh.segments[static_cast<std::size_t>(m)];
        const auto& hm = mesh.halves[static_cast<std::size_t>(m)];
        // Segments that carry no halves, such as a lone segment with free ends, add nothing.
        if (hm.empty()) continue;
        for (int s = 0; s < segments; ++s) {
          const auto& hn = mesh.halves[static_cast<std::size_t>(s)];
          if (hn.empty()) continue;
          const Segment& sn = mesh.segments[static_cast<std::size_t>(s)];
          const auto add = [&](const Segment& source, double sign) {
            const PairIntegrals pair = Integrate(sm, source, k);
            // The cosine between the two segment directions is the dot product of the
            // vector-potential term.
            const double cosine = Dot(sm.Direction(), source.Direction());
            for (const Half& a : hm)
              for (const Half& b : hn) {
                // The derivative of a half is +1/L when it rises and -1/L when it falls; charge is
                // the product of the observer's and the source's derivatives.
                const double charge =
                    (a.shape == 1 ? 1.0 : -1.0) * (b.shape == 1 ? 1.0 : -1.0) / (sm.Length() * source.Length());
                part[static_cast<std::size_t>(a.basis) * n + b.basis] +=
                    sign * a.sign * b.sign *
                    (vector_factor * cosine * pair.a[a.shape][b.shape] + scalar_factor * charge * pair.s);
              }
          };
          add(sn, 1.0);
          // The image's current and charge are the mirrored segment's, negated.
          if (problem.perfect_ground) add(sn.Image(), -1.0);
        }
      }
    });
  }
  // The parts are summed only after every thread has joined, so no thread is still writing when
  // they are read.
  for (std::thread& thread : threads) thread.join();
  for (const auto& part : parts)
    for (std::size_t i = 0; i < z.size(); ++i) z[i] += part[i];
  for (std::size_t l = 0; l < problem.loads.size(); ++l) {
    const ReferenceLoad& load = problem.loads[l];
    if (load.gap > 0.0) {
      // The integral of each triangle over the gap, whose segments run along the wire.
      std::vector<double> share(static_cast<std::size_t>(n), 0.0);
      const double from = load.place.along - 0.5 * load.gap;
      const double to = load.place.along + 0.5 * load.gap;
      for (std::size_t s = 0; s < mesh.segments.size(); ++s) {
        const Stretch& stretch = mesh.stretches[s];
        // Only segments lying wholly inside the gap count, and the gap's edges were made nodes so
        // that its segments fit it exactly.
        if (stretch.wire != load.place.wire || stretch.from < from - 1e-9 * load.gap ||
            stretch.to > to + 1e-9 * load.gap)
          continue;
        for (const Half& half : mesh.halves[s])
          share[static_cast<std::size_t>(half.basis)] += half.sign * 0.5 * (stretch.to - stretch.from);
      }
      // The uniform field V / gap, with V = Z times the mean current sum_j I_j share_j / gap, is
      // tested against each basis. For example, a gap of 0.1 made of two 0.05 segments gives the
      // centre basis share 0.05, so the mean current is I / 2.
      for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
          z[static_cast<std::size_t>(i) * n + j] += load.impedance * share[i] * share[j] / (load.gap * load.gap);
      continue;
    }
    // A load with no gap adds its impedance in series on the diagonal of the basis at its node;
    // the result is NaN when there is no such basis.
    const int basis = at_place[l + 1];
    if (basis < 0) return nan;
    z[static_cast<std::size_t>(basis) * n + basis] += load.impedance;
  }
  std::vector<Complex> v(static_cast<std::size_t>(n), 0.0);
  v[static_cast<std::size_t>(at_place[0])] = 1.0;
  const std::vector<Complex> current = Solve(std::move(z), std::move(v), n);
  return 1.0 / current[static_cast<std::size_t>(at_place[0])];
}

}  // namespace vorlix::test
