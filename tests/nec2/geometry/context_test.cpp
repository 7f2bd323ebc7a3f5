/*
 * Tests for how nec_context takes card-level inputs over a small prepared structure of two wires
 * and one patch. Each test builds a fresh fixture and usually raises solution_state first, so that
 * it can check the lower state an input leaves behind: 2 for loads, ground and kernel, 3 for
 * sources and lines. Refused inputs return a negative code, fill engine_error and leave the stored
 * lists as they were. A set_frequency call between inputs starts a new group, so the next load,
 * source or network replaces the earlier ones instead of adding to them.
 */
#include <gtest/gtest.h>

#include <memory>

#include "nec2/geometry/nec_context.h"
#include "nec2/geometry/nec_exception.h"
#include "structure_fixture.h"

namespace vorlix {
namespace {

using namespace structure_test;

// A prepared context over tag 3 (4 segments), tag 5 (3 segments) and one patch, as the
// driver leaves it before the card-level inputs.
struct prepared : structure {
  // Wires are added and the context is reset before build(), and size_segment_arrays runs after
  // it, because the sizes it sets depend on the built segment counts that ConstructionAndSizing
  // reads.
  prepared() {
    add(wire(3, 4, 0, 0, 1, 4, 0, 1)).add(wire(5, 3, 0, 0, 3, 3, 0, 3));
    add(card(CardKind::SP, 0, 0, {0, 0, 6, 90, 0, 0.1}));
    context->reset_context();
    built = build();
    context->size_segment_arrays();
  }
  // Holds build()'s return; tests check that it is not negative before trusting any size.
  int built = 0;
};

TEST(CalculationContext, ConstructionAndSizing) {
  prepared p;
  ASSERT_GE(p.built, 0);
  nec_context& c = *p.context;
  // The three ground grids hold four quantities per point: 11×10×4 = 440, 17×5×4 = 340 and 9×8×4 =
  // 288.
  EXPECT_EQ(c.ground_grid.grid1.length(), 440);
  EXPECT_EQ(c.ground_grid.grid2.length(), 340);
  EXPECT_EQ(c.ground_grid.grid3.length(), 288);
  EXPECT_EQ(c.cur_a_re.length(), 8);
  EXPECT_EQ(c.cur_c_im.length(), 8);
  EXPECT_EQ(c.pivots.length(), 9);
  EXPECT_EQ(c.currents.length(), 10);
  EXPECT_EQ(c.equation_count, 9);
  EXPECT_EQ(c.cell_equation_count, 9);
  EXPECT_EQ(c.solution_state, 1);
  EXPECT_EQ(c.last_card, 1);
  EXPECT_EQ(c.pattern_mode, -1);
  EXPECT_EQ(c.near_field_kind, -1);
  EXPECT_EQ(c.current_print, -2);
  EXPECT_EQ(c.charge_print, -1);
  // The default 299.8 MHz is the frequency at which the wavelength is 1 m, the same 299.8/f
  // relation the ground tests use.
  EXPECT_DOUBLE_EQ(c.frequency_mhz, 299.8);
  EXPECT_DOUBLE_EQ(c.lumped_distance, 1.0);
  EXPECT_EQ(c.ground.ground_mode, 1);
  EXPECT_FALSE(c.extended_kernel);
}

TEST(CalculationContext, FrequencyInput) {
  prepared p;
  nec_context& c = *p.context;
  c.solution_state = 5;
  c.impedance_norm = 1;
  c.norm_impedance = 50;
  // Setting a frequency drops solution_state to 1 and clears norm_impedance, even though it was
  // set to 50 just before.
  c.set_frequency(1, 0, 14.2, 0.5);
  EXPECT_EQ(c.frequency_count, 1);
  EXPECT_EQ(c.frequency_step_kind, 1);
  EXPECT_DOUBLE_EQ(c.frequency_mhz, 14.2);
  EXPECT_DOUBLE_EQ(c.norm_impedance, 0.0);
  EXPECT_EQ(c.solution_state, 1);
  // This call passes no positive count, and one frequency is still stored.
  c.set_frequency(0, -4, 7.0, 0.0);
  EXPECT_EQ(c.frequency_count, 1);
}

TEST(CalculationContext, LoadsFormGroups) {
  prepared p;
  nec_context& c = *p.context;
  c.solution_state = 5;
  EXPECT_EQ(c.add_load(0, 3, 1, 2, 10, 1e-6, 0), 0);
  EXPECT_EQ(c.solution_state, 2);
  EXPECT_EQ(c.add_load(4, 5, 5, 0, 50, 20, 0), 0);
  ASSERT_EQ(c.load_count, 2);
  EXPECT_EQ(c.load_last[1], 5);  // last 0 is the first segment
  EXPECT_DOUBLE_EQ(c.load_l[1], 20);
  // A refused load returns -3, and the four engine_error fields carry its details.
  EXPECT_EQ(c.add_load(0, 0, 5, 3, 1, 0, 0), -3);
  EXPECT_EQ(c.engine_error.group, 2);
  EXPECT_EQ(c.engine_error.code, 5);
  EXPECT_EQ(c.engine_error.parameter, 3);
  EXPECT_EQ(c.engine_error.extra, 2);
  EXPECT_EQ(c.load_count, 2);  // the refused load is not kept
  EXPECT_EQ(c.load_kind.length(), 2);

  // A new frequency closes the load group, so the next add_load starts the list again.
  c.set_frequency(0, 1, 10, 0);
  EXPECT_EQ(c.add_load(1, 3, 2, 2, 1, 0, 0), 0);
  EXPECT_EQ(c.load_count, 1);  // a new group replaced the loads

  c.set_frequency(0, 1, 10, 0);
  // Load kind -1 empties the list.
  EXPECT_EQ(c.add_load(-1, 0, 0, 0, 0, 0, 0), 0);
  EXPECT_EQ(c.load_count, 0);
}

TEST(CalculationContext, GroundAndKernelLowerTheSolutionToTheMatrix) {
  prepared p;
  nec_context& c = *p.context;
  c.solution_state = 5;
  c.set_ground(0, 0, 13, 0.005, 0, 0, 0, 0);
  EXPECT_EQ(c.ground.ground_mode, 2);
  EXPECT_DOUBLE_EQ(c.ground.permittivity, 13);
  EXPECT_EQ(c.last_card, 4);
  EXPECT_EQ(c.solution_state, 2);
  // Ground kind 2 with 4 radials is refused by throwing, the same case that the ground tests
  // refuse for a Sommerfeld ground.
  EXPECT_THROW(c.set_ground(2, 4, 13, 0.005, 10, 0.001, 0, 0), nec_exception);
  c.solution_state = 5;
  // An argument of 0 turns the extended kernel on and -1 turns it off; either way the solution
  // must go back to the matrix.
  c.set_extended_kernel(0);
  EXPECT_TRUE(c.extended_kernel);
  EXPECT_EQ(c.solution_state, 2);
  EXPECT_EQ(c.last_card, 1);
  c.set_extended_kernel(-1);
  EXPECT_FALSE(c.extended_kernel);
}

TEST(CalculationContext, VoltageSources) {
  prepared p;
  nec_context& c = *p.context;
  c.solution_state = 5;
  EXPECT_EQ(c.add_source(0, 3, 2, 0, 1, 0, 0, 0, 0, 0), 0);
  EXPECT_EQ(c.solution_state, 3);
  // Option 11 on a 1e-21 volt source stores a zero voltage and sets both impedance_norm and
  // ex_option_tens to 1.
  EXPECT_EQ(c.add_source(0, 5, 1, 11, 1e-21, 0, 0, 0, 0, 0), 0);
  ASSERT_EQ(c.applied_source_count, 2);
  EXPECT_EQ(c.applied_source_segment[0], 2);
  EXPECT_EQ(c.applied_source_segment[1], 5);
  EXPECT_EQ(c.applied_source_voltage[1], std::complex<double>(0, 0));
  EXPECT_EQ(c.impedance_norm, 1);
  EXPECT_EQ(c.ex_option_tens, 1);
  // Adding a norm impedance of 50 raises impedance_norm to 2.
  EXPECT_EQ(c.add_source(0, 5, 2, 11, 1, 0, 50, 0, 0, 0), 0);
  EXPECT_EQ(c.impedance_norm, 2);
  // Kind 5 goes to the slope-source list, with the fifth and sixth values as its complex voltage.
  EXPECT_EQ(c.add_source(5, 0, 7, 0, 0, 2, 0, 0, 0, 0), 0);
  ASSERT_EQ(c.slope_source_count, 1);
  EXPECT_EQ(c.slope_source_segment[0], 7);
  EXPECT_EQ(c.slope_source_voltage[0], std::complex<double>(0, 2));
  EXPECT_EQ(c.excitation_kind, 5);

  // Refused sources leave the lists as they were.
  EXPECT_LT(c.add_source(0, 0, 8, 0, 1, 0, 0, 0, 0, 0), 0);
  // Segment 8 is past the fixture's 4 + 3 = 7 wire segments.
  EXPECT_EQ(c.engine_error.code, 1);
  EXPECT_EQ(c.engine_error.parameter, 8);
  EXPECT_LT(c.add_source(0, 9, 1, 0, 1, 0, 0, 0, 0, 0), 0);
  // Tag 9 names no wire.
  EXPECT_EQ(c.engine_error.code, 2);
  EXPECT_LT(c.add_source(7, 3, 1, 0, 1, 0, 0, 0, 0, 0), 0);
  EXPECT_EQ(c.applied_source_count, 3);
  EXPECT_EQ(c.slope_source_count, 1);
  EXPECT_EQ(c.excitation_kind, 5);

  // An incident wave replaces the voltage sources.
  c.network_solved = 1;
  EXPECT_EQ(c.add_source(1, 19, 37, 0, 10, 20, 30, 5, 10, 0.5), 0);
  EXPECT_EQ(c.applied_source_count, 0);
  EXPECT_EQ(c.slope_source_count, 0);
  EXPECT_EQ(c.network_solved, 0);
  EXPECT_EQ(c.theta_count, 19);
  EXPECT_EQ(c.phi_count, 37);
  EXPECT_DOUBLE_EQ(c.theta_start, 10);
  EXPECT_DOUBLE_EQ(c.axial_ratio, 0.5);

  c.set_frequency(0, 1, 10, 0);
  EXPECT_EQ(c.add_source(0, 0, 1, 0, 1, 0, 0, 0, 0, 0), 0);
  EXPECT_EQ(c.applied_source_count, 1);  // a new group
}

TEST(CalculationContext, LinesAndNetworks) {
  prepared p;
  nec_context& c = *p.context;
  c.network_solved = 1;
  c.solution_state = 5;
  // The negative impedance -50 is stored as 50. The ends become absolute segments: tag 3 segment 1
  // is 1, and tag 5 segment 3 is 4 + 3 = 7.
  EXPECT_EQ(c.add_transmission_line(3, 1, 5, 3, -50, 2, 0, 0, 0, 0), 0);
  EXPECT_EQ(c.solution_state, 3);
  EXPECT_EQ(c.network_solved, 0);
  EXPECT_EQ(c.add_transmission_line(3, 2, 0, 6, 0, 1, 0.1, 0.2, 0.3, 0.4), 0);
  EXPECT_EQ(c.add_network(0, 1, 0, 2, 1, 2, 3, 4, 5, 6), 0);
  ASSERT_EQ(c.network_count, 3);
  EXPECT_EQ(c.net_type[0], 3);
  EXPECT_DOUBLE_EQ(c.net_x11r[0], 50);
  EXPECT_EQ(c.net_segment1[0], 1);
  EXPECT_EQ(c.net_segment2[0], 7);
  EXPECT_EQ(c.net_type[1], 3);
  EXPECT_DOUBLE_EQ(c.net_x22i[1], 0.4);
  EXPECT_EQ(c.net_type[2], 1);
  EXPECT_DOUBLE_EQ(c.net_x12i[2], 4);

  // Ends that name no segment are refused at input.
  EXPECT_LT(c.add_transmission_line(3, 1, 0, 8, 50, 1, 0, 0, 0, 0), 0);
  EXPECT_EQ(c.engine_error.code, 1);
  EXPECT_EQ(c.engine_error.parameter, 8);
  // Tag 9 does not exist, so this is code 2. The next call is refused for its segment 0 under tag
  // 0.
  EXPECT_LT(c.add_network(9, 1, 0, 2, 1, 0, 0, 0, 1, 0), 0);
  EXPECT_EQ(c.engine_error.code, 2);
  EXPECT_LT(c.add_network(0, 0, 0, 2, 1, 0, 0, 0, 1, 0), 0);
  EXPECT_EQ(c.network_count, 3);

  c.set_frequency(0, 1, 10, 0);
  // A network of kind -1 after a new frequency empties the list.
  EXPECT_EQ(c.add_network(0, -1, 0, 0, 0, 0, 0, 0, 0, 0), 0);
  EXPECT_EQ(c.network_count, 0);
}

TEST(CalculationContext, PatternRequestDigits) {
  prepared p;
  nec_context& c = *p.context;
  struct digits_case {
    int mode, thetas, phis, xnda;
    int x, n, d, a;
  };
  const digits_case cases[] = {
      {0, 19, 37, 1000, 1, 0, 0, 0}, {0, 1, 91, 52, 0, 0, 1, 0},  {0, 2, 2, 1312, 1, 3, 1, 2},
      {1, 2, 2, 1312, 1, 3, 1, 0},   {0, 0, 0, 5000, 1, 0, 0, 0},
  };
  for (const digits_case& k : cases) {
    c.solution_state = 4;
    // The fourth argument is split into the x, n, d and a digits. Values out of range do not pass
    // straight through: 5000 gives x 1, 52 gives d 1 and a 0, and mode 1 zeroes a.
    c.set_pattern_request(k.mode, k.thetas, k.phis, k.xnda, 90, 0, -5, 10, 0, 0);
    EXPECT_EQ(c.pattern_opt_x, k.x) << k.xnda;
    EXPECT_EQ(c.pattern_opt_n, k.n) << k.xnda;
    EXPECT_EQ(c.pattern_opt_d, k.d) << k.xnda;
    EXPECT_EQ(c.pattern_opt_a, k.a) << k.xnda;
    EXPECT_EQ(c.solution_state, 4);
    EXPECT_EQ(c.last_card, 10);
  }
  // The last case asks for 0 thetas and 0 phis, and each is stored as 1. The negative theta step
  // is kept as given.
  EXPECT_EQ(c.pattern_theta_count, 1);
  EXPECT_EQ(c.pattern_phi_count, 1);
  EXPECT_DOUBLE_EQ(c.pattern_theta_step, -5);
}

TEST(CalculationContext, ResetEmptiesTheSources) {
  prepared p;
  nec_context& c = *p.context;
  c.add_source(0, 3, 1, 1, 1, 0, 0, 0, 0, 0);
  c.theta_count = 4;
  c.matrix_size = 100;
  // The reset clears sources, counts and sizes alike, and last_card returns to 1.
  c.reset_context();
  EXPECT_EQ(c.applied_source_count, 0);
  EXPECT_EQ(c.applied_source_segment.length(), 0);
  EXPECT_EQ(c.impedance_norm, 0);
  EXPECT_EQ(c.theta_count, 0);
  EXPECT_EQ(c.matrix_size, 0);
  EXPECT_EQ(c.last_card, 1);
}

}  // namespace
}  // namespace vorlix
