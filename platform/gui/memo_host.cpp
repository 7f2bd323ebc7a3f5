#include "platform/gui/memo_host.h"

#include <QCoreApplication>
#include <QPlainTextEdit>

namespace vorlix {

void MemoLog::AddLine(std::string_view line) {
  memo_->appendPlainText(QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size())));
}

void QtEventPump::ProcessPendingMessages() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

}  // namespace vorlix
