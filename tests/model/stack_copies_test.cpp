// Stacking a model into copies: the GM cards, the sources and loads carried to every copy,
// and the refusals that leave the model as it was.
#include "model/editing/stack_copies.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <set>

#include "model/program/calculation_model.h"
#include "model/wires/real_wires.h"
#include "platform/core/text_lines.h"
#include "vxq_model_compare.h"
#include "wire_cards.h"

namespace vorlix {
namespace {

using model_test::ModelFingerprint;
using testing_cards::StraightWire;

// A two-wire antenna (a dipole fed in the middle of wire 1 and a loaded reflector, wire 2),
// 1 m tall and 10 m wide, to be stacked 2 side by side and 3 high.
std::unique_ptr<ANTDEF> TwoWireModel() {
  auto model = std::make_unique<ANTDEF>();
  model->CalcFrequency = model->DesignFrequency = 14.15;
  model->Elements[0] = StraightWire(1, 11, 0, -5, 10, 0, 5, 10);
  model->Elements[1] = StraightWire(2, 11, -2, -5, 10, -2, 5, 11);
  model->ElementTags[0] = 1;
  model->ElementTags[1] = 2;
  model->ElementCount = 2;
  ANTCARD& source = model->Sources[0];
  source.Kind = CardKind::EX;
  source.I2 = 1;
  source.I3 = 6;
  source.F1 = 1.0;
  model->SourceCount = 1;
  // An R + jX load (placed in the view) and a value-table load, both on the reflector.
  for (int l = 0; l < 2; ++l) {
    ANTCARD& load = model->Loads[static_cast<std::size_t>(l)];
    load.Kind = CardKind::LD;
    load.I1 = l == 0 ? LoadType::ResistanceReactance : LoadType::ValueTable;
    load.I2 = 2;
    load.I3 = load.I4 = 6;
  }
  model->LoadTables[1].FirstColumn[0] = 14.0;
  model->LoadTables[1].SecondColumn[0] = 50.0;
  model->LoadCount = 2;
  model->HorizontalStackCount = 2;
  model->VerticalStackCount = 3;
  model->HorizontalStackSpacing = 12.0;
  model->VerticalStackSpacing = 4.0;
  return model;
}

TEST(StackCopies, EveryCopyIsBuiltWithItsSourceAndLoad) {
  auto model = TwoWireModel();
  ASSERT_TRUE(AppendStackCopies(*model, 2));
  ASSERT_EQ(model->ElementCount, 4);  // the two wires and one GM card per direction
  EXPECT_EQ(model->Elements[2].Kind, CardKind::GM);
  EXPECT_EQ(model->Elements[3].I1, 4);  // vertical copies step over the whole row
  ASSERT_EQ(model->SourceCount, 6);
  ASSERT_EQ(model->LoadCount, 12);

  auto wires = std::make_unique<CRealWires>();
  TextLines summary;
  BuildRealWires(*wires, *model, summary);
  ASSERT_EQ(wires->Count, 12);
  std::set<int> tags;
  for (int i = 0; i < wires->Count; ++i) tags.insert(wires->Wires[static_cast<std::size_t>(i)].Tag);
  EXPECT_EQ(tags.size(), 12u) << "every copy has tags of its own";
  // Copy k of the row is 12 m along Y, floor f 4 m up: each source sits on the middle of
  // the dipole of its copy, each load on the reflector of its copy, the table load with its table.
  for (int c = 0; c < 6; ++c) {
    SCOPED_TRACE(c);
    const double y = 12.0 * (c % 2);
    const double z = 4.0 * (c / 2);
    const WirePoint s = wires->SourcePoints[static_cast<std::size_t>(c)];
    EXPECT_NEAR(s.X, 0.0, 1e-9);
    EXPECT_NEAR(s.Y, y, 1e-9);
    EXPECT_NEAR(s.Z, 10.0 + z, 1e-9);
    const WirePoint l = wires->LoadPoints[static_cast<std::size_t>(2 * c)];
    EXPECT_NEAR(l.X, -2.0, 1e-9);
    EXPECT_NEAR(l.Y, y, 1e-9);
    EXPECT_NEAR(l.Z, 10.5 + z, 1e-9);
    const ANTCARD& table_load = model->Loads[static_cast<std::size_t>(2 * c + 1)];
    EXPECT_EQ(table_load.I2, model->Loads[static_cast<std::size_t>(2 * c)].I2);
    EXPECT_DOUBLE_EQ(model->LoadTables[static_cast<std::size_t>(2 * c + 1)].SecondColumn[0], 50.0);
  }
}

TEST(StackCopies, CopiesThatDoNotFitAreRefusedAndTheModelStays) {
  const struct {
    const char* what;
    int horizontal, vertical, sources;
    std::int32_t tag_step;
  } cases[] = {
      // 65536 x 65536 wraps to 0 in 32 bits: only a 64-bit product refuses it.
      {"counts whose 32-bit product wraps", 65536, 65536, 1, 2},
      {"more than 64 sources", 8, 1, 9, 2},
      {"more than 10000 elements", 5001, 1, 0, 2},
      {"tags beyond an integer", 2, 1, 1, 1'500'000'000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto model = TwoWireModel();
    model->HorizontalStackCount = c.horizontal;
    model->VerticalStackCount = c.vertical;
    model->LoadCount = 0;
    for (int s = 1; s < c.sources; ++s) model->Sources[static_cast<std::size_t>(s)] = model->Sources[0];
    model->SourceCount = c.sources;
    const std::string before = ModelFingerprint(*model);
    EXPECT_FALSE(AppendStackCopies(*model, c.tag_step));
    EXPECT_EQ(ModelFingerprint(*model), before);
  }
}

TEST(StackCopies, OneCopyAddsNothing) {
  auto model = TwoWireModel();
  model->HorizontalStackCount = model->VerticalStackCount = 1;
  const std::string before = ModelFingerprint(*model);
  EXPECT_TRUE(AppendStackCopies(*model, 2));
  EXPECT_EQ(ModelFingerprint(*model), before);
}

// A stack that was only set (its counts) is drawn as the stack built into the model, with
// a tag step above every tag, and the run's copy becomes that built model; a model that holds
// its copies is not stacked again.
TEST(StackCopies, ASetStackIsDrawnAndCalculatedAsTheBuiltOne) {
  auto set = TwoWireModel();
  set->Elements[1].I1 = set->ElementTags[1] = 7;  // tags above the wire count
  for (int l = 0; l < set->LoadCount; ++l) set->Loads[static_cast<std::size_t>(l)].I2 = 7;
  EXPECT_TRUE(NeedsStackCopies(*set));
  EXPECT_EQ(StackLabel(*set), "Stack 2 x 3");

  auto built = std::make_unique<ANTDEF>(*set);
  ASSERT_TRUE(AppendStackCopies(*built, 7));
  EXPECT_TRUE(HoldsStackCopies(*built));
  EXPECT_FALSE(NeedsStackCopies(*built));

  auto setWires = std::make_unique<CRealWires>();
  auto builtWires = std::make_unique<CRealWires>();
  TextLines setSummary, builtSummary;
  BuildRealWires(*setWires, *set, setSummary);
  BuildRealWires(*builtWires, *built, builtSummary);
  EXPECT_EQ(setWires->StackTagStep, 7);
  EXPECT_EQ(builtWires->StackTagStep, 0);  // its GM cards make the copies
  ASSERT_EQ(setWires->Count, 12);
  ASSERT_EQ(builtWires->Count, 12);
  for (int i = 0; i < 12; ++i) {
    SCOPED_TRACE(i);
    const REALWIRE& a = setWires->Wires[static_cast<std::size_t>(i)];
    const REALWIRE& b = builtWires->Wires[static_cast<std::size_t>(i)];
    EXPECT_EQ(a.Tag, b.Tag);
    EXPECT_EQ(a.IsCopy, b.IsCopy);
    EXPECT_EQ((std::array{a.X1, a.Y1, a.Z1, a.X2, a.Y2, a.Z2}), (std::array{b.X1, b.Y1, b.Z1, b.X2, b.Y2, b.Z2}));
  }
  EXPECT_EQ(setSummary.Lines(), builtSummary.Lines());  // "Wires = 12", "Segments = 132"

  ASSERT_TRUE(StackForCalculation(*set, *setWires));
  EXPECT_EQ(ModelFingerprint(*set), ModelFingerprint(*built));
  EXPECT_EQ(setWires->Count, 12);
  const std::string once = ModelFingerprint(*built);
  ASSERT_TRUE(StackForCalculation(*built, *builtWires));
  EXPECT_EQ(ModelFingerprint(*built), once) << "a built stack is not stacked again";
}

TEST(StackCopies, OnlyCopiesOfTheWholeAntennaByTheSpacingsCountAsTheStack) {
  const struct {
    const char* what;
    double f3, f4, f7;  // of the vertical GM card: rotation about Z, shift along X, first tag
    int copies;
    bool holds;
  } cases[] = {
      {"the stack's own card", 0.0, 0.0, 0.0, 2, true},
      {"a card that also turns the copy", 90.0, 0.0, 0.0, 2, false},
      {"a card that also shifts it sideways", 0.0, 1.0, 0.0, 2, false},
      {"a card that copies from tag 2 on", 0.0, 0.0, 2.0, 2, false},
      {"a card of another count", 0.0, 0.0, 0.0, 3, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto model = TwoWireModel();
    model->HorizontalStackCount = 1;
    model->VerticalStackCount = 2;
    ANTCARD gm = StackCard(2, c.copies, 4.0, true);
    gm.F3 = c.f3;
    gm.F4 = c.f4;
    gm.F7 = c.f7;
    model->Elements[2] = gm;
    model->ElementTags[2] = -1;
    model->ElementCount = 3;
    EXPECT_EQ(HoldsStackCopies(*model), c.holds);
    EXPECT_EQ(NeedsStackCopies(*model), !c.holds);
  }
}

TEST(StackCopies, AStackTooLargeToCalculateIsNeitherDrawnNorCalculated) {
  auto model = TwoWireModel();
  model->HorizontalStackCount = 40;  // 40 x 3 sources: more than 64
  auto wires = std::make_unique<CRealWires>();
  TextLines summary;
  BuildRealWires(*wires, *model, summary);
  EXPECT_EQ(wires->Count, 2);
  EXPECT_EQ(wires->StackTagStep, 0);
  const std::string before = ModelFingerprint(*model);
  EXPECT_FALSE(StackForCalculation(*model, *wires));
  EXPECT_EQ(ModelFingerprint(*model), before);
}

}  // namespace
}  // namespace vorlix
