// The program's engine on models as the user builds them: real wires, automatic
// segmentation into calculation wires, sources placed by wire and segment.
#include <gtest/gtest.h>

#include <cmath>

#include "mininec/mininec_engine.h"
#include "model/wires/real_wires.h"
#include "platform/core/text_lines.h"

namespace vorlix {
namespace {

class MininecModel : public ::testing::Test {
 protected:
  void SetUp() override {
    model->Reset();
    model->DesignFrequency = 299.8;  // wavelength 1 m
    model->CalcFrequency = 299.8;
    model->Wavelength = 1.0;
  }

  // A vertical wire from z1 to z2 with a source at segment `segment` of `segments`.
  void AddWire(double z1, double z2, int segments, int sourceSegment) {
    ANTCARD& wire = model->Elements[static_cast<std::size_t>(model->ElementCount++)];
    wire = ANTCARD{};
    wire.Kind = CardKind::GW;
    wire.I1 = model->ElementCount;
    wire.I2 = segments;
    wire.F3 = z1;
    wire.F6 = z2;
    wire.F7 = 1e-4;
    wire.Flag = 1;
    if (sourceSegment > 0) {
      ANTCARD& source = model->Sources[static_cast<std::size_t>(model->SourceCount++)];
      source = ANTCARD{};
      source.Kind = CardKind::EX;
      source.I2 = wire.I1;
      source.I3 = sourceSegment;
      source.I6 = PositionKind::Centre;
      source.F1 = 1.0;
      source.Flag = 1;
    }
  }
  bool PrepareAndRun() {
    TextLines summary;
    BuildRealWires(*realWires, *model, summary);
    return engine.Prepare(*model, *realWires, kMininecPulseLimit, {}, *results) && engine.Run({}, *results);
  }
  // The height of the pulse that carries the first source.
  float FeedHeight() const {
    const MininecState& state = engine.State();
    return static_cast<float>(state.Point(state.CentrePoint(state.Sources[0].Pulse))[2]);
  }

  std::unique_ptr<ANTDEF> model = std::make_unique<ANTDEF>();
  std::unique_ptr<CResult> results = std::make_unique<CResult>();
  std::unique_ptr<CRealWires> realWires = std::make_unique<CRealWires>();
  MininecEngine engine;
};

TEST_F(MininecModel, CentreFedDipoleStaysCentreFedWhateverTheSegmentation) {
  struct Case {
    int dm1, dm2;
  };
  // Graded (ends dense, middle sparse), uniform (DM2 >= DM1: one calculation wire) and
  // a coarse uniform one.
  for (const Case c : {Case{800, 80}, Case{40, 40}, Case{20, 60}}) {
    model->DM1 = c.dm1;
    model->DM2 = c.dm2;
    model->ElementCount = 0;
    model->SourceCount = 0;
    AddWire(-0.25, 0.25, 11, 6);
    ASSERT_TRUE(PrepareAndRun()) << c.dm1 << "/" << c.dm2;
    const MininecState& state = engine.State();
    // On the centre pulse, or with an even number of pulses on one of the two next to it.
    float halfSegment = 0.0f;
    for (const MininecWire& wire : state.Wires) halfSegment = std::max(halfSegment, wire.S * 0.5f);
    EXPECT_LE(std::fabs(FeedHeight()), halfSegment + 1e-6f) << c.dm1 << "/" << c.dm2;
    const SourceResult& source = engine.Summary().Sources[0];
    EXPECT_NEAR(source.ZRe, 80.0, 12.0) << c.dm1 << "/" << c.dm2;
    EXPECT_NEAR(engine.Cuts().MaxGain, 2.15, 0.1);
  }
}

TEST_F(MininecModel, MonopoleOnTheGroundThroughTheWholeChain) {
  model->Env.GroundType = GroundType::Perfect;
  AddWire(0.0, 0.25, 11, 1);
  ASSERT_TRUE(PrepareAndRun());
  // The source sits at the middle of the first of 11 segments, 0.25 / 22 above the
  // ground: the pulse nearest to that point, within the half of a short end segment.
  EXPECT_NEAR(FeedHeight(), 0.25f / 22.0f, 0.005f);
  const SourceResult& source = engine.Summary().Sources[0];
  EXPECT_NEAR(source.ZRe, 40.0, 6.0);
  EXPECT_EQ(engine.Cuts().VerticalCount(), kVerticalCutOverGround);
  EXPECT_EQ(results->CurrentsPresent, 1);
}

}  // namespace
}  // namespace vorlix
