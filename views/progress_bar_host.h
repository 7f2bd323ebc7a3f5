#pragma once
// The progress bar and the message pump a view window hands the engine during its calls.
#include <QCoreApplication>
#include <QProgressBar>

#include "platform/core/host.h"

namespace vorlix {

class ProgressBarSink : public ProgressSink {
 public:
  explicit ProgressBarSink(QProgressBar& bar) : bar_(bar) {}
  void SetRange(int minimum, int maximum) override { bar_.setRange(minimum, maximum); }
  void SetPosition(int position) override { bar_.setValue(position); }

 private:
  QProgressBar& bar_;
};

class ApplicationPump : public EventPump {
 public:
  void ProcessPendingMessages() override { QCoreApplication::processEvents(); }
};

}  // namespace vorlix
