#include "model/program/calculation_model.h"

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

}  // namespace vorlix
