#include "nec2/geometry/nec_context.h"
#include "nec2/geometry/nec_exception.h"

namespace vorlix {

nec_context::complex nec_context::wire_internal_impedance(double, double) {
  throw nec_exception("wire_internal_impedance: not built yet");
}

}  // namespace vorlix
