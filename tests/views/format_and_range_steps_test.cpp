#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "views/format_by_magnitude.h"
#include "views/gain_range_steps.h"

namespace vorlix {
namespace {

TEST(FormatByMagnitudeTest, DecimalsFollowTheMagnitude) {
  const struct {
    double value;
    const char* text;
  } cases[] = {{0.0, "0.0"},     {0.5, "0.500"},   {-0.0042, "-0.004"}, {5.25, "5.25"},
               {-5.25, "-5.25"}, {9.999, "10.00"}, {73.04, "73.0"},     {150.0, "150"},
               {-123.4, "-123"}, {1.0, "1.00"},    {0.0123, "0.012"},   {-150.4, "-150"}};
  for (const auto& c : cases) EXPECT_EQ(FormatByMagnitude(c.value), c.text) << c.value;
}

// One step of a range end and what it leaves.
struct RangeStepCase {
  GainRange start;
  RangeEnd end;
  bool up;
  GainRange after;
  bool redraw;
};

// Repeats one step and lists the ends after each step that redraws.
std::vector<double> Walk(GainRange range, RangeEnd end, bool up, int steps, bool db) {
  std::vector<double> ends;
  for (int i = 0; i < steps; ++i) {
    if (db ? StepDbRange(range, end, up) : StepLinearRange(range, end, up)) {
      ends.push_back(end == RangeEnd::Top ? range.Hi : range.Lo);
    }
  }
  return ends;
}

TEST(GainRangeStepsTest, DbEndsSnapToFiveDbStepsThenMoveByOneAndKeepASpanOfOne) {
  // Top down from -40..0: 5 dB steps while the span stays at least 15, then 1 dB steps to a span of 1.
  std::vector<double> tops = Walk({-40.0, 0.0}, RangeEnd::Top, false, 30, true);
  std::vector<double> expected = {-5, -10, -15, -20, -25, -30};
  for (int t = -31; t >= -39; --t) expected.push_back(t);
  EXPECT_EQ(tops, expected);

  // Top up from 0: multiples of 5 up to 100 and no further.
  tops = Walk({-40.0, 0.0}, RangeEnd::Top, true, 25, true);
  ASSERT_EQ(tops.size(), 25u);
  EXPECT_EQ(tops[0], 5.0);
  EXPECT_EQ(tops[19], 100.0);
  EXPECT_EQ(tops.back(), 100.0);

  const RangeStepCase cases[] = {
      {{-40, -28}, RangeEnd::Top, false, {-40, -30}, true},   // span 12: the top goes to bottom + 10
      {{-40, -39}, RangeEnd::Top, false, {-40, -39}, false},  // span 1: refused
      {{-40, -31}, RangeEnd::Top, true, {-40, -30}, true},    // span 9: one dB
      {{-37, -3}, RangeEnd::Top, true, {-37, 0}, true},       // -3 + 5 snaps down to 0 (remainder of |2|)
      {{-40, 0}, RangeEnd::Bottom, true, {-35, 0}, true},     // 5 dB while the span stays at least 15
      {{-12, 0}, RangeEnd::Bottom, true, {-10, 0}, true},     // span 12: the bottom goes to top - 10
      {{-10, 0}, RangeEnd::Bottom, true, {-9, 0}, true},      // span 10: one dB
      {{-1, 0}, RangeEnd::Bottom, true, {-1, 0}, false},      // span 1: refused
      {{-40, 0}, RangeEnd::Bottom, false, {-45, 0}, true},    // 5 dB down
      {{-38, 0}, RangeEnd::Bottom, false, {-40, 0}, true},    // -43 snaps to -40
      {{-98, 0}, RangeEnd::Bottom, false, {-100, 0}, true},   // limited to -100
      {{-100, 0}, RangeEnd::Bottom, false, {-100, 0}, true},  // stays at -100
      {{-5, -1}, RangeEnd::Bottom, false, {-6, -1}, true},    // span 4: one dB
  };
  for (const auto& c : cases) {
    GainRange range = c.start;
    EXPECT_EQ(StepDbRange(range, c.end, c.up), c.redraw) << c.start.Lo << ".." << c.start.Hi;
    EXPECT_DOUBLE_EQ(range.Lo, c.after.Lo) << c.start.Lo << ".." << c.start.Hi;
    EXPECT_DOUBLE_EQ(range.Hi, c.after.Hi) << c.start.Lo << ".." << c.start.Hi;
  }
}

TEST(GainRangeStepsTest, LinearRangeStaysInsideZeroToOneWithATenthBetweenTheEnds) {
  const RangeStepCase cases[] = {
      {{0.0, 1.0}, RangeEnd::Top, true, {0.0, 1.0}, false},  // already at 1
      {{0.0, 1.0}, RangeEnd::Top, false, {0.0, 0.9}, true},     {{0.0, 0.5}, RangeEnd::Top, true, {0.0, 0.6}, true},
      {{0.4, 0.5}, RangeEnd::Top, false, {0.4, 0.5}, false},     // a tenth apart: refused
      {{0.0, 1.0}, RangeEnd::Bottom, false, {0.0, 1.0}, false},  // cannot go below 0
      {{0.3, 1.0}, RangeEnd::Bottom, false, {0.2, 1.0}, true},  {{0.0, 1.0}, RangeEnd::Bottom, true, {0.1, 1.0}, true},
      {{0.45, 0.5}, RangeEnd::Bottom, true, {0.4, 0.5}, false},  // pulled a tenth below the top, no redraw
  };
  for (const auto& c : cases) {
    GainRange range = c.start;
    EXPECT_EQ(StepLinearRange(range, c.end, c.up), c.redraw) << c.start.Lo << ".." << c.start.Hi;
    EXPECT_NEAR(range.Lo, c.after.Lo, 1e-12) << c.start.Lo << ".." << c.start.Hi;
    EXPECT_NEAR(range.Hi, c.after.Hi, 1e-12) << c.start.Lo << ".." << c.start.Hi;
  }
  // Ten steps down of the top from 1 stop a tenth above the bottom.
  const std::vector<double> tops = Walk({0.0, 1.0}, RangeEnd::Top, false, 12, false);
  ASSERT_EQ(tops.size(), 9u);
  EXPECT_NEAR(tops.back(), 0.1, 1e-9);
}

}  // namespace
}  // namespace vorlix
