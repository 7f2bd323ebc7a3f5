/*
 * Builds the DisplayUnit for a unit index and design frequency, then converts lengths by dividing
 * or multiplying by its scale in metres per unit.
 */
#include "model/text/length_units.h"

#include <algorithm>
#include <cmath>

#include "model/records/antdef.h"

namespace vorlix {

DisplayUnit DisplayUnitOf(int unit, double designFrequency) {
  DisplayUnit shown;
  shown.LengthUnit = std::clamp(unit, static_cast<int>(kUnitMetres), static_cast<int>(kUnitInches));
  if (designFrequency > 0.0 && std::isfinite(kSpeedOfLight / designFrequency))
    shown.RValue = kSpeedOfLight / designFrequency;
  // The order must match the unit indices: metres, wavelength, foot, inch.
  const double scales[] = {1.0, shown.RValue, kFootMetres, kInchMetres};
  shown.LengthScale = scales[shown.LengthUnit];
  return shown;
}

double MetresToUnits(double metres, const DisplayUnit& unit) { return metres / unit.LengthScale; }

double UnitsToMetres(double units, const DisplayUnit& unit) { return units * unit.LengthScale; }

double ConvertRadiusUnits(double radius_mm, const DisplayUnit& unit) {
  if (unit.LengthUnit == kUnitMetres) return radius_mm;
  // Example: 5 mm in inches is 0.005 / 0.0254 ≈ 0.197.
  return radius_mm * 0.001 / unit.LengthScale;
}

}  // namespace vorlix
