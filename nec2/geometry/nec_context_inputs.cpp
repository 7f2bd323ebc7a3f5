// The card-level inputs of the calculation context.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "nec2/geometry/geometry_error.h"
#include "nec2/geometry/nec_context.h"

namespace vorlix {

namespace {

// Lowers the solution state to at most step.
void lower_to(int& state, int step) { state = std::min(state, step); }

// The directions the incidence loops of a plane wave pass through: a count below 1 acts
// as 1.
std::int64_t incidence_directions(int theta_count, int phi_count) {
  // The product is taken in 64 bits, so two large counts cannot overflow an int. For example,
  // theta 0 and phi 5 give 1 × 5 = 5 directions.
  return static_cast<std::int64_t>(std::max(1, theta_count)) * std::max(1, phi_count);
}

}  // namespace

// Unlike the other cards, this one sets solution_state to the structure step instead of lowering
// it. It also makes the next load, source or network card start a fresh list, because last_card is
// no longer that card.
void nec_context::set_frequency(int kind, int count, double mhz, double step) {
  frequency_step_kind = kind;
  frequency_count = count < 1 ? 1 : count;  // a negative count would run no frequency at all
  frequency_mhz = mhz;
  frequency_step = step;
  if (impedance_norm == 1) norm_impedance = 0.0;
  solution_state = solution_step::structure;
  last_card = card_input::frequency;
}

// A load card that follows a different card starts a new load list. Otherwise the load is added to
// the end of the list. On that first card, type -1 only clears the list.
int nec_context::add_load(int type, int tag, int first, int last, double f1, double f2, double f3) {
  if (last_card != card_input::load) {
    last_card = card_input::load;
    load_count = 0;
    for (auto* list : {&load_kind, &load_tag, &load_first, &load_last}) list->resize(0);
    for (auto* list : {&load_r, &load_l, &load_c}) list->resize(0);
    lower_to(solution_state, solution_step::matrix);
    if (type == -1) return 0;
  }
  // A last of 0 means the single segment named by first. For example, first 5 and last 0 give
  // segments 5..5.
  if (last == 0) last = first;
  // The refusal returns a negative number: minus the one-based place the load would have taken.
  // With two loads stored, it returns -3 and stores nothing.
  if (last < first) {
    set_engine_error(engine_error, 2, first, last, 2);
    return -(load_count + 1);
  }
  // All seven lists grow together, so index k refers to the same load in each of them.
  const int k = load_count++;
  for (auto* list : {&load_kind, &load_tag, &load_first, &load_last}) list->resize(load_count);
  for (auto* list : {&load_r, &load_l, &load_c}) list->resize(load_count);
  load_kind[k] = type;
  load_tag[k] = tag;
  load_first[k] = first;
  load_last[k] = last;
  load_r[k] = f1;
  load_l[k] = f2;
  load_c[k] = f3;
  return 0;
}

// A ground change reaches the matrix, so the solution is lowered to that step. The state is set
// before set_parameters runs, which can throw.
void nec_context::set_ground(int kind, int radial_count, double f1, double f2, double f3, double f4, double f5,
                             double f6) {
  last_card = card_input::ground;
  lower_to(solution_state, solution_step::matrix);
  ground.set_parameters(kind, radial_count, f1, f2, f3, f4, f5, f6);
}

int nec_context::add_source(int type, int tag, int segment, int options, double f1, double f2, double f3, double f4,
                            double f5, double f6) {
  if (type < 0 || type > 5)
    return geometry_fail(engine_error, geometry_code::card_error, geometry_code::bad_record, type, -1);
  // Only types 1 to 3 are checked against the capacity. Here tag and segment mean the theta and
  // phi counts, and a count of 0 counts as 1.
  if (type >= 1 && type <= 3 && incidence_directions(tag, segment) > kIncidenceDirectionCapacity)
    return geometry_fail(engine_error, geometry_code::card_error, geometry_code::too_many_directions,
                         static_cast<int>(kIncidenceDirectionCapacity), -1);
  // The segment is found before anything changes, so a refused source leaves the
  // sources as they were.
  int g = 0;
  // Only types 0 and 5 name a segment. A negative result from segment_number is returned unchanged
  // as the error code.
  if (type == 0 || type == 5) {
    g = geometry.segment_number(tag, segment);
    if (g < 0) return g;
    if (g > geometry.segment_count)
      return geometry_fail(engine_error, geometry_code::card_error, geometry_code::bad_record, g, -1);
  }
  // The first source card after a different card clears all sources. Consecutive source cards then
  // add to the lists.
  if (last_card != card_input::excitation) {
    clear_sources();
    last_card = card_input::excitation;
    lower_to(solution_state, solution_step::excitation);
  }
  ex_option_tens = options / 10;
  // Types 1 to 4 describe one incident field and replace any earlier one. Zeroing both source
  // counts drops the voltage sources already stored.
  if (type >= 1 && type <= 4) {
    if (excitation_kind == 0 || excitation_kind == 5) network_solved = 0;
    excitation_kind = type;
    theta_count = tag;
    phi_count = segment;
    incidence_theta = f1, incidence_phi = f2, polarization_eta = f3, theta_step = f4, phi_step = f5;
    axial_ratio = f6;
    applied_source_count = slope_source_count = 0;
    theta_start = f1;
    phi_start = f2;
    return 0;
  }
  excitation_kind = type;
  network_solved = 0;
  complex voltage(f1, f2);
  // A voltage whose magnitude is below 1e-20 is stored as an exact zero.
  if (std::hypot(f1, f2) < 1e-20) voltage = {0.0, 0.0};
  // Type 5 goes to the slope-source lists, with its work value zeroed. Type 0 goes to the
  // applied-source lists.
  if (type == 5) {
    const int k = slope_source_count++;
    for (auto* list : {&slope_source_segment, &slope_source_list}) list->resize(slope_source_count);
    for (auto* list : {&slope_source_voltage, &slope_source_work}) list->resize(slope_source_count);
    slope_source_segment[k] = g;
    slope_source_list[k] = g;
    slope_source_voltage[k] = voltage;
    slope_source_work[k] = {0.0, 0.0};
  } else {
    const int k = applied_source_count++;
    applied_source_segment.resize(applied_source_count);
    applied_source_voltage.resize(applied_source_count);
    applied_source_segment[k] = g;
    applied_source_voltage[k] = voltage;
  }
  impedance_norm = options % 10;
  norm_impedance = f3;
  // For example, options 1 with f3 = 50 gives mode 2, while f3 = 0 keeps mode 1.
  if (impedance_norm == 1 && f3 > 0.0) impedance_norm = 2;
  return 0;
}

// Returns the segment number, or a negative error code. The rule is the same as for a source
// segment.
int nec_context::two_port_segment(int tag, int segment) {
  const int g = geometry.segment_number(tag, segment);
  if (g < 0) return g;
  if (g > geometry.segment_count)
    return geometry_fail(engine_error, geometry_code::card_error, geometry_code::bad_record, g, -1);
  return g;
}

// All nine lists grow together. The six values are stored in pairs as the real and imaginary parts
// of 11, 12 and 22.
void nec_context::append_network(int type, int segment1, int segment2, const std::array<double, 6>& values) {
  const int k = network_count++;
  for (auto* list : {&net_segment1, &net_segment2, &net_type}) list->resize(network_count);
  for (auto* list : {&net_x11r, &net_x11i, &net_x12r, &net_x12i, &net_x22r, &net_x22i}) list->resize(network_count);
  net_type[k] = type;
  net_segment1[k] = segment1;
  net_segment2[k] = segment2;
  net_x11r[k] = values[0], net_x11i[k] = values[1];
  net_x12r[k] = values[2], net_x12i[k] = values[3];
  net_x22r[k] = values[4], net_x22i[k] = values[5];
}

// On the first network card after a different card, the list is cleared. A segment1 of -1 on that
// card only clears it.
int nec_context::add_two_port(int type, int tag1, int segment1, int tag2, int segment2,
                              const std::array<double, 6>& values) {
  if (last_card != card_input::network) {
    network_count = 0;
    network_solved = 0;
    last_card = card_input::network;
    lower_to(solution_state, solution_step::excitation);
    if (segment1 == -1) return 0;
  }
  // Both ends are resolved before anything is appended, so a refused card leaves the network list
  // unchanged.
  const int g1 = two_port_segment(tag1, segment1);
  if (g1 < 0) return g1;
  const int g2 = two_port_segment(tag2, segment2);
  if (g2 < 0) return g2;
  append_network(type, g1, g2, values);
  return 0;
}

int nec_context::add_transmission_line(int tag1, int segment1, int tag2, int segment2, double z0, double length,
                                       double y1r, double y1i, double y2r, double y2i) {
  // A line whose impedance is not positive is crossed.
  if (z0 > 0.0) return add_two_port(2, tag1, segment1, tag2, segment2, {z0, length, y1r, y1i, y2r, y2i});
  // The impedance is stored positive. For example, z0 = -50 becomes type 3 with 50.
  return add_two_port(3, tag1, segment1, tag2, segment2, {-z0, length, y1r, y1i, y2r, y2i});
}

int nec_context::add_network(int tag1, int segment1, int tag2, int segment2, double y11r, double y11i, double y12r,
                             double y12i, double y22r, double y22i) {
  return add_two_port(1, tag1, segment1, tag2, segment2, {y11r, y11i, y12r, y12i, y22r, y22i});
}

// This card leaves the solution state unchanged.
void nec_context::set_pattern_request(int mode, int theta_count_value, int phi_count_value, int xnda,
                                      double theta_first, double phi_first, double theta_increment,
                                      double phi_increment, double distance, double gain_norm) {
  pattern_mode = mode;
  pattern_theta_count = theta_count_value == 0 ? 1 : theta_count_value;
  pattern_phi_count = phi_count_value == 0 ? 1 : phi_count_value;
  // The xnda digits are read as X, N, D and A. For example, 1203 gives X 1, N 2, D 0 and A 3. Any
  // thousands value above 0, such as 12000, still gives X 1.
  pattern_opt_x = xnda / 1000 != 0 ? 1 : 0;
  pattern_opt_n = (xnda / 100) % 10;
  pattern_opt_d = (xnda / 10) % 10 != 0 ? 1 : 0;
  pattern_opt_a = xnda % 10;
  // The A digit is cleared when either angle count is below 2 or when mode is 1.
  if (pattern_theta_count < 2 || pattern_phi_count < 2 || mode == 1) pattern_opt_a = 0;
  pattern_theta_start = theta_first;
  pattern_phi_start = phi_first;
  pattern_theta_step = theta_increment;
  pattern_phi_step = phi_increment;
  pattern_distance = distance;
  pattern_gain_norm = gain_norm;
  last_card = card_input::pattern;
}

// Every flag except -1 turns the kernel on. Recording the card as a frequency card makes the next
// load, source or network card start a fresh list.
void nec_context::set_extended_kernel(int flag) {
  extended_kernel = flag != -1;
  lower_to(solution_state, solution_step::matrix);
  last_card = card_input::frequency;
}

}  // namespace vorlix
