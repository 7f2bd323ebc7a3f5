#pragma once
// Boxes that overlap a given box, found through a tree of boxes. Each node holds a run of the
// boxes and the box around them, and splits at the median of the centres along the side on
// which the centres spread farthest for the boxes' own width: where all boxes share a
// place on one side (the wires of a hub, all spanning its centre) the tree divides them
// on another (their directions), so a query costs near log N plus what it finds.
#include <algorithm>
#include <array>
#include <cstddef>
#include <numeric>
#include <utility>
#include <vector>

namespace vorlix {

// A box of closed intervals, one per axis; every bound finite.
template <std::size_t D>
struct AxisBox {
  std::array<double, D> Low{};
  std::array<double, D> High{};

  bool Overlaps(const AxisBox& other) const {
    for (std::size_t k = 0; k < D; ++k)
      if (other.High[k] < Low[k] || High[k] < other.Low[k]) return false;
    return true;
  }
};

template <std::size_t D>
class BoxTree {
 public:
  explicit BoxTree(std::vector<AxisBox<D>> boxes)
      : boxes_(std::move(boxes)), centres_(boxes_.size()), order_(boxes_.size()) {
    for (std::size_t i = 0; i < boxes_.size(); ++i)
      for (std::size_t axis = 0; axis < D; ++axis)
        centres_[i][axis] = boxes_[i].Low[axis] / 2 + boxes_[i].High[axis] / 2;
    std::iota(order_.begin(), order_.end(), std::size_t{0});
    if (!order_.empty()) Build(0, order_.size());
  }

  // Calls visit(i) for every box i (its index in the boxes given) that overlaps query.
  template <typename Visit>
  void ForEachOverlap(const AxisBox<D>& query, Visit&& visit) const {
    if (!nodes_.empty()) VisitNode(0, query, visit);
  }

 private:
  static constexpr std::size_t kLeafSize = 8;

  struct Node {
    AxisBox<D> Bounds;
    std::size_t Begin = 0, End = 0;
    int Left = -1, Right = -1;  // children; none for a leaf
  };

  int Build(std::size_t begin, std::size_t end) {
    Node node{boxes_[order_[begin]], begin, end};
    std::array<double, D> low = centres_[order_[begin]], high = low, width{};
    for (std::size_t k = begin; k < end; ++k) {
      const AxisBox<D>& box = boxes_[order_[k]];
      const std::array<double, D>& centre = centres_[order_[k]];
      for (std::size_t axis = 0; axis < D; ++axis) {
        node.Bounds.Low[axis] = std::min(node.Bounds.Low[axis], box.Low[axis]);
        node.Bounds.High[axis] = std::max(node.Bounds.High[axis], box.High[axis]);
        low[axis] = std::min(low[axis], centre[axis]);
        high[axis] = std::max(high[axis], centre[axis]);
        width[axis] += box.High[axis] - box.Low[axis];
      }
    }
    const int index = static_cast<int>(nodes_.size());
    nodes_.push_back(node);
    if (end - begin <= kLeafSize) return index;
    // The side on which a cut parts the most boxes: the centres' spread against the mean width.
    std::size_t axis = 0;
    double best = 0.0;
    for (std::size_t a = 0; a < D; ++a) {
      const double spread = high[a] - low[a];
      if (!(spread > 0.0)) continue;
      const double score = spread / (width[a] / static_cast<double>(end - begin) + spread * 1e-12);
      if (score > best) best = score, axis = a;
    }
    if (!(best > 0.0)) return index;  // every centre in one place: no cut parts them
    const std::size_t middle = begin + (end - begin) / 2;
    std::nth_element(order_.begin() + static_cast<std::ptrdiff_t>(begin),
                     order_.begin() + static_cast<std::ptrdiff_t>(middle),
                     order_.begin() + static_cast<std::ptrdiff_t>(end),
                     [&](std::size_t a, std::size_t b) { return centres_[a][axis] < centres_[b][axis]; });
    const int left = Build(begin, middle);
    const int right = Build(middle, end);
    nodes_[static_cast<std::size_t>(index)].Left = left;
    nodes_[static_cast<std::size_t>(index)].Right = right;
    return index;
  }

  template <typename Visit>
  void VisitNode(int index, const AxisBox<D>& query, Visit& visit) const {
    const Node& node = nodes_[static_cast<std::size_t>(index)];
    if (!node.Bounds.Overlaps(query)) return;
    if (node.Left < 0) {
      for (std::size_t k = node.Begin; k < node.End; ++k)
        if (boxes_[order_[k]].Overlaps(query)) visit(order_[k]);
      return;
    }
    VisitNode(node.Left, query, visit);
    VisitNode(node.Right, query, visit);
  }

  std::vector<AxisBox<D>> boxes_;
  std::vector<std::array<double, D>> centres_;  // of each box
  std::vector<std::size_t> order_;              // box indices, each node's run together
  std::vector<Node> nodes_;                     // the root first
};

}  // namespace vorlix
