// The message table and the lines chosen by the writer of the error record.
#include "nec2/solver/nec_messages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vorlix {
namespace {

// The texts are compared verbatim, spelling included, because the lines built from them must match
// character for character. Entry 28 joins two messages into one string with three %d placeholders,
// and these are filled in order.
TEST(NecMessages, TableHoldsTheTextsWithTheirTyposAndOneEntryOfThreePlaceholders) {
  // 37 entries put the valid indices at 0 to 36. The last one, 36, is the interrupted text checked
  // at the end.
  ASSERT_EQ(engine_error_texts.size(), 37u);
  EXPECT_EQ(engine_error_texts[3], "NO DESCRIPTION FOR A TAPPERED WIRE");
  EXPECT_EQ(engine_error_texts[23], "TRIO - SEGMENT CONNENTION ERROR FOR SEGMENT ");
  EXPECT_EQ(engine_error_texts[28],
            "STEP1: %d IS GREATER THAN ITAG STEP2: %dLOADING DATA CARD ERROR, NO SEGMENT HAS AN ITAG = %d");
  EXPECT_EQ(engine_error_texts[29], "ERROR - B LESS THAN A IN ROM2");
  EXPECT_EQ(engine_error_texts[36], "CALCULATION IS INTERRUPTED");
}

// Each case gives a four-field record and the failing step, and expects the exact lines back. Take
// "load input": record {2, 5, 3, 2} fills entry 28's first two placeholders with 5 and 3, and card
// number 2 appears in the line before it. "structure" and "basis in the fill" share the record {0,
// 24, -999, -999} and get the same two lines under the geometry and run steps.
TEST(NecMessages, EveryWritersRecordGetsItsOwnLines) {
  struct line_case {
    const char* writer;
    EngineErrorRecord record;
    nec_failure_step step;
    std::vector<std::string> lines;
  };
  using step = nec_failure_step;
  // The step changes how the same code is read. {0, 2, 7} under source and {0, 2, 5} under
  // two_port both say no segment has that tag, but only the two-port line names its network.
  // Record 77 is unknown to the writer and falls back to one generic line that recites the first
  // three fields.
  const line_case cases[] = {
      {"structure",
       {0, 24, -999, -999},
       step::geometry,
       {"GEOMETRY DATA CARD ERROR", "SBF - SEGMENT CONNECTION ERROR FOR SEGMENT "}},
      {"structure below ground",
       {9, 14, 3, -3},
       step::geometry,
       {"GEOMETRY DATA ERROR--SEGMENT ", "EXTENDS BELOW GROUND"}},
      {"segment in symmetry plane",
       {9, 10, 2, -3},
       step::geometry,
       {"GEOMETRY DATA ERROR--SEGMENT ", "LIES IN PLANE OF SYMMETRY"}},
      {"patch in symmetry plane",
       {11, 10, 2, -3},
       step::geometry,
       {"GEOMETRY DATA ERROR--PATCH ", "LIES IN PLANE OF SYMMETRY"}},
      {"structure size limit",
       {0, 37, 5000, -999},
       step::geometry,
       {"GEOMETRY DATA CARD ERROR",
        "STRUCTURE TOO LARGE FOR THE INSTALLED MEMORY, SEGMENTS + 2 x PATCHES MUST NOT EXCEED 5000"}},
      {"wire store limit",
       {0, 39, 10000, -999},
       step::geometry,
       {"GEOMETRY DATA CARD ERROR", "MORE WIRES THAN THE PROGRAM HOLDS, WIRES MUST NOT EXCEED 10000"}},
      {"GM card store limit",
       {0, 40, 100, -999},
       step::geometry,
       {"GEOMETRY DATA CARD ERROR", "MORE GM CARDS THAN THE PROGRAM HOLDS, GM CARDS MUST NOT EXCEED 100"}},
      {"ends joined in a chain",
       {0, 41, 20, -999},
       step::geometry,
       {"GEOMETRY DATA CARD ERROR", "CONNECT - SEGMENT ENDS JOINED IN A CHAIN FOR SEGMENT 20"}},
      {"source segment",
       {0, 1, 12, -999},
       step::source,
       {"CHECK DATA, PARAMETER SPECIFYING EXCITATION SOURCE SEGMENT [12] IS TOO LARGE"}},
      {"source tag", {0, 2, 7, -999}, step::source, {"NO SEGMENT HAS AN ITAG OF 7"}},
      {"source segment zero",
       {0, 1, -999, -1},
       step::source,
       {"GEOMETRY DATA CARD ERROR",
        "CHECK DATA, PARAMETER SPECIFYING SEGMENT POSITION IN A GROUP OF EQUAL TAGS MUST NOT BE ZERO"}},
      {"load input",
       {2, 5, 3, 2},
       step::load,
       {"DATA FAULT ON LOADING CARD No: 2: ITAG 4",
        "STEP1: 5 IS GREATER THAN ITAG STEP2: 3LOADING DATA CARD ERROR, NO SEGMENT HAS AN ITAG = 4"}},
      {"two-port end",
       {0, 2, 5, -999},
       step::two_port,
       {"TRANSMISSION LINE OR NETWORK No: 2: NO SEGMENT HAS AN ITAG OF 5"}},
      {"load kind in the run", {0, 7, 1, 5}, step::run, {"IMPROPER LOAD TYPE CHOSEN, REQUESTED TYPE IS 7"}},
      {"load tag in the run", {1, 9, -999, 5}, step::run, {"LOADING DATA CARD ERROR, NO SEGMENT HAS AN ITAG = 9"}},
      {"load value", {40, 3, 2, 5}, step::run, {"LOAD VALUE NOT POSSIBLE, LOAD No: 2"}},
      {"load segments", {40, 2, 1, 5}, step::run, {"LOAD SEGMENTS OUTSIDE THE STRUCTURE, LOAD No: 1"}},
      {"line", {40, 4, 3, 5}, step::run, {"TRANSMISSION LINE WITHOUT ADMITTANCE, NETWORK No: 3"}},
      {"network", {40, 5, 2, 5}, step::run, {"NETWORK EQUATIONS CANNOT BE SOLVED"}},
      {"solution re-entered", {40, 1, -999, 5}, step::run, {"SOLUTION ALREADY RUNNING"}},
      {"Sommerfeld", {2, 32, -999, 4}, step::run, {"No convergence in gshank() - aborting"}},
      {"Hankel", {2, 33, -999, 4}, step::run, {"hankel not valid for z = 0.0"}},
      {"singular matrix", {2, -999, 17, 3}, step::run, {"STRUCTURE EQUATIONS CANNOT BE SOLVED, ZERO PIVOT IN ROW 17"}},
      {"matrix symmetry", {6, 10, 20, -999}, step::run, {"SYMMETRY ERROR - NROW: 10 NCOL: 20"}},
      {"basis in the fill",
       {0, 24, -999, -999},
       step::run,
       {"GEOMETRY DATA CARD ERROR", "SBF - SEGMENT CONNECTION ERROR FOR SEGMENT "}},
      {"slope source", {9, 8, 4, 8}, step::run, {"GEOMETRY DATA ERROR--SEGMENT ", "SEGMENT DATA ERROR"}},
      {"unknown record", {77, 1, 2, 3}, step::run, {"CALCULATION FAILED, ERROR RECORD 77 1 2"}},
  };
  for (const line_case& c : cases) {
    SCOPED_TRACE(c.writer);
    // The stop flag is false here, so every case reaches its own record's text rather than the
    // interruption line.
    const std::vector<std::string> lines = engine_error_lines(c.record, c.step, false, 1, 4);
    EXPECT_EQ(lines, c.lines);
    // Every produced line must be non-empty and have no %d left unfilled. None may be the
    // interrupted text, which is kept for a set stop flag.
    for (const std::string& line : lines) {
      EXPECT_FALSE(line.empty());
      EXPECT_EQ(line.find("%d"), std::string::npos);
      EXPECT_NE(line, "CALCULATION IS INTERRUPTED");
    }
  }
}

// A set stop flag overrides the record entirely. The Sommerfeld record that otherwise yields its
// gshank line yields only "CALCULATION IS INTERRUPTED". These calls leave out the two trailing
// arguments that the table test passes.
TEST(NecMessages, InterruptedOnlyWhenTheStopFlagIsSet) {
  const EngineErrorRecord sommerfeld{2, 32, -999, 4};
  EXPECT_EQ(engine_error_lines(sommerfeld, nec_failure_step::run, true),
            std::vector<std::string>{"CALCULATION IS INTERRUPTED"});
  EXPECT_EQ(engine_error_lines(sommerfeld, nec_failure_step::run, false),
            std::vector<std::string>{"No convergence in gshank() - aborting"});
}

}  // namespace
}  // namespace vorlix
