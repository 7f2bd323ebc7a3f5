#pragma once
// The engine's calculation log: every line goes to the host's log. Whether the user sees
// it is the caller's choice (the engine layer passes a log that honours the
// calculation-log option of the job settings).
#include <string_view>

#include "platform/core/host.h"

namespace vorlix {

void AddCalcLog(const EngineHost& host, std::string_view text);

}  // namespace vorlix
