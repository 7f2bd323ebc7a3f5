#pragma once
// Small model records for the model tests.
#include <memory>

#include "model/records/antcard.h"
#include "model/records/antdef.h"

namespace vorlix::testing_cards {

// An enabled straight wire of 1 mm radius.
inline ANTCARD StraightWire(int tag, int segments, double x1, double y1, double z1, double x2, double y2, double z2) {
  ANTCARD card;
  card.Kind = CardKind::GW;
  card.I1 = tag;
  card.I2 = segments;
  card.F1 = x1, card.F2 = y1, card.F3 = z1, card.F4 = x2, card.F5 = y2, card.F6 = z2;
  card.F7 = 0.001;
  card.Flag = 1;
  return card;
}

// An enabled 1 V source on a wire's segment.
inline ANTCARD VoltageSource(int tag, int segment) {
  ANTCARD card;
  card.Kind = CardKind::EX;
  card.I2 = tag;
  card.I3 = segment;
  card.F1 = 1.0;
  card.Flag = 1;
  return card;
}

// Two parallel wires of 11 segments (tags 1 and 2), 10 m long, 2 m apart and 10 m up, at
// 14.2 MHz: segment 17 of the model is the second wire's sixth.
inline std::unique_ptr<ANTDEF> TwoParallelWires() {
  auto model = std::make_unique<ANTDEF>();
  model->CalcFrequency = model->DesignFrequency = 14.2;
  model->Elements[0] = StraightWire(1, 11, -5, 0, 10, 5, 0, 10);
  model->Elements[1] = StraightWire(2, 11, -5, 2, 10, 5, 2, 10);
  model->ElementCount = 2;
  return model;
}

}  // namespace vorlix::testing_cards
