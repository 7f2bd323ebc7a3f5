// The near-field window's kept arrays: grid limits, scaling to the power, and refusals that
// leave the kept arrays as they were.
#include "model/results/near_field_data.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace vorlix::test {
namespace {

NearFieldArray Computed(int kind, std::initializer_list<double> magnitudes) {
  NearFieldArray array;
  array.Grid.Kind = kind;
  array.Grid.XCount = static_cast<std::int32_t>(magnitudes.size());
  array.Grid.YCount = array.Grid.ZCount = 1;
  for (const double m : magnitudes) array.Points.push_back({0, 0, 0, m});
  return array;
}

TEST(NearFieldGrid, CountsIn64BitsAndRefusesWhatCannotBeHeld) {
  NearFieldRequest grid;
  grid.XCount = grid.YCount = grid.ZCount = 0;  // counts below 1 count as 1
  EXPECT_EQ(NearFieldPointCount(grid), 1);
  EXPECT_FALSE(CheckNearFieldGrid(grid));
  grid.XCount = grid.YCount = grid.ZCount = kNearFieldMaxCount;
  EXPECT_EQ(NearFieldPointCount(grid), 101LL * 101 * 101);
  EXPECT_FALSE(CheckNearFieldGrid(grid));
  // 2^31 - 1 cubed overflows 32 bits many times over.
  grid.XCount = grid.YCount = grid.ZCount = std::numeric_limits<std::int32_t>::max();
  EXPECT_EQ(NearFieldPointCount(grid), std::numeric_limits<std::int64_t>::max());
  const std::optional<std::string> message = CheckNearFieldGrid(grid);
  ASSERT_TRUE(message);
  EXPECT_NE(message->find("too large"), std::string::npos);
}

TEST(NearFieldScaling, ACalculationIsScaledToTheRmsFieldOfThePower) {
  NearFieldViewData data;
  // 100 W into a run whose input power is 1 W multiplies every peak magnitude by 10, and
  // the RMS value is that over the square root of 2.
  const double rms = 1.0 / std::sqrt(2.0);
  ASSERT_FALSE(AcceptNearFieldResult(data, Computed(kNearFieldElectric, {1.0, 0.5, 2.0}), 100.0, 1.0));
  ASSERT_TRUE(data.Electric);
  EXPECT_EQ(data.Displayed(), &*data.Electric);
  EXPECT_DOUBLE_EQ(data.Electric->Points[1].Magnitude, 5.0 * rms);
  EXPECT_DOUBLE_EQ(data.Electric->Maximum, 20.0 * rms);
  EXPECT_DOUBLE_EQ(data.Electric->Minimum, 5.0 * rms);
  ASSERT_FALSE(AcceptNearFieldResult(data, Computed(kNearFieldMagnetic, {4.0}), 100.0, 4.0));
  EXPECT_DOUBLE_EQ(data.Magnetic->Maximum, 20.0 * rms);
  EXPECT_EQ(data.Shown, NearFieldShown::Magnetic);

  // A power change rescales both kinds by sqrt(new / old).
  ASSERT_FALSE(RescaleNearFieldToPower(data, 25.0));
  EXPECT_DOUBLE_EQ(data.Electric->Maximum, 10.0 * rms);
  EXPECT_DOUBLE_EQ(data.Electric->Minimum, 2.5 * rms);
  EXPECT_DOUBLE_EQ(data.Magnetic->Points[0].Magnitude, 10.0 * rms);
  EXPECT_DOUBLE_EQ(data.ScaledPower, 25.0);
}

TEST(NearFieldScaling, BadPowersAreRefusedAndKeepTheEarlierArrays) {
  const double nan = std::nan(""), inf = std::numeric_limits<double>::infinity();
  NearFieldViewData data;
  ASSERT_FALSE(AcceptNearFieldResult(data, Computed(kNearFieldElectric, {1.0}), 4.0, 1.0));
  const double kept = 2.0 / std::sqrt(2.0);  // sqrt(4 W / 1 W) times the RMS factor
  const struct {
    double power, input_power;
  } bad_results[] = {{100, 0}, {100, nan}, {100, inf}, {100, -1}, {0, 1}, {nan, 1}, {-5, 1}};
  for (const auto& c : bad_results) {
    EXPECT_TRUE(AcceptNearFieldResult(data, Computed(kNearFieldElectric, {7.0}), c.power, c.input_power))
        << c.power << " " << c.input_power;
    EXPECT_DOUBLE_EQ(data.Electric->Maximum, kept);
    EXPECT_DOUBLE_EQ(data.ScaledPower, 4.0);
  }
  for (const double power : {0.0, -1.0, nan, inf}) {
    EXPECT_TRUE(RescaleNearFieldToPower(data, power)) << power;
    EXPECT_DOUBLE_EQ(data.Electric->Points[0].Magnitude, kept);
    EXPECT_TRUE(std::isfinite(data.ScaledPower));
  }
}

TEST(NearFieldScaling, FreeingDropsTheComputedArraysButNotATableShown) {
  NearFieldViewData data;
  ASSERT_FALSE(AcceptNearFieldResult(data, Computed(kNearFieldElectric, {1.0}), 1.0, 1.0));
  data.Table = Computed(kNearFieldMagnetic, {3.0});
  FreeNearFieldArrays(data);
  EXPECT_FALSE(data.Electric);
  EXPECT_EQ(data.Displayed(), nullptr);
  data.Shown = NearFieldShown::Table;
  FreeNearFieldArrays(data);
  ASSERT_NE(data.Displayed(), nullptr);
  EXPECT_DOUBLE_EQ(data.Displayed()->Points[0].Magnitude, 3.0);
}

}  // namespace
}  // namespace vorlix::test
