/*
 * Configures the wrapped QTimer as single-shot and forwards each timeout to the callback.
 */
#include "platform/gui/one_shot_timer.h"

namespace vorlix {

OneShotTimer::OneShotTimer(int interval_ms, std::function<void()> on_timeout) {
  timer_.setSingleShot(true);
  timer_.setInterval(interval_ms);
  QObject::connect(&timer_, &QTimer::timeout, [callback = std::move(on_timeout)] {
    // An empty callback leaves the timeout doing nothing.
    if (callback) callback();
  });
}

}  // namespace vorlix
