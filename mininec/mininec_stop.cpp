/*
 * Defines the stop flag, clear at start, and the last pattern's peak gain.
 */
#include "mininec/mininec_stop.h"

namespace vorlix {

bool MininecCancelled = false;
double MininecPeakGain = -999.0;

}  // namespace vorlix
