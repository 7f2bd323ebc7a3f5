// The stack plan: the copies of a stack built into a model with their sources, loads and lines,
// standing where the vertical position says, the same copies drawn by the real wires with the
// marks of every repeat, the one limit rule and the refusals that leave the model as it was,
// and the copies a file holds folded back to the counts.
#include "model/wires/stack_plan.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <set>

#include "model/files/vxq_file.h"
#include "model/wires/real_wires.h"
#include "model/wires/record_place.h"
#include "platform/core/text_lines.h"
#include "vxq_model_compare.h"
#include "wire_cards.h"

namespace vorlix {
namespace {

using model_test::ModelFingerprint;
using testing_cards::StraightWire;
using testing_cards::TwoParallelWires;
using testing_cards::VoltageSource;

// A two-wire antenna (a dipole fed in the middle of wire 1 and a loaded reflector, wire 2,
// joined by a transmission line), 1 m tall and 10 m wide, to be stacked 2 side by side and 3
// high, the copies above the antenna.
std::unique_ptr<ANTDEF> TwoWireModel() {
  auto model = std::make_unique<ANTDEF>();
  model->CalcFrequency = model->DesignFrequency = 14.15;
  model->Elements[0] = StraightWire(1, 11, 0, -5, 10, 0, 5, 10);
  model->Elements[1] = StraightWire(2, 11, -2, -5, 10, -2, 5, 11);
  model->ElementTags[0] = 1;
  model->ElementTags[1] = 2;
  model->ElementCount = 2;
  model->Sources[0] = VoltageSource(1, 6);
  model->SourceCount = 1;
  // An R + jX load (placed in the view) and a value-table load, both on the reflector.
  for (int l = 0; l < 2; ++l) {
    ANTCARD& load = model->Loads[static_cast<std::size_t>(l)];
    load.Kind = CardKind::LD;
    load.I1 = l == 0 ? LoadType::ResistanceReactance : LoadType::ValueTable;
    load.I2 = 2;
    load.I3 = load.I4 = 6;
    load.F1 = 50.0;
  }
  model->LoadTables[1].FirstColumn[0] = 14.0;
  model->LoadTables[1].SecondColumn[0] = 50.0;
  model->LoadCount = 2;
  ANTCARD& line = model->Lines[0];
  line.Kind = CardKind::TL;
  line.I1 = 1;
  line.I2 = 6;
  line.I3 = 2;
  line.I4 = 6;
  line.F1 = 300.0;
  line.Flag = 1;
  model->LineCount = 1;
  model->StackMode = static_cast<int>(StackPosition::Up);
  model->HorizontalStackCount = 2;
  model->VerticalStackCount = 3;
  model->HorizontalStackSpacing = 12.0;
  model->VerticalStackSpacing = 4.0;
  return model;
}

std::unique_ptr<CRealWires> Built(ANTDEF& model, TextLines& summary) {
  auto wires = std::make_unique<CRealWires>();
  BuildRealWires(*wires, model, summary);
  return wires;
}

TEST(StackPlan, EveryCopyIsBuiltWithItsSourceLoadAndLine) {
  auto model = TwoWireModel();
  const std::optional<StackPlan> plan = PlanStack(*model, 2);
  ASSERT_TRUE(plan);
  EXPECT_EQ(plan->Copies, 6);
  ASSERT_TRUE(BuildStackIntoModel(*model, *plan));
  EXPECT_EQ(model->HorizontalStackCount, 1);
  EXPECT_EQ(model->VerticalStackCount, 1);
  ASSERT_EQ(model->ElementCount, 4);  // the two wires and one GM card per direction
  EXPECT_EQ(model->Elements[2].Kind, CardKind::GM);
  EXPECT_EQ(model->Elements[3].I1, 4);  // vertical copies step over the whole row
  ASSERT_EQ(model->SourceCount, 6);
  ASSERT_EQ(model->LoadCount, 12);
  ASSERT_EQ(model->LineCount, 6);

  TextLines summary;
  const auto wires = Built(*model, summary);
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
    // The copy's line joins the copy's dipole and reflector.
    const ANTCARD& line = model->Lines[static_cast<std::size_t>(c)];
    EXPECT_EQ(line.I1, model->Sources[static_cast<std::size_t>(c)].I2);
    EXPECT_EQ(line.I3, model->Loads[static_cast<std::size_t>(2 * c)].I2);
    EXPECT_EQ((std::array<int, 3>{line.I2, line.I4, line.Flag}), (std::array<int, 3>{6, 6, 1}));
    EXPECT_DOUBLE_EQ(line.F1, 300.0);
    const LineEndPoints& ends = wires->LineEnds[static_cast<std::size_t>(c)];
    EXPECT_NEAR(ends.End1.Y, y, 1e-9);
    EXPECT_NEAR(ends.End1.Z, 10.0 + z, 1e-9);
    EXPECT_NEAR(ends.End2.X, -2.0, 1e-9);
    EXPECT_NEAR(ends.End2.Z, 10.5 + z, 1e-9);
  }
}

// Three floors 4 m apart over the antenna at 10 m: centred, the middle floor stands where the
// antenna stood; up, the copies above it; down, below it. Drawn by the counts and built into
// the model, the copies stand alike. A position the dialog does not offer reads as centred.
TEST(StackPlan, TheVerticalPositionSetsWhereTheCopiesStand) {
  const struct {
    int mode;
    std::array<double, 3> heights;  // of the sources, the antenna's first
  } cases[] = {
      {0, {6.0, 10.0, 14.0}},
      {1, {10.0, 14.0, 18.0}},
      {2, {10.0, 6.0, 2.0}},
      {7, {6.0, 10.0, 14.0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    auto model = TwoWireModel();
    model->HorizontalStackCount = 1;
    model->StackMode = c.mode;
    TextLines summary;
    const auto drawn = Built(*model, summary);
    ASSERT_TRUE(drawn->Stack);
    ASSERT_TRUE(BuildStackIntoModel(*model, *drawn->Stack));
    const auto built = Built(*model, summary);
    for (int copy = 0; copy < 3; ++copy) {
      const auto at = static_cast<std::size_t>(copy);
      EXPECT_NEAR(drawn->SourcePoints[at].Z, c.heights[at], 1e-9) << copy;
      EXPECT_NEAR(built->SourcePoints[at].Z, c.heights[at], 1e-9) << copy;
      EXPECT_NEAR(built->LineEnds[at].End1.Z, c.heights[at], 1e-9) << copy;
    }
    EXPECT_DOUBLE_EQ(drawn->LowestZ, built->LowestZ);
  }
}

// One rule for every list a stack fills and for its copies' tags, with the text that names the
// limit.
TEST(StackPlan, TheStacksLimitsNameWhatTheyRefuse) {
  const struct {
    std::int64_t horizontal, vertical;
    StackContents perCopy;
    const char* refused;  // null: within the limits
  } cases[] = {
      {3, 3, {300, 1, 0, 0}, "3 x 3 copies of 300 wires are 2700 wires; the limit is 2500"},
      {2, 4, {300, 1, 0, 0}, nullptr},
      {65536, 65536, {1, 0, 0, 0}, "65536 x 65536 copies of 1 wire are 4294967296 wires; the limit is 2500"},
      {4, 2, {10, 10, 0, 0}, "4 x 2 copies of 10 sources are 80 sources; the limit is 64"},
      {8, 1, {10, 1, 15, 0}, "8 x 1 copies of 15 loads are 120 loads; the limit is 100"},
      {2, 3, {3, 1, 1, 17}, "2 x 3 copies of 17 lines are 102 lines; the limit is 100"},
      {2, 50, {25, 0, 1, 1}, nullptr},
      // Tag 1500000000 stacked 2 x 1 (the tag step is the highest tag): once read and drawn
      // without copies, and refused by Start without the cause.
      {2,
       1,
       {1, 1, 0, 0, 1'500'000'000},
       "2 x 1 copies of tag step 1500000000 take tags up to 3000000000; the largest tag is 2147483647"},
      {2, 1, {1, 1, 0, 0, 1'073'741'823}, nullptr},
      // Segment numbers on tag 0 stay integers on every copy; a value table on every wire
      // cannot be repeated on a copy's own segments.
      {3,
       1,
       {1, 1, 1, 0, 1, 999'999'999, "load 1"},
       "3 x 1 copies of 999999999 segments counted on tag 0 (load 1) take segment numbers up to 2999999997; the "
       "largest segment number is 2147483647"},
      {2, 1, {1, 1, 1, 0, 1, 999'999'999, "load 1"}, nullptr},
      {2,
       2,
       {2, 1, 1, 0, 2, 0, "", "load 1"},
       "2 x 2 copies cannot repeat load 1, a value table on every wire, on each copy's segments: give it on each wire "
       "by the wire's tag"},
      {1, 1, {2, 1, 1, 0, 2, 0, "", "load 1"}, nullptr},
  };
  for (const auto& c : cases) {
    const std::optional<StackLimitExcess> excess = StackLimitExceeded(c.horizontal, c.vertical, c.perCopy);
    EXPECT_EQ(excess ? StackLimitText(*excess) : std::string(), c.refused ? c.refused : "");
  }
}

TEST(StackPlan, CopiesThatDoNotFitHaveNoPlanAndAPlanOfAnotherModelIsRefused) {
  const struct {
    const char* what;
    int horizontal, vertical, sources, lines;
    std::int32_t tag_step;
  } cases[] = {
      // 65536 x 65536 wraps to 0 in 32 bits: only a 64-bit product refuses it.
      {"counts whose 32-bit product wraps", 65536, 65536, 1, 0, 2},
      {"more than 64 sources", 8, 1, 9, 0, 2},
      {"more than 2500 wires", 1251, 1, 0, 0, 2},
      {"more than 100 lines", 101, 1, 0, 1, 2},
      {"tags beyond an integer", 2, 1, 1, 0, 1'500'000'000},
      {"a count below 1", 2, 0, 1, 0, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto model = TwoWireModel();
    model->HorizontalStackCount = c.horizontal;
    model->VerticalStackCount = c.vertical;
    model->LoadCount = 0;
    model->LineCount = c.lines;
    for (int s = 1; s < c.sources; ++s) model->Sources[static_cast<std::size_t>(s)] = model->Sources[0];
    model->SourceCount = c.sources;
    EXPECT_FALSE(PlanStack(*model, c.tag_step));
  }

  auto model = TwoWireModel();
  const std::optional<StackPlan> plan = PlanStack(*model, 2);
  ASSERT_TRUE(plan);
  model->SourceCount = 2;  // a source added since the plan was made
  const std::string before = ModelFingerprint(*model);
  EXPECT_FALSE(BuildStackIntoModel(*model, *plan));
  EXPECT_EQ(ModelFingerprint(*model), before);
}

TEST(StackPlan, OneCopyAddsNothing) {
  auto model = TwoWireModel();
  model->HorizontalStackCount = model->VerticalStackCount = 1;
  const std::string before = ModelFingerprint(*model);
  const std::optional<StackPlan> plan = PlanStack(*model, 2);
  ASSERT_TRUE(plan);
  EXPECT_EQ(plan->Copies, 1);
  EXPECT_TRUE(BuildStackIntoModel(*model, *plan));
  EXPECT_EQ(ModelFingerprint(*model), before);
}

// The view draws a stack by its counts as the run's copy of the model, with the copies built
// in, calculates it: the same wires and tags (the tag step above every tag), the same totals,
// and a mark for every repeat of a source and load where the built model places it.
TEST(StackPlan, TheStackIsDrawnAsTheRunsCopyCalculatesIt) {
  auto set = TwoWireModel();
  set->Elements[1].I1 = set->ElementTags[1] = 7;  // tags above the wire count
  for (int l = 0; l < set->LoadCount; ++l) set->Loads[static_cast<std::size_t>(l)].I2 = 7;
  set->Lines[0].I3 = 7;
  EXPECT_EQ(StackLabel(*set), "Stack 2 x 3");
  TextLines setSummary, builtSummary;
  const auto setWires = Built(*set, setSummary);
  ASSERT_TRUE(setWires->Stack);
  EXPECT_EQ(setWires->Stack->Steps[0].TagStep, 7);
  EXPECT_EQ(setWires->AntennaCount, 2);
  EXPECT_EQ(setWires->StackCopies(), 6);

  auto built = std::make_unique<ANTDEF>(*set);
  ASSERT_TRUE(BuildStackIntoModel(*built, *setWires->Stack));
  const auto builtWires = Built(*built, builtSummary);
  EXPECT_EQ(builtWires->StackCopies(), 1) << "its GM cards make the copies";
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
  for (int i = 0; i < built->SourceCount; ++i) {
    const WirePoint a = setWires->SourcePoints[static_cast<std::size_t>(i)];
    const WirePoint b = builtWires->SourcePoints[static_cast<std::size_t>(i)];
    EXPECT_EQ((std::array{a.X, a.Y, a.Z}), (std::array{b.X, b.Y, b.Z})) << "source " << i;
  }
  for (int i = 0; i < built->LoadCount; i += 2) {  // the R + jX loads: the table loads are not marked
    const WirePoint a = setWires->LoadPoints[static_cast<std::size_t>(i)];
    const WirePoint b = builtWires->LoadPoints[static_cast<std::size_t>(i)];
    EXPECT_EQ((std::array{a.X, a.Y, a.Z}), (std::array{b.X, b.Y, b.Z})) << "load " << i;
  }
  ASSERT_EQ(built->LineCount, 6);
  for (int i = 0; i < built->LineCount; ++i) {
    const LineEndPoints& a = setWires->LineEnds[static_cast<std::size_t>(i)];
    const LineEndPoints& b = builtWires->LineEnds[static_cast<std::size_t>(i)];
    EXPECT_EQ((std::array{a.End1.X, a.End1.Y, a.End1.Z, a.End2.X, a.End2.Y, a.End2.Z}),
              (std::array{b.End1.X, b.End1.Y, b.End1.Z, b.End2.X, b.End2.Y, b.End2.Z}))
        << "line " << i;
  }

  // The source moved on its wire (as the source page moves it): its repeats move with it.
  ANTCARD moved = set->Sources[0];
  moved.I3 = 1;
  MapSourcePoint(*setWires, 0, moved);
  for (int c = 0; c < 6; ++c)
    EXPECT_NEAR(setWires->SourcePoints[static_cast<std::size_t>(c)].Y, -5.0 + 12.0 * (c % 2) + 10.0 / 22.0, 1e-9);
}

TEST(StackPlan, AStackTooLargeToCalculateIsNotDrawn) {
  auto model = TwoWireModel();
  model->HorizontalStackCount = 40;  // 40 x 3 sources: more than 64
  TextLines summary;
  const auto wires = Built(*model, summary);
  EXPECT_EQ(wires->Count, 2);
  EXPECT_FALSE(wires->Stack);
  EXPECT_EQ(wires->StackCopies(), 1);
}

// A ".vxq" file written while the text reader appended the copies of a stack holds them beside
// its counts. Read, copies as the reader made them fold back to the counts; copies held
// otherwise stay the model's own wires (counts 1 x 1, as a new description leaves them), so
// that the file calculates as it did; GM cards that are not the stack's leave the counts.
TEST(StackPlan, AFileHoldingTheReadersCopiesIsFoldedBackToItsCounts) {
  const struct {
    const char* what;
    void (*change)(ANTDEF&);  // the held model as written
    bool folded;
    int horizontal;  // count read
  } cases[] = {
      {"as the reader made them", [](ANTDEF&) {}, true, 2},
      {"a copy's source at another voltage", [](ANTDEF& m) { m.Sources[3].F1 = 2.0; }, false, 1},
      {"a copy's load of another value", [](ANTDEF& m) { m.Loads[5].F1 = 75.0; }, false, 1},
      {"a copy's line of another impedance", [](ANTDEF& m) { m.Lines[3].F1 = 50.0; }, false, 1},
      {"the line on the antenna alone", [](ANTDEF& m) { m.LineCount = 1; }, false, 1},
      {"the stack's cards among other elements",
       [](ANTDEF& m) {
         m.Elements[m.ElementCount] = m.Elements[m.ElementCount - 1];
         m.Elements[m.ElementCount - 1] = StraightWire(3, 5, 0, 0, 0, 0, 0, 1);
         ++m.ElementCount;
       },
       false, 1},
      {"a GM card that also turns the copies", [](ANTDEF& m) { m.Elements[2].F3 = 90.0; }, false, 2},
  };
  const auto counts = TwoWireModel();
  const std::string bytes = ModelFileBytes(*counts, "", kVxqElementsFirst);
  auto expected = std::make_unique<ANTDEF>();
  std::string comment;
  ASSERT_TRUE(ReadModelFileBytes(*expected, bytes, comment, "counts.vxq"));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto held = TwoWireModel();
    ASSERT_TRUE(BuildStackIntoModel(*held, *PlanStack(*held, 2)));
    held->HorizontalStackCount = 2;
    held->VerticalStackCount = 3;
    c.change(*held);
    const int elements = held->ElementCount;
    const int sources = held->SourceCount;
    auto read = std::make_unique<ANTDEF>();
    ASSERT_TRUE(ReadModelFileBytes(*read, ModelFileBytes(*held, "", kVxqElementsFirst), comment, "held.vxq"));
    EXPECT_EQ(read->HorizontalStackCount, c.horizontal);
    if (c.folded) {
      EXPECT_EQ(ModelFingerprint(*read), ModelFingerprint(*expected));
    } else {
      EXPECT_EQ(read->ElementCount, elements);
      EXPECT_EQ(read->SourceCount, sources);
    }
  }
}

// Records on tag 0 (record_place.h) repeated on a stack's copies: an absolute segment on the
// copy's own segment, counted on past the copies before it; a load on every wire on each
// copy's own segments, so the copies together carry it once on every wire; a segment past the
// antenna's on no copy. The view places them where the built model does, and a file holding
// them folds back to the counts.
TEST(StackPlan, RecordsOnTagZeroAreRepeatedOnEachCopysOwnSegments) {
  auto model = TwoParallelWires();
  model->Sources[0] = VoltageSource(0, 6);
  model->Sources[1] = VoltageSource(0, 30);  // past the antenna's 22 segments
  model->SourceCount = 2;
  for (int l = 0; l < 2; ++l) {
    ANTCARD& load = model->Loads[static_cast<std::size_t>(l)];
    load.Kind = CardKind::LD;
    load.I1 = l == 0 ? LoadType::Conductivity : LoadType::ResistanceReactance;
    load.I3 = load.I4 = l == 0 ? 0 : 17;
    load.F1 = l == 0 ? 1e3 : 1000.0;
    load.Flag = 1;
  }
  model->LoadCount = 2;
  ANTCARD& line = model->Lines[0];
  line.Kind = CardKind::TL;
  line.I2 = 6;
  line.I4 = 17;
  line.F1 = 300.0;
  line.Flag = 1;
  model->LineCount = 1;
  model->HorizontalStackCount = 2;
  model->HorizontalStackSpacing = 5.0;

  TextLines summary;
  const auto drawn = Built(*model, summary);
  ASSERT_TRUE(drawn->Stack);
  auto built = std::make_unique<ANTDEF>(*model);
  ASSERT_TRUE(BuildStackIntoModel(*built, *drawn->Stack));
  const auto ends = [](const ANTCARD& r) { return std::array<int, 4>{r.I1, r.I2, r.I3, r.I4}; };
  EXPECT_EQ(ends(built->Sources[0]), (std::array<int, 4>{0, 0, 6, 0}));
  EXPECT_EQ(ends(built->Sources[2]), (std::array<int, 4>{0, 0, 28, 0}));
  EXPECT_EQ(built->Sources[1].I3, 52) << "past every copy";
  EXPECT_EQ(built->Sources[3].I3, 74);
  EXPECT_EQ(ends(built->Loads[0]), (std::array<int, 4>{LoadType::Conductivity, 0, 1, 22}));
  EXPECT_EQ(ends(built->Loads[2]), (std::array<int, 4>{LoadType::Conductivity, 0, 23, 44}));
  EXPECT_EQ(ends(built->Loads[3]), (std::array<int, 4>{LoadType::ResistanceReactance, 0, 39, 39}));
  EXPECT_EQ(ends(built->Lines[1]), (std::array<int, 4>{0, 28, 0, 39}));

  const auto builtWires = Built(*built, summary);
  // Every wire once: the two copies' loads cover the 44 segments between them, none twice.
  std::vector<int> covered(static_cast<std::size_t>(builtWires->Count), 0);
  for (int l : {0, 2})
    for (const SegmentSpan& span : PlaceOf(*builtWires, LoadReference(built->Loads[static_cast<std::size_t>(l)])).Spans)
      covered[static_cast<std::size_t>(span.RealWire)] += span.Last - span.First + 1;
  EXPECT_EQ(covered, (std::vector<int>{11, 11, 11, 11}));
  EXPECT_FALSE(PlaceOf(*builtWires, SourceReference(built->Sources[1])).Found());
  for (int i : {0, 2}) {
    const WirePoint a = drawn->SourcePoints[static_cast<std::size_t>(i)];
    const WirePoint b = builtWires->SourcePoints[static_cast<std::size_t>(i)];
    EXPECT_EQ((std::array{a.X, a.Y, a.Z}), (std::array{b.X, b.Y, b.Z})) << "source " << i;
  }
  EXPECT_NEAR(drawn->SourcePoints[2].Y, 5.0, 1e-9) << "on the copy's first wire";
  EXPECT_NEAR(drawn->LoadPoints[3].Y, 7.0, 1e-9) << "on the copy's second wire";
  EXPECT_NEAR(drawn->LineEnds[1].End1.Y, 5.0, 1e-9);
  EXPECT_NEAR(drawn->LineEnds[1].End2.Y, 7.0, 1e-9);

  auto read = std::make_unique<ANTDEF>();
  built->HorizontalStackCount = 2;
  std::string comment;
  ASSERT_TRUE(ReadModelFileBytes(*read, ModelFileBytes(*built, "", kVxqElementsFirst), comment, "held.vxq"));
  EXPECT_EQ(read->HorizontalStackCount, 2) << "folded back to the counts";
  EXPECT_EQ(read->SourceCount, 2);
  EXPECT_EQ(read->LoadCount, 2);
  EXPECT_EQ(read->LineCount, 1);
  // Its own counts (11, where the rule gives 37) are kept as saved, and wire 1 keeps the source
  // in its middle.
  ASSERT_EQ(read->Elements[0].I2, 11);
  EXPECT_EQ(ends(read->Sources[0]), (std::array<int, 4>{0, 0, 6, 0}));
}

}  // namespace
}  // namespace vorlix
