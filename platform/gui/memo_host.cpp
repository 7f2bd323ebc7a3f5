/*
 * Appends each engine log line to the memo as UTF-8 decoded text.
 */
#include "platform/gui/memo_host.h"

#include <QPlainTextEdit>

namespace vorlix {

void MemoLog::AddLine(std::string_view line) {
  memo_->appendPlainText(QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size())));
}

}  // namespace vorlix
