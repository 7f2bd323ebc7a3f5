/*
 * Picks out the texts of one diagnostic severity, in their order, and builds a new engine for a
 * kind, where every kind but Nec2 gets a MININEC engine.
 */
#include "engine/calculation_engine.h"

#include "engine/mininec_calculation_engine.h"
#include "engine/nec2_calculation_engine.h"

namespace vorlix {

std::vector<std::string> DiagnosticTexts(const std::vector<Diagnostic>& diagnostics, DiagnosticSeverity severity) {
  std::vector<std::string> texts;
  // No match or an empty list gives an empty vector.
  for (const Diagnostic& diagnostic : diagnostics)
    if (diagnostic.Severity == severity) texts.push_back(diagnostic.Text);
  return texts;
}

std::unique_ptr<CalculationEngine> MakeCalculationEngine(EngineKind kind) {
  if (kind == EngineKind::Nec2) return std::make_unique<Nec2CalculationEngine>();
  return std::make_unique<MininecCalculationEngine>();
}

}  // namespace vorlix
