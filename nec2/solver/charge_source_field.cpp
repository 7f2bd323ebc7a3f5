#include "nec2/geometry/nec_context.h"
#include "nec2/geometry/nec_exception.h"

namespace vorlix {

int nec_context::charge_source_field(int, complex, safe_array<complex>&) {
  throw nec_exception("charge_source_field: not built yet");
}

}  // namespace vorlix
