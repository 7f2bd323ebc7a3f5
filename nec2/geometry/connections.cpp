// The connection search: which segment ends touch each other, the ground plane or a
// patch centre (patch_links.cpp); closing every junction exactly; and sizing the basis
// work lists.
//
// The end search gives each end its first match within the end's own tolerance, so a
// short segment next to a long one may not see an end that sees it. Such one-sided
// links are made mutual, and every junction chain is walked at most segment-count
// steps and must come back to where it started: a chain that does not is a
// connection error, never an endless walk.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <numbers>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "nec2/geometry/c_geometry.h"
#include "nec2/geometry/end_search.h"
#include "nec2/geometry/geometry_error.h"
#include "platform/core/direction_grid.h"

namespace vorlix {

using namespace geometry_code;

namespace {

// Ends that continue one another turn by at most this angle. Tubes of a tapered element
// continue straight, or with the few degrees of a drooping or curved element; wires that
// merely meet (radials at a radiator, the arms of an inverted V, the corners of a loop or
// a Moxon) turn by 30 degrees and more, and there the current basis copes with a step of
// radius: the engines agree on such junctions.
constexpr double kContinuationDegrees = 20.0;

}  // namespace

bool c_geometry::has_radius_step() const {
  const double straight = std::cos(kContinuationDegrees * std::numbers::pi / 180.0);
  auto radius = [this](int member) { return seg_radius[std::abs(member) - 1]; };
  // Equal radii are copied, not computed: a relative 1e-9 only absorbs the rounding of a scaled copy.
  auto differ = [](double r1, double r2) { return std::fabs(r1 - r2) > 1e-9 * std::max(std::fabs(r1), std::fabs(r2)); };
  for (const std::vector<int>& members : junctions) {
    // A junction of one radius has no step, whatever its members' directions: a hub of equal
    // radials costs its members, not their pairs.
    const auto [thinnest, thickest] =
        std::minmax_element(members.begin(), members.end(), [&radius](int a, int b) { return radius(a) < radius(b); });
    if (!differ(radius(*thinnest), radius(*thickest))) continue;
    // Two members continue one another when they leave the junction in nearly opposite
    // directions; only then does a difference of radius count.
    auto leaving = [this](int member) {
      const int k = std::abs(member) - 1;
      const double sign = member < 0 ? 1.0 : -1.0;  // end 1 leaves along the segment, end 2 against it
      return Direction3{sign * seg_dir_x[k], sign * seg_dir_y[k], sign * seg_dir_z[k]};
    };
    std::vector<Direction3> directions;
    std::vector<double> radii;
    for (int member : members) {
      directions.push_back(leaving(member));
      radii.push_back(radius(member));
    }
    const auto step = [&](std::size_t a, std::size_t b) {
      const Direction3& u = directions[std::min(a, b)];
      const Direction3& v = directions[std::max(a, b)];
      return u[0] * v[0] + u[1] * v[1] + u[2] * v[2] <= -straight && differ(radii[a], radii[b]);
    };
    // A member's partners lie near the opposite of its direction: among the cubes there, those
    // thicker than it (each pair is found from its thinner member).
    const std::optional<DirectionGrid> grid =
        DirectionGrid::Make(directions, DirectionReach(straight, DirectionSpread(directions)), radii);
    if (!grid) {  // the directions fit no grid: every pair
      for (std::size_t a = 0; a < members.size(); ++a)
        for (std::size_t b = a + 1; b < members.size(); ++b)
          if (step(a, b)) return true;
      continue;
    }
    for (std::size_t a = 0; a < members.size(); ++a) {
      bool found = false;
      const Direction3& u = directions[a];
      grid->VisitNear({-u[0], -u[1], -u[2]}, [&](std::span<const int> cube) {
        const auto thicker =
            std::partition_point(cube.begin(), cube.end(), [&](int b) { return radii[b] <= radii[a]; });
        for (auto b = thicker; b != cube.end() && !found; ++b) found = step(a, static_cast<std::size_t>(*b));
      });
      if (found) return true;
    }
  }
  return false;
}

int c_geometry::segment_number(int tag, int m) const {
  // The result m - 1 of a position below 1, kept from the int range's end.
  if (m <= 0)
    return geometry_fail(engine_error, card_error, bad_record, engine_error_none, std::max(m, INT_MIN + 1) - 1);
  if (tag <= 0) return m;
  int found = 0;
  for (int i = 0; i < segment_count; ++i) {
    if (seg_tag[i] == tag && ++found == m) return i + 1;
  }
  return geometry_fail(engine_error, card_error, no_tagged_segment, tag, -1);
}

double c_geometry::joining_distance(int k) const {
  return 0.001 * std::hypot(seg_x2[k] - seg_x[k], seg_y2[k] - seg_y[k], seg_z2[k] - seg_z[k]);
}

int c_geometry::search_ends(int ground_flag) {
  const int n = segment_count;
  std::vector<double> tolerance(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) tolerance[i] = joining_distance(i);
  // Ends on the ground first, so that every search sees them at z = 0.
  if (ground_flag > 0) {
    for (int i = 0; i < n; ++i) {
      const int s = i + 1;
      if (seg_z[i] <= -tolerance[i]) return geometry_fail(engine_error, segment_group, below_ground, s, -s);
      if (seg_z[i] <= tolerance[i]) {
        end1_link[i] = s;
        seg_z[i] = 0.0;
      }
      if (seg_z2[i] <= -tolerance[i]) return geometry_fail(engine_error, segment_group, below_ground, s, -s);
      if (seg_z2[i] <= tolerance[i]) {
        if (end1_link[i] == s) return geometry_fail(engine_error, segment_group, in_ground_plane, s, -s);
        end2_link[i] = s;
        seg_z2[i] = 0.0;
      }
    }
  }
  const auto count = static_cast<std::size_t>(n);
  const auto ends = [count](const safe_array<double>& a) { return std::span<const double>(a.data(), count); };
  link_touching_ends({ends(seg_x), ends(seg_y), ends(seg_z), ends(seg_x2), ends(seg_y2), ends(seg_z2)}, tolerance,
                     std::span<int>(end1_link.data(), count), std::span<int>(end2_link.data(), count));
  return 0;
}

void c_geometry::make_links_mutual() {
  for (int s = 1; s <= segment_count; ++s) {
    for (int end : {-1, 1}) {
      const int c = link_of(s, end);
      if (c == 0 || c == s || c > patch_link_base) continue;
      // A negative link meets the same-numbered end, a positive one the other end; the
      // link back carries the same sign.
      const int j = std::abs(c), met = c < 0 ? end : -end;
      if (link_of(j, met) == 0) set_link(j, met, c < 0 ? -s : s);
    }
  }
}

std::optional<c_geometry::end_chain> c_geometry::find_end_chain(std::span<const int> members) const {
  const std::size_t m = members.size();
  if (m < 2) return std::nullopt;
  std::vector<point3> at(m);
  std::vector<double> reach(m);
  for (std::size_t a = 0; a < m; ++a) {
    const int k = std::abs(members[a]) - 1;
    at[a] = members[a] < 0 ? point3{seg_x[k], seg_y[k], seg_z[k]} : point3{seg_x2[k], seg_y2[k], seg_z2[k]};
    // The search measures before the ground pulls an end to z = 0, by the same lengths.
    reach[a] = joining_distance(k);
  }
  const auto manhattan = [&](std::size_t a, std::size_t b) {
    return std::fabs(at[a][0] - at[b][0]) + std::fabs(at[a][1] - at[b][1]) + std::fabs(at[a][2] - at[b][2]);
  };
  const auto joined = [&](std::size_t a, std::size_t b) { return manhattan(a, b) <= std::max(reach[a], reach[b]); };
  // The ends of a junction lie in one place, to the rounding of their coordinates: then the
  // member of the largest reach reaches every other, and the check costs the members once.
  point3 low = at[0], high = at[0];
  for (const point3& p : at)
    for (std::size_t axis = 0; axis < 3; ++axis)
      low[axis] = std::min(low[axis], p[axis]), high[axis] = std::max(high[axis], p[axis]);
  const double box = (high[0] - low[0]) + (high[1] - low[1]) + (high[2] - low[2]);
  if (box <= *std::max_element(reach.begin(), reach.end())) return std::nullopt;
  // Else any member may be the one: those nearest the box's middle first. An end that fails a
  // candidate ends its trial, so a chain of thousands costs about one trial a member.
  const point3 middle = {(low[0] + high[0]) / 2, (low[1] + high[1]) / 2, (low[2] + high[2]) / 2};
  const auto off_middle = [&](std::size_t a) {
    return std::fabs(at[a][0] - middle[0]) + std::fabs(at[a][1] - middle[1]) + std::fabs(at[a][2] - middle[2]);
  };
  std::vector<std::size_t> order(m);
  for (std::size_t a = 0; a < m; ++a) order[a] = a;
  std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return off_middle(a) < off_middle(b); });
  for (const std::size_t c : order) {
    std::size_t b = 0;
    while (b < m && joined(c, b)) ++b;
    if (b == m) return std::nullopt;
  }
  // Named by the widest step of the chain, and how far it runs from its first end.
  end_chain chain;
  std::size_t step = 0;
  for (std::size_t a = 0; a + 1 < m; ++a)
    if (std::hypot(at[a + 1][0] - at[a][0], at[a + 1][1] - at[a][1], at[a + 1][2] - at[a][2]) >
        std::hypot(at[step + 1][0] - at[step][0], at[step + 1][1] - at[step][1], at[step + 1][2] - at[step][2]))
      step = a;
  chain.first = std::abs(members[step]);
  chain.second = std::abs(members[step + 1]);
  chain.gap = std::hypot(at[step + 1][0] - at[step][0], at[step + 1][1] - at[step][1], at[step + 1][2] - at[step][2]);
  chain.reach = std::max(reach[step], reach[step + 1]);
  std::vector<int> distinct(members.begin(), members.end());
  std::sort(distinct.begin(), distinct.end());
  chain.ends = static_cast<int>(std::unique(distinct.begin(), distinct.end()) - distinct.begin());
  for (const point3& p : at)
    chain.spread = std::max(chain.spread, std::hypot(p[0] - at[0][0], p[1] - at[0][1], p[2] - at[0][2]));
  return chain;
}

