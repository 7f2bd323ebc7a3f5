/*
 * Builds a one-wire, one-source model, turns it into real wires, solves it with a shared MININEC
 * engine and appends the run's cuts and summary to a result history. DipoleRunEngine makes that
 * engine once, on first use, so each call reuses it after preparing it for its own model.
 */
#include "tests/views/farfield_runs.h"

#include <memory>

#include "model/records/antdef.h"
#include "model/results/result_history.h"
#include "model/wires/real_wires.h"
#include "platform/core/text_lines.h"

namespace vorlix::test {

bool AddDipoleRun(CRESULTAT& history, const DipoleRun& run) {
  auto model = std::make_unique<ANTDEF>();
  model->DesignFrequency = run.Frequency;
  model->CalcFrequency = run.Frequency;
  model->Env.GroundType = run.GroundType;
  model->Env.AntHeight = run.Height;
  model->Env.Z0R = 50.0f;
  // Half of 0.48 wavelengths at Frequency in MHz: at 300 MHz, 0.48 * 299.8 / 300 / 2 gives about
  // 0.24 m.
  const double half = 0.48 * 299.8 / run.Frequency / 2.0;
  ANTCARD& wire = model->Elements[0];
  wire = ANTCARD{};
  wire.Kind = CardKind::GW;
  wire.I1 = 1;
  wire.I2 = 21;
  wire.F3 = -half;
  wire.F6 = half;
  wire.F7 = 0.001;
  wire.Flag = 1;
  model->ElementCount = 1;
  ANTCARD& source = model->Sources[0];
  source = ANTCARD{};
  source.Kind = CardKind::EX;
  source.I2 = 1;
  source.I3 = 11;
  source.I6 = 1;
  source.F1 = 1.0;
  source.F7 = 0.5;
  source.Flag = 1;
  model->SourceCount = 1;
  TextLines summary;
  auto realWires = std::make_unique<CRealWires>();
  BuildRealWires(*realWires, *model, summary);
  auto results = std::make_unique<CResult>();
  CalculationEngine& engine = DipoleRunEngine();
  // A failed Prepare or Run returns false and leaves the history unchanged.
  if (!engine.Prepare({model.get(), realWires.get(), true, results.get(), {}}, {}).Ok) return false;
  const RunOutcome outcome = engine.Run({});
  if (!outcome.Ok) return false;
  history.Add(outcome.Cuts, outcome.Summary);
  return true;
}

CalculationEngine& DipoleRunEngine() {
  static const std::unique_ptr<CalculationEngine> engine = MakeCalculationEngine(EngineKind::Mininec);
  return *engine;
}

}  // namespace vorlix::test
