#pragma once
// The whole state of one NEC-2 calculation: the structure, the ground, the Sommerfeld
// grids, the plot output, the inputs a NEC-2 card deck would give (frequency, loads,
// ground, excitation, lines and networks, kernel, pattern and near-field requests) and
// the working data of the solution.
//
// The driver creates a new context at every preparation and feeds it through the
// card-level inputs named after the cards they stand for (FR, LD, GN, EX, TL, NT, RP,
// EK). Each input records which kind came last (consecutive inputs of one kind form a
// group; the first of a group replaces the previous group) and lowers solution_state so
// that the solution redoes only what the change requires.
//
// Ownership: the context owns every array, the structure, the grids and the plot card.
// host and near_field_output refer to the calling window's objects and are set by the
// driver only around a call that uses them. The context is the field workspace of
// single-threaded callers; threads that compute fields at once bring one workspace each.
#include <array>
#include <complex>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "model/results/result_records.h"
#include "nec2/geometry/basis_table.h"
#include "nec2/geometry/c_geometry.h"
#include "nec2/geometry/c_ggrid.h"
#include "nec2/geometry/field_workspace.h"
#include "nec2/geometry/nec_ground.h"
#include "nec2/geometry/norton_ground_wave.h"
#include "nec2/geometry/plot_card.h"
#include "nec2/geometry/safe_array.h"
#include "nec2/geometry/symmetry_transform.h"
#include "platform/core/host.h"

namespace vorlix {

class nec_rx_pattern;

// The kind of the last card-level input (last_card).
namespace card_input {
inline constexpr int frequency = 1;   // FR, EK or a reset
inline constexpr int load = 3;        // LD
inline constexpr int ground = 4;      // GN
inline constexpr int excitation = 5;  // EX
inline constexpr int network = 6;     // TL or NT
inline constexpr int near_field = 8;  // NE or NH
inline constexpr int pattern = 10;    // RP
}  // namespace card_input

// The most incidence directions (theta count x phi count) a plane-wave excitation may
// have. The solution is computed once per direction; a million is far beyond any receiving
// pattern (the whole sphere at a third of a degree is 541 x 1081 directions) and keeps the
// pass counters and the receiving pattern's table within an int.
inline constexpr std::int64_t kIncidenceDirectionCapacity = 1'000'000;

// solution_state: how far the solution for the current inputs has come.
namespace solution_step {
inline constexpr int structure = 1;   // frequency or structure new
inline constexpr int matrix = 2;      // matrix to be refilled (ground, loads or kernel changed)
inline constexpr int excitation = 3;  // excitation to be recomputed (sources, lines, networks)
inline constexpr int currents = 4;    // currents collected
inline constexpr int complete = 5;    // solution complete
}  // namespace solution_step

class nec_context : public field_workspace {
 public:
  using complex = std::complex<double>;

  nec_context() = default;
  nec_context(const nec_context&) = delete;
  nec_context& operator=(const nec_context&) = delete;

  // Prepares the context for a new model: incident-wave counts and print ranges 0, no
  // sources, matrix layout unset.
  void reset_context();
  // Empties the source lists and clears the impedance normalisation.
  void clear_sources();
  // After the structure is built: sizes the per-segment arrays and sets the defaults of
  // every input (one frequency of 299.8 MHz, free space, no loads, lines, pattern or
  // near-field request, thin-wire kernel).
  void size_segment_arrays();

  // FR: stepping kind (0 additive, 1 multiplicative), count (below 1 counts as 1),
  // first frequency in MHz, step.
  void set_frequency(int kind, int count, double mhz, double step);
  // LD: load type, tag, first and last segment (0: the first), values. 0, or negative
  // with nothing added when the last segment is below the first. Type -1 as the first
  // load of a group only clears the loads.
  int add_load(int type, int tag, int first, int last, double f1, double f2, double f3);
  // GN: the values go to nec_ground::set_parameters as they are (model -1 removes the
  // ground); throws nec_exception for a radial screen with the Sommerfeld-Norton model.
  void set_ground(int kind, int radial_count, double f1, double f2, double f3, double f4, double f5, double f6);
  // EX: type 0 (applied-field voltage source) or 5 (current-slope-discontinuity voltage
  // source) on the segment'th segment tagged tag, voltage f1 + j f2; types 1 to 4
  // (plane waves, current element) with direction counts in tag and segment (below 1
  // counting as 1). 0, or negative with nothing added when the segment does not exist,
  // the type is unknown or a plane wave has more than kIncidenceDirectionCapacity
  // directions.
  int add_source(int type, int tag, int segment, int options, double f1, double f2, double f3, double f4, double f5,
                 double f6);
  // TL: a line between two segments (z0 not above 0: crossed line of |z0|), its length
  // in metres and the shunt admittances at both ends. Segment -1 as the first of a
  // group only clears the lines and networks. 0, or negative with nothing added when a
  // segment does not exist.
  int add_transmission_line(int tag1, int segment1, int tag2, int segment2, double z0, double length, double y1r,
                            double y1i, double y2r, double y2i);
  // NT: a two-port network (Y11, Y12, Y22) between two segments; as TL otherwise.
  int add_network(int tag1, int segment1, int tag2, int segment2, double y11r, double y11i, double y12r, double y12i,
                  double y22r, double y22i);
  // RP: mode (-1 none, 0 far field, 1 ground wave), direction counts (0 counts as 1),
  // option word XNDA, first angles and steps in degrees, distance, gain normalisation.
  void set_pattern_request(int mode, int theta_count_value, int phi_count_value, int xnda, double theta_first,
                           double phi_first, double theta_increment, double phi_increment, double distance,
                           double gain_norm);
  // EK: -1 thin-wire kernel, anything else the extended kernel.
  void set_extended_kernel(int flag);

