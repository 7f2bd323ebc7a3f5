#include "model/program/calculation_model.h"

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

}  // namespace vorlix
