// The near-field window's box rules: the caret's place step, the steps arrows
// and the axis check.
#include "views/near_field_boxes.h"

#include <gtest/gtest.h>

namespace vorlix::test {
namespace {

TEST(NearFieldBoxes, CaretPlaceStep) {
  const struct {
    const char* text;
    int caret;
    double step;
  } cases[] = {
      {"123.456", 0, 10.0},                            // hundreds, limited to 10
      {"123.456", 1, 10.0},                            // tens
      {"123.456", 2, 1.0},                             // units
      {"123.456", 3, 0.1},                             // at the point: the first decimal
      {"123.456", 4, 0.1},                             // after the point
      {"123.456", 5, 0.01}, {"0.000001", 7, 0.00001},  // limited below
      {"25", 1, 1.0},                                  // no point: the digit right of the caret
      {"25", 0, 10.0},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(CaretPlaceStep(c.text, c.caret), c.step) << c.text << " " << c.caret;
}

TEST(NearFieldBoxes, StepsArrowsAndAxisCheck) {
  EXPECT_EQ(StepStepsBox(0, false), 0);
  EXPECT_EQ(StepStepsBox(5, true), 15);
  EXPECT_EQ(StepStepsBox(95, true), 100);
  EXPECT_EQ(StepStepsBox(100, true), 100);
  EXPECT_TRUE(AxisUsable(2, 2, 0));
  EXPECT_FALSE(AxisUsable(2, 2, 2));
  EXPECT_TRUE(AxisUsable(-1, 1, 2));
}

}  // namespace
}  // namespace vorlix::test
