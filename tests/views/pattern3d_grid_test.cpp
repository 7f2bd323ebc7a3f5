// The 3-D grid: the shapes asked of the engine, the rearrangement into rings, what a failed
// or stopped computation leaves, and the pattern of real MININEC runs laid out as rings.
#include "model/results/pattern3d_grid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <numbers>

#include "model/wires/real_wires.h"
#include "platform/core/text_lines.h"
#include "tests/views/pattern3d_fixture.h"
#include "views/pattern3d_source.h"

namespace vorlix {
namespace {

using test::Direction;
using test::FromElevation;
using test::Pattern3DMininecTest;
using test::RecordingSource;

constexpr double kDegree = std::numbers::pi / 180.0;

TEST(Pattern3DGridTest, ShapesAndRingLayoutFollowTheStepsAndTheRunsGround) {
  struct Case {
    bool free_space;
    int ev_step, az_step;
    int cuts, cut_points, rings, ring_points;
  };
  const Case cases[] = {
      {true, 1, 1, 181, 361, 182, 361}, {false, 10, 10, 19, 19, 10, 37}, {true, 2, 2, 91, 181, 92, 181},
      {false, 2, 2, 91, 91, 46, 181},   {true, 10, 5, 37, 37, 20, 73},   {false, 5, 1, 181, 37, 19, 361},
      {true, 0, 0, 91, 181, 92, 181},  // a stored 0 reads as the default 2
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.free_space ? "free space " : "ground ") << c.ev_step << "/" << c.az_step);
    Pattern3DViewData data;
    data.EvStep = c.ev_step;
    data.AzStep = c.az_step;
    RecordingSource source(c.free_space);
    ASSERT_TRUE(ComputePattern3DGrid(data, source, 4, {}));
    EXPECT_EQ(source.Asked.CutCount, c.cuts);
    EXPECT_EQ(source.Asked.CutPointCount, c.cut_points);
    EXPECT_EQ(source.RawSizeGiven, static_cast<std::size_t>(c.cuts * c.cut_points));
    ASSERT_EQ(data.Shape.RingCount, c.rings);
    ASSERT_EQ(data.Shape.RingPointCount, c.ring_points);
    ASSERT_EQ(data.GridPoints.size(), static_cast<std::size_t>(c.rings * c.ring_points));
    EXPECT_TRUE(data.GridReady);
    EXPECT_EQ(data.PeakGain, 7.5);
    EXPECT_EQ(data.RunNumber, 4);

    const int s = data.Shape.EvStep;
    const int upper = 90 / s + 1;
    for (int r = 0; r < c.rings; ++r) {
      // Upper rings (and every ring over ground) at r x s; lower ring q at q x s - 180, which
      // is the direction at elevation -q x s seen from the opposite azimuth.
      const double elevation = r < upper ? r * s : (r - upper) * s - 180.0;
      for (int i = 0; i < c.ring_points; ++i) {
        const PatternPoint& p = data.GridPoints[static_cast<std::size_t>(r * c.ring_points + i)];
        ASSERT_DOUBLE_EQ(p.FirstAngle, elevation) << r << "," << i;
        ASSERT_DOUBLE_EQ(p.Azimuth, i * data.Shape.AzStep) << r << "," << i;
        // The point is the engine's point of that very direction.
        const Direction d = FromElevation(p.FirstAngle, p.Azimuth);
        ASSERT_NEAR(d.x, p.GainH, 1e-9) << r << "," << i;
        ASSERT_NEAR(d.y, p.GainV, 1e-9) << r << "," << i;
        ASSERT_NEAR(d.z, p.GainTotal, 1e-9) << r << "," << i;
      }
    }
    // The raw cuts now carry elevations: 0 up over the zenith to 180 (360 over free space).
    EXPECT_EQ(data.RawPoints.front().FirstAngle, 0.0);
    EXPECT_EQ(data.RawPoints[static_cast<std::size_t>(c.cut_points - 1)].FirstAngle, c.free_space ? 360.0 : 180.0);
  }
}

TEST(Pattern3DGridTest, StepsOtherThanTheFourChoicesReadAsTwo) {
  for (const int step : {0, -1, 3, 4, 7, 45, 90, 1000}) EXPECT_EQ(ValidPattern3DStep(step), 2) << step;
  for (const int step : kPattern3DSteps) EXPECT_EQ(ValidPattern3DStep(step), step);
}

