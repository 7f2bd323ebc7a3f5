#include "engine/calculation_engine.h"

#include "engine/mininec_calculation_engine.h"
#include "engine/nec2_calculation_engine.h"

namespace vorlix {

std::unique_ptr<CalculationEngine> MakeCalculationEngine(EngineKind kind) {
  if (kind == EngineKind::Nec2) return std::make_unique<Nec2CalculationEngine>();
  return std::make_unique<MininecCalculationEngine>();
}

}  // namespace vorlix
