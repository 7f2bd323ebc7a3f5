#pragma once
// The constants a real ground can have, as the ground dialog, the deck import and the model
// files take them: sea water is about 81 and 5 S/m; beyond these no ground exists, and the
// run's record (single precision) could not even hold a value such as 1e300.
#include <string>

#include "model/records/envdef.h"
#include "platform/core/number_text.h"

namespace vorlix {

inline constexpr double kMinGroundPermittivity = 1.0;
inline constexpr double kMaxGroundPermittivity = 1000.0;
inline constexpr double kMaxGroundConductivity = 1e4;  // S/m

// Why a ground's relative permittivity and conductivity (S/m) cannot be a ground's, in words
// that follow a name ("GN card with ..."); empty when they can.
inline std::string UnphysicalGroundConstants(double permittivity, double conductivity) {
  if (!(permittivity >= kMinGroundPermittivity && permittivity <= kMaxGroundPermittivity))
    return FormatText("a relative permittivity of %g, outside %g..%g", permittivity, kMinGroundPermittivity,
                      kMaxGroundPermittivity);
  if (!(conductivity >= 0.0 && conductivity <= kMaxGroundConductivity))
    return FormatText("a conductivity of %g S/m, outside 0..%g", conductivity, kMaxGroundConductivity);
  return {};
}

}  // namespace vorlix
