// Wires to pulses: connections, ground junctions, points, and where sources and loads land.
#include "mininec/mininec_geometry.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "mininec/mininec_loads.h"
#include "mininec/mininec_solution.h"
#include "mininec_fixture.h"

namespace vorlix::test {
namespace {

struct Geometry {
  explicit Geometry(const std::vector<WireSpec>& wires, int groundType = GroundType::FreeSpace)
      : model(MakeModel(wires, 299.8)) {
    model->Env.GroundType = groundType;
    state.SetFrequency(299.8f);
    state.PulseLimit = kMininecPulseLimit;
    SetupGroundMedia(state, *model);
    built = WiresToPulses(state, *model, {});
    if (built) MapPulses(state, *model);
  }
  std::unique_ptr<ANTDEF> model;
  MininecState state;
  bool built = false;
};

TEST(MininecGeometry, FreeWireGetsOneMoreSegmentAndAPulsePerSegment) {
  Geometry g({{0, 0, 0, 1, 0, 0, 1e-3, 10}});
  ASSERT_TRUE(g.built);
  EXPECT_EQ(g.model->CalcWires[0].SegmentCount, 11);
  ASSERT_EQ(g.state.PulseCount(), 10);
  for (const PulseConnection& p : g.state.Pulses) EXPECT_EQ(p.C1 + p.C2, 2);
  // Points: end 1, ten pulse centres, end 2.
  ASSERT_EQ(g.state.Points.size(), 12u);
  EXPECT_FLOAT_EQ(g.state.Point(g.state.CentrePoint(0))[0], 1.0f / 11.0f);
  EXPECT_EQ(g.model->CalcWires[0].FirstPulse, 1);
  EXPECT_EQ(g.model->CalcWires[0].FirstPoint, 2);
  EXPECT_EQ(g.model->CalcWires[0].LastPoint, 11);
}

TEST(MininecGeometry, JunctionBelongsToTheLaterWire) {
  Geometry g({{0, 0, 0, 1, 0, 0, 1e-3, 10}, {1, 0, 0, 1, 1, 0, 1e-3, 10}});
  ASSERT_TRUE(g.built);
  const MininecWire& second = g.state.Wire(2);
  EXPECT_EQ(second.Code1, 1);  // its end 1 meets the other end (end 2) of wire 1
  EXPECT_EQ(second.Code2, 0);
  EXPECT_EQ(g.model->CalcWires[1].SegmentCount, 10);
  ASSERT_EQ(g.state.PulseCount(), 20);
  const PulseConnection& junction = g.state.Pulses[10];
  EXPECT_EQ(junction.C1, 1);
  EXPECT_EQ(junction.C2, 2);
  // The junction pulse's first half reaches back along wire 1 by one of its segments.
  const Vec3D& outer = g.state.Point(g.state.CentrePoint(10) - 1);
  EXPECT_FLOAT_EQ(outer[0], 1.0f - 1.0f / 11.0f);
  EXPECT_FLOAT_EQ(outer[1], 0.0f);
  // Junction records make the two wires adjacent for the near terms.
  EXPECT_EQ(g.state.Wire(1).Junction2, g.state.Wire(2).Junction1);
}

TEST(MininecGeometry, SameNamedEndsMeetWithANegativeCode) {
  Geometry g({{0, 0, 0, 1, 0, 0, 1e-3, 4}, {0, 0, 0, 0, 1, 0, 1e-3, 4}, {2, 0, 0, 1, 0, 0, 1e-3, 4}});
  ASSERT_TRUE(g.built);
  EXPECT_EQ(g.state.Wire(2).Code1, -1);
  EXPECT_EQ(g.state.Wire(3).Code2, -1);
  // Going onto wire 1 from its own end 1 runs along +direction of wire 1.
  const int junction = g.state.Wire(2).PulsesBefore;
  EXPECT_FLOAT_EQ(g.state.Point(g.state.CentrePoint(junction) - 1)[0], 0.2f);
}

TEST(MininecGeometry, WireStandingOnTheGroundHasAGroundJunctionPulse) {
  Geometry g({{0, 0, 5e-7, 0, 0, 1, 1e-3, 10}}, GroundType::Perfect);  // 5e-7 counts as 0
  ASSERT_TRUE(g.built);
  const MininecWire& wire = g.state.Wire(1);
  EXPECT_EQ(wire.Code1, -1);
  EXPECT_EQ(wire.GroundFlag, -1);
  EXPECT_EQ(g.model->CalcWires[0].SegmentCount, 10);  // not free: no extra segment
  ASSERT_EQ(g.state.PulseCount(), 10);
  EXPECT_EQ(g.state.Pulses[0].C1, -1);
  EXPECT_EQ(g.state.Pulses[0].C2, 1);
  EXPECT_TRUE(g.state.Pulses[0].AtGround());
  // The first half of that pulse is the image of the wire's first half-segment.
  EXPECT_FLOAT_EQ(g.state.Point(g.state.CentrePoint(0) - 1)[2], -0.1f);
  // The same wire in free space stays free.
  Geometry free({{0, 0, 5e-7, 0, 0, 1, 1e-3, 10}});
  EXPECT_EQ(free.state.Wire(1).Code1, 0);
}

TEST(MininecGeometry, AddedHeightLiftsTheWiresOverGroundOnly) {
  Geometry overGround({{0, 0, 0, 0, 0, 1, 1e-3, 4}}, GroundType::Perfect);
  EXPECT_EQ(overGround.state.Wire(1).Code1, -1);
  auto lifted = MakeModel({{0, 0, 0, 0, 0, 1, 1e-3, 4}}, 299.8);
  lifted->Env.GroundType = GroundType::Perfect;
  lifted->Env.AntHeight = 2.0;
  AddSource(*lifted, 0, 0.5);
  MininecEngine engine = MakeEngine();
  auto results = std::make_unique<CResult>();
  ASSERT_TRUE(engine.Prepare(*lifted, *RealWiresOf(*lifted), kMininecPulseLimit, {}, *results));
  EXPECT_FLOAT_EQ(engine.State().Wire(1).End1[2], 2.0f);
  EXPECT_EQ(engine.State().Wire(1).Code1, 0);
}

TEST(MininecGeometry, RealGroundZonesFromTheModel) {
  auto model = MakeModel({{0, 0, 1, 0, 0, 2, 1e-3, 4}}, 299.8);
  model->Env.GroundType = GroundType::Mininec;
  model->Env.MediaMax = 2;
  model->Env.Media[0] = {13.0, 0.005, 0.0, 0.0};
  model->Env.Media[1] = {5.0, 0.001, 30.0, -1.0};
  MininecState state;
  SetupGroundMedia(state, *model);
  EXPECT_EQ(state.GroundSign, -1);
  ASSERT_EQ(state.Zones.size(), 2u);
  EXPECT_EQ(state.Zones[0].Edge, 1e6);  // an edge of 0 reaches everywhere
  EXPECT_EQ(state.Zones[1].Height, -1.0);
  model->Env.GroundType = GroundType::Perfect;
  SetupGroundMedia(state, *model);
  EXPECT_TRUE(state.Zones.empty());
}

TEST(MininecGeometry, SourceKeepsItsPlaceAlongTheWireHoweverItIsCut) {
  // One real wire as one calculation wire: the centre pulse, not the first.
  Geometry whole({{0, 0, -0.25, 0, 0, 0.25, 1e-5, 21}});
  EXPECT_EQ(PositionToPulse(whole.state, *whole.model, 0, 0.5), 11);
  EXPECT_EQ(PositionToPulse(whole.state, *whole.model, 0, 0.0), 1);
  EXPECT_EQ(PositionToPulse(whole.state, *whole.model, 0, 1.0), 21);
  EXPECT_EQ(PositionToPulse(whole.state, *whole.model, 0, 1.5), 0);
  EXPECT_EQ(PositionToPulse(whole.state, *whole.model, 1, 0.5), 0);  // no such element

  // The same real wire cut into end parts and a middle part: the source lands on the
  // middle wire's centre pulse.
  Geometry cut(
      {{0, 0, -0.25, 0, 0, -0.2, 1e-5, 2}, {0, 0, -0.2, 0, 0, 0.2, 1e-5, 16}, {0, 0, 0.2, 0, 0, 0.25, 1e-5, 2}});
  for (CALCWIRE& calc : cut.model->CalcWires) calc.ElementIndex = 0;
  const int pulse = PositionToPulse(cut.state, *cut.model, 0, 0.5);
  EXPECT_GT(pulse, cut.state.Wire(2).PulsesBefore);
  EXPECT_LE(pulse, cut.state.Wire(2).PulsesUpTo);
  EXPECT_NEAR(cut.state.Point(cut.state.CentrePoint(pulse - 1))[2], 0.0f, 1e-6f);
}

// Segment s of a wire of N segments is pulse s of the free wire's N (its N + 1 segments'
// junctions); a lumped load covers each segment of its range, on a tag or on tag 0.
TEST(MininecGeometry, SourcesAndLoadsSitOnThePulsesOfTheirSegments) {
  Geometry g({{0, 0, 0, 1, 0, 0, 1e-3, 9}});
  AddSource(*g.model, 0, 0.5);
  AddLoad(*g.model, LoadType::RlcSeries, 0, 0.0, 10.0).I3 = 3;
  ANTCARD& table = AddLoad(*g.model, LoadType::ValueTable, 0, 0.0, 0.0);
  table.I3 = 7;
  table.I4 = 1;  // one row of coefficients
  g.model->LoadTables[1].FirstColumn[0] = g.model->LoadTables[1].SecondColumn[0] = 1.0;
  ANTCARD& range = AddLoad(*g.model, LoadType::ResistanceReactance, 0, 0.0, 10.0);
  range.I2 = 0;
  range.I3 = 4;
  range.I4 = 5;
  ANTCARD& distributed = AddLoad(*g.model, LoadType::RlcPerMetreSeries, 0, 0.0, 1.0);
  distributed.I3 = 9;  // the last segment: its pulse and the wire's free end
  const auto wires = RealWiresOf(*g.model);
  PlaceSources(g.state, *g.model, *wires);
  EXPECT_EQ(g.model->Sources[0].I5, 5);
  ASSERT_TRUE(SetupLoads(g.state, *g.model, *wires, {}));
  std::vector<int> pulses;
  for (const MininecLoad& load : g.state.Loads) pulses.push_back(load.Pulse);
  EXPECT_EQ(pulses, (std::vector<int>{3, 7, 4, 5, 9}));
}

// At a joined end a segment's centre lies midway between two pulses: the one nearer the wire's
// end is taken, at either end, so a source on the end segment is fed at the junction whichever
// way the wire runs (Reverse keeps the feed). The later wire carries the junction pulse.
TEST(MininecGeometry, ASegmentMidwayBetweenTwoPulsesTakesTheOneNearerTheWiresEnd) {
  const WireSpec earlier{2, 0, 0, 3, 0, 0, 1e-3, 4};
  for (const bool reversed : {false, true}) {
    SCOPED_TRACE(reversed ? "joined at its end 1" : "joined at its end 2");
    Geometry g({earlier, reversed ? WireSpec{2, 0, 0, 1, 0, 0, 1e-3, 4} : WireSpec{1, 0, 0, 2, 0, 0, 1e-3, 4}});
    ASSERT_TRUE(g.built);
    ASSERT_EQ(g.model->CalcWires[1].SegmentCount, 4);  // the pulses lie on the segments' ends
    const int pulse = SegmentToPulse(g.state, *g.model, 1, reversed ? 1 : 4);
    ASSERT_GT(pulse, 0);
    EXPECT_FLOAT_EQ(g.state.Point(g.state.CentrePoint(pulse - 1))[0], 2.0f);
    // The next pulse inward lies as near the segment's centre (1.875 m).
    bool inward = false;
    for (int p = g.state.Wire(2).PulsesBefore; p < g.state.Wire(2).PulsesUpTo; ++p)
      inward = inward || g.state.Point(g.state.CentrePoint(p))[0] == 1.75f;
    EXPECT_TRUE(inward);
  }
}

// A lumped load on a range of a wire the model gives far more segments than the engine has
// pulses: the segments each pulse carries make one record that counts them, as many as
// taking segment by segment puts there, and no more records than pulses, whatever the count.
TEST(MininecGeometry, ALumpedLoadOnManySegmentsIsOneRecordAPulse) {
  for (const int segments : {97, 99999, 999999999}) {
    SCOPED_TRACE(segments);
    Geometry g({{0, 0, 0, 1, 0, 0, 1e-3, 9}});
    g.model->Elements[0].I2 = segments;  // the model's count; the engine's wire keeps its 9
    ANTCARD& load = AddLoad(*g.model, LoadType::ResistanceReactance, 0, 0.0, 50.0);
    load.I2 = 1;
    load.I3 = 2;  // all but the first and the last segment
    load.I4 = segments - 1;
    ASSERT_TRUE(SetupLoads(g.state, *g.model, *RealWiresOf(*g.model), {}));
    ASSERT_LE(g.state.Loads.size(), static_cast<std::size_t>(g.state.PulseCount()));
    std::vector<PulseRun> runs;
    long long counted = 0;
    for (const MininecLoad& each : g.state.Loads) {
      runs.push_back({each.Pulse, each.Segments});
      counted += each.Segments;
    }
    EXPECT_EQ(counted, segments - 2);
    if (segments > 99999) continue;  // segment by segment takes too long beyond
    std::vector<PulseRun> one_by_one;
    for (int segment = 2; segment < segments; ++segment) {
      const int pulse = SegmentToPulse(g.state, *g.model, 0, segment);
      if (one_by_one.empty() || one_by_one.back().Pulse != pulse) one_by_one.push_back({pulse, 0});
      ++one_by_one.back().Segments;
    }
    EXPECT_EQ(runs, one_by_one);
  }
}

TEST(MininecGeometry, PulseLimitCountsEveryWire) {
  std::vector<WireSpec> wires;
  for (int i = 0; i < 30; ++i) wires.push_back({0, double(i), 0, 0, double(i), 1, 1e-3, 1});
  auto model = MakeModel(wires, 299.8);
  MininecState state;
  state.SetFrequency(299.8f);
  state.PulseLimit = 29;  // 30 single-segment free wires: 2 segments and 1 pulse each
  EXPECT_FALSE(WiresToPulses(state, *model, {}));
  state.PulseLimit = 30;
  auto again = MakeModel(wires, 299.8);
  ASSERT_TRUE(WiresToPulses(state, *again, {}));
  EXPECT_EQ(state.Points.size(), 30u * 3u);  // more points than pulses

  // A free wire of the largest count an integer holds is refused before it gets one more.
  auto huge = MakeModel({{0, 0, 0, 0, 0, 1, 1e-3, std::numeric_limits<int>::max()}}, 299.8);
  EXPECT_FALSE(WiresToPulses(state, *huge, {}));
  EXPECT_EQ(huge->CalcWires[0].SegmentCount, std::numeric_limits<int>::max());
}

TEST(MininecGeometry, RealWiresCoincideWhenBothEndsAgreeInEitherOrderOrOneLiesAlongTheOther) {
  const WireSpec a{0, 0, -0.25, 0, 0, 0.25, 1e-3, 9}, a_reversed{0, 0, 0.25, 0, 0, -0.25, 1e-3, 9};
  const WireSpec b{0.3, 0, -0.25, 0.3, 0, 0.25, 1e-3, 9};
  struct Case {
    const char* name;
    std::vector<WireSpec> wires;
    std::vector<int> elements;                // of each calculation wire; empty: one each
    std::optional<std::pair<int, int>> pair;  // later, earlier element
  };
  const std::vector<Case> cases = {
      {"the same wire twice", {a, a}, {}, std::pair{1, 0}},
      {"the second one reversed and thicker", {a, {0, 0, 0.25, 0, 0, -0.25, 2e-3, 5}}, {}, std::pair{1, 0}},
      {"the first pair by its later wire", {b, a, a_reversed, b}, {}, std::pair{2, 1}},
      {"one cut into three pieces, the other whole",
       {{0, 0, -0.25, 0, 0, -0.2, 1e-3, 2}, {0, 0, -0.2, 0, 0, 0.2, 1e-3, 8}, {0, 0, 0.2, 0, 0, 0.25, 1e-3, 2}, a},
       {0, 0, 0, 1},
       std::pair{1, 0}},
      {"shifted by two radii", {a, {0.002, 0, -0.25, 0.002, 0, 0.25, 1e-3, 9}}, {}, std::nullopt},
      {"one end shared", {a, {0, 0, -0.25, 0, 0.5, 0, 1e-3, 9}}, {}, std::nullopt},
      {"going on from it in line", {a, {0, 0, 0.25, 0, 0, 0.5, 1e-3, 9}}, {}, std::nullopt},
      {"along half of it", {a, {0, 0, -0.25, 0, 0, 0, 1e-3, 9}}, {}, std::pair{1, 0}},
      {"along its middle, half a radius off its axis",
       {a, {5e-4, 0, -0.1, 5e-4, 0, 0.1, 1e-3, 9}},
       {},
       std::pair{1, 0}},
      {"an arc's piece along the other",
       {{0, 0, -0.25, 0, 0, 0, 1e-3, 4}, {0, 0, 0, 0.2, 0, 0.2, 1e-3, 4}, {0, 0, -0.1, 0, 0, 0.1, 1e-3, 4}},
       {0, 0, 1},
       std::pair{1, 0}},
      {"crossing at the centres", {a, {0, -0.25, 0, 0, 0.25, 0, 1e-3, 9}}, {}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto model = MakeModel(c.wires, 299.8);
    for (std::size_t w = 0; w < c.elements.size(); ++w) model->CalcWires[w].ElementIndex = c.elements[w];
    MininecState state;
    state.SetFrequency(299.8f);
    state.PulseLimit = kMininecPulseLimit;
    SetupGroundMedia(state, *model);
    ASSERT_TRUE(WiresToPulses(state, *model, {}));
    const std::optional<CoincidentWires> found = FindCoincidentWires(state, *model);
    ASSERT_EQ(found.has_value(), c.pair.has_value());
    if (found) {
      EXPECT_EQ(std::pair(found->Element, found->Earlier), *c.pair);
    }
  }
}

TEST(MininecSolution, CoincidentWiresLeaveTheMatrixSingularToWorkingPrecision) {
  // Two dipoles, each cut into three calculation wires as graded segmentation cuts them,
  // the second x metres beside the first. In one place their pulses have equal potential
  // integrals, so equal rows; what the elimination leaves of the second is rounding,
  // which a run must not solve into currents. Ten radii apart the equations are solved.
  auto factored = [](double x) {
    std::vector<WireSpec> wires;
    for (double offset : {0.0, x}) {
      wires.push_back({offset, 0, -0.25, offset, 0, -0.2, 1e-3, 2});
      wires.push_back({offset, 0, -0.2, offset, 0, 0.2, 1e-3, 8});
      wires.push_back({offset, 0, 0.2, offset, 0, 0.25, 1e-3, 2});
    }
    Geometry g(wires);
    EXPECT_TRUE(g.built);
    const auto n = static_cast<std::size_t>(g.state.PulseCount());
    g.state.Matrix.assign(n * n, ComplexD(0.0));
    EXPECT_EQ(FillMatrix(g.state, {}, 1), SolveStep::Done);
    return FactorMatrix(g.state, {}, 1);
  };
  EXPECT_EQ(factored(0.0), SolveStep::Singular);
  EXPECT_EQ(factored(0.01), SolveStep::Done);
}

TEST(MininecSolution, PivotTiePicksTheLaterRow) {
  // Column-major: rows (1, 2) and (j, 3).
  MininecState state;
  state.Pulses.assign(2, {1, 1});
  state.Matrix = {ComplexD(1.0), ComplexD(0.0, 1.0), ComplexD(2.0), ComplexD(3.0)};
  ASSERT_EQ(FactorMatrix(state, {}, 1), SolveStep::Done);
  EXPECT_EQ(state.Pivots[0], 1);
  EXPECT_EQ(state.Matrix[0], ComplexD(0.0, 1.0));

  // Rows (1, 2) and (2, 4); then a zero first column.
  state.Matrix = {ComplexD(1.0), ComplexD(2.0), ComplexD(2.0), ComplexD(4.0)};
  EXPECT_EQ(FactorMatrix(state, {}, 1), SolveStep::Singular);
  state.Matrix = {ComplexD(0.0), ComplexD(0.0), ComplexD(2.0), ComplexD(4.0)};
  EXPECT_EQ(FactorMatrix(state, {}, 1), SolveStep::Singular);
}

}  // namespace
}  // namespace vorlix::test
