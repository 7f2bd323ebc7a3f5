#include "platform/core/worker_pool.h"

#include <gtest/gtest.h>
#include <sched.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <thread>
#include <vector>

namespace vorlix {
namespace {

int ThreadsOfThisProcess() {
  const std::filesystem::directory_iterator tasks("/proc/self/task");
  return static_cast<int>(std::distance(begin(tasks), end(tasks)));
}

TEST(WorkerPool, EveryTaskRunsOnceOnAnyThreadCount) {
  for (int threads : {1, 3, 8}) {
    std::vector<std::atomic<int>> runs(100);
    RunTasks(threads, 100, [&](int t) { ++runs[static_cast<std::size_t>(t)]; });
    for (int t = 0; t < 100; ++t) EXPECT_EQ(runs[static_cast<std::size_t>(t)], 1) << threads << " " << t;
  }
  RunTasks(4, 0, [](int) { FAIL() << "no task to run"; });
}

TEST(WorkerPool, NeverRunsMoreTasksAtOnceThanTheCallAllows) {
  for (int threads : {1, 3}) {
    std::atomic<int> running{0}, most{0};
    RunTasks(threads, 24, [&](int) {
      const int now = ++running;
      int seen = most.load();
      while (now > seen && !most.compare_exchange_weak(seen, now)) {
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      --running;
    });
    EXPECT_LE(most.load(), threads);
  }
}

TEST(WorkerPool, StartsNoThreadPerCall) {
  RunTasks(8, 64, [](int) {});
  const int before = ThreadsOfThisProcess();
  for (int call = 0; call < 50; ++call) RunTasks(8, 64, [](int) {});
  EXPECT_EQ(ThreadsOfThisProcess(), before);
}

TEST(WorkerPool, ExceptionOfATaskReachesTheCallerAndStopsTheRest) {
  for (int threads : {1, 4}) {
    std::atomic<int> started{0};
    EXPECT_THROW(RunTasks(threads, 1000,
                          [&](int t) {
                            ++started;
                            if (t == 3) throw std::runtime_error("field routine failed");
                          }),
                 std::runtime_error)
        << threads;
    // On one thread nothing starts after the failing task; on several, which tasks the
    // others had already taken depends on the scheduler.
    if (threads == 1) {
      EXPECT_EQ(started.load(), 4);
    }
  }
}

TEST(WorkerPool, CallerStopEndsTheRunAfterTheRunningTasks) {
  // One thread: the caller runs every task and stops after its third.
  int finished = 0, polls = 0;
  EXPECT_FALSE(RunTasksPolled(
      1, 1000, [&](int) { ++finished; }, [&] { return ++polls < 3; }));
  EXPECT_EQ(polls, 3);
  EXPECT_EQ(finished, 3);
  // Several: only the calling thread polls, once per task of its own; the run reports a
  // stop exactly when a poll asked for one.
  const std::thread::id caller = std::this_thread::get_id();
  std::atomic<int> shared{0};
  polls = 0;
  bool polled_elsewhere = false;
  const bool complete = RunTasksPolled(
      4, 1000, [&](int) { ++shared; },
      [&] {
        polled_elsewhere |= std::this_thread::get_id() != caller;
        return ++polls < 3;
      });
  EXPECT_EQ(complete, polls < 3);
  EXPECT_FALSE(polled_elsewhere);
}

// The gate is asked once before every task, by whichever thread takes it, one call at a
// time (its plain counter needs no lock of its own); after its first refusal it is not asked
// again and no task starts, however many threads there are and however they are scheduled.
TEST(WorkerPool, AGateRefusalStartsNoFurtherTaskOnAnyThread) {
  for (const int threads : {1, 4, 8}) {
    SCOPED_TRACE(threads);
    for (const int refuse_at : {0, 1, 10, 1000}) {
      std::atomic<int> started{0};
      int asked = 0;
      const bool complete = RunTasksGated(
          threads, 1000, [&](int) { ++started; }, [&] { return ++asked != refuse_at; });
      EXPECT_EQ(complete, refuse_at == 0) << refuse_at;
      EXPECT_EQ(asked, refuse_at == 0 ? 1000 : refuse_at);
      EXPECT_EQ(started.load(), refuse_at == 0 ? 1000 : refuse_at - 1);
    }
  }
}

TEST(WorkerPool, CallersOnSeveralThreadsAndNestedCallsEachGetAllTheirTasks) {
  // Four callers at once, each of whose tasks runs a call of its own (as a factorisation's
  // panel task shares its products): no task is lost or run twice, nothing waits forever.
  constexpr int kCallers = 4, kTasks = 40, kInner = 16;
  std::vector<std::vector<std::atomic<int>>> runs(kCallers);
  for (auto& r : runs) r = std::vector<std::atomic<int>>(kTasks * kInner);
  std::vector<std::thread> callers;
  for (int c = 0; c < kCallers; ++c) {
    callers.emplace_back([&, c] {
      RunTasks(8, kTasks, [&](int t) {
        RunTasks(3, kInner,
                 [&](int i) { ++runs[static_cast<std::size_t>(c)][static_cast<std::size_t>(t * kInner + i)]; });
      });
    });
  }
  for (std::thread& caller : callers) caller.join();
  for (int c = 0; c < kCallers; ++c)
    for (int k = 0; k < kTasks * kInner; ++k)
      ASSERT_EQ(runs[static_cast<std::size_t>(c)][static_cast<std::size_t>(k)], 1) << c << " " << k;
}

// 0 stands for the processors the process may run on, not the machine's: under
// "taskset -c 0" one thread.
TEST(WorkerPool, ThreadCountOfTheSetting) {
  EXPECT_EQ(EngineThreadCount(3), 3);
  cpu_set_t usable;
  ASSERT_EQ(sched_getaffinity(0, sizeof usable, &usable), 0);
  EXPECT_EQ(EngineThreadCount(0), CPU_COUNT(&usable));
  int first = 0;
  while (!CPU_ISSET(first, &usable)) ++first;
  cpu_set_t one;
  CPU_ZERO(&one);
  CPU_SET(first, &one);
  ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
  const int on_one = EngineThreadCount(0);
  ASSERT_EQ(sched_setaffinity(0, sizeof usable, &usable), 0);
  EXPECT_EQ(on_one, 1);
}

}  // namespace
}  // namespace vorlix
