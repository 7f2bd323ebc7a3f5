/*
 * Words the refusal for two wires in one place: "coincide" when their ends match, "lie along"
 * otherwise, with separate wording when both wires carry the same number.
 */
#include "model/wires/coincident_wires.h"

#include "platform/core/number_text.h"

namespace vorlix {

std::string CoincidentWiresText(int wire, int otherWire, bool sameEnds) {
  if (wire == otherWire)
    return FormatText(sameEnds ? "Two wires numbered %d coincide." : "Two wires numbered %d lie along each other.",
                      wire);
  return FormatText(sameEnds ? "Wire %d coincides with wire %d." : "Wire %d lies along wire %d.", wire, otherWire);
}

}  // namespace vorlix
