#include "nec2/geometry/nec_context.h"
#include "nec2/geometry/nec_exception.h"

namespace vorlix {

void nec_context::segment_e_field(field_workspace&, double, double, double, double, int) const {
  throw nec_exception("segment_e_field: not built yet");
}

}  // namespace vorlix