  // --- solution progress ------------------------------------------------------------
  int excitation_pass = 0;
  int solution_state = solution_step::structure;
  int theta_pass = 0, phi_pass = 0;
  int impedance_norm = 0;  // 0 none, 1 to the largest impedance, 2 to norm_impedance
  double norm_impedance = 0.0;

  // --- incident wave or current element (EX types 1 to 4) ---------------------------
  double incidence_theta = 0.0, incidence_phi = 0.0, polarization_eta = 0.0, theta_step = 0.0, phi_step = 0.0;
  double axial_ratio = 0.0;
  int theta_count = 0, phi_count = 0;
  double theta_start = 0.0, phi_start = 0.0;

  // --- error record ------------------------------------------------------------------
  // Filled by a failing step of this context, its structure or its Sommerfeld evaluator
  // just before the step returns a negative value; the driver reads it then.
  EngineErrorRecord engine_error;

  // --- owned parts -----------------------------------------------------------------
  nec_ground ground;
  c_geometry geometry{engine_error};
  c_plot_card plot_card;
  c_ggrid ground_grid{engine_error};
  nec_ground_wave_record ground_wave_record;

  // --- print requests --------------------------------------------------------------
  int charge_print = -1;  // -1: no charge output
  int charge_print_tag = 0, charge_print_first = 0, charge_print_last = 0;
  int current_print = -2;  // -2: currents of all segments
  int current_print_tag = 0, current_print_first = 0, current_print_last = 0;

  int last_card = card_input::frequency;

  // --- frequency (FR) ----------------------------------------------------------------
  int frequency_step_kind = 0;
  int frequency_count = 1;
  double frequency_step = 0.0;
  double frequency_mhz = 299.8;
  double wavelength = 0.0;  // metres

  // --- loads (LD) --------------------------------------------------------------------
  int load_count = 0;
  safe_array<int> load_kind, load_tag, load_first, load_last;
  safe_array<double> load_r, load_l, load_c;
  safe_array<complex> load_impedance;  // per segment
  double load_loss = 0.0;

  // --- attachments of the calling window --------------------------------------------
  // The window the engine reaches through. host.progress is the progress-bar slot: the
  // calling window's bar during a pattern or near-field run, else null; host.stop is the
  // stop token of the running call, read inside the long loops.
  EngineHost host;
  std::span<NearFieldPoint> near_field_output;  // the near-field window's point array

  // --- matrix and solution -----------------------------------------------------------
  safe_array<complex> matrix;
  int matrix_symmetry = 0, block_rows = 0, block_cols = 0;
  std::int64_t matrix_size = 0;  // 0 until the symmetry set-up has run
  safe_array<int> pivots;
  safe_array<double> cur_a_re, cur_a_im, cur_b_re, cur_b_im, cur_c_re, cur_c_im;
  safe_array<complex> currents;  // excitation in, solution out; n + 3m entries
  int equation_count = 0, cell_equation_count = 0, extra_equation_count = 0;
  int symmetry_sections = 0;
  symmetry_transform section_transform;  // between the symmetry_sections
  // The basis functions of the last fill and the wavelength they were built at: the currents
  // after each solution read them.
  basis_table fill_basis;
  double fill_basis_wavelength = 0.0;

  // --- per-frequency ground values ---------------------------------------------------
  double screen_ref_distance = 0.0, screen_radius_wl = 0.0, radial_wire_radius_wl = 0.0;
  complex impedance_ratio, screen_impedance_factor, image_factor;