TEST(Pattern3DGridTest, AStoppedComputationLeavesNoHalfGridAndAKeptGridBelongsToItsRun) {
  Pattern3DViewData data;
  RecordingSource source(true);
  ASSERT_TRUE(ComputePattern3DGrid(data, source, 1, {}));
  EXPECT_TRUE(Pattern3DGridCurrent(data, 1));
  EXPECT_FALSE(Pattern3DGridCurrent(data, 2));  // a grid of an earlier run is computed anew
  data.EvStep = 5;
  EXPECT_FALSE(Pattern3DGridCurrent(data, 1));  // so is one of other steps

  source.StopAtCut = 30;
  EXPECT_FALSE(ComputePattern3DGrid(data, source, 2, {}));
  EXPECT_FALSE(data.GridReady);
  EXPECT_TRUE(data.RawPoints.empty());
  EXPECT_TRUE(data.GridPoints.empty());
  EXPECT_FALSE(Pattern3DGridCurrent(data, 2));
  EXPECT_FALSE(Pattern3DGridCurrent(data, 1));

  Pattern3DViewData short_raw;
  short_raw.Shape = MakePattern3DShape(2, 2, false);
  short_raw.RawPoints.resize(10);
  EXPECT_FALSE(BuildPatternGrid(short_raw));  // never reads past what the engine gave
  EXPECT_FALSE(short_raw.GridReady);
}

