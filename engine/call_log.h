#pragma once
// The log of one engine call: passes each line on to the caller's log (while enabled) and
// keeps it for the call's value.
#include <string>
#include <string_view>
#include <vector>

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
    lines_.emplace_back(line);
    if (forward_ != nullptr) forward_->AddLine(line);
  }
  std::vector<std::string> TakeLines() { return std::move(lines_); }

 private:
  TextLog* forward_;
  bool enabled_;
  std::vector<std::string> lines_;
};

}  // namespace vorlix
