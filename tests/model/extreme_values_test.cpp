// Models whose stored values lie at the edges of what the files can hold: each opens (or
// is refused with a message), and the steps a user takes after opening (real wires,
// calculation wires) finish at once, with a message where they cannot go on.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>

#include "model/files/pzl_text.h"
#include "model/wires/calc_wires.h"
#include "model/wires/held_places.h"
#include "model/wires/real_wires.h"
#include "platform/core/text_lines.h"
#include "wire_cards.h"

namespace vorlix {
namespace {

const std::string kDataDir = VORLIX_TEST_DATA;

struct Opened {
  std::unique_ptr<ANTDEF> model = std::make_unique<ANTDEF>();
  CalcWireOutcome build;
};

// Opens the fixture, then builds its real wires and calculation wires as the program does
// before a calculation.
Opened OpenAndBuild(const std::string& name) {
  Opened opened;
  TextLines lines;
  EXPECT_TRUE(lines.LoadFromFile(kDataDir + "/" + name));
  std::string comment;
  opened.model->Reset();
  const ModelFileResult read = ReadPzlText(*opened.model, lines, comment, name);
  EXPECT_TRUE(read) << read.detail;
  auto realWires = std::make_unique<CRealWires>();
  TextLines summary;
  BuildRealWires(*realWires, *opened.model, summary);
  opened.build = BuildCalcWiresCore(*opened.model, *realWires);
  return opened;
}

TEST(ExtremeStoredValues, TextFixturesOpenAndTheirCalculationWiresFinish) {
  struct Case {
    const char* file;
    std::function<void(const Opened&)> check;
  };
  const Case cases[] = {
      // 10 m of wire graded from two billion segments per wavelength by a factor of
      // 1 + 1e-12: the ends alone would take about 1e10 density steps.
      {"pzl_grading_too_fine.pzl",
       [](const Opened& o) {
         EXPECT_FALSE(o.build.Ok);
         ASSERT_EQ(o.build.Messages.size(), 1u);
         EXPECT_EQ(o.build.Messages[0],
                   "Wire 1: DM1 = 2000000000, EC = 2 and SC = 1.0 grade the segments too finely: the ends would "
                   "need more than the 10000 calculation wires the model holds.");
       }},
      // Three taper pieces of a billion segments each (each clipped): their sum is
      // clipped too, not wrapped to 705032699 or below zero.
      {"pzl_taper_billions.pzl", [](const Opened& o) { EXPECT_EQ(o.model->Elements[0].I2, kWireSegmentCapacity); }},
      // An EC beyond all calculation wires takes the default like an EC below 2.
      {"pzl_end_segments_max.pzl",
       [](const Opened& o) {
         EXPECT_EQ(o.model->EC, 2);
         EXPECT_EQ(o.model->DM1, 2147483647);
         EXPECT_TRUE(o.build.Ok);
         for (int w = 0; w < o.model->CalcWireCount; ++w)
           EXPECT_LE(o.model->CalcWires[static_cast<std::size_t>(w)].SegmentCount, kCalcSegmentCapacity);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    c.check(OpenAndBuild(c.file));
  }
}

// A wire holding the largest int segment count, standing upside down on the ground with a
// source on its first segment, a load on all its segments and a line from its last to its
// first: turning it end for end and segmenting it again keep every number in range.
TEST(ExtremeStoredValues, CountsAtTheIntLimitTurnAndResegmentWithoutOverflow) {
  constexpr std::int32_t kMost = std::numeric_limits<std::int32_t>::max();
  auto model = std::make_unique<ANTDEF>();
  model->Reset();
  model->Elements[0] = testing_cards::StraightWire(1, kMost, 0, 0, 5, 0, 0, 0);
  model->ElementCount = 1;
  ANTCARD& source = model->Sources[0];
  source.I2 = 1;
  source.I3 = 1;
  source.Flag = 1;
  model->SourceCount = 1;
  ANTCARD& load = model->Loads[0];
  load.I2 = 1;
  load.I3 = 1;
  load.I4 = kMost;
  model->LoadCount = 1;
  ANTCARD& line = model->Lines[0];
  line.Kind = CardKind::TL;
  line.I1 = 1;
  line.I2 = kMost;
  line.I3 = 1;
  line.I4 = 1;
  model->LineCount = 1;

  auto wires = std::make_unique<CRealWires>();
  ASSERT_TRUE(TurnGroundedWires(*model, *wires).parked.empty());
  ASSERT_EQ(model->Elements[0].F3, 0.0);
  EXPECT_EQ(source.I3, kMost);
  EXPECT_EQ(load.I3, 1);
  EXPECT_EQ(load.I4, kMost);
  EXPECT_EQ(line.I2, 1);
  EXPECT_EQ(line.I4, kMost);

  AutoSegmentHoldingPlaces(*model);
  const int n = model->Elements[0].I2;
  EXPECT_EQ(n, 19);         // 5 m at 80 segments per wavelength of 21.19 m, odd
  EXPECT_EQ(source.I3, n);  // the top end stays the top end
  EXPECT_EQ(load.I3, 1);    // too many segments to follow one by one: the load keeps its numbers
  EXPECT_EQ(load.I4, kMost);
  EXPECT_EQ(line.I2, 1);
  EXPECT_EQ(line.I4, n);
}

}  // namespace
}  // namespace vorlix
