/*
 * Tests of the start-up defaults. A new Document's model must hold the start-up environment, and
 * ApplyStartupEnvironmentDefaults must overwrite every environment field it sets. A Reset run
 * through Document::Change keeps the user's ground, radial and material choices but takes its own
 * height and kernel. A default-built JobSettingsRecord must carry the window's values.
 * ExpectStartupEnvironment is the one check shared by the first two tests.
 */
#include "model/program/program_model_defaults.h"

#include <gtest/gtest.h>

#include <memory>

#include "model/document/document.h"

namespace vorlix {
namespace {

// Checks each field the start-up defaults set, across all kGroundMediaCapacity media, so a field
// left out of either start-up path fails here.
void ExpectStartupEnvironment(const ENVDEF& env) {
  EXPECT_EQ(env.GroundType, 0);
  EXPECT_EQ(env.AntHeight, 20.0);
  EXPECT_EQ(env.MediaMax, 1);
  EXPECT_EQ(env.MediaType, 0);
  EXPECT_EQ(env.RadialCount, 8);
  EXPECT_EQ(env.RadialRadius, 0.0008);
  for (int i = 0; i < kGroundMediaCapacity; ++i) {
    EXPECT_EQ(env.Media[i].Dieleciric, 13.0) << "medium " << i + 1;
    EXPECT_EQ(env.Media[i].Conductivity, 0.005) << "medium " << i + 1;
    EXPECT_EQ(env.Media[i].Coord, 0.0) << "medium " << i + 1;
    EXPECT_EQ(env.Media[i].Height, 0.0) << "medium " << i + 1;
  }
  // Both front/back ranges are packed into one field; the helpers unpack azimuth 120 and vertical
  // 60.
  EXPECT_EQ(FrontBackAzimuthRange(env.FrontBackRanges), 120);
  EXPECT_EQ(FrontBackVerticalRange(env.FrontBackRanges), 60);
  EXPECT_EQ(env.Z0R, 50.0f);
  EXPECT_EQ(env.Z0jX, 0.0f);
  EXPECT_EQ(env.Material, 0);
  EXPECT_EQ(env.KernelFlag, 0);
}

TEST(StartupDefaults, ProgramModelStartsResetWithTheStartupEnvironment) {
  const auto document = std::make_unique<Document>();
  const ANTDEF* model = &document->TheAntDef();
  ExpectStartupEnvironment(model->Env);
  EXPECT_EQ(model->ElementCapacity, kElementCapacity);
  EXPECT_EQ(model->Origin, 1);
  EXPECT_EQ(model->DesignFrequency, 14.15);
}

TEST(StartupDefaults, OverwriteEveryEnvironmentFieldTheyName) {
  // Every field starts away from its default (ranges 0, every medium 80/5/7/3), so any field the
  // call skips shows as a failure.
  ENVDEF env;
  env.GroundType = 4;
  env.AntHeight = -1.0;
  env.MediaMax = 15;
  env.MediaType = 1;
  env.RadialCount = 120;
  env.RadialRadius = 1.0;
  env.Media.fill(GroundMedium{80.0, 5.0, 7.0, 3.0});
  env.FrontBackRanges = 0;
  env.Z0R = 600.0f;
  env.Z0jX = 12.0f;
  env.Material = 8;
  env.KernelFlag = -1;
  ApplyStartupEnvironmentDefaults(env);
  ExpectStartupEnvironment(env);
}

// A new model keeps the user's ground, radials and material, but takes Reset's own
// added height and kernel.
TEST(StartupDefaults, ResetAfterStartKeepsTheUsersGroundChoice) {
  const auto document = std::make_unique<Document>();
  document->Change(ModelChange::kRunSettings, [](ANTDEF& model) {
    ENVDEF& env = model.Env;
    env.GroundType = 3;
    env.Material = 2;
    env.MediaType = 1;
    env.RadialCount = 16;
    env.Media[0] = GroundMedium{5.0, 0.001, 4.0, 0.0};
    env.Media[1] = GroundMedium{20.0, 0.03, 0.0, 1.0};
    model.Reset();
  });
  const ENVDEF& env = document->TheAntDef().Env;
  EXPECT_EQ(env.GroundType, 3);
  EXPECT_EQ(env.Material, 2);
  EXPECT_EQ(env.MediaType, 1);
  EXPECT_EQ(env.RadialCount, 16);
  EXPECT_EQ(env.RadialRadius, 0.0008);
  // The first medium returns to 13 with coordinate 0, while the second keeps its permittivity 20
  // and height 1.
  EXPECT_EQ(env.Media[0].Dieleciric, 13.0);
  EXPECT_EQ(env.Media[0].Coord, 0.0);
  EXPECT_EQ(env.Media[1].Dieleciric, 20.0);
  EXPECT_EQ(env.Media[1].Height, 1.0);
  EXPECT_EQ(env.AntHeight, 0.0) << "start-up gives 20 m, a reset 0";
  EXPECT_EQ(env.KernelFlag, -1) << "start-up gives the extended kernel, a reset the thin-wire kernel";
}

// The job settings start with the main window's defaults, before any settings file is read.
TEST(StartupDefaults, JobSettingsRecordStartsWithTheWindowsDefaults) {
  const JobSettingsRecord job;
  EXPECT_EQ(job.Option, 0);
  EXPECT_EQ(job.CalcLog, 0);
  EXPECT_EQ(job.LengthUnit, kUnitMetres);
  EXPECT_EQ(job.IntPos, 1);
  EXPECT_EQ(job.Ant3D, 1);
  EXPECT_EQ(job.CurDir, 0);
  EXPECT_EQ(job.FixFreeAngle, 1);
  EXPECT_EQ(job.Max, 10);
  EXPECT_EQ(job.OnlyPZL, 1);
  EXPECT_EQ(job.WindowState, 0);
}

}  // namespace
}  // namespace vorlix
