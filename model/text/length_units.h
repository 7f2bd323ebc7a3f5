#pragma once
// Lengths in the display unit chosen on the main window (LengthUnit and LengthScale of the
// job settings). The model always holds metres; radii are entered in millimetres.
#include "model/records/job_settings.h"

namespace vorlix {

double MetresToUnits(double metres, const JobSettingsRecord& JobSettings);
double UnitsToMetres(double units, const JobSettingsRecord& JobSettings);
// A radius in millimetres in the display unit: unchanged when the unit is metres
// (radii are then shown in millimetres), else converted to the unit.
double ConvertRadiusUnits(double radius_mm, const JobSettingsRecord& JobSettings);

}  // namespace vorlix
