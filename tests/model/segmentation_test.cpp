#include "model/wires/segmentation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "model/records/antdef.h"
#include "model/wires/held_places.h"

namespace vorlix {
namespace {

constexpr double kWavelength = 10.0;

// A model at 10 m wavelength, DM2 80, with straight wires along x.
class SegmentationModel : public testing::Test {
 protected:
  void SetUp() override {
    model = std::make_unique<ANTDEF>();
    model->Wavelength = kWavelength;
    model->DM2 = 80;
  }
  // Appends a GW wire from (0, 0, 1) to (length, 0, 1); returns its index.
  int AddWire(double length, double radius, int tag, int segments = 5) {
    const int index = model->ElementCount++;
    ANTCARD& wire = model->Elements[index];
    wire.Kind = CardKind::GW;
    wire.I1 = tag;
    wire.I2 = segments;
    wire.F3 = 1.0;
    wire.F4 = length;
    wire.F6 = 1.0;
    wire.F7 = radius;
    wire.Flag = 1;  // calculated: its segments count
    return index;
  }
  // Appends a taper set with id -0.01 and the given lengths and radii.
  void AddSet(int mode, std::vector<double> lengths, std::vector<double> radii) {
    TAPERSET& set = model->TaperSets[model->TaperSetCount++];
    set.Mode = mode;
    set.Id = -0.01;
    for (std::size_t i = 0; i < lengths.size(); ++i) set.Lengths[i] = lengths[i];
    for (std::size_t i = 0; i < radii.size(); ++i) set.Radii[i] = radii[i];
  }
  std::unique_ptr<ANTDEF> model;
};

// --- segment counts of plain wires ---------------------------------------------------

struct CountCase {
  double length;
  double radius;
  double wavelength;
  int dm2;
  int expected;
};

class SegmentationCounts : public SegmentationModel, public testing::WithParamInterface<CountCase> {};

TEST_P(SegmentationCounts, FollowDensityOddnessAndMinimumLength) {
  const CountCase& c = GetParam();
  model->Wavelength = c.wavelength;
  model->DM2 = c.dm2;
  AddWire(c.length, c.radius, 1);
  EXPECT_EQ(model->AutoSegment(), 0);
  EXPECT_EQ(model->Elements[0].I2, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, SegmentationCounts,
                         testing::Values(CountCase{1.0, 0.001, 10.0, 80, 9},            // trunc(8.0) = 8, even: 9
                                         CountCase{0.9, 0.001, 10.0, 80, 7},            // trunc(7.2) = 7, odd stays
                                         CountCase{10.0, 0.001, 299.8 / 28.0, 20, 19},  // trunc(18.68) = 18: 19
                                         CountCase{0.1, 0.001, 10.0, 80, 3},            // trunc(0.8) = 0, made odd 1: 3
                                         CountCase{0.15, 0.001, 10.0, 80, 3},           // trunc(1.2) = 1: 3
                                         CountCase{0.3, 0.0, 10.0, 80, 3},              // trunc(2.4) = 2, made odd 3
                                         CountCase{1.0, 0.03, 10.0, 80,
                                                   8},  // 1/9 < 0.12: trunc(1/0.12) = 8, stays even
                                         CountCase{1.0, 0.025, 10.0, 80, 9},            // 1/9 > 0.1: density rule holds
                                         CountCase{1.0, 0.2, 10.0, 80, 3},              // trunc(1/0.8) = 1: at least 3
                                         CountCase{20.0, 0.001, 299.8 / 3.5, 11, 3}));  // trunc(2.57) = 2, made odd 3

// Where a wire's radius decided its count, the summary's line says so and what DM2 would have
// cut: of the wires holding the rule's count, the first so cut, and how many more are.
TEST_F(SegmentationModel, TheLineSaysWhereARadiusDecidedTheCount) {
  model->DesignFrequency = 29.9792458;
  AddWire(1.0, 0.025, 1);  // DM2's segments, 0.111 m, are no shorter than 4 radii
  EXPECT_EQ(RadiusBoundCountLine(*model), "");
  AddWire(1.0, 0.03, 2);
  AddWire(1.0, 0.2, 3);
  model->AutoSegment();
  EXPECT_EQ(RadiusBoundCountLine(*model),
            "Wire 2: 8 segments of 0.125 m, no shorter than 4 times its radius, as the rule cuts them; DM2 = 80 per "
            "wavelength at 29.9792458 MHz would cut 9 of 0.111 m. 1 more wire is cut so too.");
  model->Elements[1].I2 = 9;  // a count of the model's own: not the rule's to explain
  EXPECT_EQ(RadiusBoundCountLine(*model),
            "Wire 3: 3 segments of 0.333 m, no shorter than 4 times its radius, as the rule cuts them; DM2 = 80 per "
            "wavelength at 29.9792458 MHz would cut 9 of 0.111 m.");
}

TEST_F(SegmentationModel, DegenerateWavelengthGivesAFiniteCount) {
  model->Wavelength = 0.0;
  AddWire(1.0, 0.001, 1);
  model->AutoSegment();
  EXPECT_GT(model->Elements[0].I2, 0);
}

// --- nearest segment ----------------------------------------------------------------

// --- re-placement ---------------------------------------------------------------------
// A new segmentation outside the document (a file read) keeps each record where it sat: at the
// centre of the segment it named, whatever position word it held.

TEST_F(SegmentationModel, RecordsOnTheResegmentedWireKeepTheirPlaces) {
  AddWire(1.0, 0.001, 7, 5);  // becomes 9 segments
  AddWire(0.7, 0.001, 8, 5);  // keeps 5 segments (trunc(5.6) = 5)
  model->SourceCount = 4;
  model->Sources[0] = ANTCARD{.I1 = 0, .I2 = 7, .I3 = 3};               // 0.5 -> 5
  model->Sources[1] = ANTCARD{.I1 = 5, .I2 = 7, .I3 = 1, .F7 = 0.999};  // 0.1 -> 1: the word is not read
  model->Sources[2] = ANTCARD{.I1 = 1, .I2 = 7, .I3 = 2};               // no voltage source: kept
  model->Sources[3] = ANTCARD{.I1 = 0, .I2 = 8, .I3 = 1, .F7 = 0.5};    // its wire keeps its count
  model->LoadCount = 3;
  model->Loads[0] = ANTCARD{.I1 = LoadType::ResistanceReactance, .I2 = 7, .I3 = 1, .I4 = 1, .F7 = 0.001};
  model->Loads[1] = ANTCARD{.I1 = LoadType::RlcPerMetreSeries, .I2 = 7, .I3 = 2, .I4 = 4, .F7 = 0.5};
  model->Loads[2] = ANTCARD{.I1 = LoadType::RlcParallel, .I2 = 7, .I3 = 5, .I4 = 5};  // 0.9 -> 9
  model->LineCount = 1;
  model->Lines[0] = ANTCARD{.I1 = 8, .I2 = 2, .I3 = 7, .I4 = 3, .I5 = 0, .I6 = 1234};
  model->SecondTwoPortCount = 1;
  model->SecondTwoPorts[0] = ANTCARD{.I1 = 7, .I2 = 1, .I3 = 9, .I4 = 1, .I5 = 2500, .I6 = 0};

  AutoSegmentHoldingPlaces(*model);
  EXPECT_EQ(model->Elements[0].I2, 9);
  EXPECT_EQ(model->Elements[1].I2, 5);
  EXPECT_DOUBLE_EQ(model->Sources[0].F7, 0.5);
  EXPECT_EQ(model->Sources[0].I3, 5);
  EXPECT_EQ(model->Sources[1].I3, 1);
  EXPECT_EQ(model->Sources[2].I3, 2);
  EXPECT_EQ(model->Sources[3].I3, 1);
  EXPECT_EQ(model->Loads[0].I3, 1);
  EXPECT_EQ(model->Loads[0].I4, 1);
  // per metre: it keeps its extent, 1/5 to 4/5 of the wire, now boundaries 2 and 7 of 9
  EXPECT_EQ(model->Loads[1].I3, 3);
  EXPECT_EQ(model->Loads[1].I4, 7);
  EXPECT_EQ(model->Loads[2].I3, 9);
  EXPECT_EQ(model->Loads[2].I4, 9);
  EXPECT_DOUBLE_EQ(model->Loads[2].F7, 8.5 / 9.0);
  // end 1 on wire 8 stays as it was; end 2 from the centre of 3 of 5 to 5 of 9, its word that
  // centre
  EXPECT_EQ(model->Lines[0].I2, 2);
  EXPECT_EQ(model->Lines[0].I5, 0);
  EXPECT_EQ(model->Lines[0].I4, 5);
  EXPECT_EQ(model->Lines[0].I6, 5000);
  // end 1 at 0.1 of the wire, in segment 1 of 9; end 2 on a tag no wire has: untouched
  EXPECT_EQ(model->SecondTwoPorts[0].I2, 1);
  EXPECT_EQ(model->SecondTwoPorts[0].I4, 1);
  EXPECT_EQ(model->SecondTwoPorts[0].I6, 0);
}

TEST_F(SegmentationModel, TwoPortEndsInTheMiddleOfAOneSegmentWire) {
  model->DM2 = 70;
  AddWire(1.0, 0.001, 1, 1);
  model->LineCount = 1;
  model->Lines[0] = ANTCARD{.I1 = 1, .I2 = 1, .I3 = 1, .I4 = 1, .I5 = 5000, .I6 = 5000};
  AutoSegmentHoldingPlaces(*model);
  EXPECT_EQ(model->Elements[0].I2, 7);
  EXPECT_EQ(model->Lines[0].I2, 4);
  EXPECT_EQ(model->Lines[0].I4, 4);
}

TEST_F(SegmentationModel, ARecordOnAWireWithoutSegmentsGoesToItsMiddle) {
  AddWire(1.0, 0.001, 1, -1);  // a special segmentation code, not a count: no segment to place on
  model->SourceCount = 1;
  model->Sources[0] = ANTCARD{.I1 = 0, .I2 = 1, .I3 = 1};
  AutoSegmentHoldingPlaces(*model);
  EXPECT_EQ(model->Elements[0].I2, 9);
  EXPECT_EQ(model->Sources[0].I2, 1);
  EXPECT_EQ(model->Sources[0].I3, 5);
}

// --- tapered wires ----------------------------------------------------------------------

struct ExpectedPiece {
  double length;
  double radius;
  int segments;
};

void ExpectPieces(const ANTDEF& model, int wireIndex, const std::vector<ExpectedPiece>& expected) {
  int pieces = -1;
  ANTDEF copy = model;
  const int total = copy.SegmentTaperedWire(wireIndex, pieces);
  ASSERT_EQ(pieces, static_cast<int>(expected.size()));
  const ANTCARD& wire = model.Elements[wireIndex];
  int sum = 0;
  double x = wire.F1;
  for (int k = 0; k < pieces; ++k) {
    const ANTCARD& piece = copy.TaperPieces[k];
    SCOPED_TRACE(k);
    EXPECT_EQ(piece.I1, wire.I1);
    EXPECT_DOUBLE_EQ(piece.F1, x);  // each piece starts where the previous ended
    EXPECT_NEAR(piece.F4 - piece.F1, expected[k].length, 1e-12);
    EXPECT_DOUBLE_EQ(piece.F3, wire.F3);
    EXPECT_DOUBLE_EQ(piece.F6, wire.F6);
    EXPECT_DOUBLE_EQ(piece.F7, expected[k].radius);
    EXPECT_EQ(piece.I2, expected[k].segments);
    x = piece.F4;
    sum += piece.I2;
  }
  EXPECT_EQ(x, wire.F4);  // the last piece ends exactly at end 2
  EXPECT_EQ(total, sum);
}

constexpr int kSymmetric = 0;
constexpr int kEndToEnd = TAPERSET::kEndToEnd;

TEST_F(SegmentationModel, SymmetricSetWithRestOnBothSides) {
  AddSet(kSymmetric, {1.0, 0.5, 0.5, kTaperEndMarker}, {0.001, 0.002, 0.003, 0.004});
  AddWire(5.0, -0.01, 3);
  ExpectPieces(*model, 0,
               {{1.0, 0.004, 7},
                {0.5, 0.003, 5},
                {0.5, 0.002, 5},
                {1.0, 0.001, 7},
                {0.5, 0.002, 5},
                {0.5, 0.003, 5},
                {1.0, 0.004, 7}});
}

TEST_F(SegmentationModel, SymmetricSetDropsStepsThatDoNotFit) {
  AddSet(kSymmetric, {1.0, 0.5, 0.5, kTaperEndMarker}, {0.001, 0.002, 0.003, 0.004});
  AddWire(2.5, -0.01, 3);
  // step 2 dropped: rest 0.25 with the dropped step's radius
  ExpectPieces(*model, 0, {{0.25, 0.003, 3}, {0.5, 0.002, 5}, {1.0, 0.001, 7}, {0.5, 0.002, 5}, {0.25, 0.003, 3}});
}

TEST_F(SegmentationModel, EndToEndSetWithAndWithoutRest) {
  AddSet(kEndToEnd, {1.0, 0.5, 0.5, kTaperEndMarker}, {0.001, 0.002, 0.003, 0.004});
  AddWire(2.0, -0.01, 1);  // filled exactly: no rest piece
  AddWire(2.75, -0.01, 2);
  AddWire(1.2, -0.01, 3);  // both steps dropped, rest 0.2 with step 1's radius
  ExpectPieces(*model, 0, {{1.0, 0.001, 7}, {0.5, 0.002, 5}, {0.5, 0.003, 5}});
  ExpectPieces(*model, 1, {{1.0, 0.001, 7}, {0.5, 0.002, 5}, {0.5, 0.003, 5}, {0.75, 0.004, 5}});
  ExpectPieces(*model, 2, {{1.0, 0.001, 7}, {0.2, 0.002, 3}});
}

TEST_F(SegmentationModel, WireShorterThanTheFirstLengthIsOnePieceOfItsOwnLength) {
  for (int mode : {kSymmetric, kEndToEnd}) {
    SCOPED_TRACE(mode);
    model->TaperSetCount = 0;
    AddSet(mode, {1.0, 0.5, kTaperEndMarker}, {0.001, 0.002, 0.003});
    model->ElementCount = 0;
    AddWire(0.6, -0.01, 1);
    ExpectPieces(*model, 0, {{0.6, 0.001, 5}});  // trunc(4.8 + 0.5) = 5
  }
}

TEST_F(SegmentationModel, PieceCountsAreOddAndNoShorterThanFourRadii) {
  AddSet(kEndToEnd, {0.25, 0.75, 1.3, 1.0, 1.0, 1.0, kTaperEndMarker},
         {0.001, 0.001, 0.001, 0.05, 0.125, 0.0625, 0.001});
  AddWire(5.3, -0.01, 1);
  ExpectPieces(*model, 0,
               {{0.25, 0.001, 3},    // trunc(2.5) = 2: 3
                {0.75, 0.001, 5},    // trunc(6.5) = 6: 5
                {1.3, 0.001, 9},     // trunc(10.9) = 10: 9
                {1.0, 0.05, 5},      // 7 segments shorter than 0.2: trunc(5) = 5
                {1.0, 0.125, 3},     // trunc(1 / 0.5) = 2: 3
                {1.0, 0.0625, 3}});  // trunc(1 / 0.25) = 4: 3
}

TEST_F(SegmentationModel, NineSymmetricStepsWithRestFillTheWholeTable) {
  AddSet(kSymmetric, {0.2, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1},
         {0.001, 0.002, 0.003, 0.004, 0.005, 0.006, 0.007, 0.008, 0.009, 0.0095});
  AddWire(2.2, -0.01, 1);  // no end marker: all nine steps, rest 0.1 at each end
  const auto& radii = model->TaperSets[0].Radii;
  std::vector<ExpectedPiece> expected;  // 0.1 m pieces: trunc(0.8 + 0.5) = 1 segment
  expected.push_back({0.1, radii[9], 1});
  for (int step = 9; step >= 1; --step) expected.push_back({0.1, radii[step], 1});
  expected.push_back({0.2, radii[0], 3});
  for (int step = 1; step <= 9; ++step) expected.push_back({0.1, radii[step], 1});
  expected.push_back({0.1, radii[9], 1});
  ASSERT_EQ(expected.size(), static_cast<std::size_t>(kTaperPieceCapacity));
  ExpectPieces(*model, 0, expected);
}

TEST_F(SegmentationModel, StepsEndAtTheMarkerOrAnUnusedEntry) {
  // 0.7 is left over from an earlier set behind the end of the list
  AddSet(kEndToEnd, {1.0, 0.5, kTaperEndMarker, 0.7, 0.7}, {0.001, 0.002, 0.003, 0.009, 0.009});
  AddWire(3.0, -0.01, 1);
  ExpectPieces(*model, 0, {{1.0, 0.001, 7}, {0.5, 0.002, 5}, {1.5, 0.003, 11}});
  model->TaperSets[0].Lengths[2] = 0.0;  // an unused entry ends the list too; rest keeps step 1's radius
  ExpectPieces(*model, 0, {{1.0, 0.001, 7}, {0.5, 0.002, 5}, {1.5, 0.002, 11}});
}

TEST_F(SegmentationModel, WiresWithoutAUsableSetAreNotSplit) {
  AddWire(3.0, -0.01, 1);
  AddWire(3.0, -0.0005, 2);  // above -0.001 m
  AddWire(3.0, -0.02, 3);    // no set with this id
  AddWire(3.0, 0.001, 4);    // not tapered
  int pieces = -7;
  EXPECT_EQ(model->SegmentTaperedWire(0, pieces), 0);  // the model has no sets
  AddSet(kSymmetric, {1.0, kTaperEndMarker}, {0.001, 0.002});
  model->TaperSets[0].Id = -0.0005;
  AddSet(kSymmetric, {1.0, kTaperEndMarker}, {0.001, 0.002});
  for (int index : {1, 2, 3, -1, 4}) EXPECT_EQ(model->SegmentTaperedWire(index, pieces), 0) << index;
  EXPECT_EQ(pieces, -7);
  EXPECT_GT(model->SegmentTaperedWire(0, pieces), 0);
  EXPECT_EQ(pieces, 3);
}

TEST_F(SegmentationModel, AutoSegmentCountsTaperedWiresAndReportsThoseWithoutSegments) {
  AddSet(kSymmetric, {1.0, 0.5, kTaperEndMarker}, {0.001, 0.002, 0.003});
  AddWire(3.0, -0.01, 1);  // pieces 0.5, 0.5, 1, 0.5, 0.5: 5 + 5 + 7 + 5 + 5
  AddWire(3.0, -0.02, 2);  // no set: no segments
  model->SourceCount = 1;
  model->Sources[0] = ANTCARD{.I1 = 0, .I2 = 2, .I3 = 1, .F7 = 0.5};
  EXPECT_EQ(model->AutoSegment(), 1);
  EXPECT_EQ(model->Elements[0].I2, 27);
  EXPECT_EQ(model->Elements[1].I2, 0);
  EXPECT_EQ(model->Sources[0].I3, 1);  // no segment to place it on: it keeps its number
}

}  // namespace
}  // namespace vorlix
