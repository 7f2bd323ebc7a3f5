// The checked build must really check: a flag lost from its configuration would let every
// test pass without the assertions and sanitizers it is there for.
#include <gtest/gtest.h>

#include <cassert>
#include <climits>
#include <memory>

namespace {

#ifdef VORLIX_CHECKED_BUILD

TEST(CheckedBuild, AssertionsStopTheProgram) {
  volatile bool holds = false;
  EXPECT_DEATH(assert(holds), "holds");
}

TEST(CheckedBuild, AddressSanitizerStopsAReadPastTheEnd) {
  EXPECT_DEATH(
      {
        auto values = std::make_unique<int[]>(2);
        volatile int index = 2;
        volatile int read = values[index];
        (void)read;
      },
      "heap-buffer-overflow");
}

TEST(CheckedBuild, UndefinedBehaviourStopsTheProgram) {
  EXPECT_DEATH(
      {
        volatile int large = INT_MAX;
        volatile int sum = large + 1;
        (void)sum;
      },
      "signed integer overflow");
}

#else

TEST(CheckedBuild, AssertionsStopTheProgram) { GTEST_SKIP() << "not the checked build (tools/test.sh builds it)"; }

#endif

}  // namespace
