// The ends go into a k-d tree: each node holds a run of ends and the box around them, and
// splits at the median of its widest side, so the tree is balanced and a wire (all its ends
// on a line) is cut along its length. An end asks for the boxes within its own tolerance of
// it; a cell grid would need one cell size for all ends, and a coarse end's tolerance then
// spans many cells of fine ones (or fine ends share a cell with many others). Ends that stand
// in one place (a junction of many wires) share a leaf, which is not split further.
//
// A box is passed over only when every point in it is certainly farther than the tolerance
// on one axis, and taken whole only when every point in it is certainly within it, as
// rounded: the differences, their magnitudes and their sums are each monotonic in the point,
// so the box's sides bound every end's distance as the comparison of that one end computes
// it. The ends found are exactly those a comparison with every end finds. A box taken whole
// gives its first end in numbering order after the asking segment from its ends sorted by
// number, so the ends of a junction of many wires cost each other a search of that list,
// not a look at every member.
#include "nec2/geometry/end_search.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <cstddef>
#include <span>
#include <vector>

namespace vorlix {
namespace {

using point3 = std::array<double, 3>;

double manhattan(const point3& a, const point3& b) {
  return std::fabs(a[0] - b[0]) + std::fabs(a[1] - b[1]) + std::fabs(a[2] - b[2]);
}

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
    by_number_.resize(nodes_.size());
  }

  // For the ends within Manhattan distance reach of p: calls visit(end, point) for some of them
  // one by one, and visit_sorted(ends) for the others in runs sorted by end number. Together
  // they cover every end within reach, and some more only through visit.
  template <typename Visit, typename VisitSorted>
  void visit_near(const point3& p, double reach, Visit&& visit, VisitSorted&& visit_sorted) {
    const query<Visit, VisitSorted> q{p, reach, visit, visit_sorted};
    if (!nodes_.empty()) visit_node(0, q);
  }

 private:
  static constexpr std::size_t kLeafSize = 8;

  struct item {
    point3 point;
    int end;  // 2 * segment index + (0 end 1, 1 end 2)
  };
  // One search, passed down the tree as one reference.
  template <typename Visit, typename VisitSorted>
  struct query {
    const point3& p;
    double reach;
    Visit& visit;
    VisitSorted& visit_sorted;
  };
  struct node {
    point3 low, high;     // the box around its ends
    double widest = 0.0;  // its widest side
    std::size_t begin, end;
    int left = -1, right = -1;  // children; none for a leaf
  };

  int build(std::size_t begin, std::size_t end) {
    node n{items_[begin].point, items_[begin].point, 0.0, begin, end};
    for (std::size_t k = begin + 1; k < end; ++k) {
      for (int axis = 0; axis < 3; ++axis) {
        n.low[axis] = std::min(n.low[axis], items_[k].point[axis]);
        n.high[axis] = std::max(n.high[axis], items_[k].point[axis]);
      }
    }
    int axis = 0;
    for (int a = 1; a < 3; ++a) {
      if (n.high[a] - n.low[a] > n.high[axis] - n.low[axis]) axis = a;
    }
    n.widest = n.high[axis] - n.low[axis];
    const int index = static_cast<int>(nodes_.size());
    nodes_.push_back(n);
    if (end - begin <= kLeafSize || !(n.high[axis] > n.low[axis])) return index;
    const auto at = [this](std::size_t k) { return items_.begin() + static_cast<std::ptrdiff_t>(k); };
    std::size_t middle = begin + (end - begin) / 2;
    std::nth_element(at(begin), at(middle), at(end),
                     [axis](const item& a, const item& b) { return a.point[axis] < b.point[axis]; });
    // Ends level with the median stay on one side, so that ends in one place (a junction of
    // many wires) keep together in one box rather than one in every box along the cut.
    const double median = items_[middle].point[axis];
    const auto low =
        std::partition(at(begin), at(middle), [&](const item& i) { return i.point[axis] < median; }) - at(begin);
    const auto high =
        std::partition(at(middle), at(end), [&](const item& i) { return i.point[axis] == median; }) - at(begin);
    const std::size_t level_begin = begin + static_cast<std::size_t>(low);
    const std::size_t level_end = begin + static_cast<std::size_t>(high);
    // The nearer end of that level to the middle that leaves both sides some ends (not every
    // end is level: the box has some width on this side).
    const bool before = level_begin > begin && (level_end == end || middle - level_begin <= level_end - middle);
    middle = before ? level_begin : level_end;
    const int left = build(begin, middle);
    const int right = build(middle, end);
    nodes_[static_cast<std::size_t>(index)].left = left;
    nodes_[static_cast<std::size_t>(index)].right = right;
    return index;
  }

