#pragma once
// A timer that fires once after its interval and then stays stopped until started again
// (the relayout delay, the splash and the views' deferred work). Starting it while it runs
// restarts the interval.
#include <QTimer>
#include <functional>

namespace vorlix {

class OneShotTimer {
 public:
  OneShotTimer(int interval_ms, std::function<void()> on_timeout);
  OneShotTimer(const OneShotTimer&) = delete;
  OneShotTimer& operator=(const OneShotTimer&) = delete;

  void Start() { timer_.start(); }
  void Stop() { timer_.stop(); }
  bool IsActive() const { return timer_.isActive(); }
  int Interval() const { return timer_.interval(); }
  void SetInterval(int interval_ms) { timer_.setInterval(interval_ms); }

 private:
  QTimer timer_;
};

}  // namespace vorlix
