// Faults of the solution steps, and what they do now.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "nec2/geometry/geometry_error.h"
#include "nec2/geometry/nec_exception.h"
#include "nec2/solver/solution_error.h"
#include "solution_fixture.h"
#include "tests/support/stop_check.h"

namespace vorlix {
namespace {

using namespace solution_test;
using solution_error::solution_group;

// Calls an action at one chosen stop check (0: never), counts the checks and never stops.
class pump_action : public StopCheck {
 public:
  pump_action(int at_call, std::function<void()> action) : at_call_(at_call), action_(std::move(action)) {}
  bool StopRequested() override {
    if (++calls == at_call_) action_();
    return false;
  }
  int calls = 0;

 private:
  int at_call_;
  std::function<void()> action_;
};

std::array<int, 3> error_triple(const nec_context& c) {
  return {c.engine_error.group, c.engine_error.code, c.engine_error.parameter};
}

TEST(SolutionFaults, SolutionReenteredFromItsOwnLoopFailsAndChangesNothing) {
  solution plain = fed_dipole();
  ASSERT_EQ(plain.context->run_solution(false), 0);

  solution s = fed_dipole();
  nec_context& c = *s.context;
  int inner = 0;
  bool near_field = true;
  std::array<int, 3> inner_error{};
  pump_action pump(3, [&] {
    inner = c.run_solution(false);
    inner_error = error_triple(c);
    near_field = c.request_near_e_field(0, 2, 2, 2, 0, 0, 0, 1, 1, 1);
  });
  c.host.stop = &pump;
  ASSERT_EQ(c.run_solution(false), 0);
  EXPECT_EQ(inner, -1);
  EXPECT_EQ(inner_error, (std::array<int, 3>{solution_group, solution_error::reentered, engine_error_none}));
  EXPECT_FALSE(near_field);
  EXPECT_EQ(c.near_field_kind, -1);  // the inner request stored nothing
  EXPECT_EQ(s.impedance(), plain.impedance());
}

struct load_fault {
  const char* name;
  int kind, tag, first, last;
  double r, l, c;
  int result;
  std::array<int, 3> error;
};

TEST(SolutionFaults, BadLoadsFailTheRunWithTheirCode) {
  const load_fault cases[] = {
      {"kind below 0", -1, 1, 1, 1, 10, 0, 0, -1, {0, -1, 2}},
      {"kind above 5", 6, 1, 1, 1, 10, 0, 0, -1, {0, 6, 2}},
      {"parallel load without any element", 1, 1, 3, 3, 0, 0, 0, -1, {solution_group, solution_error::load_value, 2}},
      {"parallel load per metre without any element",
       3,
       0,
       2,
       2,
       0,
       0,
       0,
       -1,
       {solution_group, solution_error::load_value, 2}},
      {"conductivity of 0", 5, 0, 0, 0, 0, 0, 0, -1, {solution_group, solution_error::load_value, 2}},
      {"negative conductivity", 5, 0, 0, 0, -5e7, 0, 0, -1, {solution_group, solution_error::load_value, 2}},
      {"range from segment 0", 4, 0, 0, 5, 10, 0, 0, -2, {solution_group, solution_error::load_range, 2}},
      {"range past the last segment", 4, 0, 20, 22, 10, 0, 0, -2, {solution_group, solution_error::load_range, 2}},
      {"tag no wire has", 4, 7, 1, 1, 10, 0, 0, -2, {1, 7, engine_error_none}},
      {"range past the segments of its tag", 4, 1, 22, 25, 10, 0, 0, -2, {1, 1, engine_error_none}},
  };
  for (const load_fault& f : cases) {
    solution s = dipole(0.5, 21, 0.001);
    nec_context& c = s.prepare();
    ASSERT_EQ(c.add_source(0, 1, 11, 0, 1.0, 0, 0, 0, 0, 0), 0);
    // A first, valid load (a kind of -1 opening a group would only clear the loads): the
    // faulty entry is the second.
    ASSERT_EQ(c.add_load(4, 1, 1, 1, 1.0, 0, 0), 0);
    ASSERT_EQ(c.add_load(f.kind, f.tag, f.first, f.last, f.r, f.l, f.c), 0) << f.name;
    EXPECT_EQ(c.run_solution(false), f.result) << f.name;
    EXPECT_EQ(error_triple(c), f.error) << f.name;
    EXPECT_EQ(c.solution_state, solution_step::matrix) << f.name;
  }
}

// Dipoles turned about z into `copies` (rotation), or mirrored in x = 0 and y = 0 (4 copies)
// and z = 0 (8), and the same wires given one by one. A load on the first copy only when load
// is set.
cdouble symmetric_impedance(bool rotation, int copies, bool explicit_wires, bool load) {
  solution s;
  const double x = 0.3, y = 0.2, z = copies == 8 ? 0.3 : 0.0;  // clear of the z = 0 plane it is mirrored in
  if (!explicit_wires) {
    s.add(wire(1, 11, x, y, z - 0.25, x, y, z + 0.25, 0.001));
    s.add(rotation ? card(CardKind::GR, 1, copies) : card(CardKind::GX, 1, copies == 8 ? 111 : 110));
  } else if (rotation) {
    for (int k = 0; k < copies; ++k) {
      const double a = two_pi * k / copies, cx = x * std::cos(a) - y * std::sin(a),
                   cy = x * std::sin(a) + y * std::cos(a);
      s.add(wire(1 + k, 11, cx, cy, -0.25, cx, cy, 0.25, 0.001));
    }
  } else {
    // Each combination of the planes, the first wire unmirrored.
    for (int k = 0; k < copies; ++k) {
      const double sx = (k & 1) != 0 ? -x : x, sy = (k & 2) != 0 ? -y : y, sz = (k & 4) != 0 ? -1.0 : 1.0;
      s.add(wire(1 + k, 11, sx, sy, sz * (z - 0.25), sx, sy, sz * (z + 0.25), 0.001));
    }
  }
  nec_context& c = s.prepare();
  EXPECT_EQ(c.add_source(0, 0, 6, 0, 1.0, 0, 0, 0, 0, 0), 0);
  if (load) {
    EXPECT_EQ(c.add_load(4, 0, 3, 3, 50.0, 25.0, 0), 0);
  }
  EXPECT_EQ(c.run_solution(false), 0);
  if (!explicit_wires) {
    EXPECT_EQ(c.symmetry_sections, load ? 1 : copies);  // the load breaks the symmetry
  }
  return s.impedance();
}

TEST(SolutionFaults, SymmetricStructuresEqualTheirExplicitWiresAlsoWithALoadOnOneCopy) {
  // Seven turns pass k j = 7 in most products of the transforms; three planes give 8 sections.
  const std::pair<bool, int> symmetries[] = {{true, 4}, {true, 7}, {false, 4}, {false, 8}};
  for (const auto& [rotation, copies] : symmetries) {
    for (bool load : {false, true}) {
      const cdouble sym = symmetric_impedance(rotation, copies, false, load);
      const cdouble plain = symmetric_impedance(rotation, copies, true, load);
      // Rounding of the section transform and of copied coordinates only.
      EXPECT_LT(std::abs(sym - plain), 1e-9 * std::abs(plain)) << rotation << " " << copies << " " << load;
    }
  }
}

TEST(SolutionFaults, MirroredWiresAndPatchesEqualTheirExplicitCopies) {
  auto run = [](bool mirrored) {
    solution s;
    const double x = 0.3, y = 0.2;
    if (mirrored) {
      s.add(wire(1, 11, x, y, -0.25, x, y, 0.25, 0.001));
      s.add(card(CardKind::SP, 0, 0, {x + 0.2, y + 0.1, 0.0, 90, 0, 0.01}));
      s.add(card(CardKind::GX, 1, 110));
    } else {
      const double sx[] = {1, 1, -1, -1}, sy[] = {1, -1, 1, -1};
      for (int k = 0; k < 4; ++k)
        s.add(wire(1 + k, 11, sx[k] * x, sy[k] * y, -0.25, sx[k] * x, sy[k] * y, 0.25, 0.001));
      for (int k = 0; k < 4; ++k)
        s.add(card(CardKind::SP, 0, 0, {sx[k] * (x + 0.2), sy[k] * (y + 0.1), 0.0, 90, 0, 0.01}));
    }
    nec_context& c = s.prepare();
    EXPECT_EQ(c.add_source(0, 0, 6, 0, 1.0, 0, 0, 0, 0, 0), 0);
    EXPECT_EQ(c.run_solution(false), 0);
    EXPECT_EQ(c.symmetry_sections, mirrored ? 4 : 1);
    return s.impedance();
  };
  const cdouble sym = run(true), plain = run(false);
  // The patch unknowns are reordered section by section in the block solution.
  EXPECT_LT(std::abs(sym - plain), 1e-9 * std::abs(plain));
}

TEST(SolutionFaults, PlaneSymmetryWithASectionCountNoPowerOfTwoIsRefused) {
  nec_context c;
  c.symmetry_sections = 3;
  try {
    c.setup_symmetry(2, 6, 12, 1);
    FAIL() << "no exception";
  } catch (const nec_exception& e) {
    EXPECT_EQ(std::string(e.what()), "Undefined Error");
  }
  // Rotation into three sections is fine.
  c.setup_symmetry(2, 6, 12, -1);
  EXPECT_EQ(c.section_transform.sections(), 3);
  EXPECT_NEAR(std::arg(c.section_transform(1, 2)), std::arg(exp_j(4 * pi / 3)), 1e-15);
  // Two planes give the 4 x 4 sign matrix.
  c.symmetry_sections = 4;
  c.setup_symmetry(2, 8, 16, 1);
  const int signs[4][4] = {{1, 1, 1, 1}, {1, -1, 1, -1}, {1, 1, -1, -1}, {1, -1, -1, 1}};
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) EXPECT_EQ(c.section_transform(i, j), cdouble(signs[i][j], 0)) << i << j;
  // Sections that do not divide the columns.
  EXPECT_THROW(c.setup_symmetry(2, 6, 12, -1), nec_exception);
}

TEST(SolutionFaults, TwoAppliedSourcesOnOneSegmentAdd) {
  auto run = [](std::vector<double> volts) {
    solution s = dipole(0.5, 21, 0.001);
    nec_context& c = s.prepare();
    for (double v : volts) EXPECT_EQ(c.add_source(0, 1, 11, 0, v, 0, 0, 0, 0, 0), 0);
    EXPECT_EQ(c.run_solution(false), 0);
    return s.segment_currents[10].Magnitude;
  };
  EXPECT_NEAR(run({1.0, 2.0}), run({3.0}), 1e-15);
}

TEST(SolutionFaults, CurrentElementAtASegmentCentreLeavesThatSegmentWithoutField) {
  solution s = fed_dipole();
  nec_context& c = *s.context;
  ASSERT_EQ(c.run_solution(false), 0);  // leaves the solved currents in the vector
  // The element at the centre of segment 11 (z = 0), along the wire.
  ASSERT_EQ(c.fill_excitation(0.0, 0.0, 0.0, pi / 2, 0.0, 0.01, 1.0, 4, c.currents), 0);
  EXPECT_EQ(c.currents[10], cdouble(0.0, 0.0));
  EXPECT_NE(c.currents[9], cdouble(0.0, 0.0));
}

TEST(SolutionFaults, PlaneWaveDirectionsAreSolvedOnceAndNotAgainFromStateFour) {
  solution s = dipole(0.5, 21, 0.001);
  nec_context& c = s.prepare();
  ASSERT_EQ(c.add_source(1, 3, 2, 0, 30.0, 10.0, 0.0, 20.0, 45.0, 0), 0);
  ASSERT_EQ(c.run_solution(false), 0);
  EXPECT_EQ(c.excitation_pass, 7);  // one past the sixth pass: theta fastest, three by two
  EXPECT_EQ(c.incidence_theta, 30.0);
  EXPECT_EQ(c.incidence_phi, 10.0);
  EXPECT_EQ(c.solution_state, solution_step::complete);
  ASSERT_EQ(c.run_solution(true), 0);
  EXPECT_EQ(c.excitation_pass, 7);  // nothing solved again
}

TEST(SolutionFaults, PlaneWaveOfMoreDirectionsThanTheEngineComputesIsRefused) {
  struct excitation {
    int type, theta_count, phi_count;
    bool taken;
  };
  const int most = std::numeric_limits<int>::max();
  const std::vector<excitation> cases = {
      {1, 1000, 1000, true}, {1, 1001, 1000, false}, {2, most, 1, false},
      {3, 1, most, false},   {1, -5, 1000000, true},  // a count below 1 is one direction
      {4, most, most, true},                          // a current element has one direction whatever its counts
  };
  for (const excitation& e : cases) {
    SCOPED_TRACE(std::to_string(e.type) + ": " + std::to_string(e.theta_count) + " x " + std::to_string(e.phi_count));
    solution s = fed_dipole();
    nec_context& c = *s.context;
    const int result = c.add_source(e.type, e.theta_count, e.phi_count, 0, 0, 0, 0, 1, 1, 0);
    if (e.taken) {
      EXPECT_EQ(result, 0);
      EXPECT_EQ(c.excitation_kind, e.type);
      continue;
    }
    EXPECT_LT(result, 0);
    EXPECT_EQ(error_triple(c), (std::array<int, 3>{geometry_code::card_error, geometry_code::too_many_directions,
                                                   static_cast<int>(kIncidenceDirectionCapacity)}));
    EXPECT_EQ(c.excitation_kind, 0);  // the voltage source stays
    EXPECT_EQ(c.applied_source_count, 1);
  }
}

TEST(SolutionFaults, StopBetweenIncidenceDirectionsEndsTheRunAndALaterRunSolvesThemAll) {
  // Three theta by two phi directions; on one thread the fill and factorisation read the
  // token a fixed number of times, then each direction after the first once.
  auto plane_wave = [](int theta_count, int phi_count) {
    solution s = dipole(0.5, 5, 0.001);
    nec_context& c = s.prepare();
    EXPECT_EQ(c.add_source(1, theta_count, phi_count, 0, 30.0, 10.0, 0.0, 20.0, 45.0, 0), 0);
    c.thread_count = 1;
    return s;
  };
  auto checks = [&](int theta_count, int phi_count) {
    solution s = plane_wave(theta_count, phi_count);
    test::StopAtCheck count_only;
    s.context->host.stop = &count_only;
    EXPECT_EQ(s.context->run_solution(false), 0);
    return count_only.calls;
  };
  const int single = checks(1, 1);
  EXPECT_EQ(checks(3, 2) - single, 5);

  solution plain = plane_wave(3, 2);
  ASSERT_EQ(plain.context->run_solution(false), 0);
  solution s = plane_wave(3, 2);
  nec_context& c = *s.context;
  test::StopAtCheck stop(single + 3);  // after the fourth direction, the first of the second phi
  c.host.stop = &stop;
  EXPECT_EQ(c.run_solution(false), -1);
  EXPECT_EQ(stop.calls, single + 3);
  EXPECT_EQ(c.solution_state, solution_step::excitation);
  EXPECT_EQ(c.incidence_theta, 30.0);
  EXPECT_EQ(c.incidence_phi, 10.0);

  c.host.stop = nullptr;
  ASSERT_EQ(c.run_solution(false), 0);
  EXPECT_EQ(c.excitation_pass, 7);
  for (std::size_t i = 0; i < s.segment_currents.size(); ++i)
    EXPECT_EQ(s.segment_currents[i].Magnitude, plain.segment_currents[i].Magnitude) << i;
}

TEST(SolutionFaults, StructureThatFailedToBuildIsNotSolved) {
  solution s;
  s.add(wire(1, 1, -0.05, 0, 0, 0.05, 0, 0, 0.001));  // lies in the ground plane
  nec_context& c = s.prepare(1);
  ASSERT_EQ(c.geometry.segment_count, 1);
  EXPECT_EQ(c.run_solution(false), -1);
  EXPECT_EQ(error_triple(c), (std::array<int, 3>{solution_group, solution_error::no_structure, engine_error_none}));
}

TEST(SolutionFaults, MatrixPastTheIntRangeIsRefusedAsAnAllocationFailureWithoutOverflow) {
  // 46341 segments: 46341^2 elements, past the int range (an int product would wrap, which
  // the checked build reports). The run asks the array for that size and is refused before
  // anything is allocated or filled.
  solution s;
  s.context->geometry.equation_limit = 46341;
  s.add(wire(1, 46341, 0, 0, 0, 0, 0, 100));
  nec_context& c = s.prepare();
  ASSERT_EQ(c.geometry.segment_count, 46341);
  c.add_source(0, 1, 1, 0, 1.0, 0, 0, 0, 0, 0);
  EXPECT_THROW((void)c.run_solution(false), std::bad_array_new_length);
  EXPECT_EQ(c.matrix.length(), 0);
}

TEST(SolutionFaults, StoppedFillEndsTheRunAndALaterRunRepeatsIt) {
  solution s = fed_dipole();
  nec_context& c = *s.context;
  test::StopAtCheck pump(5);
  c.host.stop = &pump;
  EXPECT_EQ(c.run_solution(false), -1);
  EXPECT_EQ(pump.calls, 5);  // no row started after the stop
  EXPECT_EQ(c.solution_state, solution_step::matrix);
  c.host.stop = nullptr;
  ASSERT_EQ(c.run_solution(false), 0);
  EXPECT_LT(std::abs(s.impedance() - cdouble(84.82, 48.03)), 0.01);
}

// ---- networks ----

TEST(SolutionFaults, EverySourceAndConnectionPointGetsItsRecordInOrder) {
  // 35 sources (more than the 30 records the network step once had room for), two
  // network-only points, a slope source.
  solution s;
  s.add(wire(1, 81, 0, 0, -2.0, 0, 0, 2.0, 0.001));
  nec_context& c = s.prepare();
  for (int k = 0; k < 35; ++k) ASSERT_EQ(c.add_source(0, 1, 2 + 2 * k, 0, 1.0, 0, 0, 0, 0, 0), 0);
  ASSERT_EQ(c.add_source(5, 1, 75, 0, 1.0, 0, 0, 0, 0, 0), 0);
  ASSERT_EQ(c.add_network(1, 77, 1, 79, 0.01, 0, 0.002, 0, 0.01, 0), 0);
  ASSERT_EQ(c.add_transmission_line(1, 2, 1, 80, 50, 0.3, 0, 0, 0, 0), 0);
  ASSERT_EQ(c.run_solution(false), 0);
  ASSERT_EQ(c.source_inputs.size(), 35u + 1u + 3u);
  for (int k = 0; k < 35; ++k) EXPECT_EQ(c.source_inputs[k].segment, 2 + 2 * k);
  EXPECT_EQ(c.source_inputs[35].segment, 75);
  EXPECT_EQ(c.source_inputs[36].segment, 77);
  EXPECT_EQ(c.source_inputs[37].segment, 79);
  EXPECT_EQ(c.source_inputs[38].segment, 80);
}

TEST(SolutionFaults, NetworksStayWithTheFactorisationForLaterExcitations) {
  auto run = [](int theta_count) {
    solution s;
    s.add(wire(1, 21, 0, 0, -0.25, 0, 0, 0.25, 0.001)).add(wire(2, 5, 1.0, 0, -0.2, 1.0, 0, 0.2, 0.001));
    nec_context& c = s.prepare();
    EXPECT_EQ(c.add_transmission_line(1, 11, 2, 3, 300.0, 0.3, 0, 0, 0, 0), 0);
    // The last direction is theta 90 either way.
    EXPECT_EQ(c.add_source(1, theta_count, 1, 0, theta_count == 1 ? 90.0 : 60.0, 0, 0, 30.0, 0, 0), 0);
    EXPECT_EQ(c.run_solution(false), 0);
    return s.segment_currents[10].Magnitude;
  };
  // The second pass reuses the network system formed by the first.
  EXPECT_NEAR(run(2), run(1), 1e-12 * run(1));
}

TEST(SolutionFaults, NetworksClearedAfterARunNoLongerAct) {
  solution plain = fed_dipole();
  ASSERT_EQ(plain.context->run_solution(false), 0);
  solution s = fed_dipole();
  nec_context& c = *s.context;
  ASSERT_EQ(c.add_transmission_line(1, 11, 1, 3, 50.0, 0.3, 0, 0, 0, 0), 0);
  ASSERT_EQ(c.run_solution(false), 0);
  EXPECT_GT(std::abs(s.impedance() - plain.impedance()), 1.0);
  c.last_card = card_input::frequency;
  ASSERT_EQ(c.add_transmission_line(0, -1, 0, 0, 0, 0, 0, 0, 0, 0), 0);  // a new, empty list
  ASSERT_EQ(c.run_solution(false), 0);
  EXPECT_LT(std::abs(s.impedance() - plain.impedance()), 1e-12 * std::abs(plain.impedance()));
}

TEST(SolutionFaults, LinesAndNetworksThatCannotBeSolvedFailTheRun) {
  struct network_fault {
    const char* name;
    std::function<void(nec_context&)> add;
    std::array<int, 3> error;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const std::vector<network_fault> cases = {
      {"line of zero impedance",
       [](nec_context& c) { c.add_transmission_line(1, 5, 2, 3, 0.0, 0.3, 0, 0, 0, 0); },
       {solution_group, solution_error::line_undefined, 1}},
      {"line of half a wavelength",
       [](nec_context& c) { c.add_transmission_line(1, 5, 2, 3, 50.0, 0.5, 0, 0, 0, 0); },
       {solution_group, solution_error::line_undefined, 1}},
      {"network of undefined admittance",
       [nan](nec_context& c) { c.add_network(1, 5, 2, 3, nan, 0, 0, 0, 0.01, 0); },
       {solution_group, solution_error::network_singular, 1}},
  };
  for (const network_fault& f : cases) {
    solution s;
    s.add(wire(1, 21, 0, 0, -0.25, 0, 0, 0.25, 0.001)).add(wire(2, 5, 1.0, 0, -0.2, 1.0, 0, 0.2, 0.001));
    nec_context& c = s.prepare();
    ASSERT_EQ(c.add_source(0, 1, 11, 0, 1.0, 0, 0, 0, 0, 0), 0);
    f.add(c);
    EXPECT_LT(c.run_solution(false), 0) << f.name;
    EXPECT_EQ(error_triple(c), f.error) << f.name;
  }
}

TEST(SolutionFaults, StopDuringTheNetworkFactorisationStopsTheRun) {
  solution s;
  s.add(wire(1, 21, 0, 0, -0.25, 0, 0, 0.25, 0.001)).add(wire(2, 5, 1.0, 0, -0.2, 1.0, 0, 0.2, 0.001));
  nec_context& c = s.prepare();
  ASSERT_EQ(c.add_source(0, 1, 11, 0, 1.0, 0, 0, 0, 0, 0), 0);
  ASSERT_EQ(c.add_network(1, 5, 2, 3, 0.01, 0, 0.001, 0, 0.01, 0), 0);
  // On one thread the calling thread finishes all 26 fill rows; then the one block of the
  // structure's factorisation, then the network step (each of its checks in
  // StopAfterAnySolutionOfTheNetworkStepStopsTheRun).
  c.thread_count = 1;
  test::StopAtCheck pump(26 + 1 + 1);
  c.host.stop = &pump;
  EXPECT_EQ(c.run_solution(false), -1);
  EXPECT_EQ(pump.calls, 26 + 1 + 1);
}

TEST(SolutionFaults, StopAfterAnySolutionOfTheNetworkStepStopsTheRun) {
  auto networked = [] {
    solution s;
    s.add(wire(1, 21, 0, 0, -0.25, 0, 0, 0.25, 0.001)).add(wire(2, 5, 1.0, 0, -0.2, 1.0, 0, 0.2, 0.001));
    nec_context& c = s.prepare();
    EXPECT_EQ(c.add_source(0, 1, 11, 0, 1.0, 0, 0, 0, 0, 0), 0);
    EXPECT_EQ(c.add_network(1, 5, 2, 3, 0.01, 0, 0.001, 0, 0.01, 0), 0);
    c.thread_count = 1;
    return s;
  };
  solution plain = networked();
  ASSERT_EQ(plain.context->run_solution(false), 0);
  // 26 fill rows and the structure's one factorisation block; then one check after the
  // structure's solution for each of the two network-only points, and the network's
  // factorisation.
  for (const int at : {26 + 1 + 1, 26 + 1 + 2, 26 + 1 + 3}) {
    SCOPED_TRACE(at);
    solution s = networked();
    nec_context& c = *s.context;
    test::StopAtCheck stop(at);
    c.host.stop = &stop;
    EXPECT_EQ(c.run_solution(false), -1);
    EXPECT_EQ(stop.calls, at);
    c.host.stop = nullptr;
    ASSERT_EQ(c.run_solution(false), 0);
    EXPECT_EQ(s.impedance(), plain.impedance());
  }
}

}  // namespace
}  // namespace vorlix
