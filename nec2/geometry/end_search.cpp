// The ends go into a k-d tree: each node holds a run of ends and the box around them, and
// splits at the median of its widest side, so the tree is balanced and a wire (all its ends
// on a line) is cut along its length. An end asks for the boxes within its own tolerance of
// it; a cell grid would need one cell size for all ends, and a coarse end's tolerance then
// spans many cells of fine ones (or fine ends share a cell with many others). Ends that stand
// in one place (a junction of many wires) share a leaf, which is not split further.
//
// A box is passed over only when every point in it is certainly farther than the tolerance
// on one axis, as rounded, and any point within the Manhattan tolerance is within it on each
// axis: the ends found are exactly those a comparison with every end finds.
#include "nec2/geometry/end_search.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <cstddef>
#include <vector>

namespace vorlix {
namespace {

using point3 = std::array<double, 3>;

class end_tree {
 public:
  explicit end_tree(const segment_end_points& ends) {
    const std::size_t n = ends.x1.size();
    items_.reserve(2 * n);
    for (std::size_t j = 0; j < n; ++j) {
      items_.push_back({{ends.x1[j], ends.y1[j], ends.z1[j]}, static_cast<int>(2 * j)});
      items_.push_back({{ends.x2[j], ends.y2[j], ends.z2[j]}, static_cast<int>(2 * j + 1)});
    }
    nodes_.reserve(2 * (items_.size() / kLeafSize + 1));
    if (!items_.empty()) build(0, items_.size());
  }

  // Calls visit(end, point) for every end in the boxes that reach within reach of p on every
  // axis: each end within that reach, and some more.
  template <typename Visit>
  void visit_near(const point3& p, double reach, Visit&& visit) const {
    if (!nodes_.empty()) visit_node(0, p, reach, visit);
  }

 private:
  static constexpr std::size_t kLeafSize = 8;

  struct item {
    point3 point;
    int end;  // 2 * segment index + (0 end 1, 1 end 2)
  };
  struct node {
    point3 low, high;  // the box around its ends
    std::size_t begin, end;
    int left = -1, right = -1;  // children; none for a leaf
  };

  int build(std::size_t begin, std::size_t end) {
    node n{items_[begin].point, items_[begin].point, begin, end};
    for (std::size_t k = begin + 1; k < end; ++k) {
      for (int axis = 0; axis < 3; ++axis) {
        n.low[axis] = std::min(n.low[axis], items_[k].point[axis]);
        n.high[axis] = std::max(n.high[axis], items_[k].point[axis]);
      }
    }
    const int index = static_cast<int>(nodes_.size());
    nodes_.push_back(n);
    int axis = 0;
    for (int a = 1; a < 3; ++a) {
      if (n.high[a] - n.low[a] > n.high[axis] - n.low[axis]) axis = a;
    }
    if (end - begin <= kLeafSize || !(n.high[axis] > n.low[axis])) return index;
    const std::size_t middle = begin + (end - begin) / 2;
    std::nth_element(items_.begin() + static_cast<std::ptrdiff_t>(begin),
                     items_.begin() + static_cast<std::ptrdiff_t>(middle),
                     items_.begin() + static_cast<std::ptrdiff_t>(end),
                     [axis](const item& a, const item& b) { return a.point[axis] < b.point[axis]; });
    const int left = build(begin, middle);
    const int right = build(middle, end);
    nodes_[static_cast<std::size_t>(index)].left = left;
    nodes_[static_cast<std::size_t>(index)].right = right;
    return index;
  }

  template <typename Visit>
  void visit_node(int index, const point3& p, double reach, Visit& visit) const {
    const node& n = nodes_[static_cast<std::size_t>(index)];
    for (int axis = 0; axis < 3; ++axis) {
      // Rounding keeps order: a point at or inside the box is no nearer than its side.
      if (p[axis] - n.high[axis] > reach || n.low[axis] - p[axis] > reach) return;
    }
    if (n.left < 0) {
      for (std::size_t k = n.begin; k < n.end; ++k) visit(items_[k].end, items_[k].point);
      return;
    }
    visit_node(n.left, p, reach, visit);
    visit_node(n.right, p, reach, visit);
  }

  std::vector<item> items_;
  std::vector<node> nodes_;  // the root first
};

double manhattan(const point3& a, const point3& b) {
  return std::fabs(a[0] - b[0]) + std::fabs(a[1] - b[1]) + std::fabs(a[2] - b[2]);
}

}  // namespace

void link_touching_ends(const segment_end_points& ends, std::span<const double> tolerance, std::span<int> end1_link,
                        std::span<int> end2_link) {
  const std::size_t n = tolerance.size();
  assert(ends.x1.size() == n && ends.y1.size() == n && ends.z1.size() == n && ends.x2.size() == n &&
         ends.y2.size() == n && ends.z2.size() == n && end1_link.size() == n && end2_link.size() == n);
  const end_tree tree(ends);
  const long long count = static_cast<long long>(n);
  // The link of end e (0 end 1, 1 end 2) of segment i at p: the nearest in the order of ranks
  // 2 * (steps from i) + end among the ends within the tolerance.
  auto link = [&](std::size_t i, int e, const point3& p) {
    const double t = tolerance[i];
    long long best = -1;
    tree.visit_near(p, t, [&](int end, const point3& q) {
      const long long j = end / 2;
      if (j == static_cast<long long>(i)) return;
      const long long rank = 2 * ((j - static_cast<long long>(i) - 1 + count) % count) + end % 2;
      if ((best < 0 || rank < best) && manhattan(p, q) <= t) best = rank;
    });
    if (best < 0) return 0;
    const int j = static_cast<int>((best / 2 + static_cast<long long>(i) + 1) % count) + 1;
    return best % 2 == e ? -j : j;
  };
  for (std::size_t i = 0; i < n; ++i) {
    const int s = static_cast<int>(i) + 1;
    if (end1_link[i] != s) end1_link[i] = link(i, 0, {ends.x1[i], ends.y1[i], ends.z1[i]});
    if (end2_link[i] != s) end2_link[i] = link(i, 1, {ends.x2[i], ends.y2[i], ends.z2[i]});
  }
}

}  // namespace vorlix
