#pragma once
// Lengths in the display unit chosen on the main window. The model always holds metres;
// radii are entered in millimetres. What a length in the unit means follows from the unit
// and the design frequency (a wavelength is one at that frequency), and so does the
// expression constant R: DisplayUnitOf is the one place that says it, and every page and
// dialog reads it where a length is shown or typed, so no length is shown in a unit's old
// meaning.
#include "model/records/job_settings.h"

namespace vorlix {

inline constexpr double kInchMetres = 0.0254;
inline constexpr double kFootMetres = 0.3048;

struct DisplayUnit {
  int LengthUnit = kUnitMetres;  // LengthUnitIndex
  double LengthScale = 1.0;      // metres per display unit
  double RValue = 1.0;           // the expression constant R: the wavelength in metres at the design frequency
};

// The unit (clamped to the four units) at the design frequency in MHz. A frequency that is no
// positive number has no wavelength: R and the wavelength unit are then 1 m.
DisplayUnit DisplayUnitOf(int unit, double designFrequency);

double MetresToUnits(double metres, const DisplayUnit& unit);
double UnitsToMetres(double units, const DisplayUnit& unit);
// A radius in millimetres in the display unit: unchanged when the unit is metres
// (radii are then shown in millimetres), else converted to the unit.
double ConvertRadiusUnits(double radius_mm, const DisplayUnit& unit);

}  // namespace vorlix
