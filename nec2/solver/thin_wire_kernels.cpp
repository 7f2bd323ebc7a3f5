#include "nec2/geometry/nec_context.h"
#include "nec2/geometry/nec_exception.h"

namespace vorlix {

kernel_fields field_workspace::thin_kernel_field(double, double, double, double, int) {
  throw nec_exception("thin_kernel_field: not built yet");
}

kernel_fields field_workspace::extended_kernel_field(double, double, double, double, double, int, int, int) {
  throw nec_exception("extended_kernel_field: not built yet");
}

end_terms field_workspace::end_field_terms(double, double, double) {
  throw nec_exception("end_field_terms: not built yet");
}

extended_end_terms field_workspace::extended_end_field_terms(double, double, double, double, double, int) {
  throw nec_exception("extended_end_field_terms: not built yet");
}

integral_pair field_workspace::integrate_segment(double, double, double, int) {
  throw nec_exception("integrate_segment: not built yet");
}

integral_pair field_workspace::kernel_integrand(double) const {
  throw nec_exception("kernel_integrand: not built yet");
}

}  // namespace vorlix
