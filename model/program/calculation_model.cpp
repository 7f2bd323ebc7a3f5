/*
 * Readies one run's copy of the model and decides which ground an engine calculates it over.
 * ReadyModelForRun turns grounded wires, builds the real wires again when needed, builds the
 * stack's copies into the model and rebuilds once more, then places the model on the ground and
 * sets its run frequency. GroundSubstituted and GroundCalculated choose between the model's own
 * ground and the "Mininec" ground.
 */
#include "model/program/calculation_model.h"

#include "model/records/run_frequency.h"
#include "model/wires/ground_placement.h"
#include "model/wires/held_places.h"
#include "model/wires/stack_plan.h"
#include "platform/core/number_text.h"
#include "platform/core/text_lines.h"

namespace vorlix {

std::string ReadyModelForRun(ANTDEF& model, CRealWires& realWires, RealWiresForRun realWiresForRun) {
  TextLines summary;  // the window shows the model's own at each change; a run does not
  // Built as the document built them, a model's wires were turned already.
  const bool turns = model.HasWireToTurn();
  if (turns) {
    const HeldPlaces::Outcome turned = TurnGroundedWires(model, realWires);
    // Only the first parked record's text is returned as the reason for the refusal.
    if (!turned.parked.empty()) return turned.parked.front().text;
  }
  if (turns || realWiresForRun == RealWiresForRun::Rebuilt) BuildRealWires(realWires, model, summary);
  if (IsStacked(model)) {
    if (!realWires.Stack || !BuildStackIntoModel(model, *realWires.Stack))
      return StackRefusalText(model, StackTagStep(model, realWires));
    // The copies built into the model change its wires, so the real wires are built once more from
    // it.
    BuildRealWires(realWires, model, summary);
  }
  PlaceOnGround(model, realWires);
  model.CalcFrequency = RunFrequency(model);
  return {};
}

GroundSubstitution GroundSubstituted(EngineKind engine, const ANTDEF& model) {
  const int ground = model.Env.GroundType;
  if (ground != GroundType::RealFast && ground != GroundType::RealSN) return GroundSubstitution::None;
  if (engine == EngineKind::Mininec) return GroundSubstitution::NoRealGround;
  // Any other engine substitutes the ground only for a model that has a grounded wire.
  return model.GroundedWire != 0 ? GroundSubstitution::GroundContact : GroundSubstitution::None;
}

int GroundCalculated(EngineKind engine, const ANTDEF& model) {
  return GroundSubstituted(engine, model) == GroundSubstitution::None ? model.Env.GroundType : GroundType::Mininec;
}

}  // namespace vorlix
