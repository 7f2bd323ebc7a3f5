#include "model/program/calculation_model.h"

#include "model/editing/stack_copies.h"
#include "platform/core/text_lines.h"

namespace vorlix {

void PlaceOnGround(ANTDEF& model, const CRealWires& realWires) {
  model.LowestZ = realWires.LowestZ + model.Env.AntHeight;
  model.GroundedWire = TouchesGroundPlane(realWires, model.Env.AntHeight) ? 1 : 0;
}

bool TouchesGroundPlane(const CRealWires& realWires, double addedHeight) {
  return realWires.LowestZ + addedHeight == 0.0;
}

void PrepareModelForCalculation(ANTDEF& model, CRealWires& realWires, RealWiresForRun realWiresForRun) {
  if (realWiresForRun == RealWiresForRun::Rebuilt) {
    model.ReverseWires();
    TextLines summary;  // the window shows it at each edit; a calculation does not
    BuildRealWires(realWires, model, summary);
  }
  PlaceOnGround(model, realWires);
  if (model.CalcFrequency == 0.0) model.CalcFrequency = model.DesignFrequency;
}

bool StackForCalculation(ANTDEF& model, CRealWires& realWires) {
  if (!NeedsStackCopies(model) || model.ElementCount <= 0) return true;  // no wire: nothing to copy
  if (realWires.StackTagStep <= 0 || !AppendStackCopies(model, realWires.StackTagStep)) return false;
  TextLines summary;  // the window shows the model's own
  BuildRealWires(realWires, model, summary);
  return true;
}

}  // namespace vorlix
