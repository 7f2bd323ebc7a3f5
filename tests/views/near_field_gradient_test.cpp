// The near-field colour ramp against the rows that fix it, and the entry a magnitude gets.
#include "views/near_field_gradient.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vorlix::test {
namespace {

std::uint32_t Rgb(int red, int green, int blue) { return red | green << 8 | blue << 16; }

TEST(NearFieldGradient, RampFollowsItsRows) {
  const struct {
    int row;
    std::uint32_t colour;
  } rows[] = {
      {0, Rgb(112, 38, 255)},   {7, Rgb(75, 38, 255)},    {14, Rgb(38, 38, 255)},  {53, Rgb(38, 255, 255)},
      {60, Rgb(38, 255, 255)},  {66, Rgb(38, 255, 255)},  {86, Rgb(38, 255, 147)}, {106, Rgb(38, 255, 38)},
      {146, Rgb(255, 255, 38)}, {159, Rgb(255, 255, 38)}, {200, Rgb(255, 38, 38)}, {220, Rgb(255, 38, 147)},
      {240, Rgb(255, 38, 255)}, {252, Rgb(255, 38, 255)},
  };
  for (const auto& r : rows) EXPECT_EQ(NearFieldRampRow(r.row), r.colour) << r.row;
  // About 5.5 per row on the steep runs, never a jump.
  for (int row = 1; row < 253; ++row) {
    const std::uint32_t a = NearFieldRampRow(row - 1), b = NearFieldRampRow(row);
    for (int shift : {0, 8, 16}) EXPECT_LE(std::abs(int(a >> shift & 0xFF) - int(b >> shift & 0xFF)), 6) << row;
  }
  const NearFieldGradient table = MakeNearFieldGradient();
  EXPECT_EQ(table[1], NearFieldRampRow(0));
  EXPECT_EQ(table[253], NearFieldRampRow(252));
}

TEST(NearFieldGradient, EntryOfAMagnitude) {
  const struct {
    double magnitude, scale_max;
    int entry;
  } cases[] = {
      {10.0, 10.0, 252},                    // the largest value: 253 rounded, kept below the top
      {12.0, 10.0, 252}, {5.0, 10.0, 127},  // 126.5 rounds up
      {0.0, 10.0, 1},    {-1.0, 10.0, 1},  {std::nan(""), 10.0, 1}, {1.0, 0.0, 252},
  };
  for (const auto& c : cases) EXPECT_EQ(NearFieldGradientIndex(c.magnitude, c.scale_max), c.entry) << c.magnitude;
  const NearFieldGradient table = MakeNearFieldGradient();
  const GradientRgb top = GradientColor(table, 400);
  EXPECT_FLOAT_EQ(top.Red, 1.0f);
  EXPECT_FLOAT_EQ(top.Green, 38 / 255.0f);
  EXPECT_FLOAT_EQ(top.Blue, 1.0f);
}

}  // namespace
}  // namespace vorlix::test
