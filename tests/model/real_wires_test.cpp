#include "model/wires/real_wires.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "model/wires/record_place.h"
#include "tests/model/wire_cards.h"

namespace vorlix {
namespace {

// Coordinates go through a few sines and cosines: 1e-9 m is far below any drawing or
// segment length and far above the rounding of double arithmetic.
constexpr double kTol = 1e-9;

using testing_cards::StraightWire;

ANTCARD Card(int kind, int i1, int i2, std::vector<double> f = {}) {
  ANTCARD card;
  card.Kind = kind;
  card.I1 = i1;
  card.I2 = i2;
  double* fields[] = {&card.F1, &card.F2, &card.F3, &card.F4, &card.F5, &card.F6, &card.F7};
  for (std::size_t k = 0; k < f.size() && k < 7; ++k) *fields[k] = f[k];
  return card;
}

class RealWiresTest : public ::testing::Test {
 protected:
  void SetUp() override {
    model = std::make_unique<ANTDEF>();
    model->CalcFrequency = 14.15;
    wires = std::make_unique<CRealWires>();
  }
  void Add(const ANTCARD& card) { model->Elements[static_cast<std::size_t>(model->ElementCount++)] = card; }
  void Build() { BuildRealWires(*wires, *model, summary); }
  const REALWIRE& W(int i) const { return wires->Wires[static_cast<std::size_t>(i)]; }

