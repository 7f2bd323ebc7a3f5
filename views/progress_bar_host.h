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

// The engine host of one call: progress on the bar, the application's events pumped.
class ProgressBarHost {
 public:
  explicit ProgressBarHost(QProgressBar& bar) : progress_(bar) {
    host_.progress = &progress_;
    host_.pump = &pump_;
  }
  ProgressBarHost(const ProgressBarHost&) = delete;
  ProgressBarHost& operator=(const ProgressBarHost&) = delete;
  const EngineHost& Host() const { return host_; }

 private:
  ProgressBarSink progress_;
  ApplicationPump pump_;
  EngineHost host_;
};

}  // namespace vorlix
