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
    if (threads == 1) EXPECT_EQ(started.load(), 4);
  }
}

TEST_F(EngineThreads, CallerStopEndsTheRunAfterTheRunningTasks) {
  for (int threads : {1, 4}) {
    engine_thread_setting = threads;
    std::atomic<int> finished{0};
    int polls = 0;
    const bool complete = run_tasks_polled(
        1000, [&](int) { ++finished; }, [&] { return ++polls < 3; });
    EXPECT_FALSE(complete) << threads;
    EXPECT_EQ(polls, 3) << threads;  // only the calling thread polls, once per own task
    EXPECT_LT(finished.load(), 1000) << threads;
  }
}

}  // namespace
}  // namespace vorlix
