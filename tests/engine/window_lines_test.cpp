// What the window shows of a call beside the results comes from the engine: its time line,
// the lines of a stop or failure for the memo and the message log, and whether a model under
// the ground may be run at all. The window writes them as they come, whichever engine ran.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "engine/calculation_engine.h"
#include "reference_results.h"

namespace vorlix::test {
namespace {

struct PreparedExample {
  std::unique_ptr<CalculationEngine> engine;
  std::unique_ptr<CRealWires> wires = std::make_unique<CRealWires>();
  std::unique_ptr<ANTDEF> model;
  std::unique_ptr<CResult> store = std::make_unique<CResult>();
  PrepareOutcome prepared;

  PreparedExample(EngineKind kind, const std::string& example, int ground, double lowestZ)
      : engine(MakeCalculationEngine(kind)), model(LoadExampleModel(example, *wires)) {
    model->Env.GroundType = ground;
    model->LowestZ = lowestZ;
    store->RowCount = 2;
    store->SecondCounter = 1;
    prepared = engine->Prepare({model.get(), wires.get(), true, store.get(), {}}, {});
  }
};

std::vector<std::string> LogLines(const std::vector<Diagnostic>& diagnostics) {
  return DiagnosticTexts(diagnostics, DiagnosticSeverity::Log);
}
// What the window adds to its message log after the call: the warnings and errors in order.
std::vector<std::string> MessageLogLines(const std::vector<Diagnostic>& diagnostics) {
  std::vector<std::string> lines;
  for (const Diagnostic& diagnostic : diagnostics)
    if (diagnostic.Severity == DiagnosticSeverity::Warning || diagnostic.Severity == DiagnosticSeverity::Error)
      lines.push_back(diagnostic.Text);
  return lines;
}
// An error turns the message log red.
bool MessageLogAlert(const std::vector<Diagnostic>& diagnostics) {
  return !DiagnosticTexts(diagnostics, DiagnosticSeverity::Error).empty();
}

// "<digits>[.<decimals>] sec" with as many decimals as the range allows (none when 0 is in it).
bool IsTimeLine(const std::string& line, std::size_t fewestDecimals, std::size_t mostDecimals) {
  const std::string suffix = " sec";
  if (line.size() <= suffix.size() || !line.ends_with(suffix)) return false;
  const std::string number = line.substr(0, line.size() - suffix.size());
  const std::size_t point = number.find('.');
  const std::size_t decimals = point == std::string::npos ? 0 : number.size() - point - 1;
  if (point == 0 || decimals < fewestDecimals || decimals > mostDecimals ||
      (point != std::string::npos && decimals == 0))
    return false;
  for (std::size_t i = 0; i < number.size(); ++i)
    if (i != point && !std::isdigit(static_cast<unsigned char>(number[i]))) return false;
  return true;
}

TEST(WindowLines, ACompletedRunEndsWithTheEnginesTimeLineAndLeavesTheMessageLog) {
  // MININEC: seconds rounded to two decimals, written without trailing zeros; NEC-2: "%.3f".
  const struct {
    EngineKind kind;
    std::size_t fewest_decimals, most_decimals;
  } engines[] = {{EngineKind::Mininec, 0, 2}, {EngineKind::Nec2, 3, 3}};
  for (const auto& e : engines) {
    SCOPED_TRACE(static_cast<int>(e.kind));
    PreparedExample example(e.kind, "dipole.pzl", GroundType::FreeSpace, 9.0);
    ASSERT_TRUE(example.prepared.Ok);
    EXPECT_TRUE(MessageLogLines(example.prepared.Diagnostics).empty());
    const RunOutcome run = example.engine->Run({});
    ASSERT_TRUE(run.Ok);
    const std::vector<std::string> log = LogLines(run.Diagnostics);
    ASSERT_FALSE(log.empty());
    EXPECT_TRUE(IsTimeLine(log.back(), e.fewest_decimals, e.most_decimals)) << log.back();
    EXPECT_TRUE(MessageLogLines(run.Diagnostics).empty());
    EXPECT_FALSE(MessageLogAlert(run.Diagnostics));
    if (run.Results) {
      EXPECT_EQ(run.Results->RowCount, 2);
      EXPECT_EQ(run.Results->SecondCounter, 1);
    }
  }
}

TEST(WindowLines, AStoppedRunGivesEachEnginesTexts) {
  StopToken stopped;
  stopped.RequestStop();
  const EngineHost host{nullptr, nullptr, &stopped};

  PreparedExample mininec(EngineKind::Mininec, "dipole.pzl", GroundType::FreeSpace, 9.0);
  ASSERT_TRUE(mininec.prepared.Ok);
  const RunOutcome mininec_run = mininec.engine->Run(host);
  EXPECT_TRUE(mininec_run.Stopped);
  const std::vector<std::string> mininec_log = LogLines(mininec_run.Diagnostics);
  // The memo says it once, in the engine's words; the message log in the program's.
  ASSERT_FALSE(mininec_log.empty());
  EXPECT_EQ(mininec_log.back(), "CALCULATION IS INTERRUPTED.");
  EXPECT_EQ(std::count(mininec_log.begin(), mininec_log.end(), "The calculation was interrupted"), 0);
  EXPECT_EQ(MessageLogLines(mininec_run.Diagnostics), std::vector<std::string>{"The calculation was interrupted"});
  EXPECT_TRUE(MessageLogAlert(mininec_run.Diagnostics));
  // The row and the second counter of the run step back.
  ASSERT_TRUE(mininec_run.Results);
  EXPECT_EQ(mininec_run.Results->RowCount, 1);
  EXPECT_EQ(mininec_run.Results->SecondCounter, 0);

  PreparedExample nec2(EngineKind::Nec2, "dipole.pzl", GroundType::FreeSpace, 9.0);
  ASSERT_TRUE(nec2.prepared.Ok);
  const RunOutcome nec2_run = nec2.engine->Run(host);
  EXPECT_TRUE(nec2_run.Stopped);
  const std::vector<std::string> nec2_log = LogLines(nec2_run.Diagnostics);
  ASSERT_FALSE(nec2_log.empty());
  EXPECT_EQ(nec2_log.back(), "CALCULATION IS INTERRUPTED");
  EXPECT_EQ(MessageLogLines(nec2_run.Diagnostics), std::vector<std::string>{""});
  EXPECT_FALSE(MessageLogAlert(nec2_run.Diagnostics));
}

// The stored lowest point counts the added height once more than the wires do: MININEC
// prepares such a model and the window warns instead of running it; NEC-2 refuses it in its
// preparation with its own line, and the message log gets an empty line.
TEST(WindowLines, AnAntennaUnderTheGroundIsWarnedOfOrRefusedByEachEngine) {
  PreparedExample free_space(EngineKind::Mininec, "dipole.pzl", GroundType::FreeSpace, -1.0);
  EXPECT_TRUE(free_space.prepared.Ok);
  EXPECT_FALSE(free_space.prepared.AntennaUnderGround);

  PreparedExample mininec(EngineKind::Mininec, "dipole.pzl", GroundType::Perfect, -1.0);
  EXPECT_TRUE(mininec.prepared.Ok);
  EXPECT_TRUE(mininec.prepared.AntennaUnderGround);
  EXPECT_TRUE(MessageLogLines(mininec.prepared.Diagnostics).empty());

  PreparedExample nec2(EngineKind::Nec2, "dipole.pzl", GroundType::Perfect, -1.0);
  EXPECT_FALSE(nec2.prepared.Ok);
  EXPECT_FALSE(nec2.prepared.AntennaUnderGround);
  const std::vector<std::string> nec2_log = LogLines(nec2.prepared.Diagnostics);
  ASSERT_FALSE(nec2_log.empty());
  EXPECT_EQ(nec2_log.back(), "ANTENNA EXTENDS BELOW GROUND");
  EXPECT_EQ(MessageLogLines(nec2.prepared.Diagnostics), std::vector<std::string>{""});
}

}  // namespace
}  // namespace vorlix::test
