// The model as a calculation takes it: the one readying for a run, which Start, its model check
// and every program without a window share.
#include "model/program/calculation_model.h"

#include <gtest/gtest.h>

#include <memory>

#include "model/wires/stack_plan.h"
#include "platform/core/text_lines.h"
#include "wire_cards.h"

namespace vorlix {
namespace {

using testing_cards::StraightWire;
using testing_cards::VoltageSource;

// A vertical wire written from its top down to the ground plane and a horizontal wire 3 m up,
// edited since the last calculation and without a calculation frequency of its own.
std::unique_ptr<ANTDEF> GroundedVerticalModel(double addedHeight) {
  auto model = std::make_unique<ANTDEF>();
  model->Reset();
  model->Elements[0] = StraightWire(1, 11, 0.0, 0.0, 5.0, 0.0, 0.0, 0.0);
  model->Elements[1] = StraightWire(2, 11, -2.0, 1.0, 3.0, 2.0, 1.0, 3.0);
  model->ElementCount = 2;
  model->DesignFrequency = 14.15;
  model->Wavelength = kSpeedOfLight / 14.15;
  model->CalcFrequency = 0.0;
  model->Env.AntHeight = addedHeight;
  return model;
}

TEST(CalculationModel, RebuiltTurnsTheWiresBuildsTheRealWiresAndSetsWhatTheEnginesRead) {
  const struct {
    double added_height;
    bool turned;  // a wire end on the ground plane (with the added height) starts the wire
    double lowest_z;
    int grounded_wire;
  } cases[] = {{0.0, true, 0.0, 1}, {2.0, false, 2.0, 0}, {-3.0, false, -3.0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.added_height);
    const std::unique_ptr<ANTDEF> model = GroundedVerticalModel(c.added_height);
    auto real_wires = std::make_unique<CRealWires>();
    ASSERT_EQ(ReadyModelForRun(*model, *real_wires, RealWiresForRun::Rebuilt), "");
    EXPECT_EQ(model->Elements[0].F3, c.turned ? 0.0 : 5.0);
    EXPECT_EQ(real_wires->Count, 2);
    EXPECT_EQ(real_wires->Wires[0].Z1, model->Elements[0].F3) << "the real wires follow the turned model";
    EXPECT_DOUBLE_EQ(model->LowestZ, c.lowest_z);
    EXPECT_EQ(model->GroundedWire, c.grounded_wire);
    EXPECT_DOUBLE_EQ(model->CalcFrequency, 14.15);
  }
}

// The window's real wires are built at every change: a run takes them as they are.
TEST(CalculationModel, AsBuiltTakesTheRealWiresAsTheyStand) {
  const std::unique_ptr<ANTDEF> model = GroundedVerticalModel(0.5);
  model->CalcFrequency = 14.2;
  auto real_wires = std::make_unique<CRealWires>();
  TextLines summary;
  BuildRealWires(*real_wires, *model, summary);
  model->Elements[1].F3 = model->Elements[1].F6 = -1.0;  // not built yet: decides nothing
  ASSERT_EQ(ReadyModelForRun(*model, *real_wires, RealWiresForRun::AsBuilt), "");
  EXPECT_EQ(model->Elements[0].F3, 5.0) << "not turned";
  EXPECT_DOUBLE_EQ(real_wires->Wires[1].Z1, 3.0);
  EXPECT_DOUBLE_EQ(model->LowestZ, 0.5);
  EXPECT_EQ(model->GroundedWire, 0);
  EXPECT_DOUBLE_EQ(model->CalcFrequency, 14.2) << "a calculation frequency of its own stays";
}

// The run's copy of a stacked model holds the whole stack as records of its own: the GM card,
// the source on every copy, counts 1 x 1; readied again, it is not stacked twice. A stack whose
// copies do not fit the model's lists is refused with its reason.
TEST(CalculationModel, TheStackIsBuiltIntoTheRunsCopyOnce) {
  const std::unique_ptr<ANTDEF> model = GroundedVerticalModel(1.0);
  model->Sources[0] = VoltageSource(2, 6);
  model->SourceCount = 1;
  model->VerticalStackCount = 3;
  model->VerticalStackSpacing = 10.0;
  model->StackMode = static_cast<int>(StackPosition::Up);  // the antenna stays, the copies above
  auto real_wires = std::make_unique<CRealWires>();
  ASSERT_EQ(ReadyModelForRun(*model, *real_wires, RealWiresForRun::Rebuilt), "");
  EXPECT_EQ(model->VerticalStackCount, 1);
  ASSERT_EQ(model->ElementCount, 3);
  EXPECT_EQ(model->Elements[2].Kind, CardKind::GM);
  ASSERT_EQ(model->SourceCount, 3);
  EXPECT_EQ(model->Sources[2].I2, 2 + 2 * 2) << "the tag step is the antenna's highest tag";
  EXPECT_EQ(real_wires->Count, 6);
  EXPECT_DOUBLE_EQ(real_wires->SourcePoints[2].Z, 3.0 + 20.0);
  EXPECT_DOUBLE_EQ(model->LowestZ, 1.0) << "the lowest point of the whole stack";

  ASSERT_EQ(ReadyModelForRun(*model, *real_wires, RealWiresForRun::Rebuilt), "");
  EXPECT_EQ(model->SourceCount, 3);
  EXPECT_EQ(real_wires->Count, 6);

  const std::unique_ptr<ANTDEF> tall = GroundedVerticalModel(0.0);
  tall->SourceCount = 1;
  tall->VerticalStackCount = 65;  // 65 sources: more than 64
  EXPECT_EQ(ReadyModelForRun(*tall, *real_wires, RealWiresForRun::Rebuilt),
            "The stack of 1 x 65 copies does not fit the model's lists: 1 x 65 copies of 1 source are 65 sources; the "
            "limit is 64.");
}

}  // namespace
}  // namespace vorlix
