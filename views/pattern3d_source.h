#pragma once
// Where the 3-D window gets its grid: the engine of the last run, lent to each computation,
// behind one narrow interface so that the window never branches on the engine and tests can
// record calls.
#include <memory>
#include <vector>

#include "model/results/pattern3d_grid.h"
#include "model/results/result_records.h"
#include "platform/core/host.h"

namespace vorlix {

class CalculationEngine;

class Pattern3DGridSource {
 public:
  virtual ~Pattern3DGridSource() = default;
  // The ground of the run the grid is computed for (not the ground box as it is now).
  virtual bool RunOverFreeSpace() const = 0;
  virtual bool IsNec() const = 0;
  // The engine lent to the computation that follows, on the window's thread before it starts
  // (null: the call has ended and the engine has gone back). A source that needs no engine
  // ignores it.
  virtual void UseLentEngine(CalculationEngine* /*engine*/) {}
  // Fills raw (sized for the shape) cut by cut; peak receives the grid's highest total
  // gain. False when the engine failed or was stopped through the host's stop token. May
  // run on a worker thread.
  virtual bool ComputeGrid(const Pattern3DShape& shape, std::vector<PatternPoint>& raw, double& peak,
                           const EngineHost& host) = 0;
};

// The grid of the last run of the engine of the kind (MININEC or NEC-2), which was over free
// space or not, computed by the engine lent to each computation; without one it fails.
std::unique_ptr<Pattern3DGridSource> MakeLentEngineGridSource(EngineKind kind, bool runOverFreeSpace);

// Computes the grid of data's steps into data for the run runNumber. The shape follows the
// run's ground. On failure or stop nothing is left marked ready and both arrays are empty.
bool ComputePattern3DGrid(Pattern3DViewData& data, Pattern3DGridSource& source, int runNumber, const EngineHost& host);

// True when data holds a complete grid of the run runNumber with data's present steps.
bool Pattern3DGridCurrent(const Pattern3DViewData& data, int runNumber);

}  // namespace vorlix
