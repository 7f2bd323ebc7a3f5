#include "platform/core/worker_pool.h"

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace vorlix {

int EngineThreadCount(int setting) {
  if (setting > 0) return setting;
  // The processors this process may run on (taskset, a cpuset), not the machine's:
  // more threads than those only wait for each other.
  cpu_set_t usable;
  if (sched_getaffinity(0, sizeof usable, &usable) == 0) return std::max(1, CPU_COUNT(&usable));
  return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));  // more than cpu_set_t holds
}

namespace {

// More workers than this are never started, whatever a caller asks for.
constexpr int kMaxWorkers = 63;

// One call of RunTasksPolled or RunTasksGated. Lives on the caller's stack; the pool lists it while
// workers may still join it.
struct Job {
  Job(int task_count, TaskRef task_ref, int wanted, const PollRef* before_task)
      : tasks(task_count), task(task_ref), gate(before_task), helpers_wanted(wanted) {}

  const int tasks;
  const TaskRef task;
  const PollRef* const gate;  // asked before every task, one thread at a time; none: every task runs
  std::atomic<int> next{0};
  std::atomic<bool> halted{false};
  std::mutex gate_lock;       // serialises the gate's calls and its refusal
  bool gate_refused = false;  // guarded by gate_lock; read by the caller once every helper is done
  // Guarded by the pool's lock.
  int helpers_wanted;
  int helpers_running = 0;
  std::exception_ptr error;
  std::condition_variable helpers_done;

  // Runs tasks until none is left or the job is halted; true when the thread ran one.
  template <typename AfterTask>
  void Work(std::mutex& lock, AfterTask&& after_task) {
    for (int t = next.fetch_add(1); t < tasks && !halted.load(); t = next.fetch_add(1)) {
      try {
        if (!Admitted()) return;
        task(t);
        if (!after_task()) halted.store(true);
      } catch (...) {
        const std::lock_guard<std::mutex> guard(lock);
        if (!error) error = std::current_exception();
        halted.store(true);
      }
    }
  }

  // Whether the task a thread has taken may start: the gate's answer, asked under its lock,
  // which also orders a refusal before every later question, so that no task starts after
  // one, whichever thread asks.
  bool Admitted() {
    if (gate == nullptr) return true;
    const std::lock_guard<std::mutex> guard(gate_lock);
    if (halted.load()) return false;
    if ((*gate)()) return true;
    gate_refused = true;
    halted.store(true);
    return false;
  }
};

class WorkerPool {
 public:
  WorkerPool() = default;
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  ~WorkerPool() {
    {
      const std::lock_guard<std::mutex> guard(lock_);
      closing_ = true;
    }
    work_ready_.notify_all();
    for (std::thread& worker : workers_) worker.join();
  }

  bool Run(int threads, int tasks, TaskRef task, PollRef after_own_task, const PollRef* before_task) {
    if (tasks <= 0) return true;
    Job job(tasks, task, std::min({threads, tasks, kMaxWorkers + 1}) - 1, before_task);
    if (job.helpers_wanted > 0) Offer(job);
    bool stopped = false;
    job.Work(lock_, [&] {
      if (after_own_task()) return true;
      stopped = true;
      return false;
    });
    std::unique_lock<std::mutex> guard(lock_);
    Withdraw(job);
    job.helpers_done.wait(guard, [&] { return job.helpers_running == 0; });
    if (job.error) std::rethrow_exception(job.error);
    return !stopped && !job.gate_refused;
  }

 private:
  // Lists the job and makes sure enough workers exist to help it. Workers that are
  // already busy join it when they are done with the job they are in.
  void Offer(Job& job) {
    const int wanted = job.helpers_wanted;  // read before any worker can see the job
    {
      const std::lock_guard<std::mutex> guard(lock_);
      while (static_cast<int>(workers_.size()) < wanted) {
        try {
          workers_.emplace_back([this] { WorkerLoop(); });
        } catch (const std::system_error&) {
          break;  // no further thread to be had: the ones there and the caller share the work
        }
      }
      // Newest first: a job started inside a task (a panel's products) is usually what the
      // caller's other tasks wait for.
      open_jobs_.insert(open_jobs_.begin(), &job);
    }
    for (int i = 0; i < wanted; ++i) work_ready_.notify_one();
  }

  // Called with the lock held: no further worker joins the job (nothing when it is not listed).
  void Withdraw(Job& job) { std::erase(open_jobs_, &job); }

  void WorkerLoop() {
    std::unique_lock<std::mutex> guard(lock_);
    for (;;) {
      Job* job = nullptr;
      work_ready_.wait(guard, [&] {
        if (closing_) return true;
        for (Job* open : open_jobs_) {
          if (open->helpers_wanted > 0 && open->next.load() < open->tasks && !open->halted.load()) {
            job = open;
            return true;
          }
        }
        return false;
      });
      if (job == nullptr) return;  // closing
      --job->helpers_wanted;
      ++job->helpers_running;
      if (job->helpers_wanted == 0) Withdraw(*job);
      guard.unlock();
      job->Work(lock_, [] { return true; });
      guard.lock();
      if (--job->helpers_running == 0) job->helpers_done.notify_one();
    }
  }

  std::mutex lock_;
  std::condition_variable work_ready_;
  std::vector<std::thread> workers_;
  std::vector<Job*> open_jobs_;
  bool closing_ = false;
};

WorkerPool& ThePool() {
  static WorkerPool pool;
  return pool;
}

}  // namespace

bool RunTasksPolled(int threads, int tasks, TaskRef task, PollRef after_own_task) {
  return ThePool().Run(threads, tasks, task, after_own_task, nullptr);
}

bool RunTasksGated(int threads, int tasks, TaskRef task, PollRef before_task) {
  return ThePool().Run(
      threads, tasks, task, [] { return true; }, &before_task);
}

void RunTasks(int threads, int tasks, TaskRef task) {
  RunTasksPolled(threads, tasks, task, [] { return true; });
}

}  // namespace vorlix
