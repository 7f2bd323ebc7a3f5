// Wires ending on patches: the connection search's links of segment ends to patch centres,
// and the cut of each patch a wire ends on into four quarters that meet at the wire's end.
//
// Patches are taken in their order; a patch a wire ends on becomes its four quarters in its
// place, and the quarters after the first are taken next (another wire may end on one of
// them). The patches are written into a new list in one pass, and the ends within their
// tolerance of a patch centre come from a tree of boxes: the cost stays near (patches +
// segments) log segments, where cutting each patch in place moved every later patch and
// every patch looked at every segment. The cut is counted before the structure takes it,
// so a structure the cut makes too large is refused naming the count it would have.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "nec2/geometry/c_geometry.h"
#include "nec2/geometry/geometry_error.h"

namespace vorlix {

using namespace geometry_code;

namespace {

double manhattan(double x1, double y1, double z1, double x2, double y2, double z2) {
  return std::fabs(x1 - x2) + std::fabs(y1 - y2) + std::fabs(z1 - z2);
}

// A segment end, its segment's tolerance and its number: 2 (segment index) + (0 end 1, 1 end 2).
struct segment_end {
  point3 point;
  double tolerance;
  int end;
};

// The segment ends in a tree of boxes, each box with the largest tolerance of its ends, so that
// a search passes over every box none of whose ends can reach the point.
class end_reach_tree {
 public:
  explicit end_reach_tree(std::vector<segment_end> ends) : ends_(std::move(ends)) {
    if (!ends_.empty()) build(0, ends_.size());
  }

  // The lowest-numbered end not yet taken that lies within its own tolerance of q (Manhattan
  // distance, end minus centre); -1 when there is none.
  int first_free_end(const point3& q, const std::vector<char>& taken) const {
    int best = -1;
    if (!nodes_.empty()) visit(0, q, taken, best);
    return best;
  }

 private:
  static constexpr std::size_t kLeafSize = 8;

  struct node {
    point3 low, high;  // the box around its ends
    double reach;      // the largest tolerance of its ends
    std::size_t begin, end;
    int left = -1, right = -1;  // children; none for a leaf
  };

  int build(std::size_t begin, std::size_t end) {
    node n{ends_[begin].point, ends_[begin].point, ends_[begin].tolerance, begin, end};
    for (std::size_t k = begin + 1; k < end; ++k) {
      for (int axis = 0; axis < 3; ++axis) {
        n.low[axis] = std::min(n.low[axis], ends_[k].point[axis]);
        n.high[axis] = std::max(n.high[axis], ends_[k].point[axis]);
      }
      n.reach = std::max(n.reach, ends_[k].tolerance);
    }
    int axis = 0;
    for (int a = 1; a < 3; ++a)
      if (n.high[a] - n.low[a] > n.high[axis] - n.low[axis]) axis = a;
    const int index = static_cast<int>(nodes_.size());
    nodes_.push_back(n);
    // Ends in one place (a junction of many wires) stay in one leaf.
    if (end - begin <= kLeafSize || !(n.high[axis] > n.low[axis])) return index;
    const auto at = [this](std::size_t k) { return ends_.begin() + static_cast<std::ptrdiff_t>(k); };
    const std::size_t middle = begin + (end - begin) / 2;
    std::nth_element(at(begin), at(middle), at(end),
                     [axis](const segment_end& a, const segment_end& b) { return a.point[axis] < b.point[axis]; });
    const int left = build(begin, middle);
    const int right = build(middle, end);
    nodes_[static_cast<std::size_t>(index)].left = left;
    nodes_[static_cast<std::size_t>(index)].right = right;
    return index;
  }

  void visit(int index, const point3& q, const std::vector<char>& taken, int& best) const {
    const node& n = nodes_[static_cast<std::size_t>(index)];
    // Rounding keeps order: an end inside the box is no nearer to q on an axis than its side,
    // and its Manhattan distance no less than that one difference.
    for (int axis = 0; axis < 3; ++axis)
      if (q[axis] - n.high[axis] > n.reach || n.low[axis] - q[axis] > n.reach) return;
    if (n.left >= 0) {
      visit(n.left, q, taken, best);
      visit(n.right, q, taken, best);
      return;
    }
    for (std::size_t k = n.begin; k < n.end; ++k) {
      const segment_end& e = ends_[k];
      if (taken[static_cast<std::size_t>(e.end)] || (best >= 0 && e.end > best)) continue;
      if (manhattan(e.point[0], e.point[1], e.point[2], q[0], q[1], q[2]) <= e.tolerance) best = e.end;
    }
  }

