// Adding, deleting and turning wires, and everything that refers to them by tag following them
// through the document's change.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "model/document/document.h"
#include "model/records/antdef.h"
#include "model/text/length_units.h"
#include "model/wires/real_wires.h"
#include "tests/model/wire_cards.h"

namespace vorlix {
namespace {

using testing_cards::StraightWire;

ANTCARD OnTag(int kind, int tag, int segment, double fraction) {
  ANTCARD card;
  card.Kind = kind;
  card.I2 = tag;
  card.I3 = segment;
  card.F7 = fraction;
  return card;
}

ANTCARD TwoPort(int kind, int tag1, int segment1, int tag2, int segment2) {
  ANTCARD card;
  card.Kind = kind;
  card.I1 = tag1;
  card.I2 = segment1;
  card.I3 = tag2;
  card.I4 = segment2;
  return card;
}

class EditingWiresTest : public ::testing::Test {
 protected:
  void SetUp() override { model = std::make_unique<ANTDEF>(); }
  void Add(const ANTCARD& card) {
    const int e = model->ElementCount++;
    model->Elements[static_cast<std::size_t>(e)] = card;
    model->ElementTags[static_cast<std::size_t>(e)] = card.Kind == CardKind::GW ? card.I1 : -1;
  }
  const ANTCARD& E(int i) const { return model->Elements[static_cast<std::size_t>(i)]; }
  // The model through a document's change, as a command makes it: the records follow their
  // wires at the document's gate.
  template <typename Edit>
  void Changed(Edit edit) {
    Document document;
    document.Load(*model, "", "");
    document.Change(ModelChange::kElements | ModelChange::kGeometry, edit);
    *model = document.TheAntDef();
  }
  // Three parallel wires with tags 1..3 and something on each, a GM card after them.
  void ThreeWiresWithAttachments() {
    for (int t = 1; t <= 3; ++t) Add(StraightWire(t, 11, t, 0, 0, t, 0, 10));
    Add([] {
      ANTCARD gm;
      gm.Kind = CardKind::GM;
      gm.I1 = 7;  // a tag increment, not a tag
      gm.I2 = 1;
      gm.F7 = 3;  // first tag it copies
      return gm;
    }());
    model->SourceCount = 2;
    model->Sources[0] = OnTag(CardKind::EX, 2, 6, 0.5);
    model->Sources[1] = OnTag(CardKind::EX, 3, 6, 0.5);
    model->LoadCount = 3;
    model->Loads[0] = OnTag(CardKind::LD, 2, 1, 0.05);
    model->Loads[1] = OnTag(CardKind::LD, 2, 11, 0.95);
    model->Loads[2] = OnTag(CardKind::LD, 3, 6, 0.5);
    model->LoadTables[2].FirstColumn[0] = 33.0;
    model->LineCount = 3;
    model->Lines[0] = TwoPort(CardKind::TL, 1, 6, 3, 6);
    model->Lines[1] = TwoPort(CardKind::NT, 2, 6, 3, 6);
    model->Lines[2] = TwoPort(CardKind::TL, 0, 1, 0, 1);  // not placed yet
    model->SecondTwoPortCount = 1;
    model->SecondTwoPorts[0] = TwoPort(CardKind::TL, 3, 6, 1, 6);
    model->ConnectionCount = 2;
    model->Connections[0] = {2, 1};   // element 1
    model->Connections[1] = {-3, 2};  // element 2
  }

