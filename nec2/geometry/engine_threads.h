#pragma once
// Worker threads for the engine's pure computations (matrix rows, factorisation
// updates). Workers never touch the window, the host or the stop flag; a result must
// not depend on how many threads share the work, so every task computes its own output
// in a fixed order and tasks never share scratch.
#include <functional>

namespace vorlix {

// Threads the engine uses for one parallel step; 0 (the default) means one per
// processor. Tests and benchmarks set it to compare thread counts.
extern int engine_thread_setting;

// The thread count engine_thread_setting stands for (at least 1).
int engine_thread_count();

// Runs task(t) for t = 0 .. tasks - 1 on up to engine_thread_count() threads, the
// calling thread included, and returns when all have finished. Tasks are handed out in
// order, one at a time. An exception thrown by a task is caught in its thread; the first
// one is rethrown here after all threads have stopped, and no further task starts.
void run_tasks(int tasks, const std::function<void(int task)>& task);

// As run_tasks; after each task the calling thread finishes it calls after_own_task
// (the place for the window's messages and the stop flag). When that returns false no
// further task starts, the running ones finish, and the result is false.
bool run_tasks_polled(int tasks, const std::function<void(int task)>& task,
                      const std::function<bool()>& after_own_task);

}  // namespace vorlix
