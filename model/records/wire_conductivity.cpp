#include "model/records/wire_conductivity.h"

#include "platform/core/number_text.h"

namespace vorlix {

std::string WireConductivityFault(double conductivity) {
  if (conductivity >= kLowestWireConductivity && conductivity <= kHighestWireConductivity) return {};
  return FormatText("a wire conductivity of %g S/m, outside %g..%g S/m", conductivity, kLowestWireConductivity,
                    kHighestWireConductivity);
}

}  // namespace vorlix
