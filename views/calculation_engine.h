#pragma once
// The one interface through which the main window and the view windows reach an engine:
// prepare, run, stop, release, the run's summary and pattern cuts, the 3-D grid and the
// near field. Calculation control and the views hold a CalculationEngine and never ask
// which engine it is, except for the kind they store with a result.
//
// Every call runs on the GUI thread. A long call lets the window process pending events
// through the host it was given; a click on Stop then calls RequestStop, which only sets
// the engine's flag, and the call returns false soon after.
#include <vector>

#include "model/records/antdef.h"
#include "model/results/result_records.h"
#include "platform/core/host.h"
#include "platform/core/text_lines.h"

namespace vorlix {

class CalculationEngine {
 public:
  virtual ~CalculationEngine() = default;

  // kEngineMininec or kEngineNec2, as stored with the results.
  virtual int Kind() const = 0;

  // Checks the model and builds the engine's working copy of it. Lines go to the host's
  // log; the host stays in use for Run. True when Run may follow. The results store must
  // outlive the calls that use it.
  virtual bool Prepare(const ANTDEF& model, const EngineHost& host, CResult& results) = 0;

  // Clears the stop flag and computes currents, impedances and the two pattern cuts. True
  // only when the run completed with finite results; false when it failed or was stopped.
  virtual bool Run() = 0;

  // Asks the running call to stop (sets the flag only).
  virtual void RequestStop() = 0;
  // True after RequestStop until the next run, 3-D grid or near-field call starts.
  virtual bool StopRequested() const = 0;

  // Frees the engine's tables and working model (engine switch, program end).
  virtual void Release() = 0;

  // The last completed run.
  virtual const CalcSummary& Summary() const = 0;
  virtual const PatternCuts& Cuts() const = 0;

  // The far-field grid of the solved model: azimuthCount cuts of elevationCount
  // directions each, point (cut k, direction j) at k * elevationCount + j.
  virtual bool Pattern3D(int elevationStep, int azimuthStep, int azimuthCount, int elevationCount,
                         std::vector<PatternPoint>& points, const EngineHost& host) = 0;

  // Appends the near-field text table of the request to lines.
  virtual bool NearField(const NearFieldRequest& request, TextLines& lines, const EngineHost& host) = 0;
};

}  // namespace vorlix
