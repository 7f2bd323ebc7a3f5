#include "model/program/calculation_model.h"

#include "model/editing/stack_copies.h"
#include "platform/core/text_lines.h"

namespace vorlix {

void PrepareModelForCalculation(ANTDEF& model, CRealWires& realWires, RealWiresForRun realWiresForRun) {
  if (realWiresForRun == RealWiresForRun::Rebuilt) {
    model.ReverseWires();
    TextLines summary;  // the window shows it at each edit; a calculation does not
    BuildRealWires(realWires, model, summary);
  }
  model.LowestZ = realWires.LowestZ + model.Env.AntHeight;
  model.GroundedWire = model.LowestZ == 0.0 ? 1 : 0;
  if (model.CalcFrequency == 0.0) model.CalcFrequency = model.DesignFrequency;
  model.Recalculate = 0;
}

bool StackForCalculation(ANTDEF& model, CRealWires& realWires) {
  if (!NeedsStackCopies(model) || model.ElementCount <= 0) return true;  // no wire: nothing to copy
  if (realWires.StackTagStep <= 0 || !AppendStackCopies(model, realWires.StackTagStep)) return false;
  TextLines summary;  // the window shows the model's own
  BuildRealWires(realWires, model, summary);
  return true;
}

}  // namespace vorlix