  std::unique_ptr<ANTDEF> model;
  ChangeLog log;
};

TEST_F(EditingWiresTest, FirstWireOfAnEmptyModel) {
  ASSERT_TRUE(model->AddWire(0, log));
  ASSERT_EQ(model->ElementCount, 1);
  const ANTCARD& w = E(0);
  EXPECT_EQ(w.Kind, CardKind::GW);
  EXPECT_EQ(w.I1, 1);
  EXPECT_NEAR(w.F2, -5.1644, 1e-4);
  EXPECT_NEAR(w.F5, 5.1644, 1e-4);
  EXPECT_EQ(w.F1, 0.0);
  EXPECT_DOUBLE_EQ(w.F7, 0.0008);
  EXPECT_EQ(w.I2, 37);  // trunc(20 * 80 / (600 / 14.15))
  EXPECT_EQ(w.Flag, 1);
  EXPECT_EQ(model->ElementTags[0], 1);
}

TEST_F(EditingWiresTest, NewWiresStepAsideFromCoincidentOnes) {
  ASSERT_TRUE(model->AddWire(0, log));
  model->Elements[0].F7 = 0.002;
  model->Elements[0].I2 = 21;
  ASSERT_TRUE(model->AddWire(1, log));
  ASSERT_TRUE(model->AddWire(2, log));
  const double step = 0.125 * 299.8 * 0.975 / 14.15;
  EXPECT_DOUBLE_EQ(E(1).F1, step);
  EXPECT_DOUBLE_EQ(E(1).F4, step);
  EXPECT_DOUBLE_EQ(E(2).F1, 2 * step);
  EXPECT_EQ(E(2).I2, 21);  // radius and segments of the wire before
  EXPECT_DOUBLE_EQ(E(2).F7, 0.002);
  EXPECT_EQ(model->FindCoincidentWire(2), -1);
}

TEST_F(EditingWiresTest, AddWireRefusals) {
  for (double frequency : {0.0, -14.0, 1e-320, std::nan("")}) {
    model->DesignFrequency = frequency;
    EXPECT_FALSE(model->AddWire(0, log));
    EXPECT_EQ(model->ElementCount, 0);
  }
  model->DesignFrequency = 14.15;
  EXPECT_FALSE(model->AddWire(1, log));  // beyond the end
  EXPECT_FALSE(model->AddWire(-1, log));
  model->ElementCount = kModelWireCapacity;
  EXPECT_FALSE(model->AddWire(0, log));
  EXPECT_EQ(model->ElementCount, kModelWireCapacity);
}

TEST_F(EditingWiresTest, InsertedWireTakesItsTagAndEveryReferenceFollows) {
  ThreeWiresWithAttachments();
  Changed([](ANTDEF& m, ChangeLog& log) { return m.AddWire(1, log); });
  ASSERT_EQ(model->ElementCount, 5);
  EXPECT_EQ(E(1).I1, 2);
  EXPECT_EQ(E(2).I1, 3);
  EXPECT_EQ(E(3).I1, 4);
  EXPECT_EQ(model->ElementTags[3], 4);
  EXPECT_EQ(E(4).Kind, CardKind::GM);
  EXPECT_EQ(E(4).I1, 7);           // a tag increment is no tag
  EXPECT_DOUBLE_EQ(E(4).F7, 4.0);  // the GM still starts at the same wire
  EXPECT_EQ(model->ElementTags[4], -1);
  EXPECT_EQ(model->Sources[0].I2, 3);
  EXPECT_EQ(model->Sources[1].I2, 4);
  EXPECT_EQ(model->Loads[2].I2, 4);
  EXPECT_EQ(model->Lines[0].I1, 1);
  EXPECT_EQ(model->Lines[0].I3, 4);
  EXPECT_EQ(model->Lines[2].I1, 0);  // segment 1 of the model lies on the first wire still
  EXPECT_EQ(model->Lines[2].I2, 1);
  EXPECT_EQ(model->SecondTwoPorts[0].I1, 4);
  EXPECT_EQ(model->SecondTwoPorts[0].I3, 1);
  EXPECT_EQ(model->Connections[0].Wire, 3);
  EXPECT_EQ(model->Connections[1].Wire, -4);
  // The new wire copies the one before it.
  EXPECT_EQ(E(1).I2, 11);
}

// A GM card names its first wire by the whole part of F7, as the build and the caption read it.
TEST_F(EditingWiresTest, GmFirstTagWithAFractionFollowsItsWire) {
  Add(StraightWire(1, 11, 1, 0, 0, 1, 0, 10));
  Add(StraightWire(2, 11, 2, 0, 0, 2, 0, 10));
  ANTCARD gm;
  gm.Kind = CardKind::GM;
  gm.F7 = 2.7;
  Add(gm);
  ASSERT_TRUE(model->AddWire(0, log));
  EXPECT_DOUBLE_EQ(E(3).F7, 3.0);
  EXPECT_EQ(ANTDEF::CardCaption(E(3), DisplayUnit{}), "GM from wire 3");
  model->DeleteWire(1, log);  // a wire before the one it names
  EXPECT_DOUBLE_EQ(E(2).F7, 2.0);
}

TEST_F(EditingWiresTest, DeletedWireTakesItsAttachmentsAlong) {
  ThreeWiresWithAttachments();
  Changed([](ANTDEF& m, ChangeLog& log) { m.DeleteWire(1, log); });
  ASSERT_EQ(model->ElementCount, 3);
  EXPECT_EQ(E(1).I1, 2);
  EXPECT_DOUBLE_EQ(E(1).F1, 3.0);  // the former third wire
  EXPECT_EQ(model->ElementTags[1], 2);
  EXPECT_DOUBLE_EQ(E(2).F7, 2.0);  // GM first tag follows
  EXPECT_EQ(E(2).I1, 7);
  EXPECT_EQ(E(3).Kind, 0);  // freed record cleared
  ASSERT_EQ(model->SourceCount, 1);
  EXPECT_EQ(model->Sources[0].I2, 2);
  EXPECT_EQ(model->Sources[1].Kind, 0);
  ASSERT_EQ(model->LoadCount, 1);  // both loads on tag 2 went
  EXPECT_EQ(model->Loads[0].I2, 2);
  EXPECT_EQ(model->LoadTables[0].FirstColumn[0], 33.0);  // the table moved with its load
  ASSERT_EQ(model->LineCount, 2);
  EXPECT_EQ(model->Lines[0].I3, 2);
  EXPECT_EQ(model->Lines[1].I1, 0);  // the line on the model's first segment stays
  EXPECT_EQ(model->Lines[2].Kind, 0);
  ASSERT_EQ(model->SecondTwoPortCount, 1);
  EXPECT_EQ(model->SecondTwoPorts[0].I1, 2);
  ASSERT_EQ(model->ConnectionCount, 1);  // the entry of the deleted wire went
  EXPECT_EQ(model->Connections[0].Wire, -2);
}

TEST_F(EditingWiresTest, DeletingTheLastWireEmptiesSourcesAndLoads) {
  Add(StraightWire(1, 5, 0, 0, 0, 0, 0, 5));
  ASSERT_TRUE(model->AddSource(1, 1));
  ASSERT_TRUE(model->AddLoad(1));
  model->DeleteWire(5, log);  // out of range: nothing
  EXPECT_EQ(model->ElementCount, 1);
  model->DeleteWire(0, log);
  EXPECT_EQ(model->ElementCount, 0);
  EXPECT_EQ(model->SourceCount, 0);
  EXPECT_EQ(model->LoadCount, 0);
}

TEST_F(EditingWiresTest, SourcesAndLoadsAddedAtTheMiddleSegment) {
  Add(StraightWire(1, 10, 0, 0, 0, 0, 0, 5));
  Add(StraightWire(2, 0, 1, 0, 0, 1, 0, 5));  // no segment count yet
  ASSERT_TRUE(model->AddSource(1, 1));
  const ANTCARD& s = model->Sources[0];
  EXPECT_EQ(s.Kind, CardKind::EX);
  EXPECT_EQ(s.I3, 5);  // (10 - 1) / 2 + 1
  EXPECT_EQ(s.I6, PositionKind::Centre);
  EXPECT_EQ(s.F1, 1.0);
  EXPECT_EQ(s.F7, 0.5);
  EXPECT_EQ(s.Flag, 0);
  EXPECT_FALSE(model->AddSource(1, 1));  // one source per tag
  EXPECT_FALSE(model->AddSource(3, 3));  // no third element
  ASSERT_TRUE(model->AddSource(2, 2));
  EXPECT_EQ(model->Sources[1].I3, 1);
  EXPECT_EQ(model->FindSourceOnWire(2), 1);
  EXPECT_EQ(model->FindSourceOnWire(3), -1);

  ASSERT_TRUE(model->AddLoad(1));
  const ANTCARD& l = model->Loads[0];
  EXPECT_EQ(l.Kind, CardKind::LD);
  EXPECT_EQ(l.I1, LoadType::RlcSeries);
  EXPECT_EQ(l.I2, 1);
  EXPECT_EQ(l.I3, 6);  // 10 / 2 + 1
  EXPECT_EQ(l.F7, 0.5);
  EXPECT_FALSE(model->AddLoad(0));

  model->SourceCount = kSourceCapacity;
  EXPECT_FALSE(model->AddSource(9, 1));
  model->LoadCount = kLoadCapacity;
  EXPECT_FALSE(model->AddLoad(1));
}

TEST_F(EditingWiresTest, DeletingListRecords) {
  Add(StraightWire(1, 10, 0, 0, 0, 0, 0, 5));
  Add(StraightWire(2, 10, 1, 0, 0, 1, 0, 5));
  model->AddSource(1, 1);
  model->AddSource(2, 2);
  EXPECT_EQ(model->DeleteSource(2), 0);
  EXPECT_EQ(model->DeleteSource(0), 1);
  EXPECT_EQ(model->SourceCount, 1);
  EXPECT_EQ(model->Sources[0].I2, 2);
  EXPECT_EQ(model->Sources[1].Kind, 0);

  model->AddLoad(1);
  model->AddLoad(2);
  model->LoadTables[1].SecondColumn[29] = 5.0;
  model->DeleteLoad(0);
  EXPECT_EQ(model->LoadCount, 1);
  EXPECT_EQ(model->LoadTables[0].SecondColumn[29], 5.0);
  EXPECT_EQ(model->LoadTables[1].SecondColumn[29], 0.0);
  model->DeleteLoad(7);
  EXPECT_EQ(model->LoadCount, 1);

  EXPECT_EQ(model->AddTwoPort(true), 1);
  EXPECT_EQ(model->AddTwoPort(false), 1);
  const ANTCARD& nt = model->Lines[0];
  EXPECT_EQ(nt.Kind, CardKind::NT);
  EXPECT_EQ(nt.I2, 1);
  EXPECT_EQ(nt.I4, 1);
  EXPECT_EQ(nt.I5, 5000);
  EXPECT_EQ(nt.I6, 5000);
  EXPECT_EQ(nt.F1, 50.0);
  EXPECT_EQ(nt.F7, 0.5);
  EXPECT_EQ(model->Lines[1].Kind, CardKind::TL);
  model->DeleteTwoPort(0);
  EXPECT_EQ(model->LineCount, 1);
  EXPECT_EQ(model->Lines[0].Kind, CardKind::TL);
  model->LineCount = kLineCapacity;
  EXPECT_EQ(model->AddTwoPort(false), 0);
}

TEST_F(EditingWiresTest, GroundedWireIsTurnedAndWhatSitsOnItStaysInPlace) {
  Add(StraightWire(1, -2, 0, 0, 5, 0, 0, 0));  // end 2 on the ground
  Add(StraightWire(2, 10, 1, 0, 0, 1, 0, 5));  // end 1 on the ground: stays
  model->Elements[0].I2 = 10;
  model->SourceCount = 2;
  model->Sources[0] = OnTag(CardKind::EX, 1, 10, 0.95);  // at the grounded end
  model->Sources[1] = OnTag(CardKind::EX, 2, 1, 0.05);
  model->LoadCount = 2;
  model->Loads[0] = OnTag(CardKind::LD, 1, 2, 0.0);
  model->Loads[0].I4 = 4;  // segments 2..4
  model->Loads[0].I6 = PositionKind::Begin;
  model->Loads[1] = OnTag(CardKind::LD, 1, 3, 0.25);
  model->Loads[1].I1 = LoadType::ValueTable;
  model->Loads[1].I4 = 12;  // table rows, not a segment
  model->LineCount = 1;
  model->Lines[0] = TwoPort(CardKind::TL, 2, 1, 1, 9);
  model->Lines[0].I6 = 8500;
  model->ConnectionCount = 1;
  model->Connections[0] = {1, 2};
  Document document;
  document.Load(*model, "", "");  // a model opened turns its grounded wires
  *model = document.TheAntDef();

  EXPECT_EQ(E(0).F3, 0.0);
  EXPECT_EQ(E(0).F6, 5.0);
  EXPECT_EQ(E(1).F3, 0.0);  // not turned
  EXPECT_EQ(model->Sources[0].I3, 1);
  EXPECT_DOUBLE_EQ(model->Sources[0].F7, 0.05);  // the centre of its segment
  EXPECT_EQ(PositionKindOf(model->Sources[0]), PositionKind::Begin);
  EXPECT_EQ(model->Sources[1].I3, 1);
  EXPECT_EQ(model->Loads[0].I3, 7);
  EXPECT_EQ(model->Loads[0].I4, 9);
  EXPECT_EQ(model->Loads[1].I3, 8);
  EXPECT_EQ(model->Loads[1].I4, 12);
  EXPECT_EQ(model->Lines[0].I2, 1);  // end 1 is on the other wire
  EXPECT_EQ(model->Lines[0].I4, 2);
  EXPECT_EQ(model->Lines[0].I6, 1500);
  EXPECT_EQ(model->Connections[0].End, 1);
}

TEST_F(EditingWiresTest, SegmentCodesAndAddedHeightWhenTurning) {
  Add(StraightWire(1, -2, 0, 0, 5, 0, 0, 0));
  Add(StraightWire(2, -3, 0, 1, 0, 0, 1, 5));
  model->ReverseWires(log);
  EXPECT_EQ(E(0).I2, -3);
  EXPECT_EQ(E(1).I2, -3);  // end 1 on the ground: not turned
  Add(StraightWire(3, 5, 0, 2, 7, 0, 2, 2));
  model->Env.AntHeight = -2.0;  // end 2 of wire 3 now lies on the ground
  model->ReverseWires(log);
  EXPECT_EQ(E(2).F3, 2.0);
  EXPECT_EQ(E(0).F3, 0.0);  // with the height, wire 1's ends are both off the ground
}

// A source at the centre of wire 2 must stay a centre source through a rebuild, although
// the build writes the real-wire number 2 (which is also the "begin" kind) into I6.
TEST_F(EditingWiresTest, PositionKindSurvivesTheRealWireBuild) {
  for (int t = 1; t <= 5; ++t) Add(StraightWire(t, 11, t, 0, 0, t, 0, 10));
  ASSERT_TRUE(model->AddSource(2, 2));
  ASSERT_TRUE(model->AddSource(5, 5));
  model->Sources[1].I3 = 11;
  model->Sources[1].F7 = 10.5 / 11;
  auto wires = std::make_unique<CRealWires>();
  TextLines summary;
  BuildRealWires(*wires, *model, summary);
  EXPECT_EQ(model->Sources[0].I6, 2);  // the real-wire number for the MININEC geometry
  EXPECT_EQ(model->Sources[1].I6, 5);
  EXPECT_EQ(PositionKindOf(model->Sources[0]), PositionKind::Centre);
  EXPECT_EQ(PositionKindOf(model->Sources[1]), PositionKind::End);
  EXPECT_EQ(model->FindSourceOnWire(5), 1);  // I6 5 is no kind, yet the source is found

  // Turning a wire after the build does not swap real-wire numbers as if they were kinds.
  model->Elements[1].F3 = 10.0;
  model->Elements[1].F6 = 0.0;
  model->ReverseWires(log);
  BuildRealWires(*wires, *model, summary);
  EXPECT_EQ(model->Sources[0].I3, 6);
  EXPECT_EQ(PositionKindOf(model->Sources[0]), PositionKind::Centre);
  EXPECT_NEAR(wires->SourcePoints[0].Z, 5.0, 1e-12);
}

TEST(PositionKind, FromTheFractionOrFromI6BeforeAnyFraction) {
  struct Case {
    double f7;
    std::int32_t i6;
    std::int32_t kind;
  };
  const Case cases[] = {
      {0.5, 2, PositionKind::Centre}, {0.001, 1, PositionKind::Begin}, {0.999, 1, PositionKind::End},
      {0.25, 3, PositionKind::Begin}, {0.75, 1, PositionKind::End},    {0.0, 3, PositionKind::End},
      {0.0, 7, PositionKind::Centre}, {-1.0, 2, PositionKind::Begin},
  };
  for (const Case& c : cases) {
    ANTCARD record;
    record.F7 = c.f7;
    record.I6 = c.i6;
    EXPECT_EQ(PositionKindOf(record), c.kind) << "F7 " << c.f7 << " I6 " << c.i6;
  }
}

}  // namespace
}  // namespace vorlix
