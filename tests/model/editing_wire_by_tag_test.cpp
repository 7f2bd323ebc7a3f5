#include <gtest/gtest.h>

#include <memory>

#include "model/editing/wire_by_tag.h"
#include "tests/model/wire_cards.h"

namespace vorlix {
namespace {

using testing_cards::StraightWire;

// Element and real-wire positions part as soon as an arc or a copy comes first, and card
// decks may give several wires one tag: the key must name the same wire in both lists.
TEST(WireByTag, NamesTheSameStraightWireAmongElementsAndRealWires) {
  auto model = std::make_unique<ANTDEF>();
  model->CalcFrequency = 14.15;
  const auto add = [&](const ANTCARD& card) {
    model->Elements[static_cast<std::size_t>(model->ElementCount++)] = card;
  };
  ANTCARD arc;
  arc.Kind = CardKind::GA;
  arc.I1 = 7;
  arc.I2 = 4;
  arc.F1 = 1.0, arc.F2 = 0.0, arc.F3 = 90.0, arc.F4 = 0.001;
  add(StraightWire(0, 5, 0, 0, 0, 0, 0, 1));  // untagged, as decks have them
  add(arc);
  add(StraightWire(0, 5, 1.5, 0, 0, 1.5, 0, 1));  // a second untagged wire
  add(StraightWire(3, 5, 2, 0, 0, 2, 0, 1));
  auto wires = std::make_unique<CRealWires>();
  TextLines summary;
  BuildRealWires(*wires, *model, summary);
  ASSERT_GT(wires->Count, 4);  // the arc gave several real wires

  const struct {
    int element;
    int tag, occurrence;
    double x;  // where its real wire lies
  } cases[] = {{0, 0, 0, 0.0}, {2, 0, 1, 1.5}, {3, 3, 0, 2.0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.element);
    const std::optional<WireByTag> key = TagOfElement(*model, c.element);
    ASSERT_TRUE(key.has_value());
    EXPECT_EQ(key->Tag, c.tag);
    EXPECT_EQ(key->Occurrence, c.occurrence);
    EXPECT_EQ(ElementOfTag(*model, *key), c.element);
    const int real = RealWireOfTag(*wires, *key);
    ASSERT_GE(real, 0);
    EXPECT_EQ(wires->Wires[static_cast<std::size_t>(real)].X1, c.x);
    const std::optional<WireByTag> back = TagOfRealWire(*wires, real);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->Tag, c.tag);
    EXPECT_EQ(back->Occurrence, c.occurrence);
  }
  // No key for what is not a straight wire of its own: the arc, its pieces, bad indexes.
  EXPECT_FALSE(TagOfElement(*model, 1).has_value());
  EXPECT_FALSE(TagOfElement(*model, 4).has_value());
  EXPECT_FALSE(TagOfElement(*model, -1).has_value());
  EXPECT_FALSE(TagOfRealWire(*wires, 1).has_value());
  EXPECT_FALSE(TagOfRealWire(*wires, wires->Count).has_value());
  EXPECT_EQ(ElementOfTag(*model, {0, 2}), -1);
  EXPECT_EQ(RealWireOfTag(*wires, {9, 0}), -1);
}

}  // namespace
}  // namespace vorlix
