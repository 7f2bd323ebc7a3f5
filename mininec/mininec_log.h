#pragma once
// The engine's calculation log: every line goes to the host's log. Whether the user sees
// it is the caller's choice (the program's entries pass a log that honours the
// calculation-log option of the job settings).
#include <string_view>

#include "platform/core/host.h"

namespace vorlix {

void AddCalcLog(const EngineHost& host, std::string_view text);

// Passes lines on to the memo while the calculation-log option of the job settings is on.
class CalcLogGate : public TextLog {
 public:
  explicit CalcLogGate(TextLog* memo) : memo_(memo) {}
  void AddLine(std::string_view line) override;

 private:
  TextLog* memo_;
};

}  // namespace vorlix
