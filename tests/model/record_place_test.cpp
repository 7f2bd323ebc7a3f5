// Where a record sits: a tag counts its segments on through the calculated wires that carry
// it, tag 0 the model's calculated segments in order (an arc's pieces one each, a wire whose
// "Conductor" box is unticked none), a load on tag 0 with both segments 0 covers every wire;
// and what the pages say of it. On a stack each copy counts its own wires.
#include "model/wires/record_place.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/wires/held_places.h"
#include "model/wires/real_wires.h"
#include "platform/core/text_lines.h"
#include "tests/model/wire_cards.h"

namespace vorlix {
namespace {

using testing_cards::StraightWire;
using testing_cards::TwoParallelWires;

// Wires 1 and 2 of 11 segments, an arc of 4 pieces (tag 3), wire 4 not calculated, and two
// wires of 3 segments that share tag 5: 32 calculated segments.
std::unique_ptr<ANTDEF> PlacesModel() {
  auto model = std::make_unique<ANTDEF>();
  model->CalcFrequency = model->DesignFrequency = 14.15;
  ANTCARD arc;
  arc.Kind = CardKind::GA;
  arc.I1 = 3;
  arc.I2 = 4;
  arc.F1 = 2.0, arc.F2 = 0.0, arc.F3 = 90.0, arc.F4 = 0.001;
  ANTCARD off = StraightWire(4, 5, 0, 0, 20, 1, 0, 20);
  off.Flag = 0;
  const ANTCARD elements[] = {
      StraightWire(1, 11, -5, 0, 10, 5, 0, 10), StraightWire(2, 11, -5, 2, 10, 5, 2, 10), arc, off,
      StraightWire(5, 3, 0, 9, 0, 3, 9, 0),     StraightWire(5, 3, 0, 12, 0, 3, 12, 0)};
  for (const ANTCARD& element : elements) model->Elements[static_cast<std::size_t>(model->ElementCount++)] = element;
  return model;
}

std::unique_ptr<CRealWires> Built(ANTDEF& model) {
  auto wires = std::make_unique<CRealWires>();
  TextLines summary;
  BuildRealWires(*wires, model, summary);
  return wires;
}

TEST(RecordPlace, TagsAndTagZeroNameTheSegmentsTheyCountTo) {
  auto model = PlacesModel();
  const auto wires = Built(*model);
  ASSERT_EQ(CalculatedSegments(*wires), 32);
  // Real wires: 0 and 1 the straight wires, 2..5 the arc's pieces, 6 the unticked wire, 7 and
  // 8 those of tag 5.
  const struct {
    const char* what;
    SegmentReference reference;
    PlaceFault fault;
    std::vector<SegmentSpan> spans;
    const char* text;
  } cases[] = {
      {"a tag", {1, 6, 6}, PlaceFault::None, {{0, 6, 6}}, "wire 1, segment 6"},
      {"tag 0 on the second wire",
       {0, 17, 17},
       PlaceFault::None,
       {{1, 6, 6}},
       "segment 17 of the model (wire 2, segment 6)"},
      {"tag 0 on an arc's piece",
       {0, 24, 24},
       PlaceFault::None,
       {{3, 1, 1}},
       "segment 24 of the model (wire 3, segment 2)"},
      {"tag 0 past the unticked wire",
       {0, 27, 27},
       PlaceFault::None,
       {{7, 1, 1}},
       "segment 27 of the model (wire 5, segment 1)"},
      {"tag 0 past the model",
       {0, 33, 33},
       PlaceFault::SegmentOffModel,
       {},
       "segment 33 of the model, which has 32 segments"},
      {"tag 0 segment 0", {0, 0, 0}, PlaceFault::SegmentOffModel, {}, "segment 0 of the model, which has 32 segments"},
      {"a tag counted on through its wires", {5, 5, 5}, PlaceFault::None, {{8, 2, 2}}, "wire 5, segment 2"},
      {"a tag no wire has", {7, 1, 1}, PlaceFault::NoWire, {}, "wire 7, which the model does not have"},
      {"a tag on an unticked wire",
       {4, 1, 1},
       PlaceFault::NotCalculated,
       {},
       "wire 4, whose \"Conductor\" box is unticked"},
      {"a segment past its tag's",
       {2, 12, 12},
       PlaceFault::SegmentOffTag,
       {},
       "segment 12 of wire 2, which has 11 segments"},
      {"a load on every wire",
       {0, 0, 0, true},
       PlaceFault::None,
       {{0, 1, 11}, {1, 1, 11}, {2, 1, 1}, {3, 1, 1}, {4, 1, 1}, {5, 1, 1}, {7, 1, 3}, {8, 1, 3}},
       "all wires"},
      {"a load on a range of the model",
       {0, 20, 24, true},
       PlaceFault::None,
       {{1, 9, 11}, {2, 1, 1}, {3, 1, 1}},
       "segments 20 to 24 of the model"},
      {"a load from segment 0 of the model",
       {0, 0, 3, true},
       PlaceFault::None,
       {{0, 1, 3}},
       "segments 1 to 3 of the model"},
      {"a load on a whole tag", {5, 0, 0, true}, PlaceFault::None, {{7, 1, 3}, {8, 1, 3}}, "all of wire 5"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const RecordPlace place = PlaceOf(*wires, c.reference);
    EXPECT_EQ(place.Fault, c.fault);
    EXPECT_EQ(place.Spans, c.spans);
    EXPECT_EQ(place.Found(), c.fault == PlaceFault::None);
    EXPECT_EQ(PlaceText(*wires, place), c.text);
  }
}

// A record reads its reference as the engines take it: a load's last segment below its first
// loads the first alone, and a value table's I4 counts its rows; a two-port's ends are (I1, I2)
// and (I3, I4).
TEST(RecordPlace, RecordsNameTheirSegmentsAsTheEnginesReadThem) {
  ANTCARD load;
  load.I1 = LoadType::ResistanceReactance;
  load.I2 = 0;
  load.I3 = 17;
  EXPECT_EQ(LoadReference(load), (SegmentReference{0, 17, 17, true}));
  load.I4 = 19;
  EXPECT_EQ(LoadReference(load), (SegmentReference{0, 17, 19, true}));
  load.I1 = LoadType::ValueTable;
  EXPECT_EQ(LoadReference(load), (SegmentReference{0, 17, 17, true}));
  ANTCARD line;
  line.I1 = 0, line.I2 = 3, line.I3 = 2, line.I4 = 6;
  EXPECT_EQ(TwoPortEndReference(line, 0), (SegmentReference{0, 3, 3, false}));
  EXPECT_EQ(TwoPortEndReference(line, 1), (SegmentReference{2, 6, 6, false}));
}

// On a stack drawn by its counts every copy counts its own wires: tag 0's segment 17 is the
// second wire's sixth on each copy, every wire is each copy's, and a segment past the
// antenna's is on no copy.
TEST(RecordPlace, EachCopyOfAStackCountsItsOwnWires) {
  auto model = TwoParallelWires();
  model->HorizontalStackCount = 2;
  model->HorizontalStackSpacing = 5.0;
  const auto wires = Built(*model);
  ASSERT_EQ(wires->StackCopies(), 2);
  ASSERT_EQ(wires->Stack->SegmentsPerCopy, 22);
  EXPECT_EQ(PlaceOf(*wires, {0, 17, 17}, 0).Spans, (std::vector<SegmentSpan>{{1, 6, 6}}));
  EXPECT_EQ(PlaceOf(*wires, {0, 17, 17}, 1).Spans, (std::vector<SegmentSpan>{{3, 6, 6}}));
  EXPECT_EQ(PlaceOf(*wires, {1, 6, 6}, 1).Spans, (std::vector<SegmentSpan>{{2, 6, 6}}));
  EXPECT_EQ(PlaceOf(*wires, {0, 0, 0, true}, 1).Spans, (std::vector<SegmentSpan>{{2, 1, 11}, {3, 1, 11}}));
  EXPECT_EQ(PlaceOf(*wires, {0, 23, 23}, 0).Fault, PlaceFault::SegmentOffModel);
  EXPECT_EQ(PlaceOf(*wires, {0, 23, 23}, 1).Fault, PlaceFault::SegmentOffModel);
}

// A wire that ends on the ground plane is turned to start there for every calculation: a
// record on tag 0 stays on the segment it named (counted from the wire's other end now), as a
// record on the wire's tag does.
TEST(RecordPlace, ATurnedWireKeepsTheSegmentsOfTagZeroWhereTheyWere) {
  auto model = std::make_unique<ANTDEF>();
  model->CalcFrequency = model->DesignFrequency = 14.2;
  model->Elements[0] = StraightWire(1, 11, -5, 0, 10, 5, 0, 10);
  model->Elements[1] = StraightWire(2, 10, 0, 3, 10, 0, 3, 0);  // down to the ground
  model->ElementCount = 2;
  model->Sources[0] = testing_cards::VoltageSource(0, 12);  // wire 2's top segment
  model->Sources[1] = testing_cards::VoltageSource(0, 6);   // wire 1, not turned
  model->Sources[2] = testing_cards::VoltageSource(2, 1);
  model->SourceCount = 3;
  const auto centres = [&] {
    const auto wires = Built(*model);
    std::vector<double> z;
    for (int s = 0; s < model->SourceCount; ++s) z.push_back(wires->SourcePoints[static_cast<std::size_t>(s)].Z);
    return z;
  };
  const std::vector<double> before = centres();
  auto scratch = std::make_unique<CRealWires>();
  EXPECT_TRUE(TurnGroundedWires(*model, *scratch).parked.empty());
  EXPECT_EQ(model->Elements[1].F3, 0.0) << "turned";
  EXPECT_EQ(model->Sources[0].I3, 21);
  EXPECT_EQ(model->Sources[1].I3, 6);
  EXPECT_EQ(model->Sources[2].I3, 10);
  EXPECT_EQ(centres(), before);
}

}  // namespace
}  // namespace vorlix
