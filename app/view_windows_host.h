#pragma once
// What the view windows ask of the main window: its engine-busy state, its engines and what
// its last run left to show.
#include "model/results/result_records.h"

namespace vorlix {

class EngineBusyState;
class EngineShelf;

class ViewWindowsHost {
 public:
  // While an engine call runs, no view window opens (the 3-D button may still close its own).
  virtual bool RefuseWhileBusy() const = 0;
  // The 3-D grid and the near field are engine calls of the window's busy state.
  virtual EngineBusyState& EngineBusy() = 0;
  // The engine the user chose computes the 3-D grid and the near field; each such call
  // borrows it from the shelf for as long as it runs.
  virtual EngineKind ChosenEngine() const = 0;
  virtual EngineShelf& Engines() = 0;
  // The ground of the last successful run decides the 3-D grid's shape.
  virtual bool LastRunWasInFreeSpace() const = 0;
  virtual int SuccessfulRuns() const = 0;
  // True once after each run: the window computes its grid anew instead of showing the kept one.
  virtual bool TakePattern3DFresh() = 0;
  virtual bool TakeNearFieldFresh() = 0;

 protected:
  ~ViewWindowsHost() = default;
};

}  // namespace vorlix
