#pragma once
// Grid sources and MININEC models for the 3-D view tests.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <numbers>
#include <thread>

#include "engine/mininec_calculation_engine.h"
#include "engine/nec2_calculation_engine.h"
#include "model/program/calculation_model.h"
#include "model/wires/real_wires.h"
#include "views/pattern3d_source.h"

namespace vorlix::test {

inline constexpr double kTestDegree = std::numbers::pi / 180.0;

struct Direction {
  double x, y, z;
};
// Unit vector of the engine's angles (zenith angle from +z, azimuth from +x towards +y); a
// negative zenith angle is the direction on the opposite azimuth.
inline Direction FromZenith(double zenith, double azimuth) {
  return {std::sin(zenith * kTestDegree) * std::cos(azimuth * kTestDegree),
          std::sin(zenith * kTestDegree) * std::sin(azimuth * kTestDegree), std::cos(zenith * kTestDegree)};
}
// Unit vector of a ring point's angles (elevation from the horizon).
inline Direction FromElevation(double elevation, double azimuth) { return FromZenith(90.0 - elevation, azimuth); }

// Writes the direction each point was computed for into its gains, so that the layout can be
// checked against where the points came from; records what it was asked.
class RecordingSource : public Pattern3DGridSource {
 public:
  explicit RecordingSource(bool freeSpace) : free_space_(freeSpace) {}
  bool RunOverFreeSpace() const override { return free_space_; }
  bool IsNec() const override { return false; }
  bool ComputeGrid(const Pattern3DShape& shape, std::vector<PatternPoint>& raw, double& peak,
                   const EngineHost& host) override {
    ++Calls;
    StopRequested = false;  // each call has a stop token of its own
    Asked = shape;
    RawSizeGiven = raw.size();
    for (int k = 0; k < shape.CutCount; ++k) {
      for (int j = 0; j < shape.CutPointCount; ++j) {
        if (StopAtCut == k) return false;
        if (j == 0 && PumpUntilStopped) {
          // An engine that runs until its call is asked to stop.
          while (!host.StopRequested()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
          StopRequested = true;
          return false;
        }
        PatternPoint& p = raw[static_cast<std::size_t>(k * shape.CutPointCount + j)];
        p.FirstAngle = 90.0 - j * shape.EvStep;
        p.Azimuth = k * shape.AzStep;
        const Direction d = FromZenith(p.FirstAngle, p.Azimuth);
        p.GainH = d.x, p.GainV = d.y, p.GainTotal = d.z;
      }
    }
    peak = 7.5;
    return true;
  }

  int Calls = 0;
  int StopAtCut = -1;
  bool PumpUntilStopped = false;
  bool StopRequested = false;
  Pattern3DShape Asked;
  std::size_t RawSizeGiven = 0;

 private:
  bool free_space_;
};

// Real MININEC runs: a half-wave dipole at 299.8 MHz (wavelength 1 m).
class Pattern3DMininecTest : public ::testing::Test {
 protected:
  void SetUp() override {
    model->Reset();
    model->DesignFrequency = 299.8;
    model->CalcFrequency = 299.8;
    model->Wavelength = 1.0;
    model->Env.GroundType = 0;
  }
  void TearDown() override { engine.Release(); }
  // From (-x, 0, height - z) to (x, 0, height + z).
  void AddDipole(double x, double z, double height = 0.0) {
    ANTCARD& wire = model->Elements[static_cast<std::size_t>(model->ElementCount++)];
    wire = ANTCARD{};
    wire.Kind = CardKind::GW;
    wire.I1 = model->ElementCount;
    wire.I2 = 21;
    wire.F1 = -x, wire.F4 = x, wire.F3 = height - z, wire.F6 = height + z;
    wire.F7 = 1e-4;
    wire.Flag = 1;
    ANTCARD& source = model->Sources[static_cast<std::size_t>(model->SourceCount++)];
    source = ANTCARD{};
    source.Kind = CardKind::EX;
    source.I2 = wire.I1;
    source.I3 = 11;
    source.I6 = PositionKind::Centre;
    source.F1 = 1.0;
    source.Flag = 1;
  }
  // Prepares and runs the engine on the model; the run's outcome stays in lastRun.
  bool Run(CalculationEngine& calculation) {
    if (!ReadyModelForRun(*model, *realWires, RealWiresForRun::Rebuilt).empty()) return false;
    if (!calculation.Prepare({model.get(), realWires.get(), true, results.get(), {}}, {}).Ok) return false;
    lastRun = calculation.Run({});
    return lastRun.Ok;
  }
  bool Run() { return Run(engine); }
  bool FreeSpace() const { return model->Env.GroundType == GroundType::FreeSpace; }
  bool RunGrid(Pattern3DViewData& data) {
    if (!Run()) return false;
    auto source = MakeLentEngineGridSource(EngineKind::Mininec, FreeSpace());
    source->UseLentEngine(&engine);
    return ComputePattern3DGrid(data, *source, 1, {});
  }
  std::unique_ptr<ANTDEF> model = std::make_unique<ANTDEF>();
  std::unique_ptr<CResult> results = std::make_unique<CResult>();
  std::unique_ptr<CRealWires> realWires = std::make_unique<CRealWires>();
  MininecCalculationEngine engine;
  RunOutcome lastRun;
};

}  // namespace vorlix::test
