#pragma once
// The NEC-2 engine behind the calculation-engine interface: an adapter over its own
// driver. The driver builds its structure from a model it may touch (taper pieces), so the
// adapter keeps its own copy of the model it was prepared with.
#include <memory>

#include "engine/calculation_engine.h"
#include "nec2/solver/nec_driver.h"

namespace vorlix {

class Nec2CalculationEngine final : public CalculationEngine {
 public:
  Nec2CalculationEngine();
  ~Nec2CalculationEngine() override;

  EngineKind Kind() const override { return EngineKind::Nec2; }
  PrepareOutcome Prepare(const EngineInputs& inputs, const EngineHost& host) override;
  RunOutcome Run(const EngineHost& host) override;
  bool Solved() const override { return driver_.Solved(); }
  void Release() override;
  void SetThreadSetting(int setting) override { driver_.SetThreadSetting(setting); }
  GridOutcome Pattern3D(const Pattern3DRequest& request, const EngineHost& host) override;
  // The points, and one table line per point, "x y z |F|" (metres, V/m or A/m).
  NearFieldOutcome NearField(const NearFieldRequest& request, const EngineHost& host) override;

  // The driver itself, for tests that look at its context.
  const NecDriver& Driver() const { return driver_; }

 private:
  NecDriver driver_;
  std::unique_ptr<ANTDEF> model_;  // the model of the last preparation
};

}  // namespace vorlix
