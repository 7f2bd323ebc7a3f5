/*
 * Runs numbered tasks on a group of threads that each take the next index from a shared atomic
 * counter. The calling thread works too, and after each of its own tasks it asks a callback
 * whether to go on. The first exception any task throws is kept under a lock and halts the handing
 * out of tasks. It is rethrown once every worker has joined.
 */
#include "nec2/geometry/engine_threads.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace vorlix {

int engine_thread_setting = 0;

int engine_thread_count() {
  if (engine_thread_setting > 0) return engine_thread_setting;
  // hardware_concurrency may report 0, so the max keeps at least one thread.
  return std::max(1u, std::thread::hardware_concurrency());
}

bool run_tasks_polled(int tasks, const std::function<void(int task)>& task,
                      const std::function<bool()>& after_own_task) {
  if (tasks <= 0) return true;
  const int threads = std::min(engine_thread_count(), tasks);
  std::atomic<int> next{0};
  std::atomic<bool> halted{false};
  bool stopped = false;
  std::exception_ptr first_error;
  std::mutex error_lock;
  auto record = [&] {
    const std::lock_guard<std::mutex> guard(error_lock);
    if (!first_error) first_error = std::current_exception();
    halted = true;
  };
  auto work = [&] {
    // A halt only stops new indices being taken; a task already running finishes.
    for (int t = next++; t < tasks && !halted; t = next++) {
      try {
        task(t);
      } catch (...) {
        record();
      }
    }
  };
  std::vector<std::thread> workers;
  workers.reserve(static_cast<std::size_t>(threads - 1));
  try {
    for (int w = 1; w < threads; ++w) workers.emplace_back(work);
  } catch (...) {
    // No further thread: the ones running and this one share the tasks.
  }
  for (int t = next++; t < tasks && !halted; t = next++) {
    try {
      task(t);
      // Only the calling thread polls; workers never call after_own_task.
      if (!after_own_task()) {
        stopped = true;
        halted = true;
      }
    } catch (...) {
      record();
    }
  }
  // Joining first keeps the workers from outliving the locals their lambda refers to.
  for (std::thread& worker : workers) worker.join();
  // An exception takes precedence over a stop: it is rethrown rather than returning false.
  if (first_error) std::rethrow_exception(first_error);
  return !stopped;
}

void run_tasks(int tasks, const std::function<void(int task)>& task) {
  run_tasks_polled(tasks, task, [] { return true; });
}

}  // namespace vorlix
