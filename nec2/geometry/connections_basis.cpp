// The current basis functions. Each segment carries a constant, a sine and a cosine
// term; the basis function of segment i spreads over i and the segments joined at its
// two junctions, shaped so that the current is continuous through every junction and
// vanishes at a free end. TBF lists every basis function part reaching a segment's
// junctions, SBF gives one coefficient triple, TRIO collects, for one segment, the
// parts of all basis functions that reach it.
#include <cmath>
#include <cstdlib>

#include "nec2/geometry/c_geometry.h"
#include "nec2/geometry/geometry_error.h"
#include "nec2/geometry/math_util.h"

namespace vorlix {

using namespace geometry_code;

c_geometry::segment_terms c_geometry::terms_of(int k) const {
  segment_terms t;
  const double d = pi * seg_length[k - 1];
  t.sn = std::sin(d);
  t.cs = std::cos(d);
  t.sd = 2 * t.sn * t.cs;
  t.cd = t.cs * t.cs - t.sn * t.sn;
  if (d > 0.015) {
    t.omc = 1 - t.cs * t.cs + t.sn * t.sn;
  } else {
    const double q = 4 * d * d;
    t.omc = ((q * 0.0013888889 - 0.041666666667) * q + 0.5) * q;
  }
  const double x = pi * seg_radius[k - 1];
  t.aj = 1 / (std::log(1 / x) - euler_gamma);
  t.xxi = x * (1 - x * x / 2) / (1 - x * x);
  return t;
}

template <typename Visit>
int c_geometry::walk_end(int i, int end, double& sum, Visit&& visit) const {
  const int n = segment_count;
  int link = link_of(i, end);
  if (link > patch_link_base) link = i;  // a patch end is treated like a ground end
  int sig = -1, e = end, met = 0;
  while (link != 0) {
    if (link < 0) {
      link = -link;
    } else {
      sig = -sig;
      e = -e;
    }
    const int j = link;
    if (j > n || ++met > n) return -1;
    const segment_terms t = terms_of(j);
    double b = t.aj / (2 * t.cs);
    sum -= t.omc / t.sd * t.aj;
    if (j == i) b = -b;  // the image of the segment in the ground
    visit(j, t.aj / t.sd * sig, b, -t.aj / (2 * t.sn) * sig);
    if (j == i) break;
    link = link_of(j, e);
    if (std::abs(link) == i) break;
    if (link == 0) return -1;
  }
  return met;
}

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

int c_geometry::segment_basis(int i, int end_cap) {
  basis_count = 0;
  if (i < 1 || i > segment_count) return geometry_fail(engine_error, card_error, tbf_chain, engine_error_none, -1);
  auto append = [this](int j, double a, double b, double c) { append_basis(j, a, b, c); };
  double sum = 0.0;
  if (walk_end(i, -1, sum, append) < 0)
    return geometry_fail(engine_error, card_error, tbf_chain, engine_error_none, -1);
  const double p = -sum;
  sum = 0.0;
  const int na = basis_count;
  if (walk_end(i, 1, sum, append) < 0) return geometry_fail(engine_error, card_error, tbf_chain, engine_error_none, -1);
  const double s = sum;
  const int nb = basis_count;
  const segment_terms t = terms_of(i);
  const double x = end_cap != 0 ? t.xxi : 0.0;
  double b, c;
  if (nb == 0) {
    b = 0.0;
    c = 1 / (t.cs - x * t.sn);
  } else if (na == 0) {
    const double qp = -(x * t.sd + t.omc) / ((x * t.aj - s) * t.cd + (x * s + t.aj) * t.sd);
    const double cdp = t.cd - x * t.sd;
    b = (t.aj * qp * (t.cs - x * t.sn) + t.sn) / cdp;
    c = (t.aj * qp * (x * t.cs + t.sn) + t.cs) / cdp;
    for (int k = 0; k < nb; ++k) {
      basis_a[k] = -basis_a[k] * qp;
      basis_b[k] = basis_b[k] * qp;
      basis_c[k] = -basis_c[k] * qp;
    }
  } else if (nb == na) {
    const double qm = (x * t.sd + t.omc) / ((x * t.aj + p) * t.cd + (t.aj - x * p) * t.sd);
    const double cdp = t.cd - x * t.sd;
    b = (t.aj * qm * (t.cs - x * t.sn) - t.sn) / cdp;
    c = (t.cs - t.aj * qm * (x * t.cs + t.sn)) / cdp;
    for (int k = 0; k < na; ++k) {
      basis_a[k] *= qm;
      basis_b[k] *= qm;
      basis_c[k] *= qm;
    }
  } else {
    const double d = (p * t.aj - s * t.aj) * t.cd + (t.aj * t.aj + p * s) * t.sd;
    const double qm = (t.aj * t.omc - s * t.sd) / d;
    const double qp = -(p * t.sd + t.aj * t.omc) / d;
    b = (t.aj * qm + t.aj * qp) * t.sn / t.sd;
    c = (t.aj * qm - t.aj * qp) * t.cs / t.sd;
    for (int k = 0; k < na; ++k) {
      basis_a[k] *= qm;
      basis_b[k] *= qm;
      basis_c[k] *= qm;
    }
    for (int k = na; k < nb; ++k) {
      basis_a[k] = -basis_a[k] * qp;
      basis_b[k] = basis_b[k] * qp;
      basis_c[k] = -basis_c[k] * qp;
    }
  }
  append_basis(i, -1.0, b, c);
  return 0;
}

int c_geometry::basis_coefficients(int i, int target, double& a, double& b, double& c) const {
  a = b = c = 0.0;
  if (i < 1 || i > segment_count) return geometry_fail(engine_error, card_error, sbf_chain, engine_error_none, -1);
  int found = 0, walking = -1;
  auto look = [&](int j, double ja, double jb, double jc) {
    if (j != target) return;
    a = ja, b = jb, c = jc;
    found = walking;
  };
  double sum = 0.0;
  const int na = walk_end(i, -1, sum, look);
  if (na < 0) return geometry_fail(engine_error, card_error, sbf_chain, engine_error_none, -1);
  const double p = -sum;
  sum = 0.0;
  walking = 1;
  const int nb_own = walk_end(i, 1, sum, look);
  if (nb_own < 0) return geometry_fail(engine_error, card_error, sbf_chain, engine_error_none, -1);
  const double s = sum;
  const segment_terms t = terms_of(i);
  const double x = t.xxi;
  const double cdp = t.cd - x * t.sd;
  if (na == 0 && nb_own == 0) {
    a = -1.0;
    c = 1 / (t.cs - x * t.sn);
  } else if (na == 0) {
    const double qp = -(x * t.sd + t.omc) / ((x * t.aj - s) * t.cd + (x * s + t.aj) * t.sd);
    if (found == 1) {
      a = -a * qp, b = b * qp, c = -c * qp;
      if (target != i) return 0;
    }
    a -= 1.0;
    b += (t.aj * qp * (t.cs - x * t.sn) + t.sn) / cdp;
    c += (t.aj * qp * (x * t.cs + t.sn) + t.cs) / cdp;
  } else if (nb_own == 0) {
    const double qm = (x * t.sd + t.omc) / ((x * t.aj + p) * t.cd + (t.aj - x * p) * t.sd);
    if (found == -1) {
      a *= qm, b *= qm, c *= qm;
      if (target != i) return 0;
    }
    a -= 1.0;
    b += (t.aj * qm * (t.cs - x * t.sn) - t.sn) / cdp;
    c += (t.cs - t.aj * qm * (x * t.cs + t.sn)) / cdp;
  } else {
    const double d = (p * t.aj - s * t.aj) * t.cd + (t.aj * t.aj + p * s) * t.sd;
    const double qm = (t.aj * t.omc - s * t.sd) / d;
    const double qp = -(p * t.sd + t.aj * t.omc) / d;
    if (found != 0) {
      if (found < 0)
        a *= qm, b *= qm, c *= qm;
      else
        a = -a * qp, b = b * qp, c = -c * qp;
      if (target != i) return 0;
    }
    a -= 1.0;
    b += (t.aj * qm + t.aj * qp) * t.sn / t.sd;
    c += (t.aj * qm - t.aj * qp) * t.cs / t.sd;
  }
  return 0;
}

int c_geometry::junction_basis(int j) {
  basis_count = 0;
  const int n = segment_count;
  if (j < 1 || j > n) return geometry_fail(engine_error, card_error, trio_chain, engine_error_none, -1, 1);
  auto joined = [](int link) { return link != 0 && link <= patch_link_base; };
  double a, b, c;
  int e;
  if (joined(end1_link[j - 1]))
    e = -1;
  else if (joined(end2_link[j - 1]))
    e = 1;
  else
    e = 0;
  if (e != 0) {
    bool on_end1 = e < 0;
    int link = link_of(j, e), met = 0;
    while (link != 0) {
      int k;
      if (link < 0) {
        k = -link;
      } else {
        k = link;
        e = -e;
      }
      if (k == j) {
        // Back at j: end 1's chain is done; go on from end 2 when it has a chain.
        if (!on_end1 || end2_link[j - 1] > patch_link_base) break;
        on_end1 = false;
        e = 1;
        link = end2_link[j - 1];
        continue;
      }
      if (k > n || ++met > 2 * n) return geometry_fail(engine_error, card_error, trio_chain, engine_error_none, -1, 1);
      if (basis_coefficients(k, j, a, b, c) < 0) return -1;
      append_basis(k, a, b, c);
      link = link_of(k, e);
      if (link == 0) return geometry_fail(engine_error, card_error, trio_chain, engine_error_none, -1, 1);
    }
  }
  if (basis_coefficients(j, j, a, b, c) < 0) return -1;
  append_basis(j, a, b, c);
  return 0;
}

}  // namespace vorlix
