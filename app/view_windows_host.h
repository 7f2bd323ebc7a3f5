#pragma once
// What the view windows ask of the main window: its engine-busy state and its engines. What
// the last run left to show is the document's.
#include "model/results/result_records.h"

namespace vorlix {

class EngineBusyState;
class EngineShelf;

class ViewWindowsHost {
 public:
  // The 3-D grid and the near field are engine calls of the window's busy state.
  virtual EngineBusyState& EngineBusy() = 0;
  // The engine the user chose computes the 3-D grid and the near field; each such call
  // borrows it from the shelf for as long as it runs.
  virtual EngineKind ChosenEngine() const = 0;
  virtual EngineShelf& Engines() = 0;

 protected:
  ~ViewWindowsHost() = default;
};

}  // namespace vorlix
