#pragma once
// The NEC-2 engine behind the calculation-engine interface: an adapter over the driver's
// entries. The driver builds its structure from a model it may touch (taper pieces), so
// the adapter keeps its own copy of the model it was prepared with; Run uses that copy
// and the host given to Prepare.
#include <memory>

#include "views/calculation_engine.h"

namespace vorlix {

class Nec2CalculationEngine final : public CalculationEngine {
 public:
  Nec2CalculationEngine();
  ~Nec2CalculationEngine() override;

  int Kind() const override { return kEngineNec2; }
  bool Prepare(const ANTDEF& model, const EngineHost& host, CResult& results) override;
  bool Run() override;
  void RequestStop() override;
  bool StopRequested() const override;
  void Release() override;
  const CalcSummary& Summary() const override;
  const PatternCuts& Cuts() const override;
  bool Pattern3D(int elevationStep, int azimuthStep, int azimuthCount, int elevationCount,
                 std::vector<PatternPoint>& points, const EngineHost& host) override;
  // One line per grid point, "x y z |F|" (metres, V/m or A/m); the near-field window reads
  // the points themselves through nec_near_field.
  bool NearField(const NearFieldRequest& request, TextLines& lines, const EngineHost& host) override;

 private:
  std::unique_ptr<ANTDEF> model_;  // the model of the last preparation
  EngineHost host_;
};

}  // namespace vorlix
