// The model as a calculation takes it: the steps Start takes, which the window and a program
// without one share.
#include "model/program/calculation_model.h"

#include <gtest/gtest.h>

#include <memory>

#include "wire_cards.h"

namespace vorlix {
namespace {

using testing_cards::StraightWire;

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
    PrepareModelForCalculation(*model, *real_wires, RealWiresForRun::Rebuilt);
    EXPECT_EQ(model->Elements[0].F3, c.turned ? 0.0 : 5.0);
    EXPECT_EQ(real_wires->Count, 2);
    EXPECT_EQ(real_wires->Wires[0].Z1, model->Elements[0].F3) << "the real wires follow the turned model";
    EXPECT_DOUBLE_EQ(model->LowestZ, c.lowest_z);
    EXPECT_EQ(model->GroundedWire, c.grounded_wire);
    EXPECT_DOUBLE_EQ(model->CalcFrequency, 14.15);
  }
}

// The window's real wires are built at every edit: a calculation takes them as they are and
// leaves them so.
TEST(CalculationModel, AsBuiltTakesTheRealWiresAsTheyStand) {
  const std::unique_ptr<ANTDEF> model = GroundedVerticalModel(0.5);
  model->CalcFrequency = 14.2;
  auto real_wires = std::make_unique<CRealWires>();
  real_wires->LowestZ = 1.5;
  PrepareModelForCalculation(*model, *real_wires, RealWiresForRun::AsBuilt);
  EXPECT_EQ(model->Elements[0].F3, 5.0);
  EXPECT_EQ(real_wires->Count, 0);
  EXPECT_DOUBLE_EQ(real_wires->LowestZ, 1.5);
  EXPECT_DOUBLE_EQ(model->LowestZ, 2.0);
  EXPECT_EQ(model->GroundedWire, 0);
  EXPECT_DOUBLE_EQ(model->CalcFrequency, 14.2) << "a calculation frequency of its own stays";
}

}  // namespace
}  // namespace vorlix
