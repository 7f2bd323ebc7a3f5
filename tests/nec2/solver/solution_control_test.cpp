// The state machine's bookkeeping: sweeps, line lengths, ground constants, states.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "solution_fixture.h"

namespace vorlix {
namespace {

using namespace solution_test;

TEST(SolutionControl, MultiplicativeSweepRescalesAndRefillsPerFrequency) {
  solution s = dipole(5.0, 11, 0.01);
  nec_context& c = s.prepare(-1, 0, 0, 10.0);
  // Multiplicative stepping: three frequencies from 10 MHz, each twice the last, and the context
  // keeps the state of the last one.
  c.set_frequency(1, 3, 10.0, 2.0);
  ASSERT_EQ(c.add_source(0, 1, 6, 0, 1.0, 0, 0, 0, 0, 0), 0);
  ASSERT_EQ(c.run_solution(false), 0);
  EXPECT_DOUBLE_EQ(c.frequency_mhz, 40.0);  // 10, 20, 40
  EXPECT_DOUBLE_EQ(c.wavelength, 299.8 / 40.0);
  // Segment lengths are kept in wavelengths: 5/11 m over 299.8/40 = 7.495 m gives about 0.0606.
  EXPECT_NEAR(c.geometry.seg_length[0], 5.0 / 11 / c.wavelength, 1e-12);  // scaled to the last one
  EXPECT_EQ(c.frequency_count, 3);
  EXPECT_EQ(c.solution_state, solution_step::complete);
}

TEST(SolutionControl, LineWithoutLengthTakesTheDistanceOfItsSegments) {
  solution s;
  s.add(wire(1, 1, 0, 0, -0.05, 0, 0, 0.05, 0.001)).add(wire(2, 1, 0.5, 1.2, -0.05, 0.5, 1.2, 0.05, 0.001));
  nec_context& c = s.prepare();
  ASSERT_EQ(c.add_source(0, 1, 1, 0, 1.0, 0, 0, 0, 0, 0), 0);
  // A length of 0 takes the distance between the two segment centres: (0, 0, 0) and (0.5, 1.2, 0)
  // are sqrt(0.25 + 1.44) = 1.3 m apart.
  ASSERT_EQ(c.add_transmission_line(1, 1, 2, 1, 50.0, 0.0, 0, 0, 0, 0), 0);
  ASSERT_EQ(c.run_solution(false), 0);
  EXPECT_DOUBLE_EQ(c.net_x11i[0], 1.3);  // metres
}

TEST(SolutionControl, GroundConstantsOfTheFrequency) {
  // -10 at 299.8 MHz (1 m): stored as 10 / 59.96 S/m, epsilon = 13 - j10.
  solution s;
  s.add(wire(1, 5, 0, 0, 0.5, 0, 0, 1.0, 0.001));
  nec_context& c = s.prepare(0, 13.0, -10.0);
  ASSERT_EQ(c.add_source(0, 1, 3, 0, 1.0, 0, 0, 0, 0, 0), 0);
  ASSERT_EQ(c.run_solution(false), 0);
  EXPECT_DOUBLE_EQ(c.ground.conductivity, 10.0 / 59.96);
  // The surface impedance ratio is 1 / sqrt(epsilon) of the complex permittivity.
  const cdouble ratio = 1.0 / std::sqrt(cdouble(13.0, -10.0));
  EXPECT_LT(std::abs(c.impedance_ratio - ratio), 1e-12);
  EXPECT_EQ(c.image_factor, cdouble(1.0, 0.0));
  EXPECT_EQ(c.ground_wave_record.surface_ratio, c.impedance_ratio);
}

// Counts the stop checks: once per fill row and factorisation column.
class message_counter : public StopCheck {
 public:
  // Counts every call and never asks to stop, so the run goes on to the end.
  bool StopRequested() override {
    ++calls;
    return false;
  }
  int calls = 0;
};

TEST(SolutionControl, SourceChangeSolvesAgainWithoutAFill) {
  solution s = dipole(0.5, 21, 0.001);
  nec_context& c = s.prepare();
  message_counter counter;
  c.host.stop = &counter;
  ASSERT_EQ(c.add_source(0, 1, 11, 0, 1.0, 0, 0, 0, 0, 0), 0);
  ASSERT_EQ(c.run_solution(false), 0);
  EXPECT_GT(counter.calls, 0);
  const cdouble first = s.impedance();
  // The next source opens a new group instead of adding to the last one, and the state falls back
  // only to excitation, so the factored matrix is kept.
  c.last_card = card_input::frequency;  // a new source group
  ASSERT_EQ(c.add_source(0, 1, 11, 0, 2.0, 0, 0, 0, 0, 0), 0);
  EXPECT_EQ(c.solution_state, solution_step::excitation);
  counter.calls = 0;
  ASSERT_EQ(c.run_solution(false), 0);
  EXPECT_EQ(counter.calls, 0);  // neither filled nor factored again
  EXPECT_LT(std::abs(s.impedance() - first), 1e-12 * std::abs(first));
  // With the impedance unchanged, the 2 V source drives a current of 2 / |Z|.
  EXPECT_NEAR(std::abs(c.source_inputs[0].current), 2.0 / std::abs(first), 1e-15);
}

TEST(SolutionControl, PlotCardTakesOneCurrentLinePerSegmentThenThePatches) {
  solution s;
  s.add(card(CardKind::SP, 0, 0, {0, 0, 0.5, 90, 0, 0.04})).add(wire(1, 3, 0, 0, 0.5, 0, 0, 0.8, 0.001));
  nec_context& c = s.prepare();
  auto file = std::make_unique<std::ostringstream>();
  // The reference is taken before ownership moves to the plot card, which keeps the stream alive
  // for reading after the run.
  const std::ostringstream& text = *file;
  c.plot_card.attach_file(std::move(file));  // the build chose currents
  ASSERT_EQ(c.add_source(0, 1, 2, 0, 1.0, 0, 0, 0, 0, 0), 0);
  ASSERT_EQ(c.run_solution(false), 0);
  std::istringstream lines(text.str());
  std::string line;
  std::vector<int> values_per_line;
  // Counts the numbers on each line to find which lines belong to segments and which to patches.
  while (std::getline(lines, line)) {
    std::istringstream numbers(line);
    double v;
    int count = 0;
    while (numbers >> v) ++count;
    values_per_line.push_back(count);
  }
  // Three segments (real, imaginary), then four quarter patches (x, y, z as pairs).
  const std::vector<int> expected = {2, 2, 2, 6, 6, 6, 6};
  EXPECT_EQ(values_per_line, expected);
  std::istringstream first(text.str());
  double re = 0, im = 0;
  // The first line starts with the real and imaginary parts of the first segment's current.
  first >> re >> im;
  // Phase is in degrees, so it is turned into radians before the cosine.
  const double expected_re = s.segment_currents[0].Magnitude * std::cos(to_radians(s.segment_currents[0].Phase));
  EXPECT_NEAR(re, expected_re, 1e-5 * std::abs(expected_re));  // six significant digits in the file
}

}  // namespace
}  // namespace vorlix