TEST_F(Pattern3DMininecTest, NecGridHasTheMininecShapeAndRingsAndTheSameGains) {
  struct Case {
    const char* name;
    std::int32_t ground;
    double height;  // m, of the horizontal half-wave dipole along X
  };
  const Case cases[] = {{"free space", GroundType::FreeSpace, 0.0}, {"perfect ground", GroundType::Perfect, 0.5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    model->Env.GroundType = c.ground;
    AddDipole(0.24, 0.0, c.height);
    Pattern3DViewData mininec;
    ASSERT_TRUE(RunGrid(mininec));
    engine.Release();

    Nec2CalculationEngine nec;
    ASSERT_TRUE(Run(nec));
    Pattern3DViewData grid;
    const auto source = MakeLentEngineGridSource(EngineKind::Nec2, FreeSpace());
    source->UseLentEngine(&nec);
    ASSERT_TRUE(ComputePattern3DGrid(grid, *source, 1, {}));
    nec.Release();

    ASSERT_TRUE(grid.GridReady && grid.FromNec);
    EXPECT_EQ(grid.Shape.FreeSpace, c.ground == GroundType::FreeSpace);
    EXPECT_EQ(grid.Shape.CutCount, mininec.Shape.CutCount);
    EXPECT_EQ(grid.Shape.CutPointCount, mininec.Shape.CutPointCount);
    EXPECT_EQ(grid.Shape.RingCount, mininec.Shape.RingCount);
    EXPECT_EQ(grid.Shape.RingPointCount, mininec.Shape.RingPointCount);
    ASSERT_EQ(grid.GridPoints.size(), mininec.GridPoints.size());
    ASSERT_EQ(grid.RawPoints.size(), mininec.RawPoints.size());
    // Pulses in single precision against sinusoids in double, on the same 21 segments: the gain
    // sees the two current models only through the current's shape and the feed resistance
    // (the input power). On this thin dipole they agree within 0.01 dB; 0.3 dB allows the few
    // per cent by which the feed resistances of the two models part on coarser wires (the
    // ring layout itself is checked exactly through the angles).
    // Within 10 dB of the peak only: towards the nulls both gains hang on small residual
    // currents and steep slopes.
    constexpr double kEnginesAgree = 0.3;  // dB
    EXPECT_NEAR(grid.PeakGain, mininec.PeakGain, kEnginesAgree);
    int compared = 0;
    for (std::size_t i = 0; i < grid.GridPoints.size(); ++i) {
      const PatternPoint& n = grid.GridPoints[i];
      const PatternPoint& m = mininec.GridPoints[i];
      // The same direction at the same place of the same ring: the engines' angles differ
      // only by the rounding of their own angle sums.
      ASSERT_NEAR(n.FirstAngle, m.FirstAngle, 1e-6) << i;
      ASSERT_NEAR(n.Azimuth, m.Azimuth, 1e-6) << i;
      if (m.GainTotal < mininec.PeakGain - 10.0) continue;
      EXPECT_NEAR(n.GainTotal, m.GainTotal, kEnginesAgree) << i;
      ++compared;
    }
    EXPECT_GT(compared, 1000);
    for (std::size_t i = 0; i < grid.RawPoints.size(); ++i)
      ASSERT_NEAR(grid.RawPoints[i].FirstAngle, mininec.RawPoints[i].FirstAngle, 1e-6) << i;  // elevations now
    TearDown();
  }
}

TEST_F(Pattern3DMininecTest, HorizontalDipoleFollowsTheHalfWavePatternInUpperAndLowerRings) {
  AddDipole(0.24, 0.0);  // along X
  Pattern3DViewData data;
  ASSERT_TRUE(RunGrid(data));
  const Pattern3DShape& shape = data.Shape;
  ASSERT_TRUE(shape.FreeSpace);
  int compared = 0;
  double worst = 0.0;
  for (int r = 0; r < shape.RingCount; ++r) {
    for (int i = 0; i < shape.RingPointCount; ++i) {
      const PatternPoint& p = data.GridPoints[static_cast<std::size_t>(r * shape.RingPointCount + i)];
      const Direction d = FromElevation(p.FirstAngle, p.Azimuth);
      const double cos_psi = d.x;  // angle from the wire
      const double sin_psi = std::sqrt(std::max(0.0, 1.0 - cos_psi * cos_psi));
      if (sin_psi < std::sin(30.0 * kDegree)) continue;  // within 60 degrees of broadside only
      const double ideal = std::cos(90.0 * kDegree * cos_psi) / sin_psi;
      const double ideal_db = 10.0 * std::log10(ideal * ideal);
      worst = std::max(worst, std::fabs((p.GainTotal - data.PeakGain) - ideal_db));
      ++compared;
    }
  }
  EXPECT_GT(compared, 10000);
  // The sinusoidal current behind the formula differs from the computed one by the end
  // effect of a 0.48 wavelength wire of finite radius; 60 degrees off broadside (where the
  // ideal pattern is -6.0 dB) this moves the relative gain by up to 0.075 dB here; the
  // single-precision engine adds less than 0.01 dB.
  EXPECT_LT(worst, 0.1);
  EXPECT_NEAR(data.PeakGain, 2.15, 0.1);  // a half-wave dipole's directivity, 2.15 dBi
}

TEST_F(Pattern3DMininecTest, RingZeroIsTheHorizontalCutAndAzimuthsZeroAnd180TheVerticalCut) {
  AddDipole(0.24, 0.0);
  Pattern3DViewData data;
  ASSERT_TRUE(RunGrid(data));
  const Pattern3DShape& shape = data.Shape;
  const PatternCuts& cuts = lastRun.Cuts;
  // Same currents and the same direction: only single-precision trigonometry of angles that
  // differ by whole turns tells them apart.
  constexpr double kSameDirection = 1e-3;  // dB
  for (int i = 0; i < shape.RingPointCount; ++i)
    EXPECT_NEAR(data.GridPoints[static_cast<std::size_t>(i)].GainTotal,
                cuts.Horizontal[static_cast<std::size_t>(i * shape.AzStep)].GainTotal, kSameDirection)
        << i;
  // The vertical cut over free space: point i at zenith angle -90 - i, azimuth 0.
  const int last_cut = shape.CutCount - 1;  // azimuth 180
  for (int j = 0; j < shape.CutPointCount; ++j) {
    const int elevation = j * shape.EvStep;  // raw first angles are elevations now
    const auto vertical = [&](int i) { return cuts.Vertical[static_cast<std::size_t>(((i % 360) + 360) % 360)]; };
    EXPECT_NEAR(data.RawPoints[static_cast<std::size_t>(j)].GainTotal, vertical(elevation + 180).GainTotal,
                kSameDirection)
        << j;
    EXPECT_NEAR(data.RawPoints[static_cast<std::size_t>(last_cut * shape.CutPointCount + j)].GainTotal,
                vertical(360 - elevation).GainTotal, kSameDirection)
        << j;
  }
}

TEST_F(Pattern3DMininecTest, VerticalDipoleGivesRingsOfConstantGain) {
  AddDipole(0.0, 0.24);
  Pattern3DViewData data;
  ASSERT_TRUE(RunGrid(data));
  const Pattern3DShape& shape = data.Shape;
  for (int r = 0; r < shape.RingCount; ++r) {
    const double first = data.GridPoints[static_cast<std::size_t>(r * shape.RingPointCount)].GainTotal;
    for (int i = 1; i < shape.RingPointCount; ++i)
      // Axial symmetry up to single-precision rounding; at the zeniths the gain is far
      // below -100 dB and its rounding noise larger.
      ASSERT_NEAR(data.GridPoints[static_cast<std::size_t>(r * shape.RingPointCount + i)].GainTotal, first,
                  first > -60.0 ? 1e-3 : 1.0)
          << r << "," << i;
  }
}

}  // namespace
}  // namespace vorlix
