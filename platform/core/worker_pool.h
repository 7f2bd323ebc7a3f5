#pragma once
// The program's one pool of worker threads for the engines' pure computations (matrix
// rows, factorisation blocks, pattern directions, field points).
//
// The pool's threads are started the first time a call asks for them and live until the
// program ends; no call and no block of work starts a thread of its own. Several callers
// may use the pool at once (two engines on two threads): each call is a job of its own
// whose tasks only the caller and the workers it admitted run, so a call's tasks never
// wait for another call's.
//
// A task must compute its own output in a fixed order and share no scratch with other
// tasks: then a result depends on the partition into tasks only, never on which thread
// ran a task or how many there were. Tasks never touch the window, the host or a stop
// flag; the caller's poll does that, on the calling thread, or a gate on whichever thread is
// about to start a task.
#include <type_traits>
#include <utility>

namespace vorlix {

// The thread count a thread setting stands for: the setting when it is positive, else the
// number of processors this process may run on, its affinity mask (at least 1). Each engine
// object holds its own setting (engine_thread_setting, 0 by default), read where one of its
// calls begins.
int EngineThreadCount(int setting);

// A non-owning reference to a callable, cheap to pass down by value; the callable must
// outlive the call it is passed to.
template <typename Signature>
class CallableRef;

template <typename Result, typename... Args>
class CallableRef<Result(Args...)> {
 public:
  template <typename Callable>
  requires(!std::is_same_v<std::remove_cvref_t<Callable>, CallableRef> &&
           std::is_invocable_r_v<Result, Callable&, Args...>)
      CallableRef(Callable&& callable)  // NOLINT(google-explicit-constructor): passed like a function
      : object_(const_cast<void*>(static_cast<const void*>(&callable))),
        call_([](void* object, Args... args) -> Result {
          return (*static_cast<std::remove_reference_t<Callable>*>(object))(std::forward<Args>(args)...);
        }) {}

  Result operator()(Args... args) const { return call_(object_, std::forward<Args>(args)...); }

 private:
  void* object_;
  Result (*call_)(void*, Args...);
};

using TaskRef = CallableRef<void(int task)>;
using PollRef = CallableRef<bool()>;

// Runs task(t) for t = 0 .. tasks - 1 on up to `threads` threads, the calling thread
// among them, and returns when all have finished. Tasks are handed out in index order,
// one at a time. An exception thrown by a task stops the hand-out; the first one is
// rethrown here after every running task has finished.
void RunTasks(int threads, int tasks, TaskRef task);

// As RunTasks; after each task the calling thread finishes it calls after_own_task (the
// place for the window's messages and the stop flag). When that returns false no further
// task starts, the running ones finish, and the result is false.
bool RunTasksPolled(int threads, int tasks, TaskRef task, PollRef after_own_task);

// As RunTasks; before each task, the thread about to run it asks before_task (the place for a
// stop token that any thread may read): the calls come one at a time, never two at once, but
// from any of the threads. When one returns false, that task and every later one do not
// start, no further call is made, the running tasks finish, and the result is false.
bool RunTasksGated(int threads, int tasks, TaskRef task, PollRef before_task);

}  // namespace vorlix
