#include "nec2/geometry/engine_threads.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <vector>

namespace vorlix {
namespace {

class EngineThreads : public ::testing::Test {
 protected:
  void TearDown() override { engine_thread_setting = 0; }
};

TEST_F(EngineThreads, EveryTaskRunsOnceOnAnyThreadCount) {
  for (int threads : {1, 3, 8}) {
    engine_thread_setting = threads;
    std::vector<std::atomic<int>> runs(100);
    run_tasks(100, [&](int t) { ++runs[t]; });
    for (int t = 0; t < 100; ++t) EXPECT_EQ(runs[t], 1) << threads << " " << t;
  }
}

TEST_F(EngineThreads, ExceptionOfAWorkerReachesTheCallerAndStopsTheRest) {
  for (int threads : {1, 4}) {
    engine_thread_setting = threads;
    std::atomic<int> started{0};
    EXPECT_THROW(run_tasks(1000,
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

TEST_F(EngineThreads, CallerStopEndsTheRunAfterTheRunningTasks) {
  // One thread: the caller runs every task and stops after its third.
  engine_thread_setting = 1;
  int finished = 0, polls = 0;
  EXPECT_FALSE(run_tasks_polled(
      1000, [&](int) { ++finished; }, [&] { return ++polls < 3; }));
  EXPECT_EQ(polls, 3);
  EXPECT_EQ(finished, 3);
  // Several: only the calling thread polls, once per task of its own; the run reports a
  // stop exactly when a poll asked for one.
  engine_thread_setting = 4;
  std::atomic<int> shared{0};
  polls = 0;
  const bool complete = run_tasks_polled(
      1000, [&](int) { ++shared; }, [&] { return ++polls < 3; });
  EXPECT_EQ(complete, polls < 3);
}

}  // namespace
}  // namespace vorlix
