#pragma once
// A stop token for engine tests: counts the engine's stop checks and answers "stop" from
// check number `at` on (0: never), calling `action` once at that check. Checks after the
// stop are not counted, so `calls` tells where the engine stopped.
#include <functional>
#include <utility>

#include "platform/core/host.h"

namespace vorlix::test {

class StopAtCheck : public StopCheck {
 public:
  explicit StopAtCheck(int at = 0, std::function<void()> action = {}) : at(at), action(std::move(action)) {}
  bool StopRequested() override {
    if (at > 0 && calls >= at) return true;
    if (++calls != at) return false;
    if (action) action();
    return true;
  }
  int calls = 0;
  int at = 0;
  std::function<void()> action;
};

}  // namespace vorlix::test
