#pragma once
// The basis functions of every segment as the matrix fill takes them, built once per fill.
//
// A source segment's field at a test point goes, through every basis function that reaches the
// segment, into that function's column: per source segment the parts junction_basis lists. At
// a junction of many members (radials at a hub) each member's function reaches every other
// member, so those lists grow with the square of its members and a fill with their cube. There
// the fill sums instead: a member k's part on another member j is k's scale at the junction
// times j's factors there (c_geometry::junction_part seen from end 1), the same for every k, so
// k's column takes its scale times the sum of the other members' fields, each weighted by its
// factors, once per test point.
#include <array>
#include <vector>

#include "nec2/geometry/c_geometry.h"
#include "platform/core/worker_pool.h"

namespace vorlix {

// A part of a basis function on a source segment: the function's segment (from 1) and its
// constant, sine and cosine coefficients there.
struct basis_part {
  int segment;
  double a, b, c;
};

// A junction whose members' fields the fill sums: per member in the chain's order its segment
// (from 1), its factors and its function's scale at this junction.
struct summed_junction {
  std::vector<int> segment;
  std::vector<std::array<double, 3>> factors;
  std::vector<double> scale;
};

// Junctions of at least this many members are summed; smaller ones keep their listed parts,
// which cost no more there, in the order the fill has always added them.
inline constexpr int summed_junction_members = 8;

struct basis_table {
  // Per source segment (from 0) its listed parts: parts[first[s]] .. parts[first[s + 1] - 1].
  std::vector<int> first;
  std::vector<basis_part> parts;
  std::vector<summed_junction> junctions;
  // Per segment (from 0) and end (0: end 1, 1: end 2): the summed junction it meets there and
  // its place among that junction's members; -1 for none.
  std::vector<std::array<int, 2>> junction_at, place_at;
  // Per segment (from 0) that meets a summed junction: its function's scale (c_geometry::scale_of).
  std::vector<c_geometry::basis_scale> scale;
};

// Builds the table of a completed, scaled structure; a summed junction costs its members, not
// their pairs. Between segments, once per so much work, it asks go_on whether to carry on. 0;
// -1 on a broken chain (the error record filled); -2 when go_on said no.
int build_basis_table(c_geometry& g, basis_table& table, PollRef go_on);

}  // namespace vorlix
