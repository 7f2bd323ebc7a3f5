#include "mininec/mininec_log.h"

#include "model/records/job_settings.h"

namespace vorlix {

void AddCalcLog(const EngineHost& host, std::string_view text) { host.AddLine(text); }

void CalcLogGate::AddLine(std::string_view line) {
  if (memo_ != nullptr && JobSettings.CalcLog != 0) memo_->AddLine(line);
}

}  // namespace vorlix
