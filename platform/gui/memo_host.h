#pragma once
// The Qt side of the engines' log: a memo that takes their lines.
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

}  // namespace vorlix