int c_geometry::close_junctions() {
  const int n = segment_count;
  // Segments met by the junction at each end (index 2 (s - 1) for end 1, + 1 for end 2).
  std::vector<int> junction_size(2 * static_cast<std::size_t>(n), 0);
  auto end_index = [](int s, int end) { return 2 * static_cast<std::size_t>(s - 1) + (end > 0 ? 1 : 0); };
  // Ends of a junction closed already. A closed chain is a cycle of links, which is walked
  // alike from each of its ends: it is walked once, from the end of its lowest-numbered
  // segment met first, and each junction costs its members, not their square.
  std::vector<char> closed(2 * static_cast<std::size_t>(n), 0);
  std::vector<int> members;  // signed: -s end 1, +s end 2
  int largest = 1;
  for (int s = 1; s <= n; ++s) {
    for (int end : {-1, 1}) {
      int c = link_of(s, end);
      if (c == 0 || c == s || c > patch_link_base || closed[end_index(s, end)]) continue;
      members.assign(1, end * s);
      int e = end;
      // A chain that does not close, or closes over ends far apart: ends that lie apart one
      // beside the next are the cause where they are, else the links are.
      const auto broken = [&](std::optional<end_chain> chain) {
        chained_junction = std::move(chain);
        return geometry_fail(engine_error, card_error, chained_junction ? chained_ends : connection, s, -s);
      };
      for (;;) {
        if (c == 0 || std::abs(c) > n) return broken(find_end_chain(members));
        int j;
        if (c < 0) {
          j = -c;
        } else {
          j = c;
          e = -e;
        }
        if (j == s && e == end) break;  // back at the start: closed
        if (static_cast<int>(members.size()) >= n) return broken(find_end_chain(members));
        members.push_back(e * j);
        c = link_of(j, e);
        if (c == j) return broken(find_end_chain(members));  // runs into a ground end
      }
      if (std::optional<end_chain> chain = find_end_chain(members)) return broken(std::move(chain));
      const int size = static_cast<int>(members.size());
      largest = std::max(largest, size);
      if (junction_of_end[end_index(s, end)] < 0) {
        for (int member : members)
          junction_of_end[end_index(std::abs(member), member)] = static_cast<int>(junctions.size());
        junctions.push_back(members);
      }
      double x = 0.0, y = 0.0, z = 0.0;
      for (int member : members) {
        const int k = std::abs(member) - 1;
        x += member < 0 ? seg_x[k] : seg_x2[k];
        y += member < 0 ? seg_y[k] : seg_y2[k];
        z += member < 0 ? seg_z[k] : seg_z2[k];
      }
      x /= size, y /= size, z /= size;
      for (int member : members) {
        const int k = std::abs(member) - 1;
        (member < 0 ? seg_x : seg_x2)[k] = x;
        (member < 0 ? seg_y : seg_y2)[k] = y;
        (member < 0 ? seg_z : seg_z2)[k] = z;
        junction_size[end_index(std::abs(member), member)] = size;
        // The other end of segment s, met in the same junction, closes it once more from there,
        // at the mean of the means, as it always has.
        if (std::abs(member) != s) closed[end_index(std::abs(member), member)] = 1;
      }
    }
  }
  // The longest basis list: a segment meets the other members of both its junctions
  // (a ground or patch end counts one image), plus itself.
  int longest = largest + 1;
  for (int s = 1; s <= n; ++s) {
    int count = 1;
    for (int end : {-1, 1}) {
      const int c = link_of(s, end);
      if (c == s || c > patch_link_base)
        count += 1;
      else if (c != 0)
        count += junction_size[end_index(s, end)] - 1;
    }
    longest = std::max(longest, count);
  }
  max_junction = longest;
  return 0;
}

