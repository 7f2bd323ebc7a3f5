// The structure solved together with its two-port networks and transmission lines, and
// the input values of every source and network connection point.
#include <algorithm>
#include <cmath>
#include <complex>
#include <cstddef>

#include "nec2/geometry/math_util.h"
#include "nec2/geometry/matrix_algebra.h"
#include "nec2/geometry/matrix_size.h"
#include "nec2/geometry/nec_context.h"
#include "nec2/solver/solution_error.h"

namespace vorlix {

namespace {

using cdouble = std::complex<double>;
using namespace solution_error;

// Returns the 0-based index of the first entry equal to segment, or -1; each segment appears once
// in the point lists, so the index is also the point's number.
int position_of(const std::vector<int>& list, int segment) {
  const auto it = std::find(list.begin(), list.end(), segment);
  return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

}  // namespace

int nec_context::solve_structure(safe_array<complex>& factored, safe_array<int>& factor_pivots,
                                 safe_array<complex>& vector) {
  const c_geometry& g = geometry;
  // Uses at least one section, so a symmetry count of 0 still divides; solve_blocks gets
  // per-section counts, e.g. 40 segments in 4 sections give 10.
  const int sections = std::max(1, symmetry_sections);
  const int n = g.segment_count, m = g.patch_count;
  const int solved = solve_blocks(factored, factor_pivots, vector, equation_count, 1, n / sections, n, m / sections, m,
                                  sections, section_transform, host, &engine_error);
  // A stop returns -1 without recording a solution failure.
  if (solved == -2) return -1;  // stopped
  if (solved < 0) return fail(engine_error, solution_group, solve_failed, engine_error.parameter, -1);
  // On success, vector holds the solution, which callers read as segment currents; the
  // coefficients are derived from it.
  return update_current_coefficients(vector);
}

int nec_context::update_current_coefficients(safe_array<complex>& vector) {
  const auto go_on = [this] { return !host.StopRequested(); };
  // The fill's table, unless the structure was not filled at this wavelength.
  if (fill_basis_wavelength != wavelength ||
      fill_basis.junction_at.size() != static_cast<std::size_t>(geometry.segment_count)) {
    if (build_basis_table(geometry, fill_basis, go_on) < 0) return -1;
    fill_basis_wavelength = wavelength;
  }
  return geometry.current_coefficients(wavelength, vector, cur_a_re, cur_a_im, cur_b_re, cur_b_im, cur_c_re, cur_c_im,
                                       slope_source_work, slope_work_count, slope_source_list, fill_basis, go_on) < 0
             ? -1
             : 0;
}

int nec_context::solve_network(safe_array<complex>& factored, safe_array<int>& factor_pivots,
                               safe_array<complex>& excitation) {
  const c_geometry& g = geometry;
  const double lambda = wavelength;
  auto length_of = [&](int segment) { return g.seg_length[segment - 1]; };
  // Each call restarts the totals and the source records, so they describe this solution alone.
  input_power = 0.0;
  network_loss = 0.0;
  source_inputs.clear();
  // A network list emptied since the system was formed leaves nothing to keep.
  if (network_count == 0) networks = {};

  // The network system is formed only while network_solved is 0; otherwise the kept system is
  // reused with the new excitation.
  if (network_count > 0 && network_solved == 0) {
    network_system ns;
    // Network points take rows from 0 upward and source points rows from d-1 downward; there are
    // at most two per network plus one per source, so the two ranges never meet. E.g. one line
    // from an unsourced segment to a source gives d = 3, rows 0 and 2.
    const int d = 2 * network_count + applied_source_count;
    ns.size = d;
    ns.matrix.resize(matrix_offset(d, d));
    ns.matrix.fill_range(0, matrix_offset(d, d), cdouble(0.0, 0.0));
    ns.rhs.assign(static_cast<std::size_t>(d), cdouble(0.0, 0.0));
    // The matrix is column-major with leading dimension d, the layout passed to lu_factor and
    // lu_solve.
    auto at = [&](int a, int b) -> cdouble& { return ns.matrix[a + b * d]; };
    for (int k = 0; k < network_count; ++k) {
      cdouble y11(net_x11r[k], net_x11i[k]), y12(net_x12r[k], net_x12i[k]), y22(net_x22r[k], net_x22i[k]);
      if (net_type[k] != 1) {
        // For a line, x11 holds its impedance and length, and x12 and x22 the shunt admittances at
        // its ends; bl is the length in radians. E.g. z0 50 at a quarter wave gives bl = π/2, y12
        // = j0.02, and the cos terms vanish.
        const double z0 = net_x11r[k], bl = two_pi * net_x11i[k] / lambda, sn = std::sin(bl);
        // A line without impedance, or a whole number of half waves long, has no
        // admittance matrix.
        if (!(z0 != 0.0) || !(std::fabs(sn) >= 1e-9))
          return fail(engine_error, solution_group, line_undefined, k + 1, -1);
        y12 = cdouble(0.0, 1.0 / (z0 * sn));
        y11 = cdouble(net_x12r[k], net_x12i[k] - y12.imag() * std::cos(bl));
        y22 = cdouble(net_x22r[k], net_x22i[k] - y12.imag() * std::cos(bl));
        if (net_type[k] == 3) y12 = -y12;
      }
      int row[2];
      bool sourced[2];
      cdouble voltage[2];
      const int ends[2] = {net_segment1[k], net_segment2[k]};
      for (int e = 0; e < 2; ++e) {
        const int s = ends[e];
        int source = -1;
        // The first source on the segment sets the point's voltage; an end on a segment already
        // listed reuses that point's row.
        for (int q = 0; q < applied_source_count && source < 0; ++q)
          if (applied_source_segment[q] == s) source = q;
        sourced[e] = source >= 0;
        if (sourced[e]) {
          int pos = position_of(ns.source_points, s);
          if (pos < 0) {
            pos = static_cast<int>(ns.source_points.size());
            ns.source_points.push_back(s);
            ns.source_point_voltages.push_back(applied_source_voltage[source]);
          }
          row[e] = d - 1 - pos;
          voltage[e] = ns.source_point_voltages[pos];
        } else {
          int pos = position_of(ns.network_points, s);
          if (pos < 0) {
            pos = static_cast<int>(ns.network_points.size());
            ns.network_points.push_back(s);
          }
          row[e] = pos;
        }
      }
      // An end without a source adds its admittances to the equations of its row; a
      // source's voltage drives both rows through them.
      for (int e = 0; e < 2; ++e) {
        const int own = row[e], other = row[1 - e];
        const cdouble y_own = e == 0 ? y11 : y22;
        if (!sourced[e]) {
          at(own, own) -= y_own * length_of(ends[e]);
          at(own, other) -= y12 * length_of(ends[e]);
        } else {
          ns.rhs[own] += y_own * voltage[e] / lambda;
          ns.rhs[other] += y12 * voltage[e] / lambda;
        }
      }
    }
    // The structure's admittance between the network-only points.
    const int points = static_cast<int>(ns.network_points.size());
    ns.point_count = points;
    safe_array<complex> work;
    // Each network point alone gets a unit excitation, and the solved values at all points are
    // added to its row, giving the structure's coupling between the points; this costs one full
    // structure solution per point.
    work.resize(currents.length());
    for (int i = 0; i < points; ++i) {
      work.fill_range(0, work.length(), cdouble(0.0, 0.0));
      work[ns.network_points[i] - 1] = 1.0;
      if (solve_structure(factored, factor_pivots, work) < 0) return -1;
      for (int j = 0; j < points; ++j) at(i, j) += work[ns.network_points[j] - 1];
      // A solution of the whole structure per line or network end on the cards.
      if (host.StopRequested()) return -1;
    }
    ns.pivots.resize(std::max(1, d));
    // Only the leading points-by-points block is factored; a stop returns -1 without recording a
    // network failure.
    if (points > 0 && lu_factor(points, ns.matrix, ns.pivots, d, host, thread_count, &engine_error) < 0)
      return host.StopRequested() ? -1
                                  : fail(engine_error, solution_group, network_singular, engine_error.parameter, -1);
    // The system is kept only when formed completely, so a failure leaves the earlier one in
    // place.
    networks = std::move(ns);
  }

  std::vector<source_input> point_records;
  std::vector<cdouble> solution;
  if (network_count == 0 || networks.size == 0) {
    if (solve_structure(factored, factor_pivots, excitation) < 0) return -1;
  } else {
    network_system& ns = networks;
    const int points = ns.point_count, d = ns.size;
    safe_array<complex> work;
    // The structure is solved on a copy first; the network values x found from it are then
    // subtracted from the excitation at the network points and the structure is solved again, so
    // excitation ends as the final currents.
    work.copy_from(excitation);
    if (solve_structure(factored, factor_pivots, work) < 0) return -1;
    safe_array<complex> x;
    x.resize(std::max(1, points));
    for (int i = 0; i < points; ++i) x[i] = ns.rhs[i] + work[ns.network_points[i] - 1];
    if (points > 0 && lu_solve(points, ns.matrix, ns.pivots, x, d, &engine_error) < 0)
      return fail(engine_error, solution_group, network_singular, engine_error.parameter, -1);
    for (int i = 0; i < points; ++i) excitation[ns.network_points[i] - 1] -= x[i];
    if (solve_structure(factored, factor_pivots, excitation) < 0) return -1;
    solution.assign(x.begin(), x.begin() + points);
    for (int i = 0; i < points; ++i) {
      const int s = ns.network_points[i];
      // Voltage and current are scaled back by the wavelength, and the point's power counts
      // against network_loss; these records are appended after the source records.
      const cdouble v = x[i] * length_of(s) * lambda, current = excitation[s - 1] * lambda;
      const double p = 0.5 * (v * std::conj(current)).real();
      network_loss -= p;
      point_records.push_back({g.seg_tag[s - 1], s, v, current, v / current, p});
    }
    for (std::size_t k = 0; k < ns.source_points.size(); ++k) {
      const int s = ns.source_points[k];
      const cdouble v = ns.source_point_voltages[k], current = excitation[s - 1] * lambda;
      // This value is overwritten for each source point, so the last listed point's impedance
      // remains.
      network_impedance = v / current;
      network_loss -= 0.5 * (v * std::conj(current)).real();
    }
  }

  for (int q = 0; q < applied_source_count; ++q) {
    const int s = applied_source_segment[q];
    const cdouble v = applied_source_voltage[q];
    cdouble current = excitation[s - 1] * lambda;
    // For a source on a network point, the current adds its row's right side, less the coupling to
    // the solved point values, to the structure's value before scaling.
    const int pos = networks.size != 0 ? position_of(networks.source_points, s) : -1;
    if (pos >= 0) {
      const int r = networks.size - 1 - pos;
      cdouble sum = networks.rhs[r];
      for (int j = 0; j < networks.point_count; ++j) sum -= networks.matrix[j + r * networks.size] * solution[j];
      current = (sum + excitation[s - 1]) * lambda;
    }
    const double p = 0.5 * (v * std::conj(current)).real();
    // Such a source's power is added to network_loss as well as to input_power.
    if (pos >= 0) network_loss += p;
    input_power += p;
    source_inputs.push_back({g.seg_tag[s - 1], s, v, current, v / current, p});
  }
  for (int q = 0; q < slope_source_count; ++q) {
    const int s = slope_source_segment[q];
    const cdouble v = slope_source_voltage[q];
    // Slope sources take their current from the segment's a, b and c coefficients at h, which is π
    // times the stored length, not from the solved vector.
    const double h = pi * length_of(s);
    const cdouble a(cur_a_re[s - 1], cur_a_im[s - 1]), b(cur_b_re[s - 1], cur_b_im[s - 1]),
        c(cur_c_re[s - 1], cur_c_im[s - 1]);
    const cdouble current = (a - b * std::sin(h) + c * std::cos(h)) * lambda;
    const double p = 0.5 * (v * std::conj(current)).real();
    input_power += p;
    source_inputs.push_back({g.seg_tag[s - 1], s, v, current, v / current, p});
  }
  source_inputs.insert(source_inputs.end(), point_records.begin(), point_records.end());
  return 0;
}

}  // namespace vorlix
