#include "nec2/geometry/nec_context.h"
#include "nec2/geometry/nec_exception.h"

namespace vorlix {

void nec_context::segment_h_field(field_workspace&, double, double, double, double) const {
  throw nec_exception("segment_h_field: not built yet");
}

h_free_fields field_workspace::segment_h_field_free(double, double, double) {
  throw nec_exception("segment_h_field_free: not built yet");
}

integral_pair field_workspace::near_h_kernel(double, double, double, double) {
  throw nec_exception("near_h_kernel: not built yet");
}

integral_pair field_workspace::h_kernel_integrand(double) const {
  throw nec_exception("h_kernel_integrand: not built yet");
}

}  // namespace vorlix
