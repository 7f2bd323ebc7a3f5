// Models whose stored values lie at the edges of what the files can hold: each opens (or
// is refused with a message), and the steps a user takes after opening (real wires,
// calculation wires) finish at once, with a message where they cannot go on.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "model/files/pzl_text.h"
#include "model/wires/calc_wires.h"
#include "model/wires/real_wires.h"
#include "platform/core/text_lines.h"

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

}  // namespace
}  // namespace vorlix
