/*
 * Reads the processor clock and turns its seconds into milliseconds.
 */
#include "nec2/geometry/engine_clock.h"

#include "platform/core/clocks.h"

namespace vorlix {

void read_clock(double& milliseconds) { milliseconds = ProcessorSeconds() * 1000.0; }

}  // namespace vorlix
