#pragma once
// MININEC runs through the engine interface, appended to a result history as the main
// window appends a finished Start to its document's.
#include "engine/calculation_engine.h"
#include "model/results/result_history.h"
#include "model/results/result_records.h"

namespace vorlix::test {

struct DipoleRun {
  double Frequency = 300.0;  // MHz
  int GroundType = 0;        // 0 free space, 1 perfect ground
  double Height = 0.0;       // m, antenna height over ground
};

// A vertical half-wave dipole (21 segments, 1 mm radius) fed at its centre; true when the
// run succeeded and entered the history.
bool AddDipoleRun(CRESULTAT& history, const DipoleRun& run);

// The engine of these runs, solved for the last one.
CalculationEngine& DipoleRunEngine();

}  // namespace vorlix::test