  std::vector<segment_end> ends_;
  std::vector<node> nodes_;  // the root first
};

// A patch's values as the patch arrays hold them.
struct patch_values {
  point3 centre, t1, t2;
  double area, sign;
};

// The four quarters of a patch, in their order about its centre: +t1 +t2, -t1 +t2, -t1 -t2,
// +t1 -t2, each of a quarter of its area.
std::array<patch_values, 4> quarters_of(const patch_values& p) {
  const double d = std::sqrt(p.area / 4) / 2;
  const double signs[4][2] = {{1, 1}, {-1, 1}, {-1, -1}, {1, -1}};
  std::array<patch_values, 4> quarters;
  for (int q = 0; q < 4; ++q) {
    const double a = signs[q][0] * d, b = signs[q][1] * d;
    quarters[q] = p;
    for (int k = 0; k < 3; ++k) quarters[q].centre[k] = p.centre[k] + a * p.t1[k] + b * p.t2[k];
    quarters[q].area = p.area / 4;
  }
  return quarters;
}

}  // namespace

int c_geometry::link_patches() {
  const int n = segment_count;
  std::vector<segment_end> ends;
  ends.reserve(2 * static_cast<std::size_t>(n));
  for (int j = 0; j < n; ++j) {
    const double tolerance = 0.001 * manhattan(seg_x[j], seg_y[j], seg_z[j], seg_x2[j], seg_y2[j], seg_z2[j]);
    ends.push_back({{seg_x[j], seg_y[j], seg_z[j]}, tolerance, 2 * j});
    ends.push_back({{seg_x2[j], seg_y2[j], seg_z2[j]}, tolerance, 2 * j + 1});
  }
  const end_reach_tree tree(std::move(ends));
  // An end joins one patch only: the quarters of a patch smaller than the wire's tolerance
  // would otherwise each be cut again, without end. Each cut takes an end, so there are at
  // most 2 n of them.
  std::vector<char> taken(2 * static_cast<std::size_t>(n), 0);
  struct link {
    int end, patch;  // the end as the tree numbers it, the patch from 1
  };
  std::vector<link> links;
  std::vector<patch_values> cut;  // the new list of patches
  cut.reserve(static_cast<std::size_t>(patch_count));
  int cell_patches = sym_patch_count;
  std::vector<patch_values> waiting;  // the quarters still to be taken, the next one last
  for (int i = 0; i < patch_count; ++i) {
    waiting.push_back({{patch_x[i], patch_y[i], patch_z[i]},
                       {patch_t1_x[i], patch_t1_y[i], patch_t1_z[i]},
                       {patch_t2_x[i], patch_t2_y[i], patch_t2_z[i]},
                       patch_area[i],
                       patch_sign[i]});
    while (!waiting.empty()) {
      const patch_values p = waiting.back();
      waiting.pop_back();
      const int place = static_cast<int>(cut.size()) + 1;
      const int end = tree.first_free_end(p.centre, taken);
      if (end < 0) {
        cut.push_back(p);
        continue;
      }
      taken[static_cast<std::size_t>(end)] = 1;
      links.push_back({end, place});
      if (place <= cell_patches) cell_patches += 3;
      const std::array<patch_values, 4> quarters = quarters_of(p);
      cut.push_back(quarters[0]);
      for (int q = 3; q >= 1; --q) waiting.push_back(quarters[q]);
    }
  }
  if (links.empty()) return 0;
  const std::int64_t equations = n + 2 * static_cast<std::int64_t>(cut.size());
  if (equations > equation_limit)
    return geometry_fail(engine_error, card_error, too_many_equations, equation_limit, -1, static_cast<int>(equations));
  for (const link& l : links) set_link(l.end / 2 + 1, l.end % 2 == 0 ? -1 : 1, patch_link_base + l.patch);
  patch_count = static_cast<int>(cut.size());
  sym_patch_count = cell_patches;
  resize_patch_arrays(patch_count);
  for (int i = 0; i < patch_count; ++i) {
    const patch_values& p = cut[static_cast<std::size_t>(i)];
    patch_x[i] = p.centre[0], patch_y[i] = p.centre[1], patch_z[i] = p.centre[2];
    patch_t1_x[i] = p.t1[0], patch_t1_y[i] = p.t1[1], patch_t1_z[i] = p.t1[2];
    patch_t2_x[i] = p.t2[0], patch_t2_y[i] = p.t2[1], patch_t2_z[i] = p.t2[2];
    patch_area[i] = p.area;
    patch_sign[i] = p.sign;
  }
  return 0;
}

}  // namespace vorlix
