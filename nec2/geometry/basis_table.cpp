#include "nec2/geometry/basis_table.h"

#include <cstddef>
#include <cstdlib>
#include <optional>

#include "platform/core/work_poll.h"

namespace vorlix {

namespace {

int end_index(int end) { return end < 0 ? 0 : 1; }

// A junction is summed when it is large and every member's function reaches every other member
// through it alone: no segment meets it twice, and no two members meet again at their other
// ends (the parts would then come from the other junction).
bool summed(const c_geometry& g, int id, std::vector<int>& stamp) {
  const std::vector<int>& members = g.junctions[static_cast<std::size_t>(id)];
  if (static_cast<int>(members.size()) < summed_junction_members) return false;
  // stamp: per segment, then per junction after the segments, the last junction that marked it.
  const auto segments = static_cast<std::size_t>(g.segment_count);
  for (const int m : members) {
    const int segment = std::abs(m);
    int& mark = stamp[static_cast<std::size_t>(segment - 1)];
    if (mark == id) return false;
    mark = id;
    const int other = g.junction_at(segment, -m);
    if (other < 0) continue;
    int& other_mark = stamp[segments + static_cast<std::size_t>(other)];
    if (other_mark == id) return false;
    other_mark = id;
  }
  return true;
}

}  // namespace

int build_basis_table(c_geometry& g, basis_table& table, PollRef go_on) {
  const int n = g.segment_count;
  const std::vector<c_geometry::segment_terms> terms = g.all_terms();
  table = {};
  table.junction_at.assign(static_cast<std::size_t>(n), {-1, -1});
  table.place_at.assign(static_cast<std::size_t>(n), {-1, -1});
  table.scale.assign(static_cast<std::size_t>(n), {});

  // The junctions summed, and each one's charge sum over all its members: a member's walk
  // through it would meet every other member, so it gives that sum less the member's own term.
  std::vector<int> stamp(static_cast<std::size_t>(n) + g.junctions.size(), -1);
  std::vector<int> summed_index(g.junctions.size(), -1);
  std::vector<double> charge(g.junctions.size(), 0.0);
  for (int id = 0; id < static_cast<int>(g.junctions.size()); ++id) {
    if (!summed(g, id, stamp)) continue;
    summed_index[static_cast<std::size_t>(id)] = static_cast<int>(table.junctions.size());
    table.junctions.emplace_back();
    double& sum = charge[static_cast<std::size_t>(id)];
    for (const int m : g.junctions[static_cast<std::size_t>(id)])
      sum -= c_geometry::charge_term(terms[std::abs(m) - 1]);
  }
  // What a segment's basis routines walk: the members of the junctions at its ends not summed.
  auto visits = [&](int segment) {
    std::size_t count = 1;
    for (const int end : {-1, 1})
      if (const int id = g.junction_at(segment, end); id >= 0 && summed_index[static_cast<std::size_t>(id)] < 0)
        count += g.junctions[static_cast<std::size_t>(id)].size();
    return count;
  };
  // Asked once per so many segment visits of the basis routines: a small structure never.
  WorkPoll poll(go_on, std::size_t{1} << 16);
  for (int id = 0; id < static_cast<int>(g.junctions.size()); ++id) {
    const int index = summed_index[static_cast<std::size_t>(id)];
    if (index < 0) continue;
    const std::vector<int>& members = g.junctions[static_cast<std::size_t>(id)];
    summed_junction& junction = table.junctions[static_cast<std::size_t>(index)];
    for (const int m : members) {
      const int segment = std::abs(m), end = m < 0 ? -1 : 1;
      if (!poll.Spend(visits(segment))) return -2;
      std::array<std::optional<c_geometry::end_walk>, 2> known;
      for (const int e : {-1, 1}) {
        const int at = g.junction_at(segment, e);
        if (at < 0 || summed_index[static_cast<std::size_t>(at)] < 0) continue;
        known[end_index(e)] =
            c_geometry::end_walk{static_cast<int>(g.junctions[static_cast<std::size_t>(at)].size()) - 1,
                                 charge[static_cast<std::size_t>(at)] + c_geometry::charge_term(terms[segment - 1])};
      }
      c_geometry::basis_scale scale;
      if (g.scale_of(segment, scale, terms, known) < 0) return -1;
      table.scale[segment - 1] = scale;
      table.junction_at[segment - 1][end_index(end)] = index;
      table.place_at[segment - 1][end_index(end)] = static_cast<int>(junction.segment.size());
      junction.segment.push_back(segment);
      junction.factors.push_back(c_geometry::junction_part(terms[segment - 1], end, -1));
      junction.scale.push_back(end < 0 ? scale.qm : scale.qp);
    }
  }

  table.first.reserve(static_cast<std::size_t>(n) + 1);
  for (int j = 1; j <= n; ++j) {
    if (!poll.Spend(visits(j))) return -2;
    if (g.junction_basis(j, terms, &table) < 0) return -1;
    table.first.push_back(static_cast<int>(table.parts.size()));
    for (int e = 0; e < g.basis_count; ++e)
      table.parts.push_back({g.basis_segment[e], g.basis_a[e], g.basis_b[e], g.basis_c[e]});
  }
  table.first.push_back(static_cast<int>(table.parts.size()));
  return 0;
}

}  // namespace vorlix
