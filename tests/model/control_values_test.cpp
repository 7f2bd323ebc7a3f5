// The window's control values copied into the model before a calculation and before the
// model is written as text.
#include "model/program/control_values.h"

#include <gtest/gtest.h>

#include <memory>

namespace vorlix {
namespace {

ControlValues Typed() { return {"Quad", 7.05, 7.1, 300, 50, 5, 2.5, 3, 12.5, 4}; }

TEST(ControlValues, EveryValueReachesTheModel) {
  auto model = std::make_unique<ANTDEF>();
  ApplyControlValues(*model, Typed());
  EXPECT_EQ(model->NameText(), "Quad");
  EXPECT_DOUBLE_EQ(model->DesignFrequency, 7.05);
  EXPECT_DOUBLE_EQ(model->Wavelength, kSpeedOfLight / 7.05);  // a length in wavelengths follows
  EXPECT_DOUBLE_EQ(model->CalcFrequency, 7.1);
  EXPECT_EQ(model->DM1, 300);
  EXPECT_EQ(model->DM2, 50);
  EXPECT_EQ(model->EC, 5);
  EXPECT_DOUBLE_EQ(model->SC, 2.5);
  EXPECT_EQ(model->Env.GroundType, 3);
  EXPECT_DOUBLE_EQ(model->Env.AntHeight, 12.5);
  EXPECT_EQ(model->Env.Material, 4);
}

TEST(ControlValues, DesignFrequencyZeroAndEcBelowOneAreMended) {
  auto model = std::make_unique<ANTDEF>();
  ControlValues values = Typed();
  values.DesignFrequency = 0.0;
  values.EC = 0;
  ApplyControlValues(*model, values);
  EXPECT_DOUBLE_EQ(model->DesignFrequency, kSpeedOfLight);
  EXPECT_DOUBLE_EQ(model->Wavelength, 1.0);
  EXPECT_EQ(model->EC, 1);
}

TEST(ControlValues, FrequencyTableLoadsCountTheirRowsInUse) {
  auto model = std::make_unique<ANTDEF>();
  model->LoadCount = 2;
  model->Loads[0].I1 = 6;  // frequency table: rows up to the last one in use
  model->Loads[0].I4 = 30;
  model->LoadTables[0].FirstColumn[0] = 7.0;
  model->LoadTables[0].SecondColumn[4] = 50.0;  // row 2..4 empty in between
  model->Loads[1].I1 = 1;                       // another kind keeps its I4
  model->Loads[1].I4 = 9;
  ApplyControlValues(*model, Typed());
  EXPECT_EQ(model->Loads[0].I4, 5);
  EXPECT_EQ(model->Loads[1].I4, 9);
}

}  // namespace
}  // namespace vorlix
