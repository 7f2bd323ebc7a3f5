#include "model/text/length_units.h"

namespace vorlix {

double MetresToUnits(double metres, const JobSettingsRecord& JobSettings) { return metres / JobSettings.LengthScale; }

double UnitsToMetres(double units, const JobSettingsRecord& JobSettings) { return units * JobSettings.LengthScale; }

double ConvertRadiusUnits(double radius_mm, const JobSettingsRecord& JobSettings) {
  if (JobSettings.LengthUnit == kUnitMetres) return radius_mm;
  return radius_mm * 0.001 / JobSettings.LengthScale;
}

}  // namespace vorlix
