// Two engine objects share nothing: run at the same time on two threads, on two different
// models, each gives the very bits it gives alone.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "reference_results.h"

namespace vorlix::test {
namespace {

struct Job {
  std::string example;
  std::string engine;
};

TEST(TwoEngines, TwoModelsAtOnceGiveTheBitsOfEachAlone) {
  // Same engine kind on different models, and the two kinds on one model (the dipole also
  // computes its 3-D grid and near field).
  const std::vector<std::pair<Job, Job>> pairs = {
      {{"yagi3.pzl", "nec2"}, {"vertical_radials.pzl", "nec2"}},
      {{"yagi3.pzl", "mininec"}, {"tapered_dipole.pzl", "mininec"}},
      {{"dipole.pzl", "nec2"}, {"dipole.pzl", "mininec"}},
  };
  for (const auto& [first, second] : pairs) {
    SCOPED_TRACE(first.example + ' ' + first.engine + " with " + second.example + ' ' + second.engine);
    const std::vector<std::string> alone_first = ReferenceLines(first.example, first.engine);
    const std::vector<std::string> alone_second = ReferenceLines(second.example, second.engine);
    std::vector<std::string> together_first, together_second;
    std::thread other([&] { together_second = ReferenceLines(second.example, second.engine); });
    together_first = ReferenceLines(first.example, first.engine);
    other.join();
    EXPECT_GT(alone_first.size(), 100u);
    EXPECT_TRUE(together_first == alone_first);
    EXPECT_TRUE(together_second == alone_second);
  }
}

}  // namespace
}  // namespace vorlix::test