  std::unique_ptr<ANTDEF> model;
  std::unique_ptr<CRealWires> wires;
  TextLines summary;
};

void ExpectEnds(const REALWIRE& w, WirePoint a, WirePoint b) {
  EXPECT_NEAR(w.X1, a.X, kTol);
  EXPECT_NEAR(w.Y1, a.Y, kTol);
  EXPECT_NEAR(w.Z1, a.Z, kTol);
  EXPECT_NEAR(w.X2, b.X, kTol);
  EXPECT_NEAR(w.Y2, b.Y, kTol);
  EXPECT_NEAR(w.Z2, b.Z, kTol);
}

TEST_F(RealWiresTest, OneStraightWireAndTheFiveSummaryLines) {
  model->SetName("Dipole");
  ANTCARD w = StraightWire(1, 11, 0, -5, 10, 0, 5, 10);
  w.I4 = 1;
  Add(w);
  Build();
  ASSERT_EQ(wires->Count, 1);
  EXPECT_EQ(W(0).Kind, CardKind::GW);
  EXPECT_EQ(W(0).Tag, 1);
  EXPECT_EQ(W(0).Segments, 11);
  EXPECT_EQ(W(0).SegmentSetting, 11);
  EXPECT_EQ(W(0).CheckMark, 1);
  EXPECT_EQ(W(0).Enabled, 1);
  EXPECT_DOUBLE_EQ(W(0).Radius, 0.001);
  EXPECT_EQ(wires->NumberedWireCount, 1);
  EXPECT_EQ(wires->DrawCount, 1);
  EXPECT_DOUBLE_EQ(wires->LowestZ, 10.0);
  EXPECT_DOUBLE_EQ(ExtentCentre(*wires).Y, 0.0);
  EXPECT_DOUBLE_EQ(ExtentCentre(*wires).Z, 0.0);
  EXPECT_EQ(summary.Lines(),
            (std::vector<std::string>{"Dipole", "F = 14.150 MHz", "LW = 21.187 m", "Wires = 1", "Segments = 11"}));
}

// One model with every generator card in turn: each card works on what is built so far.
TEST_F(RealWiresTest, EveryCardKindTogether) {
  Add(StraightWire(1, 5, 0, 0, 1, 0, 0, 3));
  Add(Card(CardKind::GA, 2, 4, {2.0, 0.0, 180.0, 0.002}));
  Add(Card(CardKind::GH, 3, 4, {1.0, 1.0, 0.5, 0.0, 0.5, 0.0, 0.001}));
  Add(Card(CardKind::GM, 10, 1, {0, 0, 0, 0, 0, 10.0, 0}));  // one copy of all, 10 m up
  Add(Card(CardKind::GR, 100, 2));                           // half-turn copies
  Add(Card(CardKind::GX, 1000, 1));                          // mirror below the X-Y plane
  Build();
  struct Expected {
    int index, tag, segments;
    WirePoint end1, end2;
  };
  const Expected expected[] = {
      {0, 1, 5, {0, 0, 1}, {0, 0, 3}},
      {1, 2, 4, {2, 0, 0}, {std::sqrt(2.0), 0, std::sqrt(2.0)}},
      {4, 2, -4, {-std::sqrt(2.0), 0, std::sqrt(2.0)}, {-2, 0, 0}},
      {5, 3, 4, {0.5, 0, 0}, {0, 0.5, 0.25}},
      {9, 11, 5, {0, 0, 11}, {0, 0, 13}},
      {17, 13, -4, {0, -0.5, 10.75}, {0.5, 0, 11}},
      {19, 102, 4, {-2, 0, 0}, {-std::sqrt(2.0), 0, std::sqrt(2.0)}},
      {36, 1001, 5, {0, 0, -1}, {0, 0, -3}},
      {71, 1113, -4, {0, 0.5, -10.75}, {-0.5, 0, -11}},
  };
  ASSERT_EQ(wires->Count, 72);
  for (const Expected& e : expected) {
    SCOPED_TRACE(e.index);
    EXPECT_EQ(W(e.index).Tag, e.tag);
    EXPECT_EQ(W(e.index).Segments, e.segments);
    ExpectEnds(W(e.index), e.end1, e.end2);
  }
  EXPECT_EQ(W(9).OriginTag, 1);
  EXPECT_EQ(W(9).IsCopy, 1);
  EXPECT_EQ(wires->NumberedWireCount, 24);
  ASSERT_EQ(wires->CopyGroupCount, 1);  // the GM card; the GR card leaves no group
  EXPECT_EQ(wires->CopyGroups[0].End, 18);
  EXPECT_EQ(summary.Lines(),
            (std::vector<std::string>{"Noname", "F = 14.150 MHz", "LW = 21.187 m", "Wires = 24", "Segments = 104"}));
}

TEST_F(RealWiresTest, EmptyModel) {
  summary.Add("old line");
  Build();
  EXPECT_EQ(wires->Count, 0);
  EXPECT_DOUBLE_EQ(wires->LowestZ, 100000.0);
  EXPECT_EQ(summary.Lines(),
            (std::vector<std::string>{"Noname", "F = 14.150 MHz", "LW = 21.187 m", "Wires = 0", "Segments = 0"}));
}

TEST_F(RealWiresTest, ArcBecomesOneRealWirePerSegment) {
  Add(Card(CardKind::GA, 3, 8, {2.0, 0.0, 90.0, 0.002}));
  Build();
  ASSERT_EQ(wires->Count, 8);
  EXPECT_EQ(wires->NumberedWireCount, 1);
  EXPECT_EQ(wires->NumberedWires[0].RealWire, 1);
  EXPECT_EQ(wires->WireTotal, 1);
  EXPECT_EQ(wires->SegmentTotal, 8);
  EXPECT_EQ(W(0).Segments, 8);
  EXPECT_EQ(W(1).Segments, -2);
  EXPECT_EQ(W(7).Segments, -8);
  EXPECT_EQ(W(7).OriginTag, 3);
  EXPECT_DOUBLE_EQ(W(7).Radius, 0.002);
  const double step = 90.0 / 8 * std::numbers::pi / 180.0;
  ExpectEnds(W(0), {2.0, 0, 0}, {2.0 * std::cos(step), 0, 2.0 * std::sin(step)});
  ExpectEnds(W(7), {2.0 * std::cos(7 * step), 0, 2.0 * std::sin(7 * step)}, {0, 0, 2.0});
  // Segment 3 of the arc is the middle of its third piece.
  const RecordPlace third = PlaceOf(*wires, {3, 3, 3});
  ASSERT_TRUE(third.Found());
  EXPECT_EQ(third.First().RealWire, 2);
  EXPECT_NEAR(SegmentCentre(*wires, 2, third.First().First).X, W(2).Middle().X, kTol);
  EXPECT_FALSE(PlaceOf(*wires, {3, 9, 9}).Found());  // beyond the arc
}

TEST_F(RealWiresTest, HelixFollowsTheTurnsAndHandedness) {
  // 2 turns of 1 m spacing, radius 0.5 growing to 1.0, 8 pieces (4 per turn).
  Add(Card(CardKind::GH, 1, 8, {1.0, 2.0, 0.5, 0.0, 1.0, 0.0, 0.001}));
  Build();
  ASSERT_EQ(wires->Count, 8);
  ExpectEnds(W(0), {0.5, 0, 0}, {0.0, 0.5 + 0.5 * 0.125, 0.25});  // a quarter turn up
  ExpectEnds(W(7), {0.0, -(0.5 + 0.5 * 0.875), 1.75}, {1.0, 0.0, 2.0});
  EXPECT_EQ(wires->SegmentTotal, 8);

  model->Elements[0].F2 = -2.0;  // left-handed: x and y exchanged
  Build();
  ExpectEnds(W(0), {0, 0.5, 0}, {0.5 + 0.5 * 0.125, 0.0, 0.25});
}

TEST_F(RealWiresTest, DegenerateArcsAndHelicesAddNothing) {
  Add(Card(CardKind::GA, 1, 0, {2.0, 0.0, 90.0, 0.002}));
  Add(Card(CardKind::GH, 2, 4, {0.0, 2.0, 0.5, 0.0, 1.0, 0.0, 0.001}));  // no turn spacing
  Add(Card(CardKind::GH, 3, 4, {1.0, 0.0, 0.5, 0.0, 1.0, 0.0, 0.001}));  // no length
  Build();
  EXPECT_EQ(wires->Count, 0);
  EXPECT_EQ(wires->WireTotal, 0);
}

TEST_F(RealWiresTest, GmCopiesEachCopyMovedAgainWithIncrementedTags) {
  Add(StraightWire(1, 5, 0, -1, 1, 0, 1, 1));
  Add(Card(CardKind::GM, 1, 2, {0, 0, 0, 0, 0, 5.0, 0}));
  Build();
  ASSERT_EQ(wires->Count, 3);
  EXPECT_EQ(W(1).Tag, 2);
  EXPECT_EQ(W(2).Tag, 3);
  EXPECT_EQ(W(2).OriginTag, 1);
  EXPECT_EQ(W(2).IsCopy, 1);
  EXPECT_EQ(W(0).IsCopy, 0);
  EXPECT_DOUBLE_EQ(W(1).Z1, 6.0);
  EXPECT_DOUBLE_EQ(W(2).Z2, 11.0);
  EXPECT_EQ(wires->WireTotal, 3);
  EXPECT_EQ(wires->SegmentTotal, 15);
  ASSERT_EQ(wires->CopyGroupCount, 1);
  EXPECT_EQ(wires->CopyGroups[0].First, 0);
  EXPECT_EQ(wires->CopyGroups[0].End, 3);
  EXPECT_EQ(wires->NumberedWireCount, 3);
}

TEST_F(RealWiresTest, GmMoveRotatesFromItsFirstTagInPlace) {
  Add(StraightWire(1, 3, 1, 0, 0, 2, 0, 0));
  Add(StraightWire(2, 3, 1, 0, 0, 2, 0, 0));
  Add(Card(CardKind::GM, 0, 0, {0, 0, 90.0, 0, 0, 1.0, 2.0}));  // from tag 2: 90 deg about Z, up 1 m
  Build();
  ASSERT_EQ(wires->Count, 2);
  ExpectEnds(W(0), {1, 0, 0}, {2, 0, 0});
  ExpectEnds(W(1), {0, 1, 1}, {0, 2, 1});
  EXPECT_EQ(wires->WireTotal, 2);
  ASSERT_EQ(wires->CopyGroupCount, 1);
  EXPECT_EQ(wires->CopyGroups[0].First, 1);
}

TEST(RealWireTransform, RotationOrderIsXThenYThenZ) {
  // 90 deg about X takes +Y to +Z; then 90 deg about Z leaves +Z alone: (0,1,0) -> (0,0,1).
  ANTCARD card = Card(CardKind::GM, 0, 0, {90.0, 0.0, 90.0, 0, 0, 0});
  REALWIRE wire;
  wire.Y1 = 1.0;
  wire.X2 = 1.0;  // +X: about X unchanged, about Z to +Y
  RotateTranslatePair(card, wire);
  ExpectEnds(wire, {0, 0, 1}, {0, 1, 0});
}

TEST_F(RealWiresTest, GrCardMakesRotatedCopiesAndMultipliesTheTotals) {
  Add(StraightWire(1, 7, 1, 0, 0, 2, 0, 0));
  Add(Card(CardKind::GR, 1, 4));
  Build();
  ASSERT_EQ(wires->Count, 4);
  ExpectEnds(W(1), {0, 1, 0}, {0, 2, 0});
  ExpectEnds(W(2), {-1, 0, 0}, {-2, 0, 0});
  ExpectEnds(W(3), {0, -1, 0}, {0, -2, 0});
  EXPECT_EQ(W(3).Tag, 4);
  EXPECT_EQ(wires->WireTotal, 4);
  EXPECT_EQ(wires->SegmentTotal, 28);
  EXPECT_EQ(wires->CopyGroupCount, 0);
  EXPECT_EQ(model->Elements[1].I2, 4);  // the card itself is unchanged
}

TEST_F(RealWiresTest, GxMirrorsYThenXWithDoublingIncrements) {
  Add(StraightWire(1, 5, 1, 2, 3, 4, 5, 6));
  Add(Card(CardKind::GX, 10, 110));
  Build();
  ASSERT_EQ(wires->Count, 4);
  EXPECT_EQ(W(1).Tag, 11);
  ExpectEnds(W(1), {1, -2, 3}, {4, -5, 6});
  EXPECT_EQ(W(2).Tag, 21);
  ExpectEnds(W(2), {-1, 2, 3}, {-4, 5, 6});
  EXPECT_EQ(W(3).Tag, 31);
  ExpectEnds(W(3), {-1, -2, 3}, {-4, -5, 6});
  EXPECT_EQ(W(3).IsCopy, 1);
  EXPECT_EQ(wires->WireTotal, 4);
  EXPECT_EQ(wires->SegmentTotal, 20);
}

TEST_F(RealWiresTest, GxZMirror) {
  Add(StraightWire(1, 5, 0, 0, 1, 0, 0, 2));
  Add(Card(CardKind::GX, 1, 1));
  Build();
  ASSERT_EQ(wires->Count, 2);
  ExpectEnds(W(1), {0, 0, -1}, {0, 0, -2});
  EXPECT_DOUBLE_EQ(wires->LowestZ, -2.0);
  EXPECT_DOUBLE_EQ(ExtentCentre(*wires).Z, 2.0);
}

TEST_F(RealWiresTest, SourcesLoadsAndLinesArePlacedOnTheirSegments) {
  Add(StraightWire(1, 10, 0, 0, 0, 10, 0, 0));
  Add(StraightWire(2, 4, 0, 0, 5, 0, 4, 5));
  model->SourceCount = 2;
  model->Sources[0] = Card(CardKind::EX, 0, 2);
  model->Sources[0].I3 = 3;  // F7 0: derived
  model->Sources[1] = Card(CardKind::EX, 0, 2);
  model->Sources[1].I3 = 2;
  model->Sources[1].F7 = 0.3;
  model->LoadCount = 2;
  model->Loads[0] = Card(CardKind::LD, LoadType::RlcParallel, 1);
  model->Loads[0].I3 = 10;
  model->Loads[1] = Card(CardKind::LD, LoadType::ValueTable, 1);
  model->Loads[1].I3 = 1;
  model->Loads[1].I6 = PositionKind::End;
  model->LineCount = 1;
  model->Lines[0] = Card(CardKind::TL, 1, 1);
  model->Lines[0].I3 = 2;
  model->Lines[0].I4 = 4;
  model->Lines[0].I6 = 5000;
  model->SecondTwoPortCount = 1;
  model->SecondTwoPorts[0] = Card(CardKind::NT, 2, 1);
  model->SecondTwoPorts[0].I3 = 2;
  model->SecondTwoPorts[0].I4 = 4;
  Build();

  EXPECT_EQ(model->Sources[0].I6, 2);
  EXPECT_DOUBLE_EQ(model->Sources[0].F7, 2.5 / 4);
  EXPECT_NEAR(wires->SourcePoints[0].Y, 2.5, kTol);
  EXPECT_NEAR(wires->SourcePoints[0].Z, 5.0, kTol);
  EXPECT_EQ(model->Sources[1].I6, 2);
  EXPECT_DOUBLE_EQ(model->Sources[1].F7, 1.5 / 4);  // the centre of its segment, whatever it held
  EXPECT_NEAR(wires->SourcePoints[1].Y, 1.5, kTol);
  EXPECT_EQ(model->Loads[0].I6, 1);
  EXPECT_NEAR(wires->LoadPoints[0].X, 9.5, kTol);
  EXPECT_DOUBLE_EQ(model->Loads[0].F7, 0.95);
  EXPECT_EQ(model->Loads[1].I6, PositionKind::End);  // value-table loads are not placed
  EXPECT_EQ(model->Lines[0].I5, 500);
  EXPECT_EQ(model->Lines[0].I6, 8750);  // the centre of its segment, whatever it held
  EXPECT_NEAR(wires->LineEnds[0].End2.Y, 3.5, kTol);
  // The second two-port list is placed into the same slots after the lines.
  EXPECT_EQ(model->SecondTwoPorts[0].I5, 1250);
  EXPECT_EQ(model->SecondTwoPorts[0].I6, 8750);
  EXPECT_NEAR(wires->LineEnds[0].End1.Y, 0.5, kTol);
  EXPECT_NEAR(wires->LineEnds[0].End1.Z, 5.0, kTol);
}

TEST_F(RealWiresTest, UnplacedRecordsKeepTheirFieldsAndGetNoWire) {
  Add(StraightWire(1, 10, 0, 0, 0, 10, 0, 0));
  model->SourceCount = 1;
  model->Sources[0] = Card(CardKind::EX, 0, 5);
  model->Sources[0].I3 = 40;  // beyond the 10 segments there are
  model->Sources[0].I6 = PositionKind::Begin;
  wires->SourcePoints[0] = {7, 7, 7};
  Build();
  EXPECT_EQ(model->Sources[0].I6, 0);
  EXPECT_EQ(model->Sources[0].F7, 0.0);
  EXPECT_EQ(wires->SourcePoints[0].X, 7.0);
}

// A fraction derived from a segment that is not on the wire would lie outside 0..1. Tag 0
// counts the model's segments: segment 12 is wire 2's second, whose centre the source takes
// when the place it held lies in another segment (a change of wire 1 moves it); a tag that
// names no wire places nothing.
TEST_F(RealWiresTest, NoFractionFromASegmentOffTheWire) {
  Add(StraightWire(1, 10, 0, 0, 0, 10, 0, 0));
  Add(StraightWire(2, 4, 0, 0, 5, 0, 4, 5));
  model->SourceCount = 2;
  model->Sources[0] = Card(CardKind::EX, 0, 0);
  model->Sources[0].I3 = 12;
  model->Sources[0].F7 = 0.2;  // in segment 1 of wire 2
  model->Sources[1] = Card(CardKind::EX, 0, 9);
  model->Sources[1].I3 = 12;
  model->LineCount = 1;
  model->Lines[0] = Card(CardKind::TL, 1, 0);
  model->Lines[0].I3 = 2;
  model->Lines[0].I4 = 9;
  Build();
  EXPECT_EQ(model->Sources[0].I6, 2);
  EXPECT_DOUBLE_EQ(model->Sources[0].F7, 1.5 / 4);
  EXPECT_NEAR(wires->SourcePoints[0].Y, 1.5, kTol);
  EXPECT_EQ(model->Sources[1].I6, 0);
  EXPECT_EQ(model->Sources[1].F7, 0.0);
  EXPECT_EQ(model->Lines[0].I5, 0);
  EXPECT_EQ(model->Lines[0].I6, 0);
}

// Segment numbers come from files: on an arc the last segment number an integer holds is
// simply off the arc (the index of its piece would overflow).
TEST_F(RealWiresTest, ExtremeSegmentNumbersOnAnArcAreOffIt) {
  Add(Card(CardKind::GA, 3, 8, {2.0, 0.0, 90.0, 0.002}));
  model->SourceCount = 1;
  model->Sources[0] = Card(CardKind::EX, 0, 3);
  model->Sources[0].I3 = std::numeric_limits<std::int32_t>::max();
  model->LoadCount = 1;
  model->Loads[0] = Card(CardKind::LD, 0, 3);
  model->Loads[0].I3 = std::numeric_limits<std::int32_t>::max();
  model->LineCount = 1;
  model->Lines[0] = Card(CardKind::TL, 3, std::numeric_limits<std::int32_t>::max());
  model->Lines[0].I3 = 3;
  model->Lines[0].I4 = 8;
  Build();
  EXPECT_EQ(model->Sources[0].I6, 0);
  EXPECT_EQ(model->Loads[0].I6, 0);
  EXPECT_EQ(MapLineEnds(*wires, 0, model->Lines[0]), std::make_pair(-1, 7));
}

TEST_F(RealWiresTest, HugeCopyCountsStayWithinTheStoreAndSaySo) {
  Add(StraightWire(1, 9, 0, 0, 0, 1, 0, 0));
  Add(Card(CardKind::GM, 1, 2000000000, {0, 0, 0, 0, 0, 1.0, 0}));
  Add(Card(CardKind::GR, 1, 2000000000));
  Add(Card(CardKind::GX, 1, 111));
  Build();
  EXPECT_EQ(wires->Count, kRealWireCapacity);
  EXPECT_EQ(wires->Overflow, WireStore::RealWires);  // the first store that ran out
  EXPECT_LE(wires->NumberedWireCount, kNumberedWireCapacity);
  EXPECT_EQ(wires->WireTotal, std::numeric_limits<std::int32_t>::max());
  ASSERT_EQ(summary.Count(), 6u);
  EXPECT_EQ(summary[5], "Too many wires: only the first 22500 real wires are kept");

  // A rebuild of a model that fits clears the mark.
  model->ElementCount = 1;
  Build();
  EXPECT_FALSE(wires->Overflowed());
  EXPECT_EQ(summary.Count(), 5u);
}

TEST_F(RealWiresTest, CopyCardsTakeTheirFieldsAsANecDeckDefinesThem) {
  // A GM card's first tag may name a copy (a tag only a copy carries); a GR card turns every
  // wire present, whatever else its fields hold; a GX code mirrors in the planes its decimal
  // digits name, any digit but 0 counting.
  Add(StraightWire(1, 3, 1, 0, 0.5, 2, 0, 0.5));
  Add(Card(CardKind::GM, 1, 1, {0, 0, 0, 0, 0, 1.0, 0}));     // copy as tag 2, 1 m up
  Add(Card(CardKind::GM, 0, 0, {0, 0, 90.0, 0, 0, 0, 2.0}));  // turn tag 2 on about Z
  Add(Card(CardKind::GR, 10, 2, {0, 0, 0, 0, 0, 5.0, 2.0}));  // a shift or a first tag is no GR field
  Add(Card(CardKind::GX, 100, 2));                            // mirror below the X-Y plane
  Build();
  ASSERT_EQ(wires->Count, 8);
  ExpectEnds(W(0), {1, 0, 0.5}, {2, 0, 0.5});
  ExpectEnds(W(1), {0, 1, 1.5}, {0, 2, 1.5});
  ExpectEnds(W(2), {-1, 0, 0.5}, {-2, 0, 0.5});
  ExpectEnds(W(3), {0, -1, 1.5}, {0, -2, 1.5});
  ExpectEnds(W(7), {0, -1, -1.5}, {0, -2, -1.5});
  const int tags[] = {1, 2, 11, 12, 101, 102, 111, 112};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(W(i).Tag, tags[i]) << i;
  // Each wire knows its element; each element the real wires it leaves.
  const int elements[] = {0, 0, 0, 0, 0, 0, 0, 0};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(W(i).Element, elements[i]) << i;
  const int ends[] = {1, 2, 2, 4, 8};
  for (int e = 0; e < 5; ++e) EXPECT_EQ(wires->ElementWireEnd[static_cast<std::size_t>(e)], ends[e]) << e;
}

TEST_F(RealWiresTest, SegmentsAMirrorPlaneHoldsOrCutsAreFoundAsTheGxCardIsCarriedOut) {
  // NEC-2's test, segment by segment: a segment whose ends lie within 1e-5 m of the plane
  // together, or on its two sides; a wire that meets the plane at a segment's end does not.
  struct Case {
    const char* name;
    ANTCARD wire;
    int mirror;   // GX code
    int segment;  // of the fault, from 1; 0: none
  };
  const Case cases[] = {
      {"lying in the plane", StraightWire(1, 4, 1, 2, 0, 3, 2, 0), 1, 1},
      {"crossing inside its third segment", StraightWire(1, 5, 1, -2.5, 1, 1, 2.5, 1), 10, 3},
      {"crossing where two segments meet", StraightWire(1, 4, 1, -2, 1, 1, 2, 1), 10, 0},
      {"ending on the plane", StraightWire(1, 3, 0, 0, 1, 3, 0, 1), 100, 0},
      {"its last of a billion segments ending just past it", StraightWire(1, 1000000000, 1, 1, 1e9, 1, 1, -0.5), 1,
       1000000000},
      {"clear of the plane", StraightWire(1, 3, 1, 1, 1, 2, 2, 2), 111, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    model->ElementCount = 0;
    Add(StraightWire(7, 1, 5, 5, 5, 6, 6, 6));
    Add(c.wire);
    Add(Card(CardKind::GX, 100, c.mirror));
    Add(Card(CardKind::GM, 0, 0, {0, 0, 0, 0, 0, 10.0, 0}));  // later moves do not hide it
    Build();
    EXPECT_EQ(wires->MirrorFault.Element, c.segment > 0 ? 2 : -1);
    EXPECT_EQ(wires->MirrorFault.Wire, c.segment > 0 ? 1 : -1);
    EXPECT_EQ(wires->MirrorFault.Segment, c.segment);
  }
}

TEST_F(RealWiresTest, CopiesOfNothingFinishAtOnce) {
  Add(Card(CardKind::GM, 1, 2000000000, {0, 0, 0, 0, 0, 1.0, 0}));
  Add(Card(CardKind::GR, 1, 0));  // no positions: ignored, no division by zero
  Build();
  EXPECT_EQ(wires->Count, 0);
  EXPECT_FALSE(wires->Overflowed());
}

TEST_F(RealWiresTest, MoreThanAHundredGmCardsKeepTheFirstHundredGroups) {
  Add(StraightWire(1, 1, 0, 0, 0, 1, 0, 0));
  for (int k = 0; k < 120; ++k) Add(Card(CardKind::GM, 0, 0, {0, 0, 0, 0.1, 0, 0, 0}));
  Build();
  EXPECT_EQ(wires->CopyGroupCount, kCopyGroupCapacity);
  EXPECT_EQ(wires->Overflow, WireStore::CopyGroups);
  EXPECT_NEAR(W(0).X1, 12.0, 1e-9);  // every move was still carried out
  EXPECT_EQ(summary[summary.Count() - 1], "Too many GM cards: the program holds at most 100");
}

// The real wires hold a hub of 12000 radials; the wires the user counts are numbered up to
// their own store's limit, which is the one the summary names.
TEST_F(RealWiresTest, MoreWiresThanTheNumberedStoreHoldsNameItsLimit) {
  Add(StraightWire(1, 1, 0, 0, 10, 2, 0, 10));
  Add(Card(CardKind::GR, 1, 12000));
  Build();
  EXPECT_EQ(wires->Count, 12000);
  EXPECT_EQ(wires->NumberedWireCount, kNumberedWireCapacity);
  EXPECT_EQ(wires->Overflow, WireStore::NumberedWires);
  EXPECT_EQ(summary[summary.Count() - 1], "Too many wires: the program numbers at most 10000 wires");
}

}  // namespace
}  // namespace vorlix
