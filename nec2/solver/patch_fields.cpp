#include "nec2/geometry/nec_context.h"
#include "nec2/geometry/nec_exception.h"

namespace vorlix {

void nec_context::patch_h_field(field_workspace&, double, double, double) const {
  throw nec_exception("patch_h_field: not built yet");
}

void nec_context::patch_e_field(field_workspace&, double, double, double) const {
  throw nec_exception("patch_e_field: not built yet");
}

void nec_context::junction_patch_integral(field_workspace&, double, double, double, double, double, double,
                                          field_nine&) const {
  throw nec_exception("junction_patch_integral: not built yet");
}

}  // namespace vorlix
