/*
 * Passes each calculation log line straight to the host's log.
 */
#include "mininec/mininec_log.h"

namespace vorlix {

void AddCalcLog(const EngineHost& host, std::string_view text) { host.AddLine(text); }

}  // namespace vorlix
