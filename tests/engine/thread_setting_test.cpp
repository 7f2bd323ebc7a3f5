// Each engine object's thread setting is the limit of its own calls' worker threads: the
// pool starts a thread only for a call that asks for more than it has, so a call of an
// engine set to one thread starts none, whatever another engine object was set to.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "engine/calculation_engine.h"
#include "reference_results.h"

namespace vorlix::test {
namespace {

int ThreadsOfThisProcess() {
  const std::filesystem::directory_iterator tasks("/proc/self/task");
  return static_cast<int>(std::distance(begin(tasks), end(tasks)));
}

// Every kind of call with parallel steps: the run (fill, factorisation, cuts), a 3-D grid
// and a near field of the dipole. True when all of them succeeded.
bool RunEveryCall(CalculationEngine& engine) {
  auto wires = std::make_unique<CRealWires>();
  const std::unique_ptr<ANTDEF> model = LoadExampleModel("dipole.pzl", *wires);
  if (!model) return false;
  const auto store = std::make_unique<CResult>();
  if (!engine.Prepare({model.get(), wires.get(), true, store.get(), {}}, {}).Ok) return false;
  if (!engine.Run({}).Ok) return false;
  if (!engine.Pattern3D({10, 10, 19, 19}, {}).Ok) return false;
  NearFieldRequest request;
  request.Power = 100.0;
  request.XStart = 0.5, request.XStop = 2.5, request.XCount = 3;
  request.YStart = -6.0, request.YStop = 6.0, request.YCount = 4;
  request.ZStart = 9.0, request.ZStop = 11.0, request.ZCount = 2;
  return engine.NearField(request, {}).Ok;
}

TEST(EngineThreadSetting, EachEngineObjectsSettingLimitsTheThreadsOfItsOwnCalls) {
  std::thread([] {}).join();  // a sanitizer's own helper thread comes with the first thread
  for (const EngineKind kind : {EngineKind::Mininec, EngineKind::Nec2}) {
    SCOPED_TRACE(kind == EngineKind::Nec2 ? "nec2" : "mininec");
    const auto single = MakeCalculationEngine(kind);
    const auto three = MakeCalculationEngine(kind);
    single->SetThreadSetting(1);
    three->SetThreadSetting(3);  // set after the other: a shared setting would now read 3
    const int before = ThreadsOfThisProcess();
    ASSERT_TRUE(RunEveryCall(*single));
    EXPECT_EQ(ThreadsOfThisProcess(), before);
    ASSERT_TRUE(RunEveryCall(*three));
    EXPECT_LE(ThreadsOfThisProcess(), before + 2);  // the caller is the third
  }
}

TEST(EngineThreadSetting, AnySettingGivesTheSameBits) {
  for (const std::string engine : {"mininec", "nec2"}) {
    SCOPED_TRACE(engine);
    const std::vector<std::string> one = ReferenceLines("dipole.pzl", engine, 1);
    EXPECT_GT(one.size(), 100u);
    EXPECT_TRUE(ReferenceLines("dipole.pzl", engine, 3) == one);
    EXPECT_TRUE(ReferenceLines("dipole.pzl", engine, 0) == one);
  }
}

}  // namespace
}  // namespace vorlix::test