  // --- sources (EX) ------------------------------------------------------------------
  int excitation_kind = 0;  // 0 voltage, 1 linear wave, 2/3 right/left elliptic, 4 current element, 5 slope source
  int ex_option_tens = 0;
  int slope_source_count = 0, applied_source_count = 0;
  int slope_work_count = 0;
  safe_array<int> slope_source_segment, applied_source_segment, slope_source_list;
  safe_array<complex> slope_source_voltage, slope_source_work, applied_source_voltage;

  // --- lines and networks (TL, NT) ---------------------------------------------------
  int network_count = 0;
  int network_solved = 0;
  safe_array<int> net_segment1, net_segment2, net_type;  // type 1 network, 2 line, 3 crossed line
  // Y11, Y12, Y22 (re, im) of a network; Z0, length, end-1 and end-2 shunt admittance
  // (re, im) of a line.
  safe_array<double> net_x11r, net_x11i, net_x12r, net_x12i, net_x22r, net_x22i;
  double input_power = 0.0, network_loss = 0.0;
  complex input_impedance;

  // --- near-field request (NE, NH) ---------------------------------------------------
  int near_field_kind = -1;     // -1 none; 0 rectangular, else spherical
  int near_field_quantity = 0;  // 0 electric, 1 magnetic
  std::array<int, 3> near_field_counts{};
  std::array<double, 3> near_field_start{}, near_field_step{};

  // --- pattern request (RP) ----------------------------------------------------------
  int pattern_mode = -1;  // -1 none
  int pattern_theta_count = 0, pattern_phi_count = 0;
  int pattern_opt_d = 0, pattern_opt_a = 0, pattern_opt_n = 0, pattern_opt_x = 0;
  double pattern_theta_start = 0.0, pattern_phi_start = 0.0, pattern_theta_step = 0.0, pattern_phi_step = 0.0;
  double pattern_distance = 0.0, pattern_gain_norm = 0.0;

  // --- worker threads ------------------------------------------------------------------
  // Threads the fill, the factorisation, the pattern and the near field share their work
  // among (from the worker pool, the calling thread included). The driver sets it from the
  // thread setting at every call; the results are the same bits for any count.
  int thread_count = 1;

  // --- inputs of the segment E field --------------------------------------------------
  bool extended_kernel = false;
  double lumped_distance = 1.0;  // wavelengths; the lumped element from here on

  // ===== field routines (nec2/solver/) ==================================================
  // Each overload with a workspace writes only that workspace and reads the rest of the
  // context; the overload without one works in the context's own workspace. Lengths in
  // wavelengths. The source record of the workspace is filled by the caller.

  // E field at (xi, yi, zi) of the source segment's three current parts, with the
  // ground's image and, for the Sommerfeld-Norton ground, its correction. ai: the
  // observation radius; ij: 0 for the self term.
  void segment_e_field(double xi, double yi, double zi, double ai, int ij) {
    segment_e_field(*this, xi, yi, zi, ai, ij);
  }
  void segment_e_field(field_workspace& work, double xi, double yi, double zi, double ai, int ij) const;

  // H field at (x, y, z) of the source segment's three current parts, ground image
  // included; radius_term is added in quadrature to the distance from the axis.
  void segment_h_field(double x, double y, double z, double radius_term) {
    segment_h_field(*this, x, y, z, radius_term);
  }
  void segment_h_field(field_workspace& work, double x, double y, double z, double radius_term) const;

  // H field at (xi, yi, zi) of unit currents along src_t1 (field_const) and src_t2
  // (field_sine) of the source patch (src_length its area), ground image included.
  void patch_h_field(double xi, double yi, double zi) { patch_h_field(*this, xi, yi, zi); }
  void patch_h_field(field_workspace& work, double xi, double yi, double zi) const;

  // E field at (xo, yo, zo) of unit currents along t1 (field_const) and t2 (field_sine)
  // of the source patch, or of its image when image_switch is 2.
  void patch_e_field(double xo, double yo, double zo) { patch_e_field(*this, xo, yo, zo); }
  void patch_e_field(field_workspace& work, double xo, double yo, double zo) const;

  // The nine junction values of a wire segment (centre, direction) joined to the source
  // patch: the t1 (first four) and t2 (next four) coefficients of the four sub-patches
  // and the field factor of the wire's own current. The source record is restored.
  void junction_patch_integral(double xi, double yi, double zi, double dir_x, double dir_y, double dir_z,
                               field_nine& result) {
    junction_patch_integral(*this, xi, yi, zi, dir_x, dir_y, dir_z, result);
  }
  void junction_patch_integral(field_workspace& work, double xi, double yi, double zi, double dir_x, double dir_y,
                               double dir_z, field_nine& result) const;

