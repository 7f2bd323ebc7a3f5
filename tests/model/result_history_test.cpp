/*
 * Tests the result history, which keeps copies of the last ten runs' pattern cuts and summaries. A
 * test first fills cuts with MakeCuts and a summary with MakeSummary, then calls Add, and only
 * then reads the run back through CutsAt, SummaryAt or Summary. On Add, the history keeps its own
 * copy, turns NEC-2 angles into the shown elevations and azimuths, and clamps the source count.
 * Summary writes one entry's lines, counting entries from 1. A Document holds one such history and
 * fills it through TakeRun.
 */
#include "model/results/result_history.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "model/document/document.h"

namespace vorlix {
namespace {

// Vertical point i gets first angle firstAngle + i, so MakeCuts(181, 0.0, g) runs from 0 to 180
// degrees. Every horizontal point shares firstAngle, and its azimuth equals its index. Gains are
// left at their default of 0, which is why the tests that need a maximum set one gain themselves.
PatternCuts MakeCuts(int verticalCount, double firstAngle, double maxGain) {
  PatternCuts cuts;
  cuts.MaxGain = maxGain;
  cuts.Vertical.resize(verticalCount);
  cuts.Horizontal.resize(kHorizontalCutPoints);
  for (int i = 0; i < verticalCount; ++i) cuts.Vertical[i].FirstAngle = firstAngle + i;
  for (int i = 0; i < kHorizontalCutPoints; ++i) {
    cuts.Horizontal[i].FirstAngle = firstAngle;
    cuts.Horizontal[i].Azimuth = i;
  }
  return cuts;
}

// One valid source of 50 Ohm matched to a 50 Ohm Z0 gives "SWR = 1.00". Dielectric 13 and
// conductivity 0.005 S/m appear in the ground lines as "Die = 13.0" and "Cond = 5.0(mS/m)".
CalcSummary MakeSummary(EngineKind engine, double frequency, int groundType = GroundType::FreeSpace) {
  CalcSummary summary;
  summary.Engine = engine;
  summary.Frequency = frequency;
  summary.GroundType = groundType;
  summary.HasGroundMedium = true;
  summary.Dielectric = 13.0f;
  summary.Conductivity = 0.005f;
  summary.Z0R = 50.0f;
  summary.SourceCount = 1;
  summary.Sources[0] = SourceResult{1.0f, 0.0f, 0.02f, 0.0f, 50.0f, 0.0f, 1.0, 1};
  return summary;
}

// Eleven runs are added, each with frequency and maximum gain equal to its run number. The first
// run is pushed out, so entry 0 now holds run 2. DropOldest returns how many entries remain: 9
// here, and 0 on an empty history. After the drop, index 9 is past the end and throws.
TEST(ResultHistory, KeepsTheLastTenRunsOldestFirst) {
  auto history = std::make_unique<CRESULTAT>();
  for (int run = 1; run <= 11; ++run) history->Add(MakeCuts(181, 0.0, run), MakeSummary(EngineKind::Mininec, run));
  ASSERT_EQ(history->Count(), 10);
  EXPECT_DOUBLE_EQ(history->SummaryAt(0).Frequency, 2.0);  // the former second
  EXPECT_DOUBLE_EQ(history->CutsAt(0).MaxGain, 2.0);
  EXPECT_DOUBLE_EQ(history->SummaryAt(9).Frequency, 11.0);
  EXPECT_EQ(history->DropOldest(), 9);
  EXPECT_DOUBLE_EQ(history->SummaryAt(0).Frequency, 3.0);
  EXPECT_THROW((void)history->CutsAt(9), std::out_of_range);
  history->Clear();
  EXPECT_EQ(history->Count(), 0);
  EXPECT_EQ(history->DropOldest(), 0);
}

// Changes made to cuts and summary after Add must not reach the stored run. That includes
// shrinking the vertical cut to 3 points. Source slots at or past SourceCount are not carried
// over, so slot 5 reads back as invalid.
TEST(ResultHistory, CopiesSurviveTheEnginesNextRun) {
  auto history = std::make_unique<CRESULTAT>();
  PatternCuts cuts = MakeCuts(181, 10.0, 5.0);
  CalcSummary summary = MakeSummary(EngineKind::Mininec, 14.0);
  summary.SourceCount = 2;
  summary.Sources[1].Valid = 1;
  summary.Sources[1].ZRe = 73.0f;
  summary.Sources[5].Valid = 1;  // beyond the source count: not part of the run
  history->Add(cuts, summary);

  cuts.Vertical[0].GainTotal = 99.0;
  cuts.Vertical.resize(3);
  summary.Sources[1].ZRe = -1.0f;
  summary.Frequency = 7.0;

  const PatternCuts& kept = history->CutsAt(0);
  const CalcSummary& keptSummary = history->SummaryAt(0);
  EXPECT_EQ(kept.VerticalCount(), 181);
  EXPECT_EQ(kept.HorizontalCount(), 361);
  EXPECT_DOUBLE_EQ(kept.Vertical[0].GainTotal, 0.0);
  EXPECT_DOUBLE_EQ(keptSummary.Frequency, 14.0);
  EXPECT_FLOAT_EQ(keptSummary.Sources[1].ZRe, 73.0f);
  EXPECT_EQ(keptSummary.Sources[5].Valid, 0);
}

// A count of 1000 is cut to the table size, and -3 is raised to 0. Both runs are still stored as
// separate entries.
TEST(ResultHistory, SourceCountIsClampedToTheSourceTable) {
  auto history = std::make_unique<CRESULTAT>();
  CalcSummary summary = MakeSummary(EngineKind::Mininec, 14.0);
  summary.SourceCount = 1000;
  history->Add(MakeCuts(181, 0.0, 1.0), summary);
  EXPECT_EQ(history->SummaryAt(0).SourceCount, kSourceCapacity);
  summary.SourceCount = -3;
  history->Add(MakeCuts(181, 0.0, 1.0), summary);
  EXPECT_EQ(history->SummaryAt(1).SourceCount, 0);
}

struct AngleCase {
  EngineKind engine;
  int verticalCount;
  double vertical;         // first angle of vertical point 0 as the engine wrote it
  double horizontalAngle;  // first angle of the horizontal points
  double expectVertical;
  double expectHorizontal;
  // This value plus 360 is expected at horizontal point 360, so every azimuth moves by the same
  // amount.
  double expectAzimuth0;  // azimuth of horizontal point 0 (written as 0)
};

class ResultHistoryAngles : public testing::TestWithParam<AngleCase> {};

// The test reads horizontal point 360, which relies on the 361 horizontal points MakeCuts always
// creates.
TEST_P(ResultHistoryAngles, AreConvertedForNec2Runs) {
  const AngleCase& c = GetParam();
  PatternCuts cuts = MakeCuts(c.verticalCount, 0.0, 1.0);
  cuts.Vertical[0].FirstAngle = c.vertical;
  for (PatternPoint& point : cuts.Horizontal) point.FirstAngle = c.horizontalAngle;
  auto history = std::make_unique<CRESULTAT>();
  history->Add(cuts, MakeSummary(c.engine, 14.0));
  const PatternCuts& kept = history->CutsAt(0);
  EXPECT_DOUBLE_EQ(kept.Vertical[0].FirstAngle, c.expectVertical);
  EXPECT_DOUBLE_EQ(kept.Horizontal[0].FirstAngle, c.expectHorizontal);
  EXPECT_DOUBLE_EQ(kept.Horizontal[0].Azimuth, c.expectAzimuth0);
  EXPECT_DOUBLE_EQ(kept.Horizontal[360].Azimuth, c.expectAzimuth0 + 360.0);
}

// Every case's summary says free space. Only the vertical point count, 181 or 361, separates the
// two NEC-2 conversions. With 181 points, theta 30 becomes elevation 90 - 30 = 60, and horizontal
// 80 becomes 10. With 361 points, vertical 0 becomes -(0 + 90) - 180 = -270.
INSTANTIATE_TEST_SUITE_P(Cases, ResultHistoryAngles,
                         testing::Values(
                             // NEC-2 over ground: theta 30 is elevation 60, both cuts
                             AngleCase{EngineKind::Nec2, 181, 30.0, 80.0, 60.0, 10.0, 0.0},
                             // NEC-2 free space: vertical -(0 + 90) - 180, horizontal +90 and azimuth -180
                             AngleCase{EngineKind::Nec2, 361, 0.0, 0.0, -270.0, 90.0, -180.0},
                             // MININEC keeps its angles, over ground and in free space
                             AngleCase{EngineKind::Mininec, 181, 30.0, 80.0, 30.0, 80.0, 0.0},
                             AngleCase{EngineKind::Mininec, 361, 0.0, 0.0, 0.0, 0.0, 0.0}));

// The entry is named by Count(), which is 1 after the single Add, because Summary counts from 1.
// The "old line" must be gone afterwards: Summary replaces the lines rather than appending to
// them.
std::vector<std::string> SummaryOf(const PatternCuts& cuts, const CalcSummary& summary) {
  auto history = std::make_unique<CRESULTAT>();
  history->Add(cuts, summary);
  std::vector<std::string> lines{"old line"};
  EXPECT_EQ(history->Summary(history->Count(), lines), 0);
  return lines;
}

// The elevation line names the first vertical point with the highest gain. Since point i has angle
// i, index 25 gives 25.0. Source 0 is invalid and is skipped, even with an SWR of 9. The Z and SWR
// lines come from source 1, and source 2 is not shown. A negative reactance is written as " - j"
// followed by its size.
TEST(ResultHistorySummary, WritesTheRunLinesInOrder) {
  PatternCuts cuts = MakeCuts(181, 0.0, 7.256);
  cuts.Vertical[25].GainTotal = 3.0;  // maximum at angle 25
  cuts.Vertical[40].GainTotal = 3.0;  // equal later maximum does not win
  CalcSummary summary = MakeSummary(EngineKind::Mininec, 14.15, GroundType::Perfect);
  summary.SourceCount = 3;
  summary.Sources[0].Valid = 0;
  summary.Sources[0].Swr = 9.0;
  summary.Sources[1] = SourceResult{1, 0, 0, 0, 36.512f, -12.345f, 1.53, 1};
  summary.Sources[2] = SourceResult{1, 0, 0, 0, 1.0f, 1.0f, 3.0, 1};
  const std::vector<std::string> expected = {
      "*** MININEC ***",       "F = 14.150 MHz",         "Ga = 7.26 dBi (Outer ring) ",
      "Elev.angl = 25.0 deg.", "Z = 36.51 - j12.35 Ohm", "SWR = 1.53 (50.0 Ohm)",
      "Ground: Perfect"};
  EXPECT_EQ(SummaryOf(cuts, summary), expected);
}

// Without a valid source, the Z and SWR lines are both dropped, whatever Swr holds.
TEST(ResultHistorySummary, HasNoImpedanceOrSwrLineWithoutAValidSource) {
  CalcSummary summary = MakeSummary(EngineKind::Nec2, 7.0);
  summary.Sources[0].Valid = 0;
  summary.Sources[0].Swr = 2.0;
  const std::vector<std::string> expected = {"*** NEC - 2 ***", "F = 7.000 MHz", "Ga = 1.00 dBi (Outer ring) ",
                                             "Elev.angl = 0.0 deg.", "Free space"};
  // Over free space a NEC-2 vertical cut has 361 points; all gains equal: the first wins.
  PatternCuts cuts = MakeCuts(361, 0.0, 1.0);
  // On a 361-point NEC-2 cut, 90 becomes -(90 + 90) - 180 = -360, which the elevation line folds
  // to 0.0.
  for (PatternPoint& point : cuts.Vertical) point.FirstAngle = 90.0;  // becomes -360
  EXPECT_EQ(SummaryOf(cuts, summary), expected);
}

TEST(ResultHistorySummary, PositiveReactanceUsesThePlusForm) {
  CalcSummary summary = MakeSummary(EngineKind::Mininec, 7.0);
  summary.Sources[0].ZIm = 0.0f;
  summary.Sources[0].ZRe = 50.0f;
  EXPECT_EQ(SummaryOf(MakeCuts(181, 0.0, 1.0), summary)[4], "Z = 50.00 + j0.00 Ohm");
}

// The ground line names the run's first ground medium where the model has one; a model of no
// medium in use (a ".vxq" file may count none) once showed whatever its unused slot held, "nan"
// included.
TEST(ResultHistorySummary, TheGroundLineNamesAMediumOnlyWhereTheModelHasOne) {
  // The medium values are printed only where MediaMax is above 0. The RealFast case holds valid
  // values but counts no medium, so its line shows only the ground name.
  const double nan = std::nan("");
  const struct {
    int ground;
    int media;
    GroundMedium first;
    const char* line;
  } cases[] = {
      {GroundType::Mininec, 1, {13.0, 0.005, 0.0, 0.0}, "Ground: MININEC Die = 13.0  Cond = 5.0(mS/m)"},
      {GroundType::Mininec, 0, {nan, nan, nan, nan}, "Ground: MININEC"},
      {GroundType::RealFast, 0, {13.0, 0.005, 0.0, 0.0}, "Ground: Real"},
      {GroundType::RealSN, 2, {5.0, 0.001, 0.0, 0.0}, "Ground: Real (S/N) Die = 5.0  Cond = 1.0(mS/m)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    ENVDEF env;
    env.GroundType = c.ground;
    env.MediaMax = c.media;
    env.Media[0] = c.first;
    CalcSummary summary;
    // SetRunData fills the summary from env. Only the source result is set by hand afterwards, so
    // the Z and SWR lines are still written.
    SetRunData(summary, EngineKind::Mininec, 14.2, 1, env);
    summary.Sources[0] = SourceResult{1.0f, 0.0f, 0.02f, 0.0f, 50.0f, 0.0f, 1.0, 1};
    EXPECT_EQ(SummaryOf(MakeCuts(181, 0.0, 1.0), summary).back(), c.line);
  }
}

struct ElevationCase {
  double bestAngle;
  const char* line;
};

class ResultHistoryElevation : public testing::TestWithParam<ElevationCase> {};

// Point 7 is the only one with a nonzero gain, so its stored angle alone decides the elevation
// line.
TEST_P(ResultHistoryElevation, IsFoldedIntoTheShownRange) {
  PatternCuts cuts = MakeCuts(181, 0.0, 1.0);
  cuts.Vertical[7].FirstAngle = GetParam().bestAngle;
  cuts.Vertical[7].GainTotal = 5.0;
  EXPECT_EQ(SummaryOf(cuts, MakeSummary(EngineKind::Mininec, 7.0))[3], GetParam().line);
}

// Free space: a point is stored as -(theta + 270), theta from the zenith; the line gives its
// angle above the horizontal plane, -90 to 90 (it read 180 for a maximum on the horizon).
INSTANTIATE_TEST_SUITE_P(
    Cases, ResultHistoryElevation,
    testing::Values(ElevationCase{-360.0, "Elev.angl = 0.0 deg."}, ElevationCase{360.0, "Elev.angl = 0.0 deg."},
                    ElevationCase{-315.0, "Elev.angl = 45.0 deg."}, ElevationCase{-45.0, "Elev.angl = -45.0 deg."},
                    ElevationCase{-270.0, "Elev.angl = 90.0 deg."}, ElevationCase{-450.0, "Elev.angl = -90.0 deg."},
                    ElevationCase{-180.0, "Elev.angl = 0.0 deg."}, ElevationCase{-145.0, "Elev.angl = -35.0 deg."},
                    ElevationCase{-235.0, "Elev.angl = 55.0 deg."}, ElevationCase{200.0, "Elev.angl = -20.0 deg."}));

// A cut that is round in free space (a horizontal dipole across it) names the horizon,
// whichever of the equal directions came first.
TEST(ResultHistorySummary, RoundFreeSpaceCutNamesTheHorizon) {
  PatternCuts cuts = MakeCuts(361, 0.0, 2.0);
  for (int i = 0; i < 361; ++i) {
    // Point i is stored as -i - 180, that is -(theta + 270) with theta = i - 90. Points 0, 180 and
    // 360 lie on the horizon, and each has gain 2.0 because i * 7 is a multiple of 3 there.
    cuts.Vertical[static_cast<std::size_t>(i)].FirstAngle = -(i - 90.0) - 270.0;  // theta from -90 to 270
    cuts.Vertical[static_cast<std::size_t>(i)].GainTotal = 2.0 - 0.001 * ((i * 7) % 3);
  }
  // Point 35 is 0.001 dB above the horizon points, but it is not expected to win: the horizon is
  // still named.
  cuts.Vertical[35].GainTotal = 2.001;  // theta -55, 35 degrees up: a tie at the shown 0.01 dB
  EXPECT_EQ(SummaryOf(cuts, MakeSummary(EngineKind::Nec2, 7.0))[3], "Elev.angl = 0.0 deg.");
}

struct GroundCase {
  EngineKind engine;
  int groundType;
  const char* line;  // empty: no ground line
};

class ResultHistoryGround : public testing::TestWithParam<GroundCase> {};

TEST_P(ResultHistoryGround, LineFollowsTheGroundList) {
  const std::vector<std::string> lines =
      SummaryOf(MakeCuts(181, 0.0, 1.0), MakeSummary(GetParam().engine, 7.0, GetParam().groundType));
  // An empty expected line means no ground line is written, so the summary ends with the SWR line.
  if (*GetParam().line == '\0') {
    EXPECT_EQ(lines.back(), "SWR = 1.00 (50.0 Ohm)");
  } else {
    EXPECT_EQ(lines.back(), GetParam().line);
  }
}

// Ground types 5 and -1 are outside the known list, so no ground line is written for either
// engine.
INSTANTIATE_TEST_SUITE_P(
    Cases, ResultHistoryGround,
    testing::Values(
        GroundCase{EngineKind::Mininec, GroundType::FreeSpace, "Free space"},
        GroundCase{EngineKind::Nec2, GroundType::Perfect, "Ground: Perfect"},
        GroundCase{EngineKind::Mininec, GroundType::Mininec, "Ground: MININEC Die = 13.0  Cond = 5.0(mS/m)"},
        GroundCase{EngineKind::Nec2, GroundType::Mininec, "Ground: MININEC Die = 13.0  Cond = 5.0(mS/m)"},
        GroundCase{EngineKind::Mininec, GroundType::RealFast, "Ground: Real Die = 13.0  Cond = 5.0(mS/m)"},
        GroundCase{EngineKind::Nec2, GroundType::RealFast, "Ground: Real Die = 13.0  Cond = 5.0(mS/m)"},
        GroundCase{EngineKind::Nec2, GroundType::RealSN, "Ground: Real (S/N) Die = 13.0  Cond = 5.0(mS/m)"},
        GroundCase{EngineKind::Mininec, GroundType::RealSN, "Ground: Real (S/N) Die = 13.0  Cond = 5.0(mS/m)"},
        GroundCase{EngineKind::Nec2, 5, ""}, GroundCase{EngineKind::Nec2, -1, ""}));

TEST(ResultHistorySummary, UnknownEntryEmptiesTheLines) {
  auto history = std::make_unique<CRESULTAT>();
  std::vector<std::string> lines{"old"};
  // On an empty history, entry 1 is unknown. The call returns -1 and clears the vector rather than
  // leaving "old" in place.
  EXPECT_EQ(history->Summary(1, lines), -1);
  EXPECT_TRUE(lines.empty());
  history->Add(MakeCuts(181, 0.0, 1.0), MakeSummary(EngineKind::Mininec, 7.0));
  TextLines text;
  // Entries count from 1, so with one run stored, 0 and 2 fail and only 1 succeeds. Summary also
  // accepts TextLines as well as a vector.
  EXPECT_EQ(history->Summary(0, text), -1);
  EXPECT_EQ(history->Summary(2, text), -1);
  EXPECT_EQ(history->Summary(1, text), 0);
  EXPECT_EQ(text[0], "*** MININEC ***");
}

TEST(ResultHistory, DocumentsHistoryStartsEmptyAndTakesItsRuns) {
  auto document = std::make_unique<Document>();
  // The reference is taken before the run is added and is read again afterwards, so it must still
  // show the Document's live history.
  const CRESULTAT& history = document->ResultHistory();
  EXPECT_EQ(history.Count(), 0);
  // The run carries the document's current revision, and the test expects TakeRun to add it to the
  // history.
  document->TakeRun(
      FinishedRun{document->Revision(), MakeCuts(181, 0.0, 1.0), MakeSummary(EngineKind::Mininec, 7.0), {}, nullptr});
  EXPECT_EQ(history.Count(), 1);
  EXPECT_EQ(history.SummaryAt(0).Frequency, 7.0);
}

}  // namespace
}  // namespace vorlix
