#pragma once
// The engine's calculation log: lines go to the host's log only while the calculation-log
// option of the job settings is on.
#include <string_view>

#include "platform/core/host.h"

namespace vorlix {

void AddCalcLog(const EngineHost& host, std::string_view text);

}  // namespace vorlix
