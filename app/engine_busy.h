#pragma once
// The "engine busy" state of the calculation control. Engine calls run on a worker thread
// while the window's event loop goes on, so every command can arrive during a call. While
// a call is active, commands that would free or change what the engine uses must not run:
// they are refused, or (closing the window) turned into a stop request that is carried out
// once the call has returned.
#include <functional>
#include <utility>
#include <vector>

namespace vorlix {

class EngineBusyState {
 public:
  // Marks one engine call; the state stays busy until every scope has ended. The stop
  // request is how this call is asked to stop (it only sets the engine's flag).
  class Scope {
   public:
    Scope(Scope&& other) noexcept : state_(other.state_) { other.state_ = nullptr; }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;
    Scope& operator=(Scope&&) = delete;
    ~Scope() {
      if (state_) state_->Leave();
    }

   private:
    friend class EngineBusyState;
    explicit Scope(EngineBusyState* state) : state_(state) {}
    EngineBusyState* state_;
  };

  // `when_idle_again` runs the actions deferred during a call; the window posts them to its
  // event loop so that they run after the engine call has fully returned.
  explicit EngineBusyState(std::function<void(std::function<void()>)> when_idle_again);

  [[nodiscard]] Scope BeginEngineCall(std::function<void()> request_stop);
  bool IsBusy() const { return !stop_requests_.empty(); }
  // Told `true` as the first call begins and `false` once the last one has ended (before the
  // deferred actions are handed on): the window gates its model-changing commands with it.
  void OnBusyChanged(std::function<void(bool busy)> changed) { busy_changed_ = std::move(changed); }

  // Asks the running call(s) to stop; no effect when idle.
  void RequestStop();
  // Runs the action at once when idle; otherwise requests a stop and runs it (once, however
  // often it was deferred) after the last call has returned.
  void RunWhenIdle(int action_id, std::function<void()> action);
  // Runs the action at once when idle; otherwise (once) after the last call has returned,
  // leaving the running call alone.
  void RunAfterCalls(int action_id, std::function<void()> action);

 private:
  void Leave();

  std::function<void(std::function<void()>)> when_idle_again_;
  std::function<void(bool)> busy_changed_;
  std::vector<std::function<void()>> stop_requests_;  // one per active call, innermost last
  struct Deferred {
    int id;
    std::function<void()> action;
  };
  std::vector<Deferred> deferred_;
};

}  // namespace vorlix
