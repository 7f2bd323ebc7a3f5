#pragma once
// Where the 3-D window gets its grid: the engine of the last run, behind one narrow
// interface so that the window never branches on the engine and tests can record calls.
#include <memory>
#include <string>
#include <vector>

#include "model/results/result_records.h"
#include "platform/core/host.h"
#include "views/pattern3d_grid.h"

namespace vorlix {

class Pattern3DGridSource {
 public:
  virtual ~Pattern3DGridSource() = default;
  // Empty when this engine can compute a grid; else the message a user gets instead.
  virtual std::string UnavailableReason() const { return {}; }
  // The ground of the run the grid is computed for (not the ground box as it is now).
  virtual bool RunOverFreeSpace() const = 0;
  virtual bool IsNec() const = 0;
  // Fills raw (sized for the shape) cut by cut; peak receives the grid's highest total
  // gain. False when the engine failed or was stopped.
  virtual bool ComputeGrid(const Pattern3DShape& shape, std::vector<PatternPoint>& raw, double& peak,
                           const EngineHost& host) = 0;
  // Sets the engine's stop flag; the running ComputeGrid then returns false.
  virtual void RequestStop() = 0;
};

class CalculationEngine;

// The grid of the engine's last run. The engine must outlive the source. An engine without
// a 3-D pattern yet (NEC-2) says so through UnavailableReason.
std::unique_ptr<Pattern3DGridSource> MakeEngineGridSource(CalculationEngine& engine);

// Computes the grid of data's steps into data for the run runNumber. The shape follows the
// run's ground. On failure or stop nothing is left marked ready and both arrays are empty.
bool ComputePattern3DGrid(Pattern3DViewData& data, Pattern3DGridSource& source, int runNumber, const EngineHost& host);

// True when data holds a complete grid of the run runNumber with data's present steps.
bool Pattern3DGridCurrent(const Pattern3DViewData& data, int runNumber);

}  // namespace vorlix
