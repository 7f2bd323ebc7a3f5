#include "mininec/mininec_log.h"

#include "model/records/job_settings.h"

namespace vorlix {

void AddCalcLog(const EngineHost& host, std::string_view text) {
  if (JobSettings.CalcLog != 0) host.AddLine(text);
}

}  // namespace vorlix
