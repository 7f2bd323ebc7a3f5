#pragma once
// Directions bucketed in cubes, so that the pairs of many directions that lie close together
// (or nearly opposite) are found among neighbouring cubes instead of among every pair: a hub
// of thousands of wires costs its members, not their square, wherever their directions spread.
#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace vorlix {

using Direction3 = std::array<double, 3>;

// How far the directions' squared lengths lie from 1 at most; infinite where one is not finite.
double DirectionSpread(std::span<const Direction3> directions);

// The largest distance between two directions whose squared lengths lie within `spread` of 1
// and whose dot product, as computed, is at least `cosine`, the rounding of both included.
// From 2 on, every pair may lie so close; below 2 the directions are shorter than 2.
double DirectionReach(double cosine, double spread);

class DirectionGrid {
 public:
  // The directions in cubes a little larger than `reach`, each cube listing its members by
  // `order` (one value per direction; by index alone where empty), then by index. Nothing where
  // they do not fit: a reach not below 2 (every pair may lie so close), a direction not finite
  // or not within 2 of the origin in each coordinate, an order value not finite. The caller
  // then pairs them all.
  static std::optional<DirectionGrid> Make(std::span<const Direction3> directions, double reach,
                                           std::span<const double> order = {});

  // Calls visit(std::span<const int>) with the members of each cube that may hold a direction
  // within `reach` of the point p (within 2 of the origin in each coordinate, as the
  // directions): the cube of p and its neighbours.
  template <typename Visit>
  void VisitNear(const Direction3& p, Visit&& visit) const {
    const std::array<std::int64_t, 3> centre = CubeOf(p);
    for (std::int64_t dx = -1; dx <= 1; ++dx)
      for (std::int64_t dy = -1; dy <= 1; ++dy) {
        // The three cubes along z have consecutive keys.
        const std::uint64_t last = Key({centre[0] + dx, centre[1] + dy, centre[2] + 1});
        for (auto k = static_cast<std::size_t>(std::lower_bound(keys_.begin(), keys_.end(), last - 2) - keys_.begin());
             k < keys_.size() && keys_[k] <= last; ++k)
          visit(std::span<const int>(members_).subspan(starts_[k], starts_[k + 1] - starts_[k]));
      }
  }

 private:
  DirectionGrid(std::span<const Direction3> directions, double reach, std::span<const double> order);
  std::array<std::int64_t, 3> CubeOf(const Direction3& p) const;
  static std::uint64_t Key(const std::array<std::int64_t, 3>& cube);

  double scale_ = 1.0;               // cubes per unit of length
  std::vector<std::uint64_t> keys_;  // the occupied cubes' keys, in order
  std::vector<std::size_t> starts_;  // cube k's members: members_[starts_[k], starts_[k + 1])
  std::vector<int> members_;
};

}  // namespace vorlix
