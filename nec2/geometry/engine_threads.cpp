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
  return std::max(1u, std::thread::hardware_concurrency());
}

void run_tasks(int tasks, const std::function<void(int task)>& task) {
  if (tasks <= 0) return;
  const int threads = std::min(engine_thread_count(), tasks);
  if (threads == 1) {
    for (int t = 0; t < tasks; ++t) task(t);
    return;
  }
  std::atomic<int> next{0};
  std::atomic<bool> failed{false};
  std::exception_ptr first_error;
  std::mutex error_lock;
  auto work = [&] {
    for (int t = next++; t < tasks && !failed; t = next++) {
      try {
        task(t);
      } catch (...) {
        const std::lock_guard<std::mutex> guard(error_lock);
        if (!first_error) first_error = std::current_exception();
        failed = true;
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
  work();
  for (std::thread& worker : workers) worker.join();
  if (first_error) std::rethrow_exception(first_error);
}

}  // namespace vorlix
