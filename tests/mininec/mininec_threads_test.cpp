// The engine's work shared among the worker pool's threads gives the same bits on any
// thread count: currents, cuts, the 3-D grid and the near-field table.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "mininec_fixture.h"
#include "platform/core/text_lines.h"
#include "platform/core/worker_pool.h"

namespace vorlix::test {
namespace {

struct Everything {
  std::vector<ComplexF> Currents;
  std::vector<PatternPoint> Vertical, Horizontal, Grid;
  std::vector<std::string> NearField;
};

bool SameBits(const std::vector<PatternPoint>& a, const std::vector<PatternPoint>& b) {
  return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(PatternPoint)) == 0;
}

Everything RunOn(int threads, const ANTDEF& model) {
  Everything out;
  MininecEngine engine = MakeEngine();
  engine.SetThreadSetting(threads);
  auto results = std::make_unique<CResult>();
  EXPECT_TRUE(engine.Prepare(model, *RealWiresOf(model), kMininecPulseLimit, {}, *results));
  EXPECT_TRUE(engine.Run({}, *results));
  out.Currents = engine.State().Currents;
  out.Vertical = engine.Cuts().Vertical;
  out.Horizontal = engine.Cuts().Horizontal;
  out.Grid.resize(24 * 10);
  EXPECT_TRUE(engine.Pattern3D(10, 15, 24, 10, out.Grid, {}));
  NearFieldRequest request;
  request.Kind = kNearFieldElectric;
  request.Power = 100.0;
  request.XStart = -0.5;
  request.XStop = 0.5;
  request.XCount = 7;
  request.YStart = 0.1;
  request.YStop = 0.3;
  request.YCount = 2;
  request.ZStart = request.ZStop = 1.2;
  TextLines lines;
  EXPECT_TRUE(engine.NearField(request, lines, {}));
  out.NearField = lines.Lines();
  return out;
}

TEST(MininecThreads, SameBitsOnOneAndOnEightThreads) {
  // Two wires meeting at a bend, over perfect ground: direct and image terms, a junction;
  // and a wire far enough away for the fill's row-wide path.
  auto model = MakeModel(
      {{0, 0, 1.0, 0, 0, 1.5, 1e-3, 12}, {0, 0, 1.5, 0.3, 0, 1.7, 1e-3, 8}, {2.5, 0, 1.0, 2.5, 0, 1.5, 1e-3, 12}},
      299.8);
  model->Env.GroundType = GroundType::Perfect;
  AddSource(*model, 0, 0.5);
  const Everything one = RunOn(1, *model), eight = RunOn(8, *model);
  ASSERT_EQ(one.Currents.size(), eight.Currents.size());
  EXPECT_EQ(std::memcmp(one.Currents.data(), eight.Currents.data(), one.Currents.size() * sizeof(ComplexF)), 0);
  EXPECT_TRUE(SameBits(one.Vertical, eight.Vertical));
  EXPECT_TRUE(SameBits(one.Horizontal, eight.Horizontal));
  EXPECT_TRUE(SameBits(one.Grid, eight.Grid));
  EXPECT_EQ(one.NearField, eight.NearField);
  EXPECT_EQ(one.NearField.size(), 7u * 2u * 3u);
}

}  // namespace
}  // namespace vorlix::test
