#include "model/wires/coincident_wires.h"

#include "platform/core/number_text.h"

namespace vorlix {

std::string CoincidentWiresText(int wire, int otherWire) {
  if (wire == otherWire) return FormatText("Two wires numbered %d coincide.", wire);
  return FormatText("Wire %d coincides with wire %d.", wire, otherWire);
}

}  // namespace vorlix
