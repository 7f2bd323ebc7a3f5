#pragma once
// The engine the user chose on the engine switch, as the parts that compute or draw with it
// read it: the antenna view draws the currents of that engine's runs, the view windows compute
// the 3-D grid and the near field on it. The calculation control owns the switch.
#include "model/results/result_records.h"

namespace vorlix {

class EngineChoice {
 public:
  virtual EngineKind ChosenEngine() const = 0;
  bool NecEngineChosen() const { return ChosenEngine() == EngineKind::Nec2; }

 protected:
  ~EngineChoice() = default;
};

}  // namespace vorlix
