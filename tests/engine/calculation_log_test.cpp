// The calculation log of the job settings decides whether MININEC's lines reach the
// window's log (the time line of a finished run always does); the engine computes the
// same either way.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/calculation_engine.h"
#include "model/files/pzl_text.h"
#include "model/results/result_records.h"
#include "platform/core/text_lines.h"
#include "tests/engine/deck_calls.h"

namespace vorlix::test {
namespace {

// The model is read and its wires built once, outside the loop; each pass makes a fresh engine and
// log, so the two passes differ only in the calculation-log flag given to Prepare.
TEST(CalculationLog, MininecLinesReachTheLogOnlyWhileItIsOn) {
  auto model = std::make_unique<ANTDEF>();
  std::ifstream in(std::string(VORLIX_EXAMPLES_DIR) + "dipole.pzl", std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  std::string comment;
  ASSERT_TRUE(ReadPzlText(*model, text.str(), comment, "dipole.pzl"));
  auto real_wires = std::make_unique<CRealWires>();
  TextLines summary;
  BuildRealWires(*real_wires, *model, summary);
  model->CalcFrequency = model->DesignFrequency;
  const auto results = std::make_unique<CResult>();

  double impedance[2] = {0.0, 0.0};
  // The pass with the log on stores its resistance in impedance[0], the pass with it off in
  // impedance[1].
  for (const bool calc_log : {true, false}) {
    SCOPED_TRACE(calc_log);
    const std::unique_ptr<CalculationEngine> engine = MakeCalculationEngine(EngineKind::Mininec);
    RecordedLines log;
    const EngineHost host{&log, nullptr, nullptr};
    const PrepareOutcome prepared = engine->Prepare({model.get(), real_wires.get(), calc_log, results.get(), {}}, host);
    ASSERT_TRUE(prepared.Ok);
    const RunOutcome run = engine->Run(host);
    ASSERT_TRUE(run.Ok);
    impedance[calc_log ? 0 : 1] = run.Summary.Sources[0].ZRe;
    std::vector<std::string> returned = DiagnosticTexts(prepared.Diagnostics, DiagnosticSeverity::Log);
    const std::vector<std::string> run_lines = DiagnosticTexts(run.Diagnostics, DiagnosticSeverity::Log);
    returned.insert(returned.end(), run_lines.begin(), run_lines.end());
    // The window's log must hold exactly the Log-severity diagnostics of the preparation followed
    // by those of the run, in that order.
    EXPECT_EQ(log.lines, returned);
    ASSERT_FALSE(log.lines.empty());
    EXPECT_TRUE(log.lines.back().ends_with(" sec")) << log.lines.back();
    if (calc_log) {
      ASSERT_GE(log.lines.size(), 2U);
      EXPECT_EQ(log.lines.front(), "***_MININEC_***");
      // With the log on, the no-fatal-error line comes just before the closing time line.
      EXPECT_EQ(log.lines[log.lines.size() - 2], "No FATAL ERROR(S)");
    } else {
      // With the log off, only the time line is left.
      EXPECT_EQ(log.lines.size(), 1U);
    }
  }
  EXPECT_EQ(impedance[0], impedance[1]);
  // Exact equality alone would also pass if both runs gave zero.
  EXPECT_GT(impedance[0], 60.0);
}

}  // namespace
}  // namespace vorlix::test
