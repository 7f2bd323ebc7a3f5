#pragma once
// The MININEC engine behind the calculation-engine interface, with the program's fixed
// pulse limit. It owns the engine, its working copies of the model and of the results
// store, and the messages of its calculation-wire build.
#include <memory>
#include <string>
#include <vector>

#include "engine/calculation_engine.h"
#include "mininec/mininec_engine.h"

namespace vorlix {

class MininecCalculationEngine final : public CalculationEngine {
 public:
  MininecCalculationEngine();
  EngineKind Kind() const override { return EngineKind::Mininec; }
  PrepareOutcome Prepare(const EngineInputs& inputs, const EngineHost& host) override;
  RunOutcome Run(const EngineHost& host) override;
  bool Solved() const override { return solved_; }
  void Release() override;
  void SetThreadSetting(int setting) override { engine_.SetThreadSetting(setting); }
  GridOutcome Pattern3D(const Pattern3DRequest& request, const EngineHost& host) override;
  NearFieldOutcome NearField(const NearFieldRequest& request, const EngineHost& host) override;

  // The engine itself, for tests that look at its tables.
  const MininecEngine& Engine() const { return engine_; }

 private:
  // The host the engine's loops see: the call's log, progress and stop token.
  EngineHost CallHost(TextLog* log, const EngineHost& host);

  MininecEngine engine_;
  std::vector<std::string> notices_;  // of the calculation-wire build of the running preparation
  std::shared_ptr<CResult> results_;  // the engine's results store
  bool calc_log_ = true;
  bool solved_ = false;
};

}  // namespace vorlix
