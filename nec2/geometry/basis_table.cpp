#include "nec2/geometry/basis_table.h"

#include <cstddef>
#include <cstdlib>

#include "platform/core/work_poll.h"

namespace vorlix {

namespace {

// A member of a junction: a segment (from 1) and its end there (-1: end 1, +1: end 2).
struct member {
  int segment;
  int end;
};

int end_index(int end) { return end < 0 ? 0 : 1; }

// The junctions of the structure as the chains of links run, each from the end of its
// lowest-numbered segment met first; junction[segment - 1][end] names each end's. A chain that
// does not close within the structure's ends is left out (the basis routines report it).
struct junction_list {
  std::vector<std::vector<member>> members;
  std::vector<std::array<int, 2>> junction;
};

junction_list find_junctions(const c_geometry& g) {
  const int n = g.segment_count;
  junction_list list;
  list.junction.assign(static_cast<std::size_t>(n), {-1, -1});
  auto link_of = [&g](int s, int end) { return end < 0 ? g.end1_link[s - 1] : g.end2_link[s - 1]; };
  std::vector<member> chain;
  for (int s = 1; s <= n; ++s) {
    for (const int end : {-1, 1}) {
      int c = link_of(s, end);
      if (c == 0 || c == s || c > patch_link_base || list.junction[s - 1][end_index(end)] >= 0) continue;
      chain.assign(1, {s, end});
      int e = end;
      bool closed = false;
      while (c != 0 && std::abs(c) <= n && static_cast<int>(chain.size()) <= 2 * n) {
        const int j = std::abs(c);
        if (c > 0) e = -e;
        if (j == s && e == end) {
          closed = true;
          break;
        }
        chain.push_back({j, e});
        c = link_of(j, e);
      }
      if (!closed) continue;
      const int id = static_cast<int>(list.members.size());
      for (const member& m : chain) list.junction[m.segment - 1][end_index(m.end)] = id;
      list.members.push_back(chain);
    }
  }
  return list;
}

// A junction is summed when it is large and every member's function reaches every other member
// through it alone: no segment meets it twice, and no two members meet again at their other
// ends (the parts would then come from the other junction).
bool summed(const junction_list& list, int id, std::vector<int>& stamp) {
  const std::vector<member>& members = list.members[static_cast<std::size_t>(id)];
  if (static_cast<int>(members.size()) < summed_junction_members) return false;
  // stamp: per segment, then per junction after the segments, the last junction that marked it.
  const std::size_t segments = list.junction.size();
  for (const member& m : members) {
    int& mark = stamp[static_cast<std::size_t>(m.segment - 1)];
    if (mark == id) return false;
    mark = id;
    const int other = list.junction[static_cast<std::size_t>(m.segment - 1)][end_index(-m.end)];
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

  const junction_list list = find_junctions(g);
  // The members a segment's basis routines walk: those of the junctions at its ends.
  auto visits = [&list](int segment) {
    std::size_t count = 1;
    for (const int id : list.junction[static_cast<std::size_t>(segment - 1)])
      if (id >= 0) count += list.members[static_cast<std::size_t>(id)].size();
    return count;
  };
  // Asked once per so many segment visits of the basis routines: a small structure never, a
  // junction of thousands every few of its members.
  WorkPoll poll(go_on, std::size_t{1} << 16);
  std::vector<int> stamp(static_cast<std::size_t>(n) + list.members.size(), -1);
  for (int id = 0; id < static_cast<int>(list.members.size()); ++id) {
    if (!summed(list, id, stamp)) continue;
    const std::vector<member>& members = list.members[static_cast<std::size_t>(id)];
    summed_junction junction;
    const int index = static_cast<int>(table.junctions.size());
    for (const member& m : members) {
      if (!poll.Spend(visits(m.segment))) return -2;
      c_geometry::basis_scale scale;
      if (g.scale_of(m.segment, scale, terms) < 0) return -1;
      table.junction_at[m.segment - 1][end_index(m.end)] = index;
      table.place_at[m.segment - 1][end_index(m.end)] = static_cast<int>(junction.segment.size());
      junction.segment.push_back(m.segment);
      junction.factors.push_back(c_geometry::junction_part(terms[m.segment - 1], m.end, -1));
      junction.scale.push_back(m.end < 0 ? scale.qm : scale.qp);
    }
    table.junctions.push_back(std::move(junction));
  }

  table.first.reserve(static_cast<std::size_t>(n) + 1);
  for (int j = 1; j <= n; ++j) {
    if (!poll.Spend(visits(j))) return -2;
    const std::array<int, 2>& at = table.junction_at[j - 1];
    if (g.junction_basis(j, terms, at[0] >= 0, at[1] >= 0) < 0) return -1;
    table.first.push_back(static_cast<int>(table.parts.size()));
    for (int e = 0; e < g.basis_count; ++e)
      table.parts.push_back({g.basis_segment[e], g.basis_a[e], g.basis_b[e], g.basis_c[e]});
  }
  table.first.push_back(static_cast<int>(table.parts.size()));
  return 0;
}

}  // namespace vorlix