  // Sommerfeld ground field at the displaced observation point of a current element at
  // t along the source segment (ground_field_mode 1: grids; otherwise Norton, t = 0).
  void sommerfeld_components(double t, field_nine& out) { sommerfeld_components(*this, t, out); }
  void sommerfeld_components(field_workspace& work, double t, field_nine& out) const;
  // The nine components integrated along the source segment from a to b by Romberg
  // steps, convergence floor dmin. Throws nec_exception when b < a.
  void romberg_ground_field(double a, double b, field_nine& sum, double dmin) {
    romberg_ground_field(*this, a, b, sum, dmin);
  }
  void romberg_ground_field(field_workspace& work, double a, double b, field_nine& sum, double dmin) const;

  // Far field (E times distance in wavelengths, phase referred to the origin) of the
  // solved currents in direction theta, phi (radians); wavelength in metres.
  void far_field(double theta, double phi, double wavelength, complex& e_theta, complex& e_phi) const;
  // Field at the point (rho, phi, z) near the ground with the Norton surface wave;
  // writes ground_wave_record.
  void ground_wave_field(double rho, double phi, double z, complex u, int ground_mode_value, double wavelength,
                         complex& e_theta, complex& e_phi, complex& e_r);

  // Internal impedance per wavelength of a round wire: sigl the conductivity times the
  // wavelength (S), rolam the radius in wavelengths. Throws nec_exception unless both
  // are positive.
  static complex wire_internal_impedance(double sigl, double rolam);

  // Adds the incident fields of a current-slope-discontinuity voltage source on segment
  // (from 1) to the excitation and appends the source to the applied list. 0; or -1
  // with the error record filled when the segment is too short for the source (ln(2h/a)
  // not above 1) or does not exist, excitation then unchanged. Works in the context's
  // own workspace; the segment's end link and the basis lists are restored.
  [[nodiscard]] int charge_source_field(int segment, complex voltage, safe_array<complex>& excitation);

  // ===== solution (nec2/solver/: solution_*, loading_*, matrix_fill_*, excitation_*,
  // network_*, symmetry_*) ================================================================
  // Negative results leave engine_error naming the failing step (solution_error.h).

  // Takes the context from its solution_state to a complete solution of the stored
  // frequency or sweep. 0; negative when a step failed or the fill, factorisation,
  // ground grid, network step or incidence loops were stopped; 99 when the near field or
  // pattern was stopped. Refused (negative, nothing changed) while a solution of this
  // context is already running.
  int run_solution(bool pattern_only);
  // Store a near-field grid (metres) and run the solution; true when it completed.
  bool request_near_e_field(int kind, int nx, int ny, int nz, double x0, double y0, double z0, double dx, double dy,
                            double dz);
  bool request_near_h_field(int kind, int nx, int ny, int nz, double x0, double y0, double z0, double dx, double dy,
                            double dz);
  bool request_near_field(int quantity, int kind, int nx, int ny, int nz, double x0, double y0, double z0, double dx,
                          double dy, double dz);

  // Steps of the solution.
  int set_ground_constants();
  int fill_and_factor();
  int prepare_excitation();
  // 0 incidence loops finished, 1 next frequency, 2 done, 99 stopped, negative failed or
  // stopped between two incidence directions.
  int solve_and_collect(int entry_state, int frequency_index);
  // After a stop between two incidence directions: the incidence angles back at their
  // first direction and the excitation to be solved again. -1.
  int stop_incidence_loops();
  void collect_segment_currents();
  void fill_line_lengths();
  void after_currents_stub() {}
  void after_sweep_stub(int, int, int, double) {}

  // Matrix layout and the transform between symmetric sections (kind > 0 mirror planes, else
  // rotation). Throws nec_exception ("Undefined Error") when ncol is not nrow times
  // symmetry_sections, or mirror planes give no power of two.
  void setup_symmetry(int nrow, int ncol, std::int64_t capacity, int kind);
  // Per-segment load impedances for the current frequency. 0; -1 bad kind or value, -2
  // an entry selecting no segment or reaching outside the structure.
  int apply_loads();
  // The interaction matrix (block_rows rows of row_length). 0, or -1 (broken basis chain
  // or stopped).
  int fill_matrix(int row_length, safe_array<complex>& target, double lumped);
  // The excitation vector of one pass (kinds and parameters as prepare_excitation gives).
  // 0; -1 when a slope source cannot be formed (error record filled).
  int fill_excitation(double p1, double p2, double p3, double p4, double p5, double p6, double amplitude, int kind,
                      safe_array<complex>& rhs);
  // Solves the structure with its lines and networks and writes the source records. 0;
  // negative when a line cannot be formed, the network system is singular or stopped, or
  // a solution is not finite.
  int solve_network(safe_array<complex>& factored, safe_array<int>& factor_pivots, safe_array<complex>& excitation);

