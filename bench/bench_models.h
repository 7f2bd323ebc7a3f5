#pragma once
// Models of the benchmarks: parallel vertical half-wave wires (wavelength 1 m) a quarter
// wavelength apart, given directly as calculation wires, the first fed in its middle.
#include <memory>

#include "model/records/antdef.h"
#include "model/wires/calc_wires.h"
#include "model/wires/real_wires.h"
#include "platform/core/text_lines.h"

namespace vorlix::bench {

// The MININEC engine's builder for these models: their calculation wires are given
// directly, so it keeps them.
inline CalcWireOutcome KeepGivenCalcWires(ANTDEF&, const CRealWires&) { return {}; }

inline std::unique_ptr<ANTDEF> MakeParallelWires(int wires, int segmentsPerWire) {
  auto model = std::make_unique<ANTDEF>();
  model->SetDesignFrequency(299.8);
  model->CalcFrequency = 299.8;
  model->ElementCount = wires;
  model->CalcWireCount = wires;
  model->LoadCount = 0;
  model->SourceCount = 1;
  for (int i = 0; i < wires; ++i) {
    const double x = 0.25 * i;
    ANTCARD& card = model->Elements[static_cast<std::size_t>(i)];
    card.Kind = CardKind::GW;
    card.I1 = i + 1;
    card.I2 = segmentsPerWire;
    card.F1 = card.F4 = x;
    card.F3 = -0.25;
    card.F6 = 0.25;
    card.F7 = 1e-3;
    card.Flag = 1;
    CALCWIRE& calc = model->CalcWires[static_cast<std::size_t>(i)];
    calc.SegmentCount = segmentsPerWire;
    calc.ElementIndex = i;
    calc.X1 = x;
    calc.Z1 = -0.25;
    calc.X2 = x;
    calc.Z2 = 0.25;
    calc.Radius = 1e-3;
  }
  ANTCARD& source = model->Sources[0];
  source.Kind = CardKind::EX;
  source.I2 = 1;
  source.I3 = segmentsPerWire / 2 + 1;
  source.I6 = 1;
  source.F1 = 1.0;
  source.F7 = 0.5;
  source.Flag = 1;
  return model;
}

// The real wires of such a model, in which the engine finds the wire its source names.
inline std::unique_ptr<CRealWires> RealWiresOf(const ANTDEF& model) {
  auto wires = std::make_unique<CRealWires>();
  auto built = std::make_unique<ANTDEF>(model);  // the build derives fields of the records
  TextLines summary;
  BuildRealWires(*wires, *built, summary);
  return wires;
}

}  // namespace vorlix::bench
