#pragma once
// The Qt side of the engines' host: a memo that takes their lines and a pump that lets the
// window handle pending events inside an engine's loops.
#include "platform/core/host.h"

class QPlainTextEdit;

namespace vorlix {

class MemoLog final : public TextLog {
 public:
  explicit MemoLog(QPlainTextEdit* memo) : memo_(memo) {}
  void AddLine(std::string_view line) override;

 private:
  QPlainTextEdit* memo_;
};

class QtEventPump final : public EventPump {
 public:
  void ProcessPendingMessages() override;
};

}  // namespace vorlix
