// The engine driven as a short program would drive it: a model built through its own
// editing operations, real wires from the model, and every input in the calls.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "mininec/mininec_engine.h"
#include "model/wires/real_wires.h"
#include "platform/core/text_lines.h"

namespace vorlix {
namespace {

struct Memo : TextLog {
  void AddLine(std::string_view line) override { Text.append(line).append("\n"); }
  std::string Text;
};

TEST(MininecProgram, HalfWaveDipoleFromTheModelsOwnOperations) {
  auto model = std::make_unique<ANTDEF>();
  model->Reset();
  model->DesignFrequency = model->CalcFrequency = 299.8;  // wavelength 1 m
  ChangeLog log;
  ASSERT_TRUE(model->AddWire(0, log));
  ASSERT_TRUE(ANTDEF::SetWirePolar(0.5, model->Elements[0], 0.0, 0.0, ANTDEF::kKeepMiddle));  // vertical
  model->Elements[0].F7 = 1e-4;
  ASSERT_TRUE(model->AddSource(model->Elements[0].I1, 1));
  model->Sources[0].Flag = 1;  // ticked in the source list
  auto realWires = std::make_unique<CRealWires>();
  TextLines summary;
  BuildRealWires(*realWires, *model, summary);

  MininecEngine engine;
  auto results = std::make_unique<CResult>();
  Memo memo;
  const EngineHost host{.log = &memo, .progress = nullptr, .stop = nullptr};
  ASSERT_TRUE(engine.Prepare(*model, *realWires, kMininecPulseLimit, host, *results)) << memo.Text;
  ASSERT_TRUE(engine.Run(host, *results)) << memo.Text;
  const SourceResult& feed = engine.Summary().Sources[0];
  // A thin half-wave dipole: about 80 + j44 ohm at this radius (the convergence table),
  // whatever segmentation the defaults choose; the gain of a dipole, 2.15 dBi.
  EXPECT_NEAR(feed.ZRe, 80.0, 3.0);
  EXPECT_NEAR(feed.ZIm, 44.0, 4.0);
  EXPECT_NEAR(engine.Cuts().MaxGain, 2.15, 0.05);
}

}  // namespace
}  // namespace vorlix
