#include "model/text/length_units.h"

#include "model/records/job_settings.h"

namespace vorlix {

double MetresToUnits(double metres) { return metres / JobSettings.LengthScale; }

double UnitsToMetres(double units) { return units * JobSettings.LengthScale; }

double ConvertRadiusUnits(double radius_mm) {
  if (JobSettings.LengthUnit == kUnitMetres) return radius_mm;
  return radius_mm * 0.001 / JobSettings.LengthScale;
}

}  // namespace vorlix
