// The solution state machine: from whatever the inputs left valid to the currents, the
// near field and the pattern of the stored frequency or sweep.
#include <cmath>
#include <complex>

#include "nec2/geometry/engine_clock.h"
#include "nec2/geometry/math_util.h"
#include "nec2/geometry/matrix_algebra.h"
#include "nec2/geometry/matrix_size.h"
#include "nec2/geometry/nec_context.h"
#include "nec2/solver/running_flag.h"
#include "nec2/solver/solution_error.h"

namespace vorlix {

namespace {

using namespace solution_error;

}  // namespace

// s is the step the stored state allows, and it stays fixed for every frequency, while k counts
// frequencies from 1. solve_and_collect returns a code: below 0 is an error, 99 means the near
// field or pattern stopped, 2 means a single frequency is done, 0 means the incidence loops have
// ended, and 1 means go on to the next frequency.
int nec_context::run_solution(bool pattern_only) {
  // A message handled inside one of the loops below must not start a second solution on
  // the arrays the first one is using.
  if (solution_running_) return fail(engine_error, solution_group, reentered, engine_error_none, -1);
  const running_flag guard(solution_running_);

  // A structure whose build failed has no scaled copies, links or arrays to solve with.
  const c_geometry& built = geometry;
  if (built.segment_count + built.patch_count == 0 || built.base_x.length() < built.segment_count ||
      built.base_patch_x.length() < built.patch_count || built.end1_link.length() < built.segment_count ||
      currents.length() < built.segment_count + 3 * built.patch_count)
    return fail(engine_error, solution_group, no_structure, engine_error_none, -1);

  // Asking for the pattern only on a finished solution starts at step 6. This skips every solve
  // and, in solve_and_collect, the near field too.
  const int s = pattern_only && solution_state == solution_step::complete ? 6 : solution_state;
  int k = 0;
  bool prepared = false;
  do {
    if (s == solution_step::structure) {
      if (!prepared) {
        const c_geometry& g = geometry;
        // One unknown per segment and two per patch, both for the whole structure and for one
        // symmetric section. Example: 40 segments with 10 in a section give 4 sections.
        equation_count = g.segment_count + 2 * g.patch_count;
        cell_equation_count = g.sym_segment_count + 2 * g.sym_patch_count;
        // Guards the division below.
        if (cell_equation_count <= 0) return fail(engine_error, solution_group, solve_failed, engine_error_none, -1);
        symmetry_sections = equation_count / cell_equation_count;
        // Thousands of unknowns make hundreds of megabytes, which take a while to touch.
        if (!matrix.resize_asking(matrix_offset(cell_equation_count, equation_count),
                                  [this] { return !host.StopRequested(); }))
          return -1;
        pivots.resize(equation_count);
        // Also after a solution that dropped the sections for its loads.
        setup_symmetry(cell_equation_count, equation_count, matrix_offset(cell_equation_count, equation_count),
                       geometry.symmetry);
        prepared = true;
        // k = 1 marks the first frequency, which is used as stored without a step.
        k = 1;
      }
      // Step kind 1 multiplies and any other kind adds. Starting at 10 MHz, a step of 1.1 gives 11
      // MHz multiplied and 11.1 MHz added.
      if (k != 1)
        frequency_mhz = frequency_step_kind == 1 ? frequency_mhz * frequency_step : frequency_mhz + frequency_step;
      wavelength = 299.8 / frequency_mhz;
      geometry.scale_to_frequency(frequency_mhz);
      solution_state = solution_step::matrix;
    }
    if (s == solution_step::structure || s == solution_step::matrix) {
      if (const int r = fill_and_factor(); r < 0) return r;
      solution_state = solution_step::excitation;
      // A new factorisation leaves no network solution valid.
      network_solved = 0;
    }
    // The incidence pass counters restart whenever the excitation will be applied afresh.
    if (s <= solution_step::excitation) theta_pass = phi_pass = excitation_pass = 1;

    const int c = solve_and_collect(s, k);
    if (c < 0 || c == 99) return c;
    if (c == 2) return 0;
    // Setting frequency_count to 1 makes ++k end the do-while after this frequency.
    if (c == 0) {
      phi_pass = 1;
      incidence_phi = phi_start;
      if (k == frequency_count) pattern_mode = -1;
      if (frequency_count == 1) return 0;
      after_sweep_stub(impedance_norm, frequency_step_kind, frequency_count, frequency_step);
      k = 1;
      frequency_count = 1;
    }
    ++k;
  } while (k <= frequency_count);
  return 0;
}

bool nec_context::request_near_e_field(int kind, int nx, int ny, int nz, double x0, double y0, double z0, double dx,
                                       double dy, double dz) {
  return request_near_field(0, kind, nx, ny, nz, x0, y0, z0, dx, dy, dz);
}

bool nec_context::request_near_h_field(int kind, int nx, int ny, int nz, double x0, double y0, double z0, double dx,
                                       double dy, double dz) {
  return request_near_field(1, kind, nx, ny, nz, x0, y0, z0, dx, dy, dz);
}

// A solution starts only for a single frequency. During a sweep the grid is only stored and false
// is returned. quantity is 0 for E and 1 for H.
bool nec_context::request_near_field(int quantity, int kind, int nx, int ny, int nz, double x0, double y0, double z0,
                                     double dx, double dy, double dz) {
  // Re-entered from a message handled inside a running solution: the grid that solution
  // is walking stays as it is.
  if (solution_running_) return fail(engine_error, solution_group, reentered, engine_error_none, -1) == 0;
  near_field_quantity = quantity;
  near_field_kind = kind;
  near_field_counts = {nx, ny, nz};
  near_field_start = {x0, y0, z0};
  near_field_step = {dx, dy, dz};
  last_card = card_input::near_field;
  if (frequency_count != 1) return false;
  return run_solution(false) == 0;
}

// ground_mode 1 leaves everything unset. ground_model 1 keeps image_factor at 1 with no
// permittivity work. Other models derive the surface impedance ratio 1/sqrt(epsc) and, for
// radials, the screen terms in wavelengths.
int nec_context::set_ground_constants() {
  if (ground.ground_mode == 1) return 0;
  image_factor = {1.0, 0.0};
  if (ground.ground_model == 1) return 0;
  ground.settle_conductivity(wavelength);
  const complex epsc = ground.complex_permittivity(wavelength);
  impedance_ratio = 1.0 / std::sqrt(epsc);
  ground_wave_record.surface_ratio = impedance_ratio;
  ground_wave_record.surface_ratio_sq = impedance_ratio * impedance_ratio;
  if (ground.radial_count != 0) {
    screen_radius_wl = ground.screen_radius / wavelength;
    radial_wire_radius_wl = ground.radial_wire_radius / wavelength;
    screen_impedance_factor = complex(0.0, 2367.067 / ground.radial_count);
    screen_ref_distance = ground.radial_count * radial_wire_radius_wl;
  }
  if (ground.ground_model == 2) {
    // The grids depend on the ground and the frequency only: filled once for each.
    const bool same = grid_valid_ && grid_permittivity_ == ground.permittivity &&
                      grid_conductivity_ == ground.conductivity && grid_frequency_ == frequency_mhz;
    if (!same) {
      // The grid is cleared before filling so that a failed fill cannot be taken as valid by a
      // later call.
      grid_valid_ = false;
      if (ground_grid.fill(ground.permittivity, ground.conductivity, frequency_mhz, host) < 0) return -1;
      grid_valid_ = true;
      grid_permittivity_ = ground.permittivity;
      grid_conductivity_ = ground.conductivity;
      grid_frequency_ = frequency_mhz;
    }
    image_factor = (epsc - 1.0) / (epsc + 1.0);
  }
  return 0;
}

// Segment j of section k sits at j + k*np and is compared with segment j of the first section. For
// example, with 4 sections of 10 segments, segment 25 is compared with segment 5.
void nec_context::drop_symmetry_for_loads() {
  const int sections = symmetry_sections;
  if (sections <= 1 || load_count == 0) return;
  const int np = geometry.segment_count / sections;
  for (int j = 0; j < np; ++j)
    for (int k = 1; k < sections; ++k)
      if (load_impedance[j + k * np] != load_impedance[j]) {
        // Loads that differ between the sections break the symmetry: the structure is
        // solved as one section instead of copying the first section's loads over.
        cell_equation_count = equation_count;
        symmetry_sections = 1;
        matrix.resize(matrix_offset(equation_count, equation_count));
        setup_symmetry(equation_count, equation_count, matrix_offset(equation_count, equation_count), 0);
        return;
      }
}

// The loads come first because they can drop the symmetry and resize the matrix. The ground
// constants must be set before the fill uses image_factor and the grids.
int nec_context::fill_and_factor() {
  double start = 0.0, now = 0.0;
  if (load_count != 0) {
    if (const int r = apply_loads(); r < 0) return r;
    drop_symmetry_for_loads();
  }
  if (set_ground_constants() < 0) return -1;
  read_clock(start);
  if (fill_matrix(equation_count, matrix, 1.0) < 0) return -1;
  read_clock(now);
  // The networks' system belongs to the factorisation it was formed against.
  networks = {};
  if (factor_blocks(cell_equation_count, equation_count, matrix, pivots, host, thread_count, &engine_error) < 0)
    return -1;
  read_clock(now);
  return 0;
}

// Only kinds 1 to 4 get parameters. Kind 4 scales the first three by the wavelength and the sixth
// by its square, while kinds 1 to 3 turn the first three into radians. All other kinds pass zeros.
int nec_context::prepare_excitation() {
  double p[6] = {};
  if (excitation_kind >= 1 && excitation_kind <= 4) {
    p[3] = to_radians(theta_step);
    p[4] = to_radians(phi_step);
    if (excitation_kind == 4) {
      p[0] = incidence_theta / wavelength;
      p[1] = incidence_phi / wavelength;
      p[2] = polarization_eta / wavelength;
      p[5] = axial_ratio / (wavelength * wavelength);
    } else {
      p[0] = to_radians(incidence_theta);
      p[1] = to_radians(incidence_phi);
      p[2] = to_radians(polarization_eta);
      p[5] = axial_ratio;
    }
  }
  return fill_excitation(p[0], p[1], p[2], p[3], p[4], p[5], 1.0, excitation_kind, currents);
}

int nec_context::solve_and_collect(int s, int k) {
  for (;;) {
    if (s < solution_step::currents) {
      if (prepare_excitation() < 0) return -1;
      fill_line_lengths();
      if (const int r = solve_network(matrix, pivots, currents); r < 0) return r;
      network_solved = 1;
      collect_segment_currents();
      after_currents_stub();
      solution_state = solution_step::currents;
    }
    if (s < solution_step::complete) solution_state = solution_step::complete;
    // A pattern-only run (s = 6) skips the near field.
    if (s < 6 && near_field_kind != -1 && !near_field_grid()) return 99;
    if (pattern_mode != -1 && !radiation_pattern(input_power, network_loss)) return 99;
    record_received_magnitude();
    // Kinds 0, 4 and 5, or a run past the solve, take one pass.
    if (excitation_kind == 0 || excitation_kind == 4 || excitation_kind == 5 || s >= solution_step::currents) {
      // From state 4 on nothing is solved again: one pass whatever the incidence loops.
      if (k == frequency_count) pattern_mode = -1;
      return frequency_count == 1 ? 2 : 1;
    }
    // Theta is the inner loop and phi the outer one. For example, 3 theta by 2 phi directions give
    // 6 solves before build_rx_pattern.
    ++theta_pass;
    ++excitation_pass;
    incidence_theta += theta_step;
    if (theta_pass > theta_count) {
      theta_pass = 1;
      incidence_theta = theta_start;
      incidence_phi += phi_step;
      ++phi_pass;
      if (phi_pass > phi_count) {
        build_rx_pattern();
        return 0;
      }
    }
    // Every direction is a solution of its own, and their count comes from the card.
    if (host.StopRequested()) return stop_incidence_loops();
  }
}

int nec_context::stop_incidence_loops() {
  // The directions solved so far are no result: a later run solves them all again.
  incidence_theta = theta_start;
  incidence_phi = phi_start;
  solution_state = solution_step::excitation;
  return -1;
}

// Currents are multiplied by the wavelength before output. load_loss adds 0.5·|I|²·R·length over
// the resistive loads and is reset only when there are segments.
void nec_context::collect_segment_currents() {
  const c_geometry& g = geometry;
  const int n = g.segment_count;
  if (n > 0) load_loss = 0.0;
  for (int i = 0; i < n; ++i) {
    const complex current = currents[i] * wavelength;
    if (load_count != 0 && std::fabs(load_impedance[i].real()) >= 1e-20)
      load_loss += 0.5 * std::norm(current) * load_impedance[i].real() * g.seg_length[i];
    plot_card.write_segment_current_line(current);
    // Records are written only as far as the output vector reaches.
    if (static_cast<std::size_t>(i) < segment_current_output.size()) {
      SegmentCurrent& record = segment_current_output[static_cast<std::size_t>(i)];
      record.Tag = g.seg_tag[i];
      record.Segment = i + 1;
      record.X = g.seg_x[i];
      record.Y = g.seg_y[i];
      record.Z = g.seg_z[i];
      record.Length = g.seg_length[i];
      record.Magnitude = std::abs(current);
      record.Phase = to_degrees(std::atan2(current.imag(), current.real()));
    }
  }
  // Each patch has three current values stored after all the segment currents.
  for (int p = 0; p < g.patch_count; ++p)
    plot_card.write_current_line(currents[n + 3 * p], currents[n + 3 * p + 1], currents[n + 3 * p + 2]);
}

// Runs on the first excitation pass only. A line given a positive length keeps it. Otherwise the
// length is the distance between the two segment centres times the wavelength, which also keeps
// that line from being measured again.
void nec_context::fill_line_lengths() {
  if (excitation_pass > 1 || network_count == 0) return;
  const c_geometry& g = geometry;
  for (int k = 0; k < network_count; ++k) {
    if (net_type[k] == 1 || net_x11i[k] > 0.0) continue;
    const int a = net_segment1[k] - 1, b = net_segment2[k] - 1;
    const double dx = g.seg_x[b] - g.seg_x[a], dy = g.seg_y[b] - g.seg_y[a], dz = g.seg_z[b] - g.seg_z[a];
    net_x11i[k] = std::sqrt(dx * dx + dy * dy + dz * dz) * wavelength;
  }
}

}  // namespace vorlix
