// The current basis functions. Each segment carries a constant, a sine and a cosine
// term; the basis function of segment i spreads over i and the segments joined at its
// two junctions, shaped so that the current is continuous through every junction and
// vanishes at a free end. TBF lists every basis function part reaching a segment's
// junctions, SBF gives one coefficient triple, TRIO collects, for one segment, the
// parts of all basis functions that reach it.
#include <array>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "nec2/geometry/basis_table.h"
#include "nec2/geometry/c_geometry.h"
#include "nec2/geometry/geometry_error.h"
#include "nec2/geometry/math_util.h"

namespace vorlix {

using namespace geometry_code;

// Per-segment terms of segment k (1-based), all built from d = pi times its length: sn and cs are
// sin d and cos d, and sd and cd are sin 2d and cos 2d by the double-angle identities.
c_geometry::segment_terms c_geometry::terms_of(int k) const {
  segment_terms t;
  const double d = pi * seg_length[k - 1];
  t.sn = std::sin(d);
  t.cs = std::cos(d);
  t.sd = 2 * t.sn * t.cs;
  t.cd = t.cs * t.cs - t.sn * t.sn;
  if (d > 0.015) {
    // omc is 1 - cos 2d, written as 1 - cs² + sn².
    t.omc = 1 - t.cs * t.cs + t.sn * t.sn;
  } else {
    // Below d = 0.015 that difference loses digits to cancellation, so the series q/2 - q²/24 +
    // q³/720 in q = (2d)² is used instead; d = 0.01 gives q = 0.0004 and omc just under 0.0002.
    const double q = 4 * d * d;
    t.omc = ((q * 0.0013888889 - 0.041666666667) * q + 0.5) * q;
  }
  // aj stays positive only while ln(1/x) exceeds euler_gamma, that is x below about 0.56. xxi
  // divides by 1 - x² and so needs x other than 1.
  const double x = pi * seg_radius[k - 1];
  t.aj = 1 / (std::log(1 / x) - euler_gamma);
  t.xxi = x * (1 - x * x / 2) / (1 - x * x);
  return t;
}

// Terms of all segments, segment k at index k - 1.
std::vector<c_geometry::segment_terms> c_geometry::all_terms() const {
  std::vector<segment_terms> terms(static_cast<std::size_t>(segment_count));
  for (int k = 1; k <= segment_count; ++k) terms[k - 1] = terms_of(k);
  return terms;
}

std::array<double, 3> c_geometry::junction_part(const segment_terms& member, int member_end, int own_end) {
  // The sine and constant parts change sign with the direction the member leaves the junction
  // in, seen from the function's own segment.
  const int sig = -member_end * own_end;
  return {member.aj / member.sd * sig, member.aj / (2 * member.cs), -member.aj / (2 * member.sn) * sig};
}

// Follows the link chain from end `end` of segment i. It visits each segment met with its part and
// subtracts that segment's charge_term from sum. It returns the count met: 0 for a free end and 1
// for a ground or patch end, the segment's own image. It returns -1 for a zero link inside the
// chain, a link past n, or more than n steps.
template <typename Visit>
int c_geometry::walk_end(int i, int end, double& sum, Visit&& visit, terms_table terms) const {
  const int n = segment_count;
  int link = link_of(i, end);
  if (link > patch_link_base) link = i;  // a patch end is treated like a ground end
  int e = end, met = 0;
  // A negative link meets the same-numbered end, so e is kept; a positive one meets the other end,
  // so e flips. e is then j's end at the junction, and the next link is read from there.
  while (link != 0) {
    if (link < 0)
      link = -link;
    else
      e = -e;
    const int j = link;
    if (j > n || ++met > n) return -1;
    const segment_terms t = term(j, terms);
    sum -= charge_term(t);
    const std::array<double, 3> part = junction_part(t, e, end);
    visit(j, part[0], j == i ? -part[1] : part[1], part[2]);  // j == i: the image of the segment in the ground
    if (j == i) break;
    link = link_of(j, e);
    // The chain closes when it comes back to segment i, so i itself is visited only as its ground
    // image.
    if (std::abs(link) == i) break;
    if (link == 0) return -1;
  }
  return met;
}

// Grows every list by exactly one when full and keeps max_junction equal to the new length. A list
// longer than the length connect_segments sized still fits.
void c_geometry::append_basis(int segment, double a, double b, double c) {
  if (basis_count >= basis_segment.length()) {
    max_junction = basis_count + 1;
    basis_segment.resize(max_junction);
    basis_a.resize(max_junction);
    basis_b.resize(max_junction);
    basis_c.resize(max_junction);
  }
  basis_segment[basis_count] = segment;
  basis_a[basis_count] = a;
  basis_b[basis_count] = b;
  basis_c[basis_count] = c;
  ++basis_count;
}

// Scale of a basis function from end 1's part count na with p, end 2's count nb with s, and the
// end-cap term x (0 for none). Both ends free: only c is set, e.g. x = 0 gives 1/cos d. One end
// free: only the joined end's factor (qp or qm) is solved, and b and c are divided by cdp. Both
// joined: qm and qp share the denominator d.
c_geometry::basis_scale c_geometry::scale_from(const segment_terms& t, int na, double p, int nb, double s, double x) {
  basis_scale q;
  if (na == 0 && nb == 0) {
    q.c = 1 / (t.cs - x * t.sn);
    return q;
  }
  const double cdp = t.cd - x * t.sd;
  if (na == 0) {
    q.qp = -(x * t.sd + t.omc) / ((x * t.aj - s) * t.cd + (x * s + t.aj) * t.sd);
    q.b = (t.aj * q.qp * (t.cs - x * t.sn) + t.sn) / cdp;
    q.c = (t.aj * q.qp * (x * t.cs + t.sn) + t.cs) / cdp;
  } else if (nb == 0) {
    q.qm = (x * t.sd + t.omc) / ((x * t.aj + p) * t.cd + (t.aj - x * p) * t.sd);
    q.b = (t.aj * q.qm * (t.cs - x * t.sn) - t.sn) / cdp;
    q.c = (t.cs - t.aj * q.qm * (x * t.cs + t.sn)) / cdp;
  } else {
    const double d = (p * t.aj - s * t.aj) * t.cd + (t.aj * t.aj + p * s) * t.sd;
    q.qm = (t.aj * t.omc - s * t.sd) / d;
    q.qp = -(p * t.sd + t.aj * t.omc) / d;
    q.b = (t.aj * q.qm + t.aj * q.qp) * t.sn / t.sd;
    q.c = (t.aj * q.qm - t.aj * q.qp) * t.cs / t.sd;
  }
  return q;
}

// End 1's parts fill indices 0 .. na-1 and end 2's follow. p is minus end 1's charge sum and s is
// end 2's, as scale_from takes them. A nonzero end_cap selects x = xxi.
int c_geometry::segment_basis(int i, int end_cap, terms_table terms) {
  basis_count = 0;
  if (i < 1 || i > segment_count) return geometry_fail(engine_error, card_error, tbf_chain, engine_error_none, -1);
  auto append = [this](int j, double a, double b, double c) { append_basis(j, a, b, c); };
  double sum = 0.0;
  if (walk_end(i, -1, sum, append, terms) < 0)
    return geometry_fail(engine_error, card_error, tbf_chain, engine_error_none, -1);
  const double p = -sum;
  sum = 0.0;
  // One part is appended per segment met, so na equals end 1's walk count.
  const int na = basis_count;
  if (walk_end(i, 1, sum, append, terms) < 0)
    return geometry_fail(engine_error, card_error, tbf_chain, engine_error_none, -1);
  const segment_terms t = term(i, terms);
  scale_basis(i, na, scale_from(t, na, p, basis_count - na, sum, end_cap != 0 ? t.xxi : 0.0));
  return 0;
}

// The same list, with a scale given by the caller. A skipped end adds no parts, and the walks' sum
// goes unused.
int c_geometry::listed_basis(int i, const basis_scale& scale, bool skip_end1, bool skip_end2, terms_table terms) {
  basis_count = 0;
  if (i < 1 || i > segment_count) return geometry_fail(engine_error, card_error, tbf_chain, engine_error_none, -1);
  auto append = [this](int j, double a, double b, double c) { append_basis(j, a, b, c); };
  double sum = 0.0;
  if (!skip_end1 && walk_end(i, -1, sum, append, terms) < 0)
    return geometry_fail(engine_error, card_error, tbf_chain, engine_error_none, -1);
  const int na = basis_count;
  if (!skip_end2 && walk_end(i, 1, sum, append, terms) < 0)
    return geometry_fail(engine_error, card_error, tbf_chain, engine_error_none, -1);
  scale_basis(i, na, scale);
  return 0;
}

// End-1 parts are multiplied by qm. End-2 parts are multiplied by qp with their first and third
// values negated. The own segment's entry (-1, b, c) goes last.
void c_geometry::scale_basis(int i, int na, const basis_scale& q) {
  const int nb = basis_count;
  for (int k = 0; k < na; ++k) {
    basis_a[k] *= q.qm;
    basis_b[k] *= q.qm;
    basis_c[k] *= q.qm;
  }
  for (int k = na; k < nb; ++k) {
    basis_a[k] = -basis_a[k] * q.qp;
    basis_b[k] = basis_b[k] * q.qp;
    basis_c[k] = -basis_c[k] * q.qp;
  }
  append_basis(i, -1.0, q.b, q.c);
}

// The scale alone, without a list. A walk given in known (index 0 for end 1) stands in for that
// end's walk. The end cap xxi is always applied, unlike segment_basis, where end_cap can turn it
// off.
int c_geometry::scale_of(int i, basis_scale& scale, terms_table terms,
                         const std::array<std::optional<end_walk>, 2>& known) const {
  if (i < 1 || i > segment_count) return geometry_fail(engine_error, card_error, sbf_chain, engine_error_none, -1);
  auto none = [](int, double, double, double) {};
  std::array<end_walk, 2> walked;
  for (const int end : {-1, 1}) {
    end_walk& w = walked[end < 0 ? 0 : 1];
    if (const std::optional<end_walk>& given = known[end < 0 ? 0 : 1]) {
      w = *given;
    } else if ((w.met = walk_end(i, end, w.sum, none, terms)) < 0) {
      return geometry_fail(engine_error, card_error, sbf_chain, engine_error_none, -1);
    }
  }
  const segment_terms t = term(i, terms);
  scale = scale_from(t, walked[0].met, -walked[0].sum, walked[1].met, walked[1].sum, t.xxi);
  return 0;
}

// Basis function i's coefficients on segment target, after full walks at both of i's ends.
int c_geometry::basis_coefficients(int i, int target, double& a, double& b, double& c, terms_table terms) const {
  a = b = c = 0.0;
  basis_scale q;
  if (scale_of(i, q, terms) < 0) return -1;
  return scaled_coefficients(i, target, q, false, false, a, b, c, terms);
}

int c_geometry::scaled_coefficients(int i, int target, const basis_scale& q, bool skip_end1, bool skip_end2, double& a,
                                    double& b, double& c, terms_table terms) const {
  a = b = c = 0.0;
  if (i < 1 || i > segment_count) return geometry_fail(engine_error, card_error, sbf_chain, engine_error_none, -1);
  // found records which walk met target last: -1 for end 1, +1 for end 2, 0 for none. A target met
  // on both walks keeps end 2's values.
  int found = 0, walking = -1;
  auto look = [&](int j, double ja, double jb, double jc) {
    if (j != target) return;
    a = ja, b = jb, c = jc;
    found = walking;
  };
  double sum = 0.0;
  if (!skip_end1 && walk_end(i, -1, sum, look, terms) < 0)
    return geometry_fail(engine_error, card_error, sbf_chain, engine_error_none, -1);
  walking = 1;
  if (!skip_end2 && walk_end(i, 1, sum, look, terms) < 0)
    return geometry_fail(engine_error, card_error, sbf_chain, engine_error_none, -1);
  if (found < 0) {
    a *= q.qm, b *= q.qm, c *= q.qm;
  } else if (found > 0) {
    a = -a * q.qp, b = b * q.qp, c = -c * q.qp;
  }
  // The part on another segment; the function's own segment has its own terms besides.
  if (found != 0 && target != i) return 0;
  // For target i with a ground end, the image part found by the walk and the own terms add up.
  a -= 1.0;
  b += q.b;
  c += q.c;
  return 0;
}

// When either end of j has a junction_at entry of 0 or more, the summed table's stored scale for j
// is used and the walks at those ends are skipped. Otherwise j's scale is computed afresh.
int c_geometry::coefficients_on(int j, int target, double& a, double& b, double& c, terms_table terms,
                                const basis_table* summed) const {
  if (summed != nullptr && j >= 1 && j <= segment_count) {
    const std::array<int, 2>& at = summed->junction_at[static_cast<std::size_t>(j - 1)];
    if (at[0] >= 0 || at[1] >= 0)
      return scaled_coefficients(j, target, summed->scale[static_cast<std::size_t>(j - 1)], at[0] >= 0, at[1] >= 0, a,
                                 b, c, terms);
  }
  return basis_coefficients(j, target, a, b, c, terms);
}

// For each segment k joined at end e of j, appends the part of k's basis function on j, following
// the chain until it reaches j again. met is shared between the calls for both ends, bounding them
// together at 2n steps.
int c_geometry::list_junction(int j, int e, int& met, terms_table terms, const basis_table* summed) {
  const int n = segment_count;
  int link = link_of(j, e);
  while (link != 0) {
    int k;
    if (link < 0) {
      k = -link;
    } else {
      k = link;
      e = -e;
    }
    // A link to j itself, from a closed chain or a ground end, ends the list here.
    if (k == j) return 0;  // back at j
    if (k > n || ++met > 2 * n) return geometry_fail(engine_error, card_error, trio_chain, engine_error_none, -1, 1);
    double a, b, c;
    if (coefficients_on(k, j, a, b, c, terms, summed) < 0) return -1;
    append_basis(k, a, b, c);
    link = link_of(k, e);
    if (link == 0) return geometry_fail(engine_error, card_error, trio_chain, engine_error_none, -1, 1);
  }
  return 0;
}

// Every basis-function part reaching segment j: the chains at its ends first, then j's own
// function last. An end with a junction_at entry of 0 or more lists nothing.
int c_geometry::junction_basis(int j, terms_table terms, const basis_table* summed) {
  basis_count = 0;
  const int n = segment_count;
  if (j < 1 || j > n) return geometry_fail(engine_error, card_error, trio_chain, engine_error_none, -1, 1);
  const std::array<int, 2> at =
      summed != nullptr ? summed->junction_at[static_cast<std::size_t>(j - 1)] : std::array<int, 2>{-1, -1};
  const bool skip_end1 = at[0] >= 0, skip_end2 = at[1] >= 0;
  auto joined = [](int link) { return link != 0 && link <= patch_link_base; };
  int met = 0;
  // End 1's chain, then end 2's when it has one; a patch at end 2 ends the list after end 1.
  if (joined(end1_link[j - 1])) {
    if (!skip_end1 && list_junction(j, -1, met, terms, summed) < 0) return -1;
    if (end2_link[j - 1] <= patch_link_base && !skip_end2 && list_junction(j, 1, met, terms, summed) < 0) return -1;
  } else if (joined(end2_link[j - 1])) {
    if (!skip_end2 && list_junction(j, 1, met, terms, summed) < 0) return -1;
  }
  double a, b, c;
  if (coefficients_on(j, j, a, b, c, terms, summed) < 0) return -1;
  append_basis(j, a, b, c);
  return 0;
}

}  // namespace vorlix