  // The input of one source or network connection point after a solution.
  struct source_input {
    int tag = 0;
    int segment = 0;  // from 1
    complex voltage, current, impedance;
    double power = 0.0;
  };
  // Applied-field sources, then slope sources, then network-only points, in list order.
  std::vector<source_input> source_inputs;
  // The caller's segment-current records (one per segment, in segment order); written at
  // every excitation pass when attached. Centres and lengths in wavelengths.
  std::span<SegmentCurrent> segment_current_output;

  // The network system of the current factorisation: kept from the pass that forms it
  // until the next fill, so that later excitations of the same matrix keep the networks.
  struct network_system {
    int size = 0;                // D: 2 x networks + applied sources; 0 none formed
    int point_count = 0;         // network-only points: the factored leading block
    safe_array<complex> matrix;  // element (a, b) at a + b D
    safe_array<int> pivots;
    std::vector<complex> rhs;         // right-hand side of the source points
    std::vector<int> network_points;  // segments without a source
    std::vector<int> source_points;   // segments with an applied source
    std::vector<complex> source_point_voltages;
  };
  network_system networks;
  complex network_impedance;  // V / I of the last source point fed through a network

  // ===== pattern, near field and receiving pattern (nec2/solver/radiation_pattern.cpp,
  // near_field.cpp, rx_pattern.cpp) ========================================================

  // PatternCursor: where the pattern writes its next record. The pattern writes only
  // inside points; a direction beyond it is computed but not stored.
  struct pattern_cursor {
    std::span<PatternPoint> points;
    std::size_t next = 0;
  };
  pattern_cursor PatternCursor;

  // The stored pattern request for the solved currents; true when all directions are
  // done, false when the stop flag ended it. The directions of one phi row are computed
  // on worker threads; records, plot lines, the bar and the stop test stay on this thread.
  bool radiation_pattern(double input_power_value, double network_loss_value);

  // The stored near-field request into near_field_output (room for every point); true
  // when done, false when the stop flag ended it. The points of one grid row are computed
  // on worker threads; plot lines, the bar and the stop test stay on this thread.
  bool near_field_grid();
  // The electric and magnetic field of the solved currents at a point in wavelengths,
  // computed in the given workspace (the grid's points run on worker threads).
  std::array<complex, 3> near_e_at_point(field_workspace& work, double x, double y, double z) const;
  std::array<complex, 3> near_h_at_point(field_workspace& work, double x, double y, double z) const;

  // Received magnitude per incidence direction of the current pass (theta rows, phi
  // columns), written when the print request asks for a receiving pattern.
  safe_array<double> normalization_buffer;
  // After the incidence loops: the normalised receiving pattern, when the print request
  // (flag 2 or more) asks for one. Owned by the context and freed with it.
  void build_rx_pattern();
  void record_received_magnitude();
  std::shared_ptr<const nec_rx_pattern> rx_pattern;

 private:
  bool solution_running_ = false;  // a solution of this context is on the stack
  // The ground the Sommerfeld grids were last completed for; a stopped or failed fill
  // leaves grid_valid_ false, so the next solution fills them again.
  bool grid_valid_ = false;
  double grid_permittivity_ = 0.0, grid_conductivity_ = 0.0, grid_frequency_ = 0.0;
  // Solves the structure with its sections (right-hand side in vector).
  int solve_structure(safe_array<complex>& factored, safe_array<int>& factor_pivots, safe_array<complex>& vector);
  // Recomputes the segment current coefficients from a solved vector. 0; -1 when the stop
  // check, asked as it goes, said so.
  int update_current_coefficients(safe_array<complex>& vector);
  // Solves one section when the loads differ between the symmetric sections.
  void drop_symmetry_for_loads();

  // Checks a two-port end: its segment number, or negative with the error record filled.
  int two_port_segment(int tag, int segment);
  // Adds one line (type 2, crossed 3) or network (type 1); the first of a group clears the
  // list, and a group opened with segment1 == -1 stays empty. 0, or the error of a bad end.
  int add_two_port(int type, int tag1, int segment1, int tag2, int segment2, const std::array<double, 6>& values);
  // Appends one line or network entry.
  void append_network(int type, int segment1, int segment2, const std::array<double, 6>& values);
};

}  // namespace vorlix
