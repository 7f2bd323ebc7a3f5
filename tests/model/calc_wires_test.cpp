#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "model/records/antdef.h"
#include "model/wires/calc_wire_segmenter.h"
#include "model/wires/segmentation.h"
#include "model/wires/taper_split.h"

namespace vorlix {
namespace {

// --- graded and uniform segmentation ------------------------------------------------------

struct ExpectedCalcWire {
  double x1;
  double x2;
  int segments;
};

// A model at 10 m wavelength with DM1 80, DM2 10, EC 2, SC 2; pieces run along x.
class CalcWireSegmentation : public testing::Test {
 protected:
  void SetUp() override {
    model = std::make_unique<ANTDEF>();
    model->Wavelength = 10.0;
    model->DM1 = 80;
    model->DM2 = 10;
    model->EC = 2;
    model->SC = 2.0;
  }
  bool Segment(double length, double radius) {
    CalcWireSegmenter segmenter(*model);
    segmenter.SetOriginTag(4);
    const bool ok = segmenter.SegmentTapered({0, 0, 1}, {length, 0, 1}, radius, model->DM1, 6);
    error = segmenter.error();
    return ok;
  }
  void ExpectWires(const std::vector<ExpectedCalcWire>& expected, double radius = 0.001) {
    ASSERT_EQ(model->CalcWireCount, static_cast<int>(expected.size()));
    for (std::size_t k = 0; k < expected.size(); ++k) {
      SCOPED_TRACE(k);
      const CALCWIRE& wire = model->CalcWires[k];
      EXPECT_NEAR(wire.X1, expected[k].x1, 1e-12);
      EXPECT_NEAR(wire.X2, expected[k].x2, 1e-12);
      EXPECT_EQ(wire.Z1, 1.0);
      EXPECT_EQ(wire.SegmentCount, expected[k].segments);
      EXPECT_EQ(wire.ElementIndex, 6);
      EXPECT_EQ(wire.OriginTag, 4);
      EXPECT_EQ(wire.FirstPulse, 0);
      EXPECT_EQ(wire.Radius, radius);
      if (k > 0) {
        EXPECT_EQ(wire.X1, model->CalcWires[k - 1].X2);  // pieces join exactly
      }
    }
  }
  std::unique_ptr<ANTDEF> model;
  CalcWireError error = CalcWireError::None;
};

TEST_F(CalcWireSegmentation, GradedEndsDoubleTowardAnEvenMiddle) {
  // ends: 2 segments of wl/80, then single segments of wl/40 and wl/20; middle 3 m at wl/10:
  // trunc(3) = 3, made even 2
  ASSERT_TRUE(Segment(5.0, 0.001));
  ExpectWires(
      {{0.0, 0.25, 2}, {0.25, 0.5, 1}, {0.5, 1.0, 1}, {1.0, 4.0, 2}, {4.0, 4.5, 1}, {4.5, 4.75, 1}, {4.75, 5.0, 2}});
  EXPECT_EQ(model->CalcWires[6].X2, 5.0);
}

TEST_F(CalcWireSegmentation, MiddleDensityDoublesUntilTheMiddleHoldsTwoSegments) {
  // at DM2 10 the middle (0.4 m) holds no segment; at 20 it holds 1.4 / 0.5 -> 2
  ASSERT_TRUE(Segment(2.4, 0.001));
  ExpectWires({{0.0, 0.25, 2}, {0.25, 0.5, 1}, {0.5, 1.9, 2}, {1.9, 2.15, 1}, {2.15, 2.4, 2}});
}

TEST_F(CalcWireSegmentation, NegativeRadiusIsCarriedAndItsSizeUsed) {
  ASSERT_TRUE(Segment(2.4, -0.001));
  ExpectWires({{0.0, 0.25, 2}, {0.25, 0.5, 1}, {0.5, 1.9, 2}, {1.9, 2.15, 1}, {2.15, 2.4, 2}}, -0.001);
}

TEST_F(CalcWireSegmentation, WireShorterThanOneEndSegmentGetsTwoSegments) {
  ASSERT_TRUE(Segment(0.1, 0.001));
  ExpectWires({{0.0, 0.1, 2}});
}

struct UniformCase {
  double length;
  double radius;
  int segments;
};

class CalcWireUniform : public CalcWireSegmentation, public testing::WithParamInterface<UniformCase> {};

TEST_P(CalcWireUniform, MiddleDensityAtLeastTheEndDensityGivesOneEvenWire) {
  model->DM2 = 100;
  ASSERT_TRUE(Segment(GetParam().length, GetParam().radius));
  ExpectWires({{0.0, GetParam().length, GetParam().segments}}, GetParam().radius);
}

INSTANTIATE_TEST_SUITE_P(Cases, CalcWireUniform,
                         testing::Values(UniformCase{5.0, 0.001, 40},    // 5 / 0.125
                                         UniformCase{5.1, 0.001, 40},    // trunc(40.8)
                                         UniformCase{5.2, 0.001, 42}));  // trunc(41.6) = 41, made even

TEST_F(CalcWireSegmentation, UniformSegmentsAreNoShorterThanTheDiameterBeforeMakingTheCountEven) {
  CalcWireSegmenter segmenter(*model);
  segmenter.SetOriginTag(4);
  // minimum 0.2 m: trunc(5 / 0.2) = 25, 5 / 25 is not below it; odd 25 becomes 26
  ASSERT_TRUE(segmenter.SegmentUniform({0, 0, 1}, {5, 0, 1}, 0.1, 80, 6));
  // 0.3 m wire: trunc(0.3 / 0.2) = 1, odd: 2
  ASSERT_TRUE(segmenter.SegmentUniform({5, 0, 1}, {5.3, 0, 1}, 0.1, 80, 6));
  ExpectWires({{0.0, 5.0, 26}, {5.0, 5.3, 2}}, 0.1);
}

TEST_F(CalcWireSegmentation, ThickWireLowersBothDensities) {
  model->DM1 = 800;
  model->DM2 = 800;  // 800 -> 666 -> 555 -> 462 below the end density trunc(10 / 0.02) = 500
  ASSERT_TRUE(Segment(5.0, 0.01));
  // one graded step (500 -> 250 is already below 462): 2 segments of wl/500 at each end;
  // middle 4.92 m at wl/462: trunc(227.3) = 227, made even 226
  ExpectWires({{0.0, 0.04, 2}, {0.04, 4.96, 226}, {4.96, 5.0, 2}}, 0.01);
}

TEST_F(CalcWireSegmentation, RadiusOfHalfAWavelengthOrMoreIsRefused) {
  for (double radius : {5.0, -5.0, 7.0}) {
    model->CalcWireCount = 0;
    EXPECT_FALSE(Segment(20.0, radius)) << radius;
    EXPECT_EQ(error, CalcWireError::RadiusTooLarge);
    EXPECT_EQ(model->CalcWireCount, 0);
  }
  model->Wavelength = 0.0;
  EXPECT_FALSE(Segment(20.0, 0.0));
  EXPECT_EQ(error, CalcWireError::RadiusTooLarge);
}

TEST_F(CalcWireSegmentation, RadiusBetweenAQuarterAndHalfAWavelengthEndsUniform) {
  // end density trunc(10 / 6) = 1, the middle density falls to 0: nothing to grade
  ASSERT_TRUE(Segment(20.0, 3.0));
  ExpectWires({{0.0, 20.0, 2}}, 3.0);
}

TEST_F(CalcWireSegmentation, GradingNeedsEndSegmentsAndAGrowthFactorAboveOne) {
  model->EC = 0;
  EXPECT_FALSE(Segment(5.0, 0.001));
  EXPECT_EQ(error, CalcWireError::BadGradedSettings);
  model->EC = 2;
  for (double sc : {1.0, 0.5, std::nan("")}) {
    model->SC = sc;
    EXPECT_FALSE(Segment(5.0, 0.001));
    EXPECT_EQ(error, CalcWireError::BadGradedSettings);
  }
  EXPECT_EQ(model->CalcWireCount, 0);
  model->DM2 = 100;  // uniform: the grading settings are not used
  EXPECT_TRUE(Segment(5.0, 0.001));
}

TEST_F(CalcWireSegmentation, GrowthFactorBarelyAboveOneFindsNoMiddleAndEndsUniform) {
  // The end segments hardly grow: both ends fill the wire at every middle density, so
  // the wire is segmented uniformly at DM1 (5 / 0.125 = 40), without stepping the
  // density down by factors of 1 + 1e-13.
  model->SC = 1.0 + 1e-13;
  ASSERT_TRUE(Segment(5.0, 0.001));
  ExpectWires({{0.0, 5.0, 40}});
}

TEST_F(CalcWireSegmentation, FullArrayStopsTheSegmentation) {
  model->CalcWireCount = kCalcWireCapacity - 2;
  EXPECT_FALSE(Segment(5.0, 0.001));
  EXPECT_EQ(error, CalcWireError::TooManyWires);
  EXPECT_EQ(model->CalcWireCount, kCalcWireCapacity);
  CalcWireSegmenter segmenter(*model);
  EXPECT_FALSE(segmenter.AddCalcWire({}, {1, 0, 0}, 0.001, 2, 0));
  EXPECT_EQ(model->CalcWireCount, kCalcWireCapacity);
}

// --- taper split --------------------------------------------------------------------

struct SplitPiece {
  double length;
  double radius;
  int code;
};

class CalcWireTaperSplit : public testing::Test {
 protected:
  void SetUp() override {
    model = std::make_unique<ANTDEF>();
    model->Wavelength = 10.0;
    model->DM2 = 80;  // h = 0.125 m
  }
  TAPERSET MakeSet(int mode, std::vector<double> lengths, std::vector<double> radii) {
    TAPERSET set;
    set.Mode = mode;
    set.Id = -0.01;
    for (std::size_t i = 0; i < lengths.size(); ++i) set.Lengths[i] = lengths[i];
    for (std::size_t i = 0; i < radii.size(); ++i) set.Radii[i] = radii[i];
    return set;
  }
  void ExpectSplit(const TAPERSET& set, double length, int code, const std::vector<SplitPiece>& expected) {
    ANTCARD wire{.Kind = CardKind::GW, .I1 = 3, .I2 = code, .F1 = 1.0, .F4 = 1.0 + length, .F7 = -0.01};
    wire.F3 = wire.F6 = 2.0;
    TaperSplit pieces;
    const int count = SplitTaperWire(pieces, *model, set, wire);
    ASSERT_EQ(count, static_cast<int>(expected.size()));
    double x = wire.F1;
    for (int k = 0; k < count; ++k) {
      SCOPED_TRACE(k);
      EXPECT_EQ(pieces[k].Kind, CardKind::GW);
      EXPECT_EQ(pieces[k].I1, 3);
      EXPECT_EQ(pieces[k].F1, x);
      EXPECT_NEAR(pieces[k].F4 - pieces[k].F1, expected[k].length, 1e-12);
      EXPECT_EQ(pieces[k].F6, 2.0);
      EXPECT_EQ(pieces[k].F7, expected[k].radius);
      EXPECT_EQ(pieces[k].I2, expected[k].code);
      x = pieces[k].F4;
    }
    EXPECT_EQ(x, wire.F4);
  }
  std::unique_ptr<ANTDEF> model;
};

constexpr int kSymmetric = 0;
constexpr int kEndToEnd = TAPERSET::kEndToEnd;
constexpr int kLinear = TAPERSET::kLinear;

TEST_F(CalcWireTaperSplit, CentreLengthStopsAtAnUnusedEntry) {
  const TAPERSET set = MakeSet(kSymmetric, {1.0, 0.5, 0.25, 0.0, 0.7}, {});
  EXPECT_DOUBLE_EQ(TaperCentreLength(set, 0), 1.0);
  EXPECT_DOUBLE_EQ(TaperCentreLength(set, 2), 2.5);
  EXPECT_EQ(TaperCentreLength(set, 3), 1e20);
  EXPECT_EQ(TaperCentreLength(set, 4), 1e20);
  EXPECT_EQ(TaperCentreLength(MakeSet(kSymmetric, {0.0, 0.5}, {}), 0), 1e20);
}

TEST_F(CalcWireTaperSplit, SymmetricSetsFromTheCentreOut) {
  const TAPERSET set = MakeSet(kSymmetric, {1.0, 0.5, 0.5, kTaperEndMarker}, {0.001, 0.002, 0.003, 0.004});
  ExpectSplit(set, 5.0, 0,
              {{1.0, 0.004, 8},
               {0.5, 0.003, 4},
               {0.5, 0.002, 4},
               {1.0, 0.001, 0},
               {0.5, 0.002, 4},
               {0.5, 0.003, 4},
               {1.0, 0.004, 8}});
  // 2.5 m: the rest of 0.25 m takes the radius of the step it replaces
  ExpectSplit(set, 2.5, 0, {{0.25, 0.003, 2}, {0.5, 0.002, 4}, {1.0, 0.001, 0}, {0.5, 0.002, 4}, {0.25, 0.003, 2}});
  // the first length already covers the wire: one piece
  ExpectSplit(set, 0.8, 0, {{0.8, 0.001, 0}});
}

TEST_F(CalcWireTaperSplit, EndToEndSetsInOrderCutAtTheWireEnd) {
  const TAPERSET set = MakeSet(kEndToEnd, {1.0, 0.5, 0.5, kTaperEndMarker}, {0.001, 0.002, 0.003, 0.004});
  ExpectSplit(set, 2.3, 0, {{1.0, 0.001, 0}, {0.5, 0.002, 0}, {0.5, 0.003, 0}, {0.3, 0.004, 0}});
  ExpectSplit(set, 1.7, 0, {{1.0, 0.001, 0}, {0.5, 0.002, 0}, {0.2, 0.003, 0}});
  ExpectSplit(set, 0.6, 0, {{0.6, 0.001, 0}});
}

TEST_F(CalcWireTaperSplit, StepsNeverComeFromBehindTheEndOfTheList) {
  // 0.7 is left from an earlier set behind an unused entry
  ExpectSplit(MakeSet(kEndToEnd, {1.0, 0.5, 0.0, 0.7}, {0.001, 0.002, 0.009, 0.009}), 3.0, 0,
              {{1.0, 0.001, 0}, {0.5, 0.002, 0}, {1.5, 0.002, 0}});
  ExpectSplit(MakeSet(kSymmetric, {1.0, 0.5, 0.0, 0.7}, {0.001, 0.002, 0.009, 0.009}), 3.0, 5,
              {{0.5, 0.002, 5}, {0.5, 0.002, 5}, {1.0, 0.001, 5}, {0.5, 0.002, 5}, {0.5, 0.002, 5}});
  // an end-to-end set whose first length is unused: the whole wire with the default radius
  ExpectSplit(MakeSet(kEndToEnd, {0.0, 0.5}, {0.001, 0.002}), 1.0, 0, {{1.0, 0.008, 0}});
}

TEST_F(CalcWireTaperSplit, SetsThatDoNotReachTheWireEndExtendTheirLastPiece) {
  std::vector<double> lengths(kTaperStepCount, 0.1);
  std::vector<double> radii;
  for (int i = 0; i < kTaperStepCount; ++i) radii.push_back(0.001 * (i + 1));
  std::vector<SplitPiece> expected;
  for (int i = 0; i < kTaperStepCount; ++i) expected.push_back({i == 9 ? 1.1 : 0.1, radii[i], 0});
  ExpectSplit(MakeSet(kEndToEnd, lengths, radii), 2.0, 0, expected);

  lengths[0] = 0.2;  // symmetric: centre 0.2 + 2 * 0.9 = 2.0, rest 0.5 at each end
  expected.clear();
  expected.push_back({0.5, radii[9], -1});
  for (int step = 9; step >= 1; --step) expected.push_back({0.1, radii[step], -1});
  expected.push_back({0.2, radii[0], -1});
  for (int step = 1; step <= 9; ++step) expected.push_back({0.1, radii[step], -1});
  expected.push_back({0.5, radii[9], -1});
  ExpectSplit(MakeSet(kSymmetric, lengths, radii), 3.0, -1, expected);
}

TEST_F(CalcWireTaperSplit, ZeroLengthWireIsOnePiece) {
  ExpectSplit(MakeSet(kSymmetric, {1.0, 0.5, kTaperEndMarker}, {0.004, 0.002, 0.003}), 0.0, 0, {{0.0, 0.004, 0}});
}

struct CodeCase {
  int mode;
  int dm2;   // h = 10 / dm2
  int code;  // the wire's segment field
  std::vector<int> expected;
};

class CalcWireSegmentCodes : public CalcWireTaperSplit, public testing::WithParamInterface<CodeCase> {};

// Pieces of a 2.5 m wire: symmetric 0.25, 0.5, 1, 0.5, 0.25; end-to-end 1, 0.5, 0.5, 0.5.
TEST_P(CalcWireSegmentCodes, FollowTheWiresSpecialCode) {
  const CodeCase& c = GetParam();
  model->DM2 = c.dm2;
  const TAPERSET set = MakeSet(c.mode, {1.0, 0.5, 0.5, kTaperEndMarker}, {0.001, 0.002, 0.003, 0.004});
  ANTCARD wire{.Kind = CardKind::GW, .I2 = c.code, .F4 = 2.5, .F7 = -0.01};
  TaperSplit pieces;
  const int count = SplitTaperWire(pieces, *model, set, wire);
  std::vector<int> codes;
  for (int k = 0; k < count; ++k) codes.push_back(pieces[k].I2);
  EXPECT_EQ(codes, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CalcWireSegmentCodes,
    testing::Values(
        // h = 1 m: the first piece is short
        CodeCase{kSymmetric, 10, -3, {1, 1, 0, -3, -1}}, CodeCase{kSymmetric, 10, -2, {-1, -2, 0, 1, 1}},
        CodeCase{kSymmetric, 10, -1, {-1, -1, -1, -1, -1}}, CodeCase{kSymmetric | kLinear, 10, -1, {-1, -2, 0, -3, -1}},
        CodeCase{kSymmetric | kLinear, 10, -3, {1, 1, 0, -3, -1}},
        // h = 0.125 m: the first piece is long; m = trunc(0.25 / 0.125) = 2, trunc(0.5 / 0.125) = 4
        CodeCase{kSymmetric, 80, -3, {2, 4, 0, 4, -3}}, CodeCase{kSymmetric, 80, -2, {-2, 4, 0, 4, 2}},
        CodeCase{kSymmetric | kLinear, 80, -1, {-2, 4, 0, 4, -3}}, CodeCase{kSymmetric, 80, 5, {5, 5, 5, 5, 5}},
        // end-to-end sets get no automatic counts
        CodeCase{kEndToEnd, 80, -2, {-2, 0, 0, 0}}, CodeCase{kEndToEnd, 80, -1, {-1, -1, -1, -1}},
        CodeCase{kEndToEnd | kLinear, 80, -1, {-2, 0, 0, -3}},
        CodeCase{kEndToEnd | kLinear, 1, -1, {-1, -2, -3, -1}},  // h = 10 m, four pieces
        CodeCase{kEndToEnd | kLinear, 80, -7, {-2, 0, 0, -3}}));

TEST_F(CalcWireTaperSplit, ShortAutomaticPiecesGetOneSegmentMore) {
  model->DM2 = 10;  // h = 1 m; 1.9 m pieces: m = 1, and 0.85 * 1.9 > 1 gives 2
  ExpectSplit(MakeSet(kSymmetric, {1.0, 1.9, kTaperEndMarker}, {0.001, 0.002, 0.003}), 4.8, 0,
              {{1.9, 0.002, 2}, {1.0, 0.001, 0}, {1.9, 0.002, 2}});
  // a single piece keeps a special code as it is
  ExpectSplit(MakeSet(kSymmetric | kLinear, {1.0, kTaperEndMarker}, {0.001, 0.002}), 0.5, -1, {{0.5, 0.001, -1}});
}

TEST_F(CalcWireSegmentation, TaperedWireIsSegmentedPieceByPiece) {
  TAPERSET set;
  set.Mode = TAPERSET::kEndToEnd;
  set.Id = -0.01;
  set.Lengths = {0.1, kTaperEndMarker};
  set.Radii = {0.002, 0.003};
  CalcWireSegmenter segmenter(*model);
  ANTCARD wire{.Kind = CardKind::GW, .I1 = 1, .F4 = 2.5, .F7 = -0.01};
  ASSERT_TRUE(segmenter.SegmentTaperWire(set, 6, wire));
  // 0.1 m (shorter than wl/80): one wire of 2; 2.4 m graded as above
  ASSERT_EQ(model->CalcWireCount, 6);
  EXPECT_EQ(model->CalcWires[0].SegmentCount, 2);
  EXPECT_EQ(model->CalcWires[0].Radius, 0.002);
  EXPECT_NEAR(model->CalcWires[1].X2, 0.35, 1e-12);
  EXPECT_EQ(model->CalcWires[5].X2, 2.5);
  EXPECT_EQ(model->CalcWires[5].Radius, 0.003);
  for (int k = 0; k < 6; ++k) EXPECT_EQ(model->CalcWires[k].ElementIndex, 6);
}

}  // namespace
}  // namespace vorlix
