// The engine's entries: log lines, the message of each refusal, and what a preparation
// leaves for the run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "mininec/mininec_messages.h"
#include "mininec_fixture.h"
#include "model/text/number_format.h"
#include "platform/core/number_text.h"
#include "platform/core/worker_pool.h"

namespace vorlix::test {
namespace {

class MininecEntries : public ::testing::Test {
 protected:
  void SetUp() override { host.log = &log; }

  bool Prepare(const ANTDEF& model, int limit = kMininecPulseLimit) {
    log.Lines.clear();
    return engine.Prepare(model, *RealWiresOf(model), limit, host, *results);
  }
  // The log lines after the three opening lines.
  std::vector<std::string> LinesAfterOpening() const {
    return {log.Lines.begin() + std::min<std::ptrdiff_t>(3, std::ssize(log.Lines)), log.Lines.end()};
  }

  RecordingLog log;
  EngineHost host;
  MininecEngine engine = MakeEngine();
  std::unique_ptr<CResult> results = std::make_unique<CResult>();
};

TEST_F(MininecEntries, RunWritesItsLinesInOrder) {
  auto model = MakeDipole(0.5, 1e-5, 21, 299.8);
  ASSERT_TRUE(Prepare(*model));
  ASSERT_TRUE(engine.Run(host, *results));
  const SourceResult& source = engine.Summary().Sources[0];
  const std::vector<std::string> expected = {
      "***_MININEC_***",
      "F = 299.800 MHz",
      "WL = 1.000(m)",
      "PULSES = 21",
      "Z1 = " + FormatComplex(source.ZRe, source.ZIm) + " Ohm",
      "FAR FIELD ...",
      "No FATAL ERROR(S)",
  };
  EXPECT_EQ(log.Lines, expected);
  // The source record and the results store.
  EXPECT_EQ(source.Valid, 1);
  EXPECT_FLOAT_EQ(source.VRe, 1.0f);
  EXPECT_NEAR(source.Swr, 2.18, 0.05);  // 77 + j42 ohm on 50 ohm: reflection 0.37
  EXPECT_EQ(results->CurrentsPresent, 1);
  EXPECT_FLOAT_EQ(results->Rows[0].ZRe, source.ZRe);
  EXPECT_FLOAT_EQ(results->Rows[0].Frequency, 299.8f);
  // The feed current is the largest; magnitudes carry the sign of the dominant part.
  EXPECT_FLOAT_EQ(std::fabs(results->Magnitudes[10]), std::abs(std::complex<float>(source.IRe, source.IIm)));
  EXPECT_EQ(results->LastPulse, 20);
  EXPECT_EQ(engine.Summary().Engine, EngineKind::Mininec);
  EXPECT_EQ(engine.Summary().SourceCount, 1);
}

TEST_F(MininecEntries, EveryLineGoesToTheHost) {
  // Whether the user sees them is the caller's choice (the engine layer's calculation log).
  auto model = MakeDipole(0.5, 1e-5, 21, 299.8);
  ASSERT_TRUE(Prepare(*model));
  ASSERT_TRUE(engine.Run(host, *results));
  ASSERT_FALSE(log.Lines.empty());
  EXPECT_EQ(log.Lines.front(), "***_MININEC_***");
  EXPECT_EQ(log.Lines.back(), "No FATAL ERROR(S)");
}

TEST_F(MininecEntries, FrequencyFallsBackToTheDesignFrequencyThenToOneMetre) {
  auto model = MakeDipole(0.5, 1e-5, 21, 0.0);
  model->DesignFrequency = 149.9;
  ASSERT_TRUE(Prepare(*model));
  EXPECT_EQ(log.Lines[1], "F = 149.900 MHz");
  EXPECT_EQ(log.Lines[2], "WL = 2.000(m)");
  model->DesignFrequency = 0.0;
  ASSERT_TRUE(Prepare(*model));
  EXPECT_EQ(log.Lines[1], "F = 0.000 MHz");
  EXPECT_EQ(log.Lines[2], "WL = 1.000(m)");
  EXPECT_FLOAT_EQ(engine.State().Wavelength, 1.0f);
}

TEST_F(MininecEntries, EachRefusalLogsItsMessage) {
  struct Case {
    const char* name;
    std::function<void(ANTDEF&)> change;
    int limit;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"zero-length wire", [](ANTDEF& m) { m.CalcWires[0].Z2 = m.CalcWires[0].Z1; }, kMininecPulseLimit,
       "ZERO LENGTH WIRE. (No.1)"},
      {"wire under the ground",
       [](ANTDEF& m) {
         m.Env.GroundType = GroundType::Perfect;
         m.CalcWires[0].Z2 = -0.5;
         m.CalcWires[0].Z1 = 0.0;
       },
       kMininecPulseLimit, "WIRE 1 IS UNDER GROUND. HEIGHT = -0.50 M"},
      {"more pulses than the limit", [](ANTDEF&) {}, 20, "PULSE NUMBER EXCEEDS DIMENSION (MAX=20)"},
      {"a limit beyond the most the engine takes",
       [](ANTDEF& m) { m.CalcWires[0].SegmentCount = m.Elements[0].I2 = kMininecPulseLimit + 1; }, 100000,
       "PULSE NUMBER EXCEEDS DIMENSION (MAX=8192)"},
      {"a second wire on the first, its ends exchanged",
       [](ANTDEF& m) {
         m.Elements[1] = m.Elements[0];
         m.Elements[1].I1 = 2;
         m.CalcWires[1] = m.CalcWires[0];
         m.CalcWires[1].ElementIndex = 1;
         std::swap(m.CalcWires[1].Z1, m.CalcWires[1].Z2);
         m.ElementCount = m.CalcWireCount = 2;
       },
       kMininecPulseLimit, "Wire 2 coincides with wire 1."},
      {"segments of half a millionth of a wavelength",
       [](ANTDEF& m) { m.CalcWires[0].Z1 = -5.5e-6, m.CalcWires[0].Z2 = 5.5e-6; },  // 22 segments: a free wire
       kMininecPulseLimit,
       "Wire 1 has segments 5e-07 wavelengths long; segments shorter than 1e-06 wavelengths are beyond the method."},
      {"a plane wave", [](ANTDEF& m) { m.Sources[0].I1 = 1; }, kMininecPulseLimit,
       "Source 1 is a plane wave (EX type 1), which this program does not calculate: it calculates voltage sources "
       "(EX types 0 and 5) only."},
      {"a current element", [](ANTDEF& m) { m.Sources[0].I1 = 4; }, kMininecPulseLimit,
       "Source 1 is a current element (EX type 4), which this program does not calculate: it calculates voltage "
       "sources (EX types 0 and 5) only."},
      {"65 sources", [](ANTDEF& m) { m.SourceCount = 65; }, kMininecPulseLimit, "NO. OF SOURCES EXCEEDS DIMENSION ..."},
      {"source beyond the wire", [](ANTDEF& m) { m.Sources[0].I3 = 99; }, kMininecPulseLimit,
       "PULSE NUMBER EXCEEDS NUMBER OF PULSES..."},
      {"source on a tag no wire has", [](ANTDEF& m) { m.Sources[0].I2 = 7; }, kMininecPulseLimit,
       "PULSE NUMBER EXCEEDS NUMBER OF PULSES..."},
      {"source past the model's segments", [](ANTDEF& m) { m.Sources[0].I2 = 0, m.Sources[0].I3 = 22; },
       kMininecPulseLimit, "PULSE NUMBER EXCEEDS NUMBER OF PULSES..."},
      {"load beyond the wire",
       [](ANTDEF& m) {
         AddLoad(m, LoadType::ResistanceReactance, 0, 0.5, 10.0);
         m.Loads[0].I3 = 40;
       },
       kMininecPulseLimit, "PULSE NUMBER EXCEEDS NUMBER OF PULSES..."},
  };
  for (const Case& c : cases) {
    MininecEngine fresh = MakeEngine();
    auto model = MakeDipole(0.5, 1e-5, 21, 299.8);
    c.change(*model);
    log.Lines.clear();
    EXPECT_FALSE(fresh.Prepare(*model, *RealWiresOf(*model), c.limit, host, *results)) << c.name;
    ASSERT_FALSE(log.Lines.empty()) << c.name;
    EXPECT_EQ(log.Lines.back(), c.message) << c.name;
    EXPECT_FALSE(fresh.Run(host, *results)) << c.name;
  }
}

TEST_F(MininecEntries, SourcesAndLoadsOnADisabledWireAreRefusedUnlessUnticked) {
  // Wire 2 is disabled: the build made no calculation wire of it.
  auto model = MakeModel({{0, 0, -0.25, 0, 0, 0.25, 1e-5, 21}, {1, 0, -0.25, 1, 0, 0.25, 1e-5, 21}}, 299.8);
  model->CalcWireCount = 1;
  AddSource(*model, 0, 0.5);
  AddSource(*model, 1, 0.5);
  EXPECT_FALSE(Prepare(*model));
  EXPECT_EQ(log.Lines.back(), "PULSE NUMBER EXCEEDS NUMBER OF PULSES...");
  model->Sources[1].Flag = 0;
  EXPECT_TRUE(Prepare(*model));
  AddLoad(*model, LoadType::ResistanceReactance, 1, 0.5, 10.0);
  EXPECT_FALSE(Prepare(*model));
  EXPECT_EQ(log.Lines.back(), "PULSE NUMBER EXCEEDS NUMBER OF PULSES...");
  model->Loads[0].Flag = 0;
  EXPECT_TRUE(Prepare(*model));
}

TEST_F(MininecEntries, RefusalsBeforeTheGeometryLeaveTheirLines) {
  auto model = MakeDipole(0.5, 1e-5, 21, 299.8);
  model->CalcWireCount = 0;  // every wire disabled
  EXPECT_FALSE(Prepare(*model));
  EXPECT_EQ(LinesAfterOpening(), std::vector<std::string>{"NUMBER OF PULSES IS ZERO..."});

  // A failed calculation-wire build stops the preparation before the geometry; its
  // messages are the log lines.
  MininecEngine failing(
      [](ANTDEF&, const CRealWires&) { return CalcWireOutcome{.Ok = false, .Messages = {"Too mauch wires!"}}; });
  log.Lines.clear();
  const auto dipole = MakeDipole(0.5, 1e-5, 21, 299.8);
  EXPECT_FALSE(failing.Prepare(*dipole, *RealWiresOf(*dipole), kMininecPulseLimit, host, *results));
  EXPECT_EQ(LinesAfterOpening(), std::vector<std::string>{"Too mauch wires!"});
  log.Lines.clear();
  EXPECT_FALSE(failing.Run(host, *results));
  EXPECT_EQ(log.Lines, std::vector<std::string>{"FATAL ERROR!!! TEST ANTENNA DEFINITION!"});

  // No enabled source: false, and the stored currents stay marked present.
  results->CurrentsPresent = 1;
  auto unticked = MakeDipole(0.5, 1e-5, 21, 299.8);
  unticked->Sources[0].Flag = 0;
  EXPECT_FALSE(Prepare(*unticked));
  EXPECT_EQ(results->CurrentsPresent, 1);
  auto none = MakeDipole(0.5, 1e-5, 21, 299.8);
  none->SourceCount = 0;
  EXPECT_FALSE(Prepare(*none));
  EXPECT_EQ(log.Lines.back(), "PULSES = 21");
}

TEST_F(MininecEntries, SolutionsWithoutMeaningFailWithTheFatalMessage) {
  const double infinity = std::numeric_limits<double>::infinity();
  struct Case {
    const char* name;
    std::function<void(ANTDEF&)> change;
  };
  // (A source of 0 V alone, with no current and no input power, is refused by the preparation.)
  const std::vector<Case> cases = {
      {"load of infinite resistance", [&](ANTDEF& m) { AddLoad(m, LoadType::ResistanceReactance, 0, 0.5, infinity); }},
      {"load of undefined reactance",
       [](ANTDEF& m) { AddLoad(m, LoadType::ResistanceReactance, 0, 0.5, 0.0, std::nan("")); }},
      {"wire of no radius", [](ANTDEF& m) { m.CalcWires[0].Radius = 0.0; }},
  };
  for (const Case& c : cases) {
    auto model = MakeDipole(0.5, 1e-5, 21, 299.8);
    c.change(*model);
    results->CurrentsPresent = 1;
    ASSERT_TRUE(Prepare(*model)) << c.name;
    EXPECT_FALSE(engine.Run(host, *results)) << c.name;
    EXPECT_EQ(log.Lines.back(), "FATAL ERROR!!! TEST ANTENNA DEFINITION!") << c.name;
    EXPECT_EQ(results->CurrentsPresent, 0) << c.name;
    EXPECT_EQ(engine.Cuts().VerticalCount(), 0) << c.name;
    std::vector<PatternPoint> grid(4);
    EXPECT_FALSE(engine.Pattern3D(10, 10, 2, 2, grid, {})) << c.name;
  }
}

TEST_F(MininecEntries, GroundWithoutPermittivityOrConductivityIsFatal) {
  auto model = MakeModel({{0, 0, 0, 0, 0, 0.25, 1e-5, 11}}, 299.8);
  model->Env.GroundType = GroundType::Mininec;
  model->Env.MediaMax = 1;
  model->Env.Media[0] = {0.0, 0.0, 0.0, 0.0};
  AddSource(*model, 0, 0.0);
  ASSERT_TRUE(Prepare(*model));
  EXPECT_FALSE(engine.Run(host, *results));
  EXPECT_EQ(log.Lines.back(), "FATAL ERROR!!! TEST ANTENNA DEFINITION!");
  EXPECT_EQ(engine.Cuts().VerticalCount(), 0);
}

TEST_F(MininecEntries, RunNeedsASuccessfulPreparation) {
  auto model = MakeDipole(0.5, 1e-5, 21, 299.8);
  ASSERT_TRUE(Prepare(*model));
  model->Sources[0].Flag = 0;
  EXPECT_FALSE(Prepare(*model));  // geometry and sources exist, but nothing drives them
  EXPECT_FALSE(engine.Run(host, *results));
}

TEST_F(MininecEntries, ALargerPulseLimitGrowsTheTables) {
  // A first preparation with a small limit must not hold a later, larger model back.
  ASSERT_TRUE(Prepare(*MakeDipole(0.5, 1e-5, 21, 299.8), 30));
  EXPECT_EQ(engine.AllocatedPulses(), 30);
  auto larger = MakeDipole(0.5, 1e-5, 41, 299.8);
  EXPECT_FALSE(Prepare(*larger, 30));
  EXPECT_EQ(log.Lines.back(), "PULSE NUMBER EXCEEDS DIMENSION (MAX=30)");
  ASSERT_TRUE(Prepare(*larger, 300));
  EXPECT_EQ(engine.AllocatedPulses(), 300);
  ASSERT_TRUE(engine.Run(host, *results));
  // A smaller limit keeps the tables and limits the geometry.
  ASSERT_TRUE(Prepare(*larger, 100));
  EXPECT_EQ(engine.AllocatedPulses(), 300);
  EXPECT_EQ(engine.State().PulseLimit, 100);

  engine.Release();
  EXPECT_EQ(engine.WorkingModel(), nullptr);
  EXPECT_FALSE(engine.Run(host, *results));
  // No more pulses than the results store has current slots.
  EXPECT_EQ(engine.Allocate(std::numeric_limits<int>::max()), kCurrentStoreCapacity);
  EXPECT_EQ(engine.Allocate(-5), 0);
}

TEST_F(MininecEntries, StopDuringFillOrFactorisationEndsTheRunWithoutResults) {
  // 21 pulses on one thread, which then does every row and block itself: the fill polls 21
  // times, then the factorisation once (one block of columns).
  engine.SetThreadSetting(1);
  for (const int stopAt : {3, 21, 22}) {
    auto model = MakeDipole(0.5, 1e-5, 21, 299.8);
    StoppingCheck stop(stopAt);
    host.stop = &stop;
    results->CurrentsPresent = 1;
    ASSERT_TRUE(Prepare(*model));
    EXPECT_FALSE(engine.Run(host, *results)) << stopAt;
    EXPECT_TRUE(engine.MininecCancelled());
    EXPECT_EQ(stop.Calls, stopAt);
    EXPECT_EQ(log.Lines.back(), "CALCULATION IS INTERRUPTED.");
    EXPECT_EQ(engine.State().SolutionState, kSolutionNone);
    EXPECT_EQ(engine.Cuts().VerticalCount(), 0);
    EXPECT_EQ(engine.Summary().Sources[0].Valid, 0);
    // The stop belongs to its call: the next run, with a token not set, completes.
    host.stop = nullptr;
    ASSERT_TRUE(Prepare(*model));
    EXPECT_TRUE(engine.Run(host, *results)) << stopAt;
    EXPECT_FALSE(engine.MininecCancelled());
  }
}

TEST_F(MininecEntries, AWireOfThousandsOfPulsesIsStoppedInTheFillsFirstPass) {
  // One wire of 3001 segments, ten wavelengths long: the fill's first pass, the pairs of pulses
  // on one wire, is half the matrix. Stopped at the first stop check, the run ends there,
  // before the bar has counted any row of the second pass.
  engine.SetThreadSetting(1);
  struct Bar : ProgressSink {
    void SetRange(int, int) override {}
    void SetPosition(int position) override { Highest = std::max(Highest, position); }
    int Highest = 0;
  } bar;
  auto model = MakeDipole(10.0, 1e-4, 3001, 299.8);
  StoppingCheck stop(1);
  host.stop = &stop;
  host.progress = &bar;
  ASSERT_TRUE(Prepare(*model));
  EXPECT_FALSE(engine.Run(host, *results));
  EXPECT_TRUE(engine.MininecCancelled());
  EXPECT_EQ(stop.Calls, 1);
  EXPECT_EQ(bar.Highest, 0);
  EXPECT_EQ(log.Lines.back(), "CALCULATION IS INTERRUPTED.");
}

TEST_F(MininecEntries, RunShowsItsStagesAndCountsTheFillRows) {
  // On one thread the calling thread fills every row itself: the bar counts each one.
  engine.SetThreadSetting(1);
  struct Bar : ProgressSink {
    void SetPhase(ProgressPhase phase) override {
      Events.push_back("phase " + std::to_string(static_cast<int>(phase)));
    }
    void SetRange(int low, int high) override {
      Events.push_back("range " + std::to_string(low) + ' ' + std::to_string(high));
    }
    void SetPosition(int position) override { Events.push_back(std::to_string(position)); }
    std::vector<std::string> Events;
  } bar;
  host.progress = &bar;
  auto model = MakeDipole(0.5, 1e-5, 21, 299.8);
  ASSERT_TRUE(Prepare(*model));
  ASSERT_TRUE(engine.Run(host, *results));
  std::vector<std::string> fill = {"phase 0", "range 0 21"};
  for (int row = 0; row <= 21; ++row) fill.push_back(std::to_string(row));
  ASSERT_GT(bar.Events.size(), fill.size());
  EXPECT_EQ(std::vector<std::string>(bar.Events.begin(), bar.Events.begin() + static_cast<long>(fill.size())), fill);
  EXPECT_EQ(bar.Events[fill.size()], "phase 1");  // the factorisation, then the cuts
  EXPECT_NE(std::find(bar.Events.begin(), bar.Events.end(), "phase 2"), bar.Events.end());
}

TEST_F(MininecEntries, StopDuringThePatternCutsKeepsNoPartialResults) {
  auto model = MakeDipole(0.5, 1e-5, 21, 299.8);
  StoppingCheck stop(21 + 1 + 1 + 100);  // fill, factorisation, vertical cut, 100 azimuths
  host.stop = &stop;
  ASSERT_TRUE(Prepare(*model));
  EXPECT_FALSE(engine.Run(host, *results));
  EXPECT_TRUE(engine.MininecCancelled());
  EXPECT_EQ(log.Lines.back(), "CALCULATION IS INTERRUPTED.");
  EXPECT_EQ(engine.Cuts().VerticalCount(), 0);
  EXPECT_EQ(engine.Cuts().HorizontalCount(), 0);
  EXPECT_EQ(results->CurrentsPresent, 0);
}

TEST_F(MininecEntries, GridNeedsASolutionAndMatchesTheCuts) {
  auto model = MakeDipole(0.5, 1e-5, 21, 299.8);
  model->Env.GroundType = GroundType::Perfect;
  model->Env.AntHeight = 1.0;
  std::vector<PatternPoint> grid(36 * 10);
  ASSERT_TRUE(Prepare(*model));
  EXPECT_FALSE(engine.Pattern3D(10, 10, 36, 10, grid, {}));  // prepared, not yet run
  ASSERT_TRUE(engine.Run(host, *results));
  EXPECT_FALSE(engine.Pattern3D(10, 10, 36, 11, grid, {}));  // the array is too small

  struct Progress : ProgressSink {
    void SetRange(int, int) override {}
    void SetPosition(int position) override { Positions.push_back(position); }
    std::vector<int> Positions;
  } progress;
  EngineHost gridHost;
  gridHost.progress = &progress;
  ASSERT_TRUE(engine.Pattern3D(10, 10, 36, 10, grid, gridHost));
  EXPECT_EQ(progress.Positions.size(), 36u);
  EXPECT_EQ(progress.Positions.back(), 35);
  // Cut k at azimuth 10 k, direction j at zenith angle 90 - 10 j: elevation 10 j.
  const PatternPoint& point = grid[3 * 10 + 2];
  EXPECT_DOUBLE_EQ(point.Azimuth, 30.0);
  EXPECT_DOUBLE_EQ(point.FirstAngle, 70.0);
  // Azimuth 0: the vertical cut over ground holds elevation e at point e.
  for (int j = 0; j < 10; ++j) {
    EXPECT_NEAR(grid[static_cast<std::size_t>(j)].GainTotal,
                engine.Cuts().Vertical[static_cast<std::size_t>(10 * j)].GainTotal, 1e-9);
  }
  double best = -999.0;
  for (const PatternPoint& p : grid) best = std::max(best, p.GainTotal);
  EXPECT_DOUBLE_EQ(engine.MininecPeakGain(), best);

  StoppingCheck stop(5);
  gridHost.stop = &stop;
  EXPECT_FALSE(engine.Pattern3D(10, 10, 36, 10, grid, gridHost));
  EXPECT_TRUE(engine.MininecCancelled());
}

}  // namespace
}  // namespace vorlix::test
