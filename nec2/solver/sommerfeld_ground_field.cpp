#include "nec2/geometry/nec_context.h"
#include "nec2/geometry/nec_exception.h"

namespace vorlix {

void nec_context::sommerfeld_components(field_workspace&, double, field_nine&) const {
  throw nec_exception("sommerfeld_components: not built yet");
}

void nec_context::romberg_ground_field(field_workspace&, double, double, field_nine&, double) const {
  throw nec_exception("romberg_ground_field: not built yet");
}

}  // namespace vorlix
