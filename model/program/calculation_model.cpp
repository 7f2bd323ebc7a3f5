#include "model/program/calculation_model.h"

#include "model/records/run_frequency.h"
#include "model/wires/ground_placement.h"
#include "model/wires/record_place.h"
#include "model/wires/stack_plan.h"
#include "platform/core/number_text.h"
#include "platform/core/text_lines.h"

namespace vorlix {

std::string ReadyModelForRun(ANTDEF& model, CRealWires& realWires, RealWiresForRun realWiresForRun) {
  TextLines summary;  // the window shows the model's own at each change; a run does not
  if (realWiresForRun == RealWiresForRun::Rebuilt) {
    TurnGroundedWires(model);
    BuildRealWires(realWires, model, summary);
  }
  if (IsStacked(model)) {
    if (!realWires.Stack || !BuildStackIntoModel(model, *realWires.Stack))
      return FormatText("The stack of %d x %d copies does not fit the model's lists.", model.HorizontalStackCount,
                        model.VerticalStackCount);
    BuildRealWires(realWires, model, summary);
  }
  PlaceOnGround(model, realWires);
  model.CalcFrequency = RunFrequency(model);
  return {};
}

int GroundCalculated(EngineKind engine, const ANTDEF& model) {
  const int ground = model.Env.GroundType;
  const bool real = ground == GroundType::RealFast || ground == GroundType::RealSN;
  return real && (engine == EngineKind::Mininec || model.GroundedWire != 0) ? GroundType::Mininec : ground;
}

}  // namespace vorlix
