/*
 * Keeps the active engine calls as a list of ids, each with its stop request. The first call's
 * start and the last call's end tell the busy listeners. Actions deferred meanwhile, one per id,
 * go to the idle callback after the last call leaves. Each Scope ends its call through Leave.
 */
#include "app/calculation/engine_busy.h"

#include <algorithm>
#include <utility>

namespace vorlix {

EngineBusyState::EngineBusyState(std::function<void(std::function<void()>)> when_idle_again)
    : when_idle_again_(std::move(when_idle_again)) {}

EngineBusyState::Scope EngineBusyState::BeginEngineCall(std::function<void()> request_stop) {
  // Ids start at 1 and grow with each call, so Leave removes only its own entry even when calls
  // end out of order.
  const int id = next_call_id_++;
  calls_.push_back({id, std::move(request_stop)});
  if (calls_.size() == 1) TellListeners(true);
  return Scope(this, id);
}

void EngineBusyState::TellListeners(bool busy) {
  // A copy: a listener may add another.
  const std::vector<std::function<void(bool)>> listeners = busy_listeners_;
  for (const auto& listener : listeners) listener(busy);
}

void EngineBusyState::RequestStop() {
  // Walks a copy, so a stop request that begins or ends a call cannot disturb the loop.
  for (const Call& call : std::vector<Call>(calls_)) {
    if (call.request_stop) call.request_stop();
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
  // Keyed by id: two RunWhenIdle(7, …) during one call keep only the first action.
  const bool already =
      std::any_of(deferred_.begin(), deferred_.end(), [&](const Deferred& d) { return d.id == action_id; });
  if (!already) deferred_.push_back({action_id, std::move(action)});
}

void EngineBusyState::Leave(int id) {
  std::erase_if(calls_, [id](const Call& call) { return call.id == id; });
  if (IsBusy()) return;
  TellListeners(false);
  if (deferred_.empty()) return;
  // The list is emptied before handing on, so an action deferred by a handed-on action starts a
  // fresh list.
  auto actions = std::exchange(deferred_, {});
  for (auto& deferred : actions) when_idle_again_(std::move(deferred.action));
}

}  // namespace vorlix
