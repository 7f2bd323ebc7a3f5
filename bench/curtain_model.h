#pragma once
// The benchmarks' 2000-segment model: 40 parallel half-wave wires of 50 segments, 0.2
// wavelength apart, radius 0.001 wavelength, at 299.8 MHz (wavelength 1 m).
#include "model/records/antdef.h"

namespace vorlix_bench {

inline void add_curtain_wires(vorlix::ANTDEF& model) {
  for (int k = 0; k < 40; ++k) {
    vorlix::ANTCARD& w = model.Elements[static_cast<std::size_t>(model.ElementCount++)];
    w.Kind = vorlix::CardKind::GW;
    w.I1 = k + 1;
    w.I2 = 50;
    w.F1 = w.F4 = 0.2 * k;
    w.F3 = -0.25;
    w.F6 = 0.25;
    w.F7 = 0.001;
    w.Flag = 1;
  }
}

}  // namespace vorlix_bench
