#include "nec2/geometry/nec_context.h"
#include "nec2/geometry/nec_exception.h"

namespace vorlix {

void nec_context::far_field(double, double, double, complex&, complex&) const {
  throw nec_exception("far_field: not built yet");
}

void nec_context::ground_wave_field(double, double, double, complex, int, double, complex&, complex&, complex&) {
  throw nec_exception("ground_wave_field: not built yet");
}

std::array<std::complex<double>, 3> c_geometry::patch_far_field(double, double, double,
                                                                std::span<const std::complex<double>>) const {
  throw nec_exception("patch_far_field: not built yet");
}

}  // namespace vorlix
