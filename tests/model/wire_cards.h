#pragma once
// Small model records for the model tests.
#include "model/records/antcard.h"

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

}  // namespace vorlix::testing_cards
