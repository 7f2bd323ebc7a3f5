#pragma once
// Lengths in the display unit chosen on the main window (JobSettings.LengthUnit and
// LengthScale). The model always holds metres; radii are entered in millimetres.

namespace vorlix {

double MetresToUnits(double metres);
double UnitsToMetres(double units);
// A radius in millimetres in the display unit: unchanged when the unit is metres
// (radii are then shown in millimetres), else converted to the unit.
double ConvertRadiusUnits(double radius_mm);

}  // namespace vorlix
