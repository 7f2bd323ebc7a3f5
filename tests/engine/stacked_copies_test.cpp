// Copies of a stack that stand alike run alike: every copy carries its own sources, loads,
// transmission lines and networks, so identical antennas in free space give identical
// impedances with either engine. Over ground the copies stand where the vertical position
// says, and the engines calculate them at those heights.
#include <gtest/gtest.h>

#include <complex>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/calculation_engine.h"
#include "model/files/vxq_file.h"
#include "model/program/calculation_model.h"
#include "model/wires/stack_plan.h"
#include "platform/core/text_lines.h"
#include "tests/engine/deck_calls.h"

namespace vorlix {
namespace {

std::unique_ptr<ANTDEF> StackExample(const std::string& file) {
  auto model = std::make_unique<ANTDEF>();
  model->Reset();
  std::string comment;
  if (!LoadModelFile(*model, std::string(VORLIX_EXAMPLES_DIR) + file, comment).ok) return nullptr;
  return model;
}

struct StackRun : test::EngineRun {
  std::vector<double> sourceHeights;  // m above the ground, per source
  int lines = 0;                      // the calculated model's lines and networks
  int loads = 0;                      // and loads
};

// The model run as Start runs it.
StackRun RunStacked(const ANTDEF& model, EngineKind kind) {
  StackRun result;
  auto readied = std::make_unique<ANTDEF>(model);
  auto wires = std::make_unique<CRealWires>();
  result.refusal = ReadyModelForRun(*readied, *wires, RealWiresForRun::Rebuilt);
  if (!result.refusal.empty()) return result;
  result.lines = readied->LineCount;
  result.loads = readied->LoadCount;
  for (int s = 0; s < readied->SourceCount; ++s)
    result.sourceHeights.push_back(wires->SourcePoints[static_cast<std::size_t>(s)].Z + readied->Env.AntHeight);
  static_cast<test::EngineRun&>(result) = test::RunReadiedModel(*readied, *wires, kind);
  return result;
}

std::string StackImpedances(const StackRun& run) {
  char gain[32];
  std::snprintf(gain, sizeof gain, ", %.1f dBi", run.gain);
  return test::ImpedanceText(run) + gain;
}

// The model's records moved onto tag 0 as a deck gives them: each segment counted through the
// model's segments; and two records of tag 0 added: a load of copper on every wire, and a
// network of a 500 Ohm series resistor across the line's ends.
void MoveRecordsOntoTagZero(ANTDEF& model) {
  auto wires = std::make_unique<CRealWires>();
  auto built = std::make_unique<ANTDEF>(model);
  TextLines summary;
  BuildRealWires(*wires, *built, summary);
  // The Yagi's wires are straight and calculated: a tag's segment counts on past theirs.
  const auto absolute = [&](std::int32_t& tag, std::int32_t& segment) {
    std::int32_t before = 0;
    for (int r = 0; r < wires->Count; ++r) {
      const REALWIRE& wire = wires->Wires[static_cast<std::size_t>(r)];
      if (wire.Tag == tag) {
        tag = 0;
        segment += before;
        return;
      }
      before += wire.Segments;
    }
    FAIL() << "no wire of tag " << tag;
  };
  for (int s = 0; s < model.SourceCount; ++s)
    absolute(model.Sources[static_cast<std::size_t>(s)].I2, model.Sources[static_cast<std::size_t>(s)].I3);
  for (int l = 0; l < model.LoadCount; ++l) {
    ANTCARD& load = model.Loads[static_cast<std::size_t>(l)];
    absolute(load.I2, load.I3);
    if (load.I1 != LoadType::ValueTable) load.I4 = load.I3;
  }
  for (int t = 0; t < model.LineCount; ++t) {
    ANTCARD& line = model.Lines[static_cast<std::size_t>(t)];
    absolute(line.I1, line.I2);
    absolute(line.I3, line.I4);
  }
  ANTCARD& copper = model.Loads[static_cast<std::size_t>(model.LoadCount++)];
  copper = ANTCARD{};
  copper.Kind = CardKind::LD;
  copper.I1 = LoadType::Conductivity;
  copper.F1 = 5.8e7;
  copper.Flag = 1;
  ANTCARD& network = model.Lines[static_cast<std::size_t>(model.LineCount++)];
  network = model.Lines[0];
  network.Kind = CardKind::NT;
  network.F1 = network.F5 = 1.0 / 500.0;
  network.F3 = -1.0 / 500.0;
  network.F2 = network.F4 = network.F6 = 0.0;
}

// The tuned Yagi's transmission line (TL0, a stub from wire 1 to wire 3) needs NEC-2: MININEC
// calculates no lines and runs the stack without it. Its records on tag 0 as well (an absolute
// segment each, a load on every wire, a network), which every copy repeats on its own
// segments. 0.5 % covers the copies' own segment rounding; identical copies differ by far less.
TEST(StackedCopies, CopiesThatStandAlikeRunAlikeWithTheirLines) {
  const struct {
    const char* what;
    EngineKind engine;
    bool lineTicked;
    bool tagZero;
    int horizontal, vertical;
    int first, other;  // sources that must agree
  } cases[] = {
      {"two floors with the line", EngineKind::Nec2, true, false, 1, 2, 0, 1},
      {"a row of three with the line: the outer two", EngineKind::Nec2, true, false, 3, 1, 0, 2},
      {"two floors", EngineKind::Mininec, false, false, 1, 2, 0, 1},
      {"a row of three: the outer two", EngineKind::Mininec, false, false, 3, 1, 0, 2},
      {"two floors, tag 0, with the line and a network", EngineKind::Nec2, true, true, 1, 2, 0, 1},
      {"a row of three, tag 0, with the line and a network: the outer two", EngineKind::Nec2, true, true, 3, 1, 0, 2},
      {"two floors, tag 0", EngineKind::Mininec, false, true, 1, 2, 0, 1},
      {"a row of three, tag 0: the outer two", EngineKind::Mininec, false, true, 3, 1, 0, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.what) + ", " + test::EngineName(c.engine));
    auto model = StackExample("yagi3_tuned.vxq");
    ASSERT_TRUE(model);
    ASSERT_EQ(model->LineCount, 1);
    if (c.tagZero) MoveRecordsOntoTagZero(*model);
    for (int t = 0; t < model->LineCount; ++t) model->Lines[static_cast<std::size_t>(t)].Flag = c.lineTicked ? 1 : 0;
    model->Env.GroundType = GroundType::FreeSpace;
    const StackRun alone = RunStacked(*model, c.engine);
    ASSERT_EQ(alone.refusal, "");
    model->HorizontalStackCount = c.horizontal;
    model->VerticalStackCount = c.vertical;
    model->HorizontalStackSpacing = model->VerticalStackSpacing = model->Wavelength;
    const StackRun stacked = RunStacked(*model, c.engine);
    ASSERT_EQ(stacked.refusal, "");
    ASSERT_EQ(static_cast<int>(stacked.z.size()), c.horizontal * c.vertical * model->SourceCount);
    EXPECT_EQ(stacked.lines, c.horizontal * c.vertical * model->LineCount) << "every copy has its lines";
    EXPECT_EQ(stacked.loads, c.horizontal * c.vertical * model->LoadCount) << "every copy has its loads";
    const std::complex<double> a = stacked.z[static_cast<std::size_t>(c.first)];
    const std::complex<double> b = stacked.z[static_cast<std::size_t>(c.other)];
    EXPECT_LT(std::abs(a - b), 0.005 * std::abs(a)) << StackImpedances(stacked);
    std::printf("[ stack ] yagi3_tuned %s, %s: alone %s; stacked %s\n", c.what, test::EngineName(c.engine),
                StackImpedances(alone).c_str(), StackImpedances(stacked).c_str());
  }
}

// yagi3 15 m over perfect ground, two floors half a wavelength apart: centred, the floors
// stand half a spacing below and above 15 m; up, the copy above; down, the copy below.
TEST(StackedCopies, TheVerticalPositionSetsTheHeightsTheCopiesRunAt) {
  auto model = StackExample("yagi3.vxq");
  ASSERT_TRUE(model);
  model->Env.GroundType = GroundType::Perfect;
  model->Env.AntHeight = 15.0;
  const StackRun alone = RunStacked(*model, EngineKind::Nec2);
  ASSERT_EQ(alone.refusal, "");
  const double basic = alone.sourceHeights.at(0);
  const double spacing = 0.5 * model->Wavelength;
  model->VerticalStackCount = 2;
  model->VerticalStackSpacing = spacing;
  const struct {
    StackPosition position;
    double basicAt, copyAt;  // m, the sources' heights
  } cases[] = {
      {StackPosition::Centred, basic - spacing / 2, basic + spacing / 2},
      {StackPosition::Up, basic, basic + spacing},
      {StackPosition::Down, basic, basic - spacing},
  };
  for (const auto& c : cases) {
    model->StackMode = static_cast<int>(c.position);
    for (const EngineKind engine : {EngineKind::Nec2, EngineKind::Mininec}) {
      SCOPED_TRACE(std::string("position ") + std::to_string(model->StackMode) + ", " + test::EngineName(engine));
      const StackRun run = RunStacked(*model, engine);
      ASSERT_EQ(run.refusal, "");
      ASSERT_EQ(run.sourceHeights.size(), 2u);
      EXPECT_NEAR(run.sourceHeights[0], c.basicAt, 1e-9);
      EXPECT_NEAR(run.sourceHeights[1], c.copyAt, 1e-9);
      std::printf("[ stack ] yagi3 over perfect ground, position %d, %s: sources at %.2f and %.2f m: %s\n",
                  model->StackMode, test::EngineName(engine), run.sourceHeights[0], run.sourceHeights[1],
                  StackImpedances(run).c_str());
    }
  }
}

// Three floors stacked down from 15 m reach below the ground: the run refuses them with the
// ground reason; centred they stand.
TEST(StackedCopies, AStackBelowTheGroundIsNotCalculated) {
  auto model = StackExample("yagi3.vxq");
  ASSERT_TRUE(model);
  model->Env.GroundType = GroundType::Perfect;
  model->Env.AntHeight = 15.0;
  model->VerticalStackCount = 3;
  model->VerticalStackSpacing = 0.5 * model->Wavelength;
  model->StackMode = static_cast<int>(StackPosition::Down);
  EXPECT_NE(RunStacked(*model, EngineKind::Nec2).refusal.find("reaches below the ground"), std::string::npos);
  model->StackMode = static_cast<int>(StackPosition::Centred);
  EXPECT_EQ(RunStacked(*model, EngineKind::Nec2).refusal, "");
}

}  // namespace
}  // namespace vorlix
