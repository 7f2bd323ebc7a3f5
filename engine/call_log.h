#pragma once
// The log of one engine call: passes each line on to the caller's log (while enabled) and
// keeps it, with the call's other diagnostics, for the call's value.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/calculation_engine.h"
#include "platform/core/host.h"

namespace vorlix {

class CallLog final : public TextLog {
 public:
  CallLog(TextLog* forward, bool enabled) : forward_(forward), enabled_(enabled) {}
  void AddLine(std::string_view line) override {
    if (enabled_) AddAlways(line);
  }
  // A line the memo shows whatever the log setting: the time of a run, its interruption.
  void AddAlways(std::string_view line) {
    diagnostics_.push_back({DiagnosticSeverity::Log, std::string(line)});
    if (forward_ != nullptr) forward_->AddLine(line);
  }
  // A diagnostic beside the log, for the window to route; the caller's log does not get it.
  void Add(DiagnosticSeverity severity, std::string text) { diagnostics_.push_back({severity, std::move(text)}); }
  std::vector<Diagnostic> TakeDiagnostics() { return std::move(diagnostics_); }

 private:
  TextLog* forward_;
  bool enabled_;
  std::vector<Diagnostic> diagnostics_;
};

}  // namespace vorlix
