#pragma once
// The MININEC engine behind the calculation-engine interface: a thin adapter over the
// engine's entries, with the program's fixed pulse limit.
#include "views/calculation_engine.h"

namespace vorlix {

class MininecCalculationEngine final : public CalculationEngine {
 public:
  int Kind() const override { return kEngineMininec; }
  bool Prepare(const ANTDEF& model, const EngineHost& host, CResult& results) override;
  bool Run() override;
  void RequestStop() override;
  bool StopRequested() const override;
  void Release() override;
  const CalcSummary& Summary() const override;
  const PatternCuts& Cuts() const override;
  bool Pattern3D(int elevationStep, int azimuthStep, int azimuthCount, int elevationCount,
                 std::vector<PatternPoint>& points, const EngineHost& host) override;
  bool NearField(const NearFieldRequest& request, TextLines& lines, const EngineHost& host) override;
};

}  // namespace vorlix
