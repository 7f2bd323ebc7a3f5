/*
 * Tracks engine calls as a stack of stop requests: BeginEngineCall pushes one and returns a Scope
 * whose end pops it, so the state is busy while any scope lives. While busy, actions are queued
 * once per id and handed to the idle callback after the last scope ends.
 */
#include "app/engine_busy.h"

#include <algorithm>
#include <utility>

namespace vorlix {

EngineBusyState::EngineBusyState(std::function<void(std::function<void()>)> when_idle_again)
    : when_idle_again_(std::move(when_idle_again)) {}

EngineBusyState::Scope EngineBusyState::BeginEngineCall(std::function<void()> request_stop) {
  stop_requests_.push_back(std::move(request_stop));
  // Only the outermost call reports busy.
  if (stop_requests_.size() == 1 && busy_changed_) busy_changed_(true);
  return Scope(this);
}

void EngineBusyState::RequestStop() {
  for (const auto& request : stop_requests_) {
    if (request) request();
  }
}

void EngineBusyState::RunWhenIdle(int action_id, std::function<void()> action) {
  RequestStop();
  RunAfterCalls(action_id, std::move(action));
}

void EngineBusyState::RunAfterCalls(int action_id, std::function<void()> action) {
  if (!IsBusy()) {
    action();
    return;
  }
  const bool already =
      std::any_of(deferred_.begin(), deferred_.end(), [&](const Deferred& d) { return d.id == action_id; });
  if (!already) deferred_.push_back({action_id, std::move(action)});
}

void EngineBusyState::Leave() {
  stop_requests_.pop_back();
  if (IsBusy()) return;
  if (busy_changed_) busy_changed_(false);
  if (deferred_.empty()) return;
  // The queue is emptied before the actions are handed on, so anything deferred later goes into a
  // new queue.
  auto actions = std::exchange(deferred_, {});
  for (auto& deferred : actions) when_idle_again_(std::move(deferred.action));
}

}  // namespace vorlix