int c_geometry::connect_segments(int ground_flag) {
  max_junction = 1;
  const int n = segment_count;
  chained_junction.reset();
  junctions.clear();
  junction_of_end.assign(2 * static_cast<std::size_t>(n), -1);
  if (ground_flag != 0) {
    // A mirror in z = 0 cannot be used over ground, nor a cell turned about x or y.
    if (symmetry == 2) sym_segment_count *= 2, sym_patch_count *= 2;
    if (std::abs(symmetry) > 2) sym_segment_count = n, sym_patch_count = patch_count;
    if (sym_segment_count > n)
      return geometry_fail(engine_error, card_error, np_above_n, sym_segment_count, -sym_segment_count);
    if (sym_segment_count == n && sym_patch_count == patch_count) symmetry = 0;
  }
  end1_link.resize(n + patch_count);
  end2_link.resize(n + patch_count);
  end1_link.fill_range(0, n + patch_count, 0);
  end2_link.fill_range(0, n + patch_count, 0);
  if (n > 0) {
    if (const int r = search_ends(ground_flag); r < 0) return r;
    make_links_mutual();
  }
  if (patch_count > 0 && n > 0) {
    // May cut patches into four: the lists grow with them.
    if (const int r = link_patches(); r < 0) return r;
    end1_link.resize(n + patch_count);
    end2_link.resize(n + patch_count);
    end1_link.fill_range(n, patch_count, 0);
    end2_link.fill_range(n, patch_count, 0);
    seg_tag.resize(n + patch_count);
  }
  const int cells = sym_segment_count + sym_patch_count;
  if (cells == 0) return geometry_fail(engine_error, card_error, empty_structure, engine_error_none, -1);
  const int ratio = (n + patch_count) / cells;
  if (ratio != 1 && symmetry == 0) return geometry_fail(engine_error, card_error, no_symmetry, ratio, -ratio);
  if (n > 0) {
    if (const int r = close_junctions(); r < 0) return r;
  }
  basis_count = 0;
  for (auto* list : {&basis_a, &basis_b, &basis_c}) list->resize(max_junction);
  basis_segment.resize(max_junction);
  return 0;
}

}  // namespace vorlix
