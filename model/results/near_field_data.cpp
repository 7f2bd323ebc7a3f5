/*
 * Keeps the near-field window's arrays and checks the grids asked for. CheckNearFieldGrid refuses
 * any grid whose NearFieldPointCount exceeds kNearFieldPointCapacity. AcceptNearFieldResult turns
 * a finished calculation's peak magnitudes into RMS values at the chosen power, makes it the array
 * of its kind and shows it. RescaleNearFieldToPower later rescales both computed arrays against
 * ScaledPower, the value these two functions share. Displayed picks the drawn array from Shown.
 */
#include "model/results/near_field_data.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/number_text.h"

namespace vorlix {
namespace {

// NaN fails the first test and infinity the second, so only a finite number above zero passes.
bool PositiveNumber(double value) { return value > 0.0 && std::isfinite(value); }

}  // namespace

// Example: 101 by 101 by 101 gives 1,030,301 points, under the capacity. A count of 0 or below
// counts as 1, so the product is never 0.
std::int64_t NearFieldPointCount(const NearFieldRequest& grid) {
  const auto count = [](std::int32_t c) { return static_cast<std::int64_t>(std::max<std::int32_t>(c, 1)); };
  // Two counts below 2^31 multiply within 62 bits; the third could overflow, so it saturates.
  const std::int64_t layer = count(grid.XCount) * count(grid.YCount);
  const std::int64_t z = count(grid.ZCount);
  // Comparing against max / z tests the overflow before multiplying. z is at least 1, so the
  // division is defined.
  if (layer > std::numeric_limits<std::int64_t>::max() / z) return std::numeric_limits<std::int64_t>::max();
  return layer * z;
}

std::optional<std::string> CheckNearFieldGrid(const NearFieldRequest& grid) {
  const std::int64_t n = NearFieldPointCount(grid);
  if (n > kNearFieldPointCapacity)
    return FormatText("The grid of %lld points is too large (at most %lld).", static_cast<long long>(n),
                      static_cast<long long>(kNearFieldPointCapacity));
  return std::nullopt;
}

NearFieldRequest NearFieldViewData::DefaultGrid() {
  NearFieldRequest grid;
  grid.Power = 100.0;
  grid.XStart = grid.YStart = -5.0;
  grid.XStop = grid.YStop = 5.0;
  grid.XCount = grid.YCount = 50;
  grid.ZStart = grid.ZStop = 2.0;
  grid.ZCount = 1;
  return grid;
}

const NearFieldArray* NearFieldViewData::Displayed() const {
  const std::optional<NearFieldArray>* shown = nullptr;
  switch (Shown) {
    case NearFieldShown::Electric:
      shown = &Electric;
      break;
    case NearFieldShown::Magnetic:
      shown = &Magnetic;
      break;
    case NearFieldShown::Table:
      shown = &Table;
      break;
    case NearFieldShown::None:
      return nullptr;
  }
  // The pointer points into an optional held by this object, so it is valid until that array is
  // reset or replaced.
  return shown->has_value() ? &**shown : nullptr;
}

void FreeNearFieldArrays(NearFieldViewData& data) {
  data.Electric.reset();
  data.Magnetic.reset();
  // Only a shown computed array is forgotten; a shown table stays shown.
  if (data.Shown != NearFieldShown::Table) data.Shown = NearFieldShown::None;
}

void ScaleNearFieldArray(NearFieldArray& array, double f) {
  array.Maximum = 0.0;
  // Starts high so the first magnitude replaces it. An empty array keeps Maximum 0 and Minimum
  // 1e15.
  array.Minimum = 1e15;
  for (NearFieldPoint& point : array.Points) {
    point.Magnitude *= f;
    array.Maximum = std::max(array.Maximum, point.Magnitude);
    array.Minimum = std::min(array.Minimum, point.Magnitude);
  }
}

std::optional<std::string> AcceptNearFieldResult(NearFieldViewData& data, NearFieldArray computed, double power,
                                                 double input_power) {
  if (!PositiveNumber(input_power))
    return FormatText("The input power of the run (%g W) cannot scale the near field.", input_power);
  if (!PositiveNumber(power)) return std::string("The power must be a positive number of watts.");
  // The engine's fields are peak values of the run's excitation, and Pin is half the real
  // part of V times conjugate I: the power's RMS fields are sqrt(power / Pin) / sqrt(2) of them.
  ScaleNearFieldArray(computed, std::sqrt(power / input_power) * kPeakToRms);
  // Example: 100 W over a Pin of 25 W gives sqrt(4) x 0.7071 = 1.414, so a peak of 10 V/m becomes
  // 14.14 V/m.
  const int kind = computed.Grid.Kind;
  // Both checks run before this move, so a refusal leaves data unchanged.
  data.OfKind(kind) = std::move(computed);
  data.ScaledPower = power;
  data.Shown = kind == kNearFieldMagnetic ? NearFieldShown::Magnetic : NearFieldShown::Electric;
  return std::nullopt;
}

std::optional<std::string> RescaleNearFieldToPower(NearFieldViewData& data, double power) {
  if (!PositiveNumber(power)) return std::string("The power must be a positive number of watts.");
  if (!PositiveNumber(data.ScaledPower)) return std::nullopt;  // nothing computed yet
  // The magnitudes are already RMS at ScaledPower, and fields grow with the square root of power:
  // going from 100 W to 400 W multiplies them by 2. The table is not touched.
  const double f = std::sqrt(power / data.ScaledPower);
  for (std::optional<NearFieldArray>* array : {&data.Electric, &data.Magnetic})
    if (array->has_value()) ScaleNearFieldArray(**array, f);
  data.ScaledPower = power;
  return std::nullopt;
}

}  // namespace vorlix
