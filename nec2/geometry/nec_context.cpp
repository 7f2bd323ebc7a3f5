/*
 * Resets and sizes the state of one calculation. reset_context clears incidence counts, print
 * ranges, sources and the matrix layout; size_segment_arrays, run once the structure exists, sizes
 * the per-segment arrays and restores every input's default.
 */
#include "nec2/geometry/nec_context.h"

namespace vorlix {

void nec_context::reset_context() {
  theta_count = phi_count = 0;
  theta_start = phi_start = 0.0;
  last_card = card_input::frequency;
  charge_print_tag = charge_print_first = charge_print_last = 0;
  current_print_tag = current_print_first = current_print_last = 0;
  clear_sources();
  // Zero marks the symmetry set-up as not run, so size_segment_arrays sets the equation counts
  // again.
  matrix_size = 0;
}

void nec_context::clear_sources() {
  for (auto* list : {&slope_source_segment, &applied_source_segment, &slope_source_list}) list->resize(0);
  for (auto* list : {&slope_source_voltage, &slope_source_work, &applied_source_voltage}) list->resize(0);
  applied_source_count = slope_source_count = 0;
  impedance_norm = 0;
}

void nec_context::size_segment_arrays() {
  const int n = geometry.segment_count, m = geometry.patch_count;
  for (auto* array : {&cur_a_re, &cur_a_im, &cur_b_re, &cur_b_im, &cur_c_re, &cur_c_im}) array->resize(n + m);
  // One equation per wire segment and two per patch, e.g. 10 segments and 3 patches give 16.
  pivots.resize(n + 2 * m);
  currents.resize(n + 3 * m);
  // A completed symmetry set-up keeps its equation counts.
  if (matrix_size == 0) {
    equation_count = n + 2 * m;
    extra_equation_count = 0;
  }
  cell_equation_count = 2 * geometry.sym_patch_count + geometry.sym_segment_count;
  // Back to the first step, so the next solution redoes everything.
  solution_state = solution_step::structure;
  last_card = card_input::frequency;
  frequency_count = 1;
  lumped_distance = 1.0;
  extended_kernel = false;
  excitation_kind = 0;
  load_count = 0;
  network_count = 0;
  near_field_kind = -1;
  pattern_mode = -1;
  impedance_ratio = {0.0, 0.0};
  frequency_mhz = 299.8;
  ground.ground_mode = 1;
  ground.radial_count = 0;
  ground.ground_model = 0;
  current_print = -2;
  charge_print = -1;
  impedance_norm = 0;
}

}  // namespace vorlix
