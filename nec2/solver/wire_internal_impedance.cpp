// The wire's internal impedance of the loads, checked so that nothing but a conducting wire of
// real thickness reaches the matrix.
#include "numeric/wire_internal_impedance.h"

#include <cmath>

#include "nec2/geometry/nec_context.h"
#include "nec2/geometry/nec_exception.h"

namespace vorlix {

nec_context::complex nec_context::wire_internal_impedance(double sigl, double rolam) {
  // Only a conducting wire of real thickness has an internal impedance; anything else
  // would put a NaN into the matrix.
  if (!(sigl > 0.0) || !(rolam > 0.0) || !std::isfinite(sigl) || !std::isfinite(rolam))
    throw nec_exception("wire internal impedance needs a positive conductivity and radius");
  return RoundWireInternalImpedance(sigl, rolam);
}

}  // namespace vorlix
