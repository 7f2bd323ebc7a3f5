/*
 * Fills an environment block with the start-up values. Every media entry gets the new-model
 * ground, whereas Reset sets only the first.
 */
#include "model/program/program_model_defaults.h"

namespace vorlix {

void ApplyStartupEnvironmentDefaults(ENVDEF& env) {
  env.GroundType = GroundType::FreeSpace;
  env.AntHeight = 20.0;
  env.MediaMax = 1;
  env.MediaType = 0;
  env.RadialCount = 8;
  env.RadialRadius = 0.0008;
  env.Media.fill(kNewModelGround);
  env.FrontBackRanges = PackFrontBackRanges(120, 60);
  env.Z0R = 50.0f;
  env.Z0jX = 0.0f;
  env.Material = 0;
  env.KernelFlag = kExtendedKernel;
}

}  // namespace vorlix
