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
  // Marks one engine call; the state stays busy until every scope has ended, in any order.
  // The stop request is how this call is asked to stop (it only sets the engine's flag); it
  // goes with its own scope.
  class Scope {
   public:
    Scope(Scope&& other) noexcept : state_(other.state_), id_(other.id_) { other.state_ = nullptr; }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;
    Scope& operator=(Scope&&) = delete;
    ~Scope() {
      if (state_) state_->Leave(id_);
    }

   private:
    friend class EngineBusyState;
    Scope(EngineBusyState* state, int id) : state_(state), id_(id) {}
    EngineBusyState* state_;
    int id_;
  };

  // `when_idle_again` runs the actions deferred during a call; the window posts them to its
  // event loop so that they run after the engine call has fully returned.
  explicit EngineBusyState(std::function<void(std::function<void()>)> when_idle_again);

  [[nodiscard]] Scope BeginEngineCall(std::function<void()> request_stop);
  bool IsBusy() const { return !calls_.empty(); }
  // Every listener is told `true` as the first call begins and `false` once the last one has
  // ended (before the deferred actions are handed on), in the order they were added: the
  // window gates its model-changing commands and locks itself with them.
  void AddBusyListener(std::function<void(bool busy)> changed) { busy_listeners_.push_back(std::move(changed)); }

  // Asks the running call(s) to stop; no effect when idle.
  void RequestStop();
  // Runs the action at once when idle; otherwise requests a stop and runs it (once, however
  // often it was deferred) after the last call has returned.
  void RunWhenIdle(int action_id, std::function<void()> action);
  // Runs the action at once when idle; otherwise (once) after the last call has returned,
  // leaving the running call alone.
  void RunAfterCalls(int action_id, std::function<void()> action);

 private:
  void Leave(int id);
  void TellListeners(bool busy);

  std::function<void(std::function<void()>)> when_idle_again_;
  std::vector<std::function<void(bool)>> busy_listeners_;
  struct Call {
    int id;
    std::function<void()> request_stop;
  };
  std::vector<Call> calls_;  // the active calls, oldest first
  int next_call_id_ = 1;
  struct Deferred {
    int id;
    std::function<void()> action;
  };
  std::vector<Deferred> deferred_;
};

}  // namespace vorlix