  // The ends of a node by number, sorted when first asked for: only the nodes a tolerance
  // takes whole pay for it.
  std::span<const int> sorted_ends(int index) {
    std::vector<int>& sorted = by_number_[static_cast<std::size_t>(index)];
    if (sorted.empty()) {
      const node& n = nodes_[static_cast<std::size_t>(index)];
      sorted.reserve(n.end - n.begin);
      for (std::size_t k = n.begin; k < n.end; ++k) sorted.push_back(items_[k].end);
      std::sort(sorted.begin(), sorted.end());
    }
    return sorted;
  }

  // Gives visit_sorted the ends of the node when every point of its box is within reach of p.
  // Out of line: the search of most ends never comes here, and stays small without it.
  template <typename VisitSorted>
  [[gnu::noinline]] bool take_whole(int index, const point3& p, double reach, VisitSorted& visit_sorted) {
    const node& n = nodes_[static_cast<std::size_t>(index)];
    point3 farthest;
    for (int axis = 0; axis < 3; ++axis)
      farthest[axis] = std::max(std::fabs(p[axis] - n.low[axis]), std::fabs(p[axis] - n.high[axis]));
    if (!(manhattan(farthest, {0.0, 0.0, 0.0}) <= reach)) return false;
    visit_sorted(sorted_ends(index));
    return true;
  }

  template <typename Query>
  void visit_node(int index, const Query& q) {
    const node& n = nodes_[static_cast<std::size_t>(index)];
    for (int axis = 0; axis < 3; ++axis) {
      // Rounding keeps order: a point at or inside the box is no nearer than its side.
      if (q.p[axis] - n.high[axis] > q.reach || n.low[axis] - q.p[axis] > q.reach) return;
    }
    const bool leaf = n.left < 0;
    if (leaf && n.end - n.begin <= kLeafSize) {
      for (std::size_t k = n.begin; k < n.end; ++k) q.visit(items_[k].end, items_[k].point);
      return;
    }
    // Two ends within reach of p are no farther apart than twice the reach.
    if (n.widest <= 2 * q.reach && take_whole(index, q.p, q.reach, q.visit_sorted)) return;
    if (leaf) return;  // a larger leaf holds ends in one place (it is not split), beyond reach
    visit_node(n.left, q);
    visit_node(n.right, q);
  }

  std::vector<item> items_;
  std::vector<node> nodes_;                  // the root first
  std::vector<std::vector<int>> by_number_;  // per node: its ends sorted by number, once asked for
};

}  // namespace

void link_touching_ends(const segment_end_points& ends, std::span<const double> tolerance, std::span<int> end1_link,
                        std::span<int> end2_link) {
  const std::size_t n = tolerance.size();
  assert(ends.x1.size() == n && ends.y1.size() == n && ends.z1.size() == n && ends.x2.size() == n &&
         ends.y2.size() == n && ends.z2.size() == n && end1_link.size() == n && end2_link.size() == n);
  end_tree tree(ends);
  const long long count = static_cast<long long>(n);
  // The link of end e (0 end 1, 1 end 2) of segment i at p: the nearest in the order of ranks
  // 2 * (steps from i) + end among the ends within the tolerance.
  auto link = [&](std::size_t i, int e, const point3& p) {
    const double t = tolerance[i];
    const auto own = static_cast<long long>(i);
    long long best = -1;
    auto take = [&](long long end) {
      const long long rank = 2 * ((end / 2 - own - 1 + count) % count) + end % 2;
      if (best < 0 || rank < best) best = rank;
    };
    tree.visit_near(
        p, t,
        [&](int end, const point3& q) {
          if (end / 2 != own && manhattan(p, q) <= t) take(end);
        },
        [&](std::span<const int> sorted) {
          // The first end after the segment's own two, else around to the first of all.
          const auto after = std::lower_bound(sorted.begin(), sorted.end(), static_cast<int>(2 * own + 2));
          if (after != sorted.end())
            take(*after);
          else if (sorted.front() < 2 * own)
            take(sorted.front());
        });
    if (best < 0) return 0;
    const int j = static_cast<int>((best / 2 + own + 1) % count) + 1;
    return best % 2 == e ? -j : j;
  };
  for (std::size_t i = 0; i < n; ++i) {
    const int s = static_cast<int>(i) + 1;
    if (end1_link[i] != s) end1_link[i] = link(i, 0, {ends.x1[i], ends.y1[i], ends.z1[i]});
    if (end2_link[i] != s) end2_link[i] = link(i, 1, {ends.x2[i], ends.y2[i], ends.z2[i]});
  }
}

}  // namespace vorlix
